// Both arenas of the activities hub as a child plays them: a pattern game and a build
// game from the dashboard's tile, a wrong answer and right ones in each, the game clock
// run out to the end dialog, back to the hub and home, and what the dashboard and the
// store keep. Mouse alone and keyboard alone, in English and Arabic.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "presentation/frame/modal_dialog.h"
#include "presentation/screens/activities/activities_hub_screen.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "support/journey.h"

namespace tessaro {
namespace {

class ActivitiesJourneyTest : public testing::JourneyTest {
protected:


    // The hidden term of the shown pattern, worked out from the terms shown, as a child
    // would: the terms go up by the same step.
    [[nodiscard]] std::optional<int> missingTerm() const
    {
        int hidden = -1;
        std::vector<std::pair<int, int>> known;
        for (int i = 0; i < 4; ++i) {
            const QString text = label(QStringLiteral("pattern_term_%1").arg(i));
            if (text == QStringLiteral("?")) {
                hidden = i;
                continue;
            }
            bool ok = false;
            known.emplace_back(i, text.toInt(&ok));
            if (!ok) return std::nullopt;
        }
        if (hidden < 0 || known.size() != 3) return std::nullopt;
        const auto [i, a] = known.front();
        const auto [j, b] = known.back();
        return a + (hidden - i) * (b - a) / (j - i);
    }

    // The shown answer button that reads `value`, or one that does not when `other`.
    [[nodiscard]] QString answerButton(int value, bool other = false) const
    {
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("answer_button_%1").arg(i);
            auto *button = shown(name);
            if (button && (button->text() == QString::number(value)) != other) return name;
        }
        return QStringLiteral("<no such answer>");
    }

    // Lets the game clock run to its end, a tick at a time, and returns the end dialog.
    ModalDialog *runClockOut(ActivitiesHubScreen *hub)
    {
        for (int tick = 0; tick <= ActivitiesHubScreen::kGameSeconds && hub->isGameClockRunning(); ++tick) {
            hub->_onGameTimerTick();
            if (hub->gameSecondsLeft() == 0 && hub->isGameClockRunning()) {
                EXPECT_EQ(label(QStringLiteral("game_clock_label")), QStringLiteral("0 s"));
            }
        }
        settle();
        return shown<ModalDialog>(QStringLiteral("game_end_dialog"));
    }

