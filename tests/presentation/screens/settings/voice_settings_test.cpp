// The read-aloud voice in Settings: without a voice it says so; with voices the choice and
// the rate are kept with the other settings and used when speaking.

#include <QComboBox>
#include <QSlider>

#include "domain/models/user_profile.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/training/training_test_support.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

class VoiceSettingsTest : public testing::AppTest {
protected:
    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
};

TEST_F(VoiceSettingsTest, WithoutAVoiceTheCardSaysTheProgramWorksOnSilently)
{
    host.push(new SettingsScreen(*session));
    EXPECT_EQ(host.text("no_voice_note"),
              QStringLiteral("No voice is installed on this computer; the program works on silently."));
    EXPECT_EQ(host.find("speech_voice"), nullptr);
    EXPECT_EQ(host.find("speech_try"), nullptr);
}

TEST_F(VoiceSettingsTest, TheChosenVoiceAndRateAreKeptAndUsed)
{
    speech->englishVoices = {QStringLiteral("en-gb"), QStringLiteral("en-us")};
    session->setSpeechVoice(QStringLiteral("en-us"));
    host.push(new SettingsScreen(*session));
    auto *voice = host.find<QComboBox>("speech_voice");
    auto *rate = host.find<QSlider>("speech_rate");
    ASSERT_TRUE(voice && rate);
    EXPECT_EQ(voice->currentText(), QStringLiteral("en-us"));
    voice->setCurrentIndex(voice->findData(QStringLiteral("en-gb")));
    rate->setValue(-5);
    StorageService::waitForPendingWrites();
    EXPECT_EQ(memoryStore->text(LearnerSession::kSpeechVoiceKey), QStringLiteral("en-gb"));
    EXPECT_DOUBLE_EQ(SpeechService::rate(), -0.5);
    host.click("speech_try");
    ASSERT_EQ(speech->said.size(), 1u);
    EXPECT_EQ(speech->said[0].voice, QStringLiteral("en-gb"));
    EXPECT_DOUBLE_EQ(speech->said[0].rate, -0.5);
}

}  // namespace
}  // namespace tessaro
