// The read-aloud voice in Settings: without a voice, or without an answer from the speech
// service, it says which; with voices the choice (shown by name, kept by the engine's id)
// and the rate are kept with the other settings and used when speaking.

#include <QComboBox>
#include <QSlider>

#include "domain/models/user_profile.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/training/training_test_support.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Shows the Settings screen over a replaceable speech engine and checks the voice card from both
// ends. Widgets are looked up by object name to see what the card offers, then the effect is read
// back from the speech service, the memory store or the phrases the engine recorded. The card
// reads the engine when it is built, so a test that needs voices, or an engine that does not
// answer, has to arrange that before it makes the screen.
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

TEST_F(VoiceSettingsTest, ASpeechServiceThatDoesNotAnswerIsSaidSoAndAskedAgainLater)
{
    struct Case {
        bool arabic;
        const char *note;
    };
    const Case cases[] = {
        {false, "The speech service on this computer is not answering, so the program works on silently; it asks "
                "again later."},
        {true, "خدمة النطق على هذا الجهاز لا تستجيب، لذلك يعمل البرنامج بصمت؛ وسيسألها مرة أخرى لاحقًا."},
    };
    // English has to come first: setArabic() is not undone inside the loop, so any case after the
    // Arabic one would also run in Arabic.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        // Both languages have a voice here, so the note can only come from the missing answer and
        // not from an empty list.
        speech->englishVoices = {QStringLiteral("English (America)")};
        speech->arabicVoices = {QStringLiteral("Arabic")};
        speech->answering = false;
        testing::ScreenHost own;
        auto *screen = own.push(new SettingsScreen(*session));
        EXPECT_EQ(own.text("no_voice_note"), QString::fromUtf8(c.note));
        EXPECT_EQ(own.find("speech_voice"), nullptr);
        // The service answers by the next time Settings is built.
        speech->answering = true;
        screen->rebuild();
        testing::ScreenHost::settle();
        EXPECT_EQ(own.find("no_voice_note"), nullptr);
        EXPECT_NE(own.find("speech_voice"), nullptr);
    }
}

TEST_F(VoiceSettingsTest, VoicesAreOfferedByTheirNamesAndTheEnginesOwnNameIsKept)
{
    // Ids and display names differ in this engine, so a card that mixed the two up would fail. The
    // requested language is ignored, and what is spoken is still recorded by the base class.
    struct NamedEngine : testing::RecordingSpeechEngine {
        VoiceList voices(const QString &) override
        {
            return {SpeechStatus::ready, {{QStringLiteral("en-us"), QStringLiteral("English (United States)")},
                                          {QStringLiteral("English_(Great_Britain)"), QStringLiteral("English (Great Britain)")}}};
        }
    };
    auto named = std::make_shared<NamedEngine>();
    const auto previous = SpeechService::setEngine(named);
    host.push(new SettingsScreen(*session));
    auto *voice = host.find<QComboBox>("speech_voice");
    ASSERT_NE(voice, nullptr);
    // Two voices give three entries: index 0 is taken by an entry ahead of them, so the engine's
    // voices start at index 1.
    ASSERT_EQ(voice->count(), 3);
    EXPECT_EQ(voice->itemText(1), QStringLiteral("English (United States)"));
    EXPECT_EQ(voice->itemText(2), QStringLiteral("English (Great Britain)"));
    voice->setCurrentIndex(2);
    EXPECT_EQ(SpeechService::voice(), QStringLiteral("English_(Great_Britain)"));
    host.click("speech_try");
    ASSERT_EQ(named->said.size(), 1u);
    EXPECT_EQ(named->said[0].voice, QStringLiteral("English_(Great_Britain)"));
    SpeechService::setEngine(previous);
}

TEST_F(VoiceSettingsTest, TheChosenVoiceAndRateAreKeptAndUsed)
{
    speech->englishVoices = {QStringLiteral("en-gb"), QStringLiteral("en-us")};
    // Stored before the screen is built and second in the engine's list, so the box must open on
    // the kept choice and not merely on the first voice.
    session->setSpeechVoice(QStringLiteral("en-us"));
    host.push(new SettingsScreen(*session));
    auto *voice = host.find<QComboBox>("speech_voice");
    auto *rate = host.find<QSlider>("speech_rate");
    ASSERT_TRUE(voice && rate);
    EXPECT_EQ(voice->currentText(), QStringLiteral("en-us"));
    // Looks the entry up by the id held in its item data, so the test does not depend on its
    // position in the list.
    voice->setCurrentIndex(voice->findData(QStringLiteral("en-gb")));
    // The slider counts in tenths: -5 on the slider becomes a rate of -0.5.
    rate->setValue(-5);
    // Written on the store's own thread.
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
