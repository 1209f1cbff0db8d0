// A practice session as a child works it: the practice center from the dashboard's tile,
// a quick set of questions answered on the beads and by typing, one wrong, one whose
// answer was shown before it was tried, the summary, and what the dashboard and the store
// keep. Mouse alone and keyboard alone, in English and Arabic.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "engines/question_generator.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/journey.h"
#include "support/shown_problem.h"

namespace tessaro {
namespace {

class PracticeJourneyTest : public testing::JourneyTest {
protected:

    // Types `value` into the answer field: a click into it, or Tab to it.
    [[nodiscard]] ::testing::AssertionResult type(std::int64_t value)
    {
        auto *field = shown<QLineEdit>(QStringLiteral("answer_field"));
        if (!field) return ::testing::AssertionFailure() << "no answer field";
        auto result = byKeyboard() ? testing::focusByTab(field) : testing::press(field);
        if (!result) return result;
        QTest::keyClicks(field, QString::number(value));
        settle();
        return ::testing::AssertionSuccess();
    }

    [[nodiscard]] int sessionAccuracy() const
    {
        auto *badge = shown<AccuracyBadge>(QStringLiteral("session_accuracy_badge"));
        return badge ? badge->percent() : -1;
    }

    // The screen's stopwatch, moved on by the test between questions.
    std::int64_t nowMs = 1'000'000;
};

// How each question of the session is met, in order.
enum class Way { beadsRight, typedWrong, shownFirst, typedRight };

TEST_P(PracticeJourneyTest, QuickSessionWithOneShownAnswerToTheSummaryAndHome)
{
    UserProfile profile;
    profile.studentName = "Adam";
    profile.studentAge = 8;
    profile.currentLevel = 2;
    profile.currentLessonIndex = 2;
    profile.totalStars = 5;
    profile.totalScore = 50;
    QuestionGenerator::seedForTesting(23);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));

    ASSERT_TRUE(tap(QStringLiteral("module_tile_1")));
    auto *practice = qobject_cast<PracticeCenterScreen *>(stack()->top());
    ASSERT_NE(practice, nullptr);
    practice->setStopwatchClockForTesting([this] { return nowMs; });
    ASSERT_TRUE(tap(QStringLiteral("preset_chip_quick")));
    ASSERT_TRUE(tap(QStringLiteral("start_button")));

