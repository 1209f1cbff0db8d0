// Two rounds of flash anzan as a child plays them: the trainer from the dashboard's tile,
// a preset chosen, the numbers read off the stage as they flash (the trainer's clock
// moved on by the test, never waited for), one total typed right and one wrong, and
// what the dashboard and the store keep. Mouse alone and keyboard alone, in English and
// Arabic.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "support/journey.h"

namespace tessaro {
namespace {

class FlashAnzanJourneyTest : public testing::JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // The trainer keeps its settings while the program runs; this run starts afresh.
        FlashAnzanScreen::rememberedOptions() = {};
        FlashAnzanScreen::useClockForTesting([this] { return now; });
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        FlashAnzanScreen::useClockForTesting({});
        FlashAnzanScreen::rememberedOptions() = {};
    }


    // Plays the round on screen to its end, moving the clock to each change the trainer
    // waits for, and returns the numbers as the stage showed them.
    std::vector<std::int64_t> watchRound(FlashAnzanScreen *trainer)
    {
        std::vector<std::int64_t> seen;
        bool blank = true;
        for (int changes = 0; trainer->phase() == FlashAnzanScreen::Phase::flashing && changes < 100; ++changes) {
            now = trainer->playback()->nextChangeAt();
            trainer->advanceFlash();
            settle();
            if (trainer->phase() != FlashAnzanScreen::Phase::flashing) break;
            const QString text = label(QStringLiteral("flash_number"));
            if (text.isEmpty()) {
                blank = true;
                continue;
            }
            EXPECT_TRUE(blank) << "two numbers without a blank between them";
            blank = false;
            const bool minus = text.startsWith(QStringLiteral("\u200E\u2212"));
            bool ok = false;
            const std::int64_t magnitude = (minus ? text.mid(2) : text).toLongLong(&ok);
            EXPECT_TRUE(ok) << text.toStdString();
            seen.push_back(minus ? -magnitude : magnitude);
        }
        return seen;
    }

    // Types `total` where the trainer asks for it and checks it.
    [[nodiscard]] ::testing::AssertionResult answer(std::int64_t total)
    {
        auto *field = shown<QLineEdit>(QStringLiteral("flash_answer"));
        if (!field) return ::testing::AssertionFailure() << "no answer field";
        if (byKeyboard()) {
            // The trainer puts the cursor there itself.
            if (QApplication::focusWidget() != field)
                return ::testing::AssertionFailure()
                       << "the focus is on " << testing::describeWidget(QApplication::focusWidget());
        } else if (auto result = testing::press(field); !result) {
            return result;
        }
        QTest::keyClicks(field, QString::number(total));
        return tap(QStringLiteral("flash_check_button"));
    }

    FlashInstant now{std::chrono::seconds(1000)};
};

TEST_P(FlashAnzanJourneyTest, TwoRoundsRightAndWrongAndHome)
{
    UserProfile profile;
    profile.studentName = "Yusuf";
    profile.studentAge = 10;
    profile.currentLevel = 3;
    profile.currentLessonIndex = 1;
    profile.totalStars = 7;
    profile.totalScore = 70;
    start(profile);
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));

    ASSERT_TRUE(tap(QStringLiteral("module_tile_11")));
    auto *trainer = qobject_cast<FlashAnzanScreen *>(stack()->top());
    ASSERT_NE(trainer, nullptr);
    ASSERT_TRUE(tap(QStringLiteral("flash_preset_explorer")));
    const FlashSettings settings = flashPresetSettings(FlashPreset::explorer);
    ASSERT_EQ(trainer->settings(), settings);

    struct Round {
        bool right;
    };
    int roundsPlayed = 0;
    for (const Round round : {Round{true}, Round{false}}) {
        SCOPED_TRACE(roundsPlayed);
        ASSERT_TRUE(tap(roundsPlayed == 0 ? QStringLiteral("flash_start_button") : QStringLiteral("flash_next_button")));
        ASSERT_EQ(trainer->phase(), FlashAnzanScreen::Phase::flashing);
        EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("flash_stop_button")))
            << testing::describeWidget(QApplication::focusWidget());
        const std::vector<std::int64_t> numbers = watchRound(trainer);
        ASSERT_EQ(trainer->phase(), FlashAnzanScreen::Phase::answering);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(settings.count));
        // On a clock that wakes the trainer exactly, each number stays up its set time.
        for (int i = 0; i < settings.count; ++i)
            EXPECT_EQ(trainer->playback()->displayedFor(i), flashTiming(settings.secondsPerNumber).show) << i;
        EXPECT_EQ(label(QStringLiteral("flash_number")), QStringLiteral("?"));

        std::int64_t sum = 0;
        for (const std::int64_t n : numbers) sum += n;
        ASSERT_GE(sum, 0);
        const std::int64_t given = round.right ? sum : sum + 1;
        ASSERT_TRUE(answer(given));
        ++roundsPlayed;
        ASSERT_EQ(trainer->phase(), FlashAnzanScreen::Phase::judged);

        EXPECT_EQ(label(QStringLiteral("flash_round")), (AppLocale::isArabic() ? QStringLiteral("الجولة ")
                                                                               : QStringLiteral("Round ")) +
                                                            QString::number(roundsPlayed));
        const QString feedback = label(QStringLiteral("flash_feedback"));
        if (round.right) {
            EXPECT_EQ(feedback, AppLocale::tr(QStringLiteral("correct_celebration")));
            EXPECT_TRUE(shown<QWidget>(QStringLiteral("flash_reward")));
        } else {
            EXPECT_TRUE(feedback.startsWith(AppLocale::tr(QStringLiteral("try_again"))));
            EXPECT_TRUE(feedback.contains(QString::number(sum))) << feedback.toStdString();
            EXPECT_FALSE(shown<QWidget>(QStringLiteral("flash_reward")));
        }
        EXPECT_TRUE(label(QStringLiteral("flash_expression")).endsWith(QStringLiteral(" = ") + QString::number(sum)));
        EXPECT_TRUE(label(QStringLiteral("flash_given")).endsWith(QString::number(given)));
        // What leads on has the focus, not the page around the result.
        EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("flash_next_button")))
            << testing::describeWidget(QApplication::focusWidget());
    }
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    // Home: the right sum's two stars, a day of practice, the lesson where it was.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(counter("stars_counter"), QStringLiteral("9"));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, 9);
    EXPECT_EQ(stored.totalScore, 95);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 3);
    EXPECT_EQ(stored.currentLessonIndex, 1);
    const SkillMastery *flash = stored.skillMasteries.find(std::string(ruleTypeName(RuleType::flashAnzan)));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->attemptsCount, 2);
    EXPECT_EQ(flash->correctCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Families, FlashAnzanJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
