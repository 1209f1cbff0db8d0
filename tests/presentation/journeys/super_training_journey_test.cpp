// A round of super training as a child plays it: from the dashboard's tile, every drill
// of the first set formed on the beads, some right and some wrong, to the closing text,
// which follows the score, and what the dashboard and the store keep. Mouse alone and
// keyboard alone, in English and Arabic.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "engines/question_generator.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/training/super_training_screen.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/journey.h"
#include "support/shown_problem.h"

namespace tessaro {
namespace {

class SuperTrainingJourneyTest : public testing::JourneyTest {
protected:
};

TEST_P(SuperTrainingJourneyTest, FirstSetWithRightAndWrongDrillsToTheClosingTextAndHome)
{
    UserProfile profile;
    profile.studentName = "Karim";
    profile.studentAge = 11;
    profile.currentLevel = 5;
    profile.currentLessonIndex = 3;
    profile.totalStars = 20;
    profile.totalScore = 300;
    QuestionGenerator::seedForTesting(47);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));

    ASSERT_TRUE(tap(QStringLiteral("module_tile_7")));
    auto *super = qobject_cast<SuperTrainingScreen *>(stack()->top());
    ASSERT_NE(super, nullptr);
    ASSERT_EQ(super->category(), SuperCategory::speedBurst);
    const int drills = kSuperCategories.front().drills;

    // Six slips of fifteen: 60 %, short of the mark that earns the highest praise. One
    // of them is a check with the beads never moved.
    const auto slips = [](int i) { return i % 5 == 1 || i % 5 == 3; };
    int right = 0;
    for (int i = 0; i < drills; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(QStringLiteral("drill_counter")),
                  pick("Drill ", "المسألة ") + QString::number(i + 1) + QStringLiteral(" / ") + QString::number(drills));
        const std::optional<std::int64_t> answer = testing::shownProblemAnswer(super);
        ASSERT_TRUE(answer);
        ASSERT_GT(*answer, 0);
        const bool slip = slips(i);
        if (!(slip && i == 1)) {
            ASSERT_TRUE(form(slip ? *answer + 10 : *answer));
        }
        ASSERT_TRUE(tap(QStringLiteral("answer_button")));
        if (!slip) ++right;
        EXPECT_EQ(label(QStringLiteral("feedback_label")),
                  slip ? AppLocale::tr(QStringLiteral("try_again")) + QStringLiteral(" \u200E(Expected:\u00A0") +
                             QString::number(*answer) + QStringLiteral(")\u200E")
                       : AppLocale::tr(QStringLiteral("correct_celebration")));
        auto *badge = shown<AccuracyBadge>(QString());
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->percent(), AccuracyBadge::accuracyPercent(right, i + 1, AccuracyBadge::Formula::multiplicationFirst));
        // What leads on has the focus, so Enter moves on.
        auto *next = shown(QStringLiteral("answer_button"));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->text(), AppLocale::tr(QStringLiteral("next_step")));
        EXPECT_EQ(QApplication::focusWidget(), next) << testing::describeWidget(QApplication::focusWidget());
        ASSERT_TRUE(tap(QStringLiteral("answer_button")));
        if (i + 1 < drills) {
            // The next drill is formed on the beads, so that is where the keyboard goes.
            EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("soroban")))
                << testing::describeWidget(QApplication::focusWidget());
            EXPECT_EQ(label(QStringLiteral("active_value_label")),
                      AppLocale::tr(QStringLiteral("active_value")) + QStringLiteral(": 0"));
        }
    }
    ASSERT_EQ(right, 9);

    // The closing text follows the score: no "legendary" at 9 of 15.
    auto *dialog = shown<ModalDialog>(QStringLiteral("super_complete_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(),
              arabic ? QStringLiteral("محاولة جيدة! حللت 9 من إجمالي 15 في التدريب الخارق. واصل التدريب وسترتفع نتيجتك!")
                     : QStringLiteral("Good effort! You solved 9 out of 15 in Super Training. Keep practising and your "
                                      "score will climb!"));
    // Its one way back, not the title bar's arrow under it.
    auto *back = dialog->findChild<QAbstractButton *>(QStringLiteral("back_button"));
    ASSERT_TRUE(byKeyboard() ? testing::pressByKeyboard(back) : testing::press(back));
    settle();

    // Home: two stars a right drill, a day of practice, the lesson where it was.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(counter("stars_counter"), QString::number(20 + 2 * right));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, 20 + 2 * right);
    EXPECT_EQ(stored.totalScore, 300 + 25 * right);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 5);
    EXPECT_EQ(stored.currentLessonIndex, 3);
    ASSERT_EQ(stored.practiceDays.size(), 1U);
    EXPECT_EQ(stored.practiceDays.back().questions, drills);
}

INSTANTIATE_TEST_SUITE_P(Families, SuperTrainingJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