    // Seconds spent on each question; the shown one's long wait must not count either.
    const Way ways[] = {Way::beadsRight, Way::typedWrong, Way::shownFirst, Way::typedRight, Way::beadsRight};
    const int seconds[] = {2, 4, 30, 6, 8};
    constexpr int kQuestions = 5;
    std::string mistake;
    int right = 0;
    int wrong = 0;
    for (int i = 0; i < kQuestions; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(QStringLiteral("question_counter")),
                  pick("Question ", "مسألة ") + QString::number(i + 1) + QStringLiteral(" / 5"));
        // A new question is answered first: the keyboard is in the answer field.
        EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("answer_field")))
            << testing::describeWidget(QApplication::focusWidget());
        const std::vector<std::int64_t> numbers = testing::shownProblemNumbers(practice);
        const std::optional<std::int64_t> answer = testing::shownProblemAnswer(practice);
        ASSERT_TRUE(answer);
        nowMs += 1000 * seconds[i];
        switch (ways[i]) {
        case Way::beadsRight:
            // Beads at rest already read 0, which "check" takes for no answer yet.
            if (*answer == 0)
                ASSERT_TRUE(type(0));
            else
                ASSERT_TRUE(form(*answer, QStringLiteral("practice_soroban")));
            break;
        case Way::typedRight: ASSERT_TRUE(type(*answer)); break;
        case Way::typedWrong: {
            ASSERT_TRUE(type(*answer + 1));
            mistake = std::string(ruleTypeName(RuleType::directAddSub)) + ": ";
            for (std::size_t n = 0; n < numbers.size(); ++n)
                mistake += (n > 0 ? " + " : "") + std::to_string(numbers[n]);
            mistake += " != " + std::to_string(*answer + 1);
            break;
        }
        case Way::shownFirst:
            ASSERT_TRUE(tap(QStringLiteral("reveal_button")));
            EXPECT_EQ(label(QStringLiteral("expected_answer_label")),
                      pick("Expected Answer: ", "الإجابة الصحيحة: ") + QString::number(*answer));
            EXPECT_EQ(practice->findChild<SorobanWidget *>(QStringLiteral("practice_soroban"))->abacusState().totalValue(),
                      *answer);
            EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("reveal_button")))
                << testing::describeWidget(QApplication::focusWidget());
            break;
        }
        ASSERT_TRUE(tap(QStringLiteral("check_button")));
        const QString feedback = label(QStringLiteral("feedback_label"));
        switch (ways[i]) {
        case Way::beadsRight:
        case Way::typedRight:
            ++right;
            EXPECT_EQ(feedback, pick("Correct! Great job 🌟", "إجابة صحيحة! أحسنت 🌟"));
            break;
        case Way::typedWrong:
            ++wrong;
            EXPECT_EQ(feedback, pick("Incorrect! Review steps below 🔍", "إجابة خاطئة! راجع الخطوات أدناه 🔍"));
            break;
        case Way::shownFirst: EXPECT_EQ(feedback, AppLocale::tr(QStringLiteral("answer_was_shown"))); break;
        }
        // The shown question moves no tally and no accuracy.
        EXPECT_EQ(label(QStringLiteral("correct_count")), QString::number(right));
        EXPECT_EQ(label(QStringLiteral("wrong_count")), QString::number(wrong));
        EXPECT_EQ(sessionAccuracy(), AccuracyBadge::accuracyPercent(right, right + wrong));
        EXPECT_EQ(root->profile().skillMasteries.find("directAddSub")->attemptsCount, right + wrong);
        // What leads on has the focus at once, so Enter moves on.
        EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("next_button")))
            << testing::describeWidget(QApplication::focusWidget());
        EXPECT_EQ(shown(QStringLiteral("next_button"))->text(),
                  i + 1 < kQuestions ? pick("Next Question ⏭️", "المسألة التالية ⏭️")
                                     : pick("View Session Summary 📊", "عرض ملخص الجلسة 📊"));
        ASSERT_TRUE(tap(QStringLiteral("next_button")));
    }

    // The summary counts the four questions tried, not the one whose answer was shown.
    ASSERT_TRUE(shown<QWidget>(QStringLiteral("summary_view")));
    EXPECT_EQ(label(QStringLiteral("summary_title")), pick("Practice Session Completed!", "اكتملت جلسة التدريب بنجاح!"));
    EXPECT_EQ(label(QStringLiteral("accuracy_value")), QStringLiteral("75%"));
    EXPECT_EQ(label(QStringLiteral("correct_value")), QStringLiteral("3 / 4"));
    EXPECT_EQ(label(QStringLiteral("avg_time_value")), QStringLiteral("5.0s"));
    EXPECT_EQ(label(QStringLiteral("set_aside_note")),
              pick("1 question was not counted because its answer was shown.", "مسائل عُرضت إجابتها فلم تُحتسب: 1"));
    EXPECT_TRUE(label(QStringLiteral("weakness_text")).contains(QStringLiteral("1"))) << label(QStringLiteral("weakness_text")).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("return_to_hub_button")))
        << testing::describeWidget(QApplication::focusWidget());
    ASSERT_TRUE(tap(QStringLiteral("return_to_hub_button")));
    ASSERT_TRUE(shown<QWidget>(QStringLiteral("config_hub")));
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    // Home: a star for each right answer, a day of practice, the lesson where it was.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(counter("stars_counter"), QStringLiteral("8"));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    // The next start of the program finds the four answers and nothing of the fifth.
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, 8);
    EXPECT_EQ(stored.totalScore, 80);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 2);
    EXPECT_EQ(stored.currentLessonIndex, 2);
    const SkillMastery *skill = stored.skillMasteries.find("directAddSub");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->attemptsCount, 4);
    EXPECT_EQ(skill->correctCount, 3);
    EXPECT_DOUBLE_EQ(skill->averageDurationSeconds, 5.0);
    EXPECT_EQ(stored.recordedMistakes, std::vector<std::string>{mistake});
    ASSERT_EQ(stored.practiceDays.size(), 1U);
    EXPECT_EQ(stored.practiceDays.back().questions, 4);
    EXPECT_DOUBLE_EQ(stored.practiceDays.back().seconds, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Families, PracticeJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
