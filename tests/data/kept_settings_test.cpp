// The settings of the read-aloud voice and of the flash anzan trainer, kept in the real
// SQLite store in a folder of the test's own: chosen on the screens, the store closed and
// opened again as at the next start, and read back. The store's database belongs to its
// writer thread; Qt warns on standard error when another thread uses it, and the test
// fails on such a warning.

#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <mutex>

#include <gtest/gtest.h>

#include "core/audio/speech_service.h"
#include "data/storage_service.h"
#include "domain/models/user_profile.h"
#include "platform/sqlite_preferences_store.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/screens/training/training_test_support.h"
#include "session/learner_session.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Every warning Qt gives while the test runs, from any thread.
QStringList &warnings()
{
    static QStringList list;
    return list;
}
std::mutex warningsMutex;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    const std::lock_guard lock(warningsMutex);
    warnings() << message;
}

class KeptSettingsTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        StorageService::useStore(nullptr);
        ASSERT_TRUE(_dir.isValid());
        // The production store opens in this folder, on its writer thread.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
        FlashAnzanScreen::rememberedOptions() = {};
        warnings().clear();
        _previousHandler = qInstallMessageHandler(recordWarning);
        ASSERT_TRUE(StorageService::init());
        // The session of this run reads the store just opened.
        session = std::make_unique<LearnerSession>();
    }
    void TearDown() override
    {
        qInstallMessageHandler(_previousHandler);
        session.reset();
        StorageService::useStore(nullptr);
        FlashAnzanScreen::rememberedOptions() = {};
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")));
        AppTest::TearDown();
    }

    // As the next start of the program: the store closed, this run's copies forgotten, and
    // the store opened again from its file.
    void restart()
    {
        session.reset();
        StorageService::useStore(nullptr);
        FlashAnzanScreen::rememberedOptions() = {};
        ASSERT_TRUE(StorageService::init());
        session = std::make_unique<LearnerSession>();
    }

    QStringList threadWarnings() const
    {
        const std::lock_guard lock(warningsMutex);
        return warnings().filter(QStringLiteral("thread"));
    }

private:
    QTemporaryDir _dir;
    QtMessageHandler _previousHandler = nullptr;
};

TEST_F(KeptSettingsTest, TheVoiceAndTheRateChosenInSettingsAreThereAtTheNextStart)
{
    speech->englishVoices = {QStringLiteral("English (America)"), QStringLiteral("English_(Great_Britain)")};
    {
        testing::ScreenHost host;
        host.push(new SettingsScreen(*session));
        auto *voice = host.find<QComboBox>("speech_voice");
        auto *rate = host.find<QSlider>("speech_rate");
        ASSERT_TRUE(voice && rate);
        voice->setCurrentIndex(voice->findData(QStringLiteral("English_(Great_Britain)")));
        rate->setValue(7);
    }
    restart();
    EXPECT_EQ(SpeechService::voice(), QStringLiteral("English_(Great_Britain)"));
    EXPECT_DOUBLE_EQ(SpeechService::rate(), 0.7);
    // In the file itself, as another connection reads it.
    StorageService::useStore(nullptr);
    auto file = SqlitePreferencesStore::open(SqlitePreferencesStore::defaultFilePath(), nullptr);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->text(LearnerSession::kSpeechVoiceKey), QStringLiteral("English_(Great_Britain)"));
    EXPECT_EQ(file->text(LearnerSession::kSpeechRateKey), QStringLiteral("0.70"));
    file.reset();
    EXPECT_TRUE(threadWarnings().isEmpty()) << threadWarnings().join(QLatin1Char('\n')).toStdString();

    // Settings opened at the next start shows the kept voice.
    restart();
    testing::ScreenHost host;
    host.push(new SettingsScreen(*session));
    ASSERT_NE(host.find<QComboBox>("speech_voice"), nullptr);
    EXPECT_EQ(host.find<QComboBox>("speech_voice")->currentText(), QStringLiteral("English_(Great_Britain)"));
    EXPECT_EQ(host.find<QSlider>("speech_rate")->value(), 7);
}

TEST_F(KeptSettingsTest, TheFlashAnzanTrainersSettingsAreThereAtTheNextStart)
{
    speech->englishVoices = {QStringLiteral("English (America)")};
    {
        testing::ScreenHost host;
        host.push(new FlashAnzanScreen(*session));
        host.find<QSpinBox>("flash_count")->setValue(12);
        host.find<QSpinBox>("flash_digits")->setValue(3);
        host.find<ToggleSwitch>("flash_tick")->click();
        host.find<ChoiceChip>("flash_delivery_2")->click();
    }
    const FlashAnzanScreen::Options chosen = FlashAnzanScreen::rememberedOptions();
    ASSERT_EQ(chosen.settings.count, 12);
    restart();
    EXPECT_EQ(FlashAnzanScreen::keptOptions(*session), chosen);

    testing::ScreenHost host;
    auto *screen = host.push(new FlashAnzanScreen(*session));
    EXPECT_EQ(screen->settings().count, 12);
    EXPECT_EQ(screen->settings().digits, 3);
    EXPECT_FALSE(host.find<ToggleSwitch>("flash_tick")->isChecked());
    EXPECT_TRUE(host.find<ChoiceChip>("flash_delivery_2")->isChecked());
    EXPECT_TRUE(threadWarnings().isEmpty()) << threadWarnings().join(QLatin1Char('\n')).toStdString();
}

TEST(FlashOptionsTextTest, StoredOptionsReadBackAndDamagedPartsTakeTheirDefaults)
{
    FlashAnzanScreen::Options options;
    options.settings = {9, 2, 0.5, true};
    options.adaptive = true;
    options.tick = false;
    options.delivery = FlashAnzanScreen::Delivery::showAndSay;
    options.lastRoundCount = 15;
    options.lastRoundSeconds = 4.95;
    EXPECT_EQ(FlashAnzanScreen::parseOptions(FlashAnzanScreen::optionsText(options)), options);

    EXPECT_EQ(FlashAnzanScreen::parseOptions(QStringLiteral("not json")), std::nullopt);
    EXPECT_EQ(FlashAnzanScreen::parseOptions(QStringLiteral("[1, 2]")), std::nullopt);
    // Out of range, of the wrong type, or unknown: each part alone falls back.
    const auto damaged = FlashAnzanScreen::parseOptions(
        QStringLiteral(R"({"count": 99, "digits": "two", "secondsPerNumber": 0.5, "delivery": "shout"})"));
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->settings.count, FlashSettings::kMaxCount);
    EXPECT_EQ(damaged->settings.digits, FlashAnzanScreen::Options{}.settings.digits);
    EXPECT_DOUBLE_EQ(damaged->settings.secondsPerNumber, 0.5);
    EXPECT_EQ(damaged->delivery, FlashAnzanScreen::Delivery::show);
    // A last round without a sound length is no last round.
    const auto badRound =
        FlashAnzanScreen::parseOptions(QStringLiteral(R"({"lastRound": {"count": 5, "seconds": -1}})"));
    ASSERT_TRUE(badRound);
    EXPECT_EQ(badRound->lastRoundCount, 0);
}

}  // namespace
}  // namespace tessaro
