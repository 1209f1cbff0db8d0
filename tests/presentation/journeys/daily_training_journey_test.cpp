// The daily workout as a child does it: from the dashboard's tile through all six phases
// on the beads, one slip, one phase whose clock runs out with questions left (the clock
// moved on by the test, never waited for), the end text, and what the dashboard and the
// store keep. Mouse alone and keyboard alone, in English and Arabic.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "engines/question_generator.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "support/journey.h"
#include "support/shown_problem.h"

namespace tessaro {
namespace {

// The speed sprint's clock runs out after this many of its questions.
constexpr DailyPhase kTimedOut = DailyPhase::speedSprint;
constexpr int kAnsweredBeforeTheClock = 2;

class DailyTrainingJourneyTest : public testing::JourneyTest {
protected:
};

TEST_P(DailyTrainingJourneyTest, SixPhasesOneEndedByItsClockToTheEndTextAndHome)
{
    UserProfile profile;
    profile.studentName = "Mariam";
    profile.studentAge = 9;
    profile.currentLevel = 4;
    profile.currentLessonIndex = 2;
    profile.totalStars = 10;
    profile.totalScore = 100;
    QuestionGenerator::seedForTesting(31);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));

    ASSERT_TRUE(tap(QStringLiteral("module_tile_2")));
    auto *daily = qobject_cast<DailyTrainingScreen *>(stack()->top());
    ASSERT_NE(daily, nullptr);

    int right = 0;
    int answered = 0;
    for (const DailyPhaseSpec &spec : kDailyPhases) {
        SCOPED_TRACE(static_cast<int>(spec.phase));
        ASSERT_EQ(daily->phase(), spec.phase);
        EXPECT_EQ(label(QStringLiteral("phase_title")), pick(spec.titleEn, spec.titleAr));
        EXPECT_EQ(label(QStringLiteral("phase_counter")),
                  pick("Phase ", "المرحلة ") + QString::number(static_cast<int>(spec.phase) + 1) + QStringLiteral(" / 6"));
        EXPECT_EQ(label(QStringLiteral("phase_clock_text")), QString::number(spec.seconds) + QStringLiteral(" s"));
        // The phase after the one whose clock ran out says so, until its first answer.
        if (static_cast<int>(spec.phase) == static_cast<int>(kTimedOut) + 1) {
            const QString title = DailyTrainingScreen::_getPhaseTitle(kTimedOut);
            EXPECT_EQ(label(QStringLiteral("time_up_note")),
                      arabic ? QStringLiteral("⏰ انتهى وقت «") + title + QStringLiteral("»! ننتقل إلى المرحلة التالية.")
                             : QStringLiteral("⏰ Time's up for ") + title + QStringLiteral(". On to the next phase!"));
        } else {
            EXPECT_FALSE(shown<QLabel>(QStringLiteral("time_up_note")));
        }

        const int questions = spec.phase == kTimedOut ? kAnsweredBeforeTheClock : spec.questions;
        for (int q = 0; q < questions; ++q) {
            SCOPED_TRACE(q);
            EXPECT_EQ(label(QStringLiteral("question_counter")), pick("Q ", "سؤال ") + QString::number(q + 1) +
                                                                    QStringLiteral("/") + QString::number(spec.questions));
            const std::optional<std::int64_t> answer = testing::shownProblemAnswer(daily);
            ASSERT_TRUE(answer);
            ASSERT_GE(*answer, 0);
            // One slip, in the second phase; every other answer right.
            const bool slip = spec.phase == DailyPhase::technique && q == 1;
            ASSERT_TRUE(form(slip ? *answer + 1 : *answer));
            ASSERT_TRUE(tap(QStringLiteral("answer_button")));
            ++answered;
            if (!slip) ++right;
            EXPECT_EQ(label(QStringLiteral("feedback_label")),
                      AppLocale::tr(slip ? QStringLiteral("try_again") : QStringLiteral("correct_celebration")));
            EXPECT_FALSE(shown<QLabel>(QStringLiteral("time_up_note")));
            // What leads on has the focus, so Enter moves on.
            auto *next = shown(QStringLiteral("answer_button"));
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->text(), AppLocale::tr(QStringLiteral("next_step")));
            EXPECT_EQ(QApplication::focusWidget(), next) << testing::describeWidget(QApplication::focusWidget());
            if (spec.phase == kTimedOut && q + 1 == questions) break;
            ASSERT_TRUE(tap(QStringLiteral("answer_button")));
            // The next question, or the next phase's first, is formed on the beads.
            const bool workoutOver = &spec == &kDailyPhases.back() && q + 1 == questions;
            if (!workoutOver) {
                EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("soroban")))
                    << testing::describeWidget(QApplication::focusWidget());
            }
        }
        if (spec.phase == kTimedOut) {
            // The clock runs down to 0 with the questions left, and ends the phase on the tick after.
            for (int tick = 0; tick < spec.seconds; ++tick) daily->_onPhaseTimerTick();
            settle();
            EXPECT_EQ(label(QStringLiteral("phase_clock_text")), QStringLiteral("0 s"));
            ASSERT_EQ(daily->phase(), kTimedOut);
            daily->_onPhaseTimerTick();
            settle();
            // The phase changed under the learner: the keyboard is on the beads, not lost.
            EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("soroban")))
                << testing::describeWidget(QApplication::focusWidget());
        }
    }

    // After the last phase: the end text says what was worked and scored, and the clock that ran out.
    auto *dialog = shown<ModalDialog>(QStringLiteral("workout_complete_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(daily->isPhaseClockRunning());
    ASSERT_EQ(answered, 4 + 5 + 6 + kAnsweredBeforeTheClock + 5 + 5);
    ASSERT_EQ(right, answered - 1);
    const QString points = QString::number(20 * right);
    EXPECT_EQ(dialog->message(),
              arabic ? QStringLiteral("تمرين رائع!\nالمراحل التي عملت عليها: 6 من 6\nالإجابات الصحيحة: ") +
                           QString::number(right) + QStringLiteral(" من ") + QString::number(answered) +
                           QStringLiteral("\nالنقاط: ") + points + QStringLiteral("\nمراحل انتهى وقتها: 1")
                     : QStringLiteral("Great workout!\nPhases worked: 6 of 6\nRight answers: ") + QString::number(right) +
                           QStringLiteral(" of ") + QString::number(answered) + QStringLiteral("\nPoints: ") + points +
                           QStringLiteral("\nPhases ended by their clock: 1"));
    // Its one way back, not the title bar's arrow under it.
    auto *back = dialog->findChild<QAbstractButton *>(QStringLiteral("back_button"));
    ASSERT_TRUE(byKeyboard() ? testing::pressByKeyboard(back) : testing::press(back));
    settle();

    // Home: a star for each right answer, a day of practice, the lesson where it was.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    const int stars = 10 + right;
    EXPECT_EQ(counter("stars_counter"), QString::number(stars));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    // The next start finds the stars and the day's answers; the skipped questions count nowhere.
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, stars);
    EXPECT_EQ(stored.totalScore, 100);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 4);
    EXPECT_EQ(stored.currentLessonIndex, 2);
    ASSERT_EQ(stored.practiceDays.size(), 1U);
    EXPECT_EQ(stored.practiceDays.back().questions, answered);
}

INSTANTIATE_TEST_SUITE_P(Families, DailyTrainingJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