    void expectEndMessage(ModalDialog *dialog, int score, const QString &title) const
    {
        const QString quoted = QLatin1Char('"') + title + QLatin1Char('"');
        EXPECT_EQ(dialog->message(), AppLocale::isArabic()
                                         ? QStringLiteral("أحسنت يا بطل! حققت ") + QString::number(score) +
                                               QStringLiteral(" نقطة في لعبة ") + quoted + QLatin1Char('!')
                                         : QStringLiteral("Awesome! You scored ") + QString::number(score) +
                                               QStringLiteral(" points in ") + quoted + QLatin1Char('!'));
    }
};

TEST_P(ActivitiesJourneyTest, BothArenasToTheirEndAndHome)
{
    UserProfile profile;
    profile.studentName = "Sara";
    profile.studentAge = 7;
    profile.currentLevel = 2;
    profile.currentLessonIndex = 3;
    profile.totalStars = 40;
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));
    const QString right = AppLocale::tr(QStringLiteral("correct_celebration"));
    const QString tryAgain = AppLocale::tr(QStringLiteral("try_again"));

    ASSERT_TRUE(tap(QStringLiteral("module_tile_4")));
    auto *hub = qobject_cast<ActivitiesHubScreen *>(stack()->top());
    ASSERT_NE(hub, nullptr);
    hub->seedRandomForTesting(4);

    // The pattern arena: three puzzles, the second picked right only after a wrong pick,
    // which costs it its star.
    ASSERT_TRUE(tapCard(QStringLiteral("game_card_missing_number")));
    ASSERT_TRUE(hub->isInGame());
    const QString patternTitle = QString::fromUtf8(arabic ? "الرقم المفقود" : "Missing Number");
    EXPECT_EQ(label(QStringLiteral("title_label")), patternTitle);
    // The game starts on its answers, not on the page around them.
    EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("answer_button_0")))
        << testing::describeWidget(QApplication::focusWidget());
    constexpr int kPatternsRight = 3;
    for (int puzzle = 0; puzzle < kPatternsRight; ++puzzle) {
        SCOPED_TRACE(puzzle);
        const std::optional<int> missing = missingTerm();
        ASSERT_TRUE(missing);
        if (puzzle == 1) {
            ASSERT_TRUE(tap(answerButton(*missing, true)));
            EXPECT_EQ(label(QStringLiteral("feedback_label")), tryAgain);
            EXPECT_EQ(missingTerm(), missing) << "the same puzzle stays after a wrong pick";
        }
        ASSERT_TRUE(tap(answerButton(*missing)));
        EXPECT_EQ(label(QStringLiteral("feedback_label")), right);
        const int starred = puzzle < 1 ? puzzle + 1 : puzzle;
        EXPECT_EQ(label(QStringLiteral("game_score_label")), QString::number(10 * starred));
        // The pause before the next puzzle is over.
        ASSERT_TRUE(hub->isNextRoundPending());
        hub->_onNextRoundDue();
        settle();
        // The next puzzle is answered with these buttons: the keyboard is on one of them.
        EXPECT_TRUE(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName().startsWith(QStringLiteral("answer_button_")))
            << testing::describeWidget(QApplication::focusWidget());
    }
    ModalDialog *end = runClockOut(hub);
    ASSERT_NE(end, nullptr);
    expectEndMessage(end, 10 * (kPatternsRight - 1), patternTitle);
    ASSERT_TRUE(tap(QStringLiteral("back_to_activities_button")));
    ASSERT_FALSE(hub->isInGame());
    ASSERT_TRUE(shown<QWidget>(QStringLiteral("game_card_missing_number")));

    // The build arena: one slip on the beads, then two numbers formed right.
    ASSERT_TRUE(tap(QStringLiteral("category_chip_abacus_games")));
    ASSERT_TRUE(tapCard(QStringLiteral("game_card_build_the_number")));
    const QString buildTitle = QString::fromUtf8(arabic ? "تكوين الرقم بالعداد" : "Build the Number");
    EXPECT_EQ(label(QStringLiteral("title_label")), buildTitle);
    EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("soroban")))
        << testing::describeWidget(QApplication::focusWidget());
    constexpr int kBuildsRight = 2;
    for (int puzzle = 0; puzzle < kBuildsRight; ++puzzle) {
        SCOPED_TRACE(puzzle);
        bool ok = false;
        const int target = label(QStringLiteral("target_number_label")).toInt(&ok);
        ASSERT_TRUE(ok);
        if (puzzle == 0) {
            ASSERT_TRUE(form(target == 1 ? 2 : target - 1));
            ASSERT_TRUE(tap(QStringLiteral("check_answer_button")));
            EXPECT_EQ(label(QStringLiteral("feedback_label")), tryAgain);
            EXPECT_EQ(label(QStringLiteral("target_number_label")), QString::number(target));
        }
        ASSERT_TRUE(form(target));
        EXPECT_EQ(label(QStringLiteral("active_value_label")),
                  AppLocale::tr(QStringLiteral("active_value")) + QStringLiteral(": ") + QString::number(target));
        ASSERT_TRUE(tap(QStringLiteral("check_answer_button")));
        EXPECT_EQ(label(QStringLiteral("feedback_label")), right);
        EXPECT_EQ(label(QStringLiteral("game_score_label")), QString::number(10 * (puzzle + 1)));
        ASSERT_TRUE(hub->isNextRoundPending());
        hub->_onNextRoundDue();
        settle();
        // The next number is formed on the beads, so that is where the keyboard goes.
        EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("soroban")))
            << testing::describeWidget(QApplication::focusWidget());
        EXPECT_EQ(label(QStringLiteral("active_value_label")),
                  AppLocale::tr(QStringLiteral("active_value")) + QStringLiteral(": 0"));
    }
    end = runClockOut(hub);
    ASSERT_NE(end, nullptr);
    expectEndMessage(end, 10 * kBuildsRight, buildTitle);
    ASSERT_TRUE(tap(QStringLiteral("back_to_activities_button")));
    ASSERT_FALSE(hub->isInGame());
    EXPECT_EQ(hub->selectedCategory(), ActivityCategory::abacusGames);
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    // Home: a star for each right answer, a day of practice, the lesson where it was.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    const int stars = 40 + (kPatternsRight - 1) + kBuildsRight;  // the missed puzzle earned none
    EXPECT_EQ(counter("stars_counter"), QString::number(stars));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, stars);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 2);
    EXPECT_EQ(stored.currentLessonIndex, 3);
}

INSTANTIATE_TEST_SUITE_P(Families, ActivitiesJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
