// The official final exam of the first level, as a family sits it: from the dashboard
// through the examination center, a change of mind at the back arrow, right and wrong
// answers formed on the soroban, the last questions left when the clock runs out, the
// report, the question-by-question review, and what the dashboard and the store keep.
// Mouse alone and keyboard alone, in English and Arabic.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/exam_config.h"
#include "engines/question_generator.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/progress/progress_screen.h"
#include "support/journey.h"
#include "support/shown_problem.h"

namespace tessaro {
namespace {

constexpr int kFinalRow = 3;
// Of the final's questions: these are answered wrong, and the last kLeftBlank are left
// when the clock runs out.
constexpr int kWrongAt[] = {2, 9};
constexpr int kLeftBlank = 2;

class ExamJourneyTest : public testing::JourneyTest {
protected:


    [[nodiscard]] QString metric(const char *name) const
    {
        auto *card = shown<QWidget>(QString::fromLatin1(name));
        auto *value = card ? card->findChild<QLabel *>(QStringLiteral("metric_value_label")) : nullptr;
        return value ? value->text() : QStringLiteral("<missing>");
    }
};

TEST_P(ExamJourneyTest, OfficialLevelOneFinalToTheNextLevel)
{
    UserProfile profile;
    profile.studentName = "Omar";
    profile.studentAge = 9;
    profile.currentLevel = 1;
    profile.currentLessonIndex = 4;
    profile.totalStars = 12;
    profile.totalScore = 140;
    QuestionGenerator::seedForTesting(19);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    EXPECT_EQ(counter("stars_counter"), QStringLiteral("12"));

    // Dashboard tile, then the final's row and an official attempt.
    ASSERT_TRUE(tap(QStringLiteral("module_tile_5")));
    auto *hub = qobject_cast<ExamsHubScreen *>(stack()->top());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(label(QStringLiteral("passed_count_label")),
              pick("Passed 0 official exams successfully", "أكملت 0 امتحانات رسمية بنجاح"));
    ASSERT_TRUE(tapCard(QStringLiteral("exam_row_%1").arg(kFinalRow)));
    ASSERT_TRUE(shown<ModalDialog>(QStringLiteral("exam_dialog")));
    const ExamConfig final = examCatalogue(1)[kFinalRow - 1];
    ASSERT_EQ(final.type, ExamType::levelFinalExam);
    EXPECT_EQ(label(QStringLiteral("question_count_label")),
              QString::number(final.questionCount) + pick(" Questions", " مسألة"));
    ASSERT_TRUE(tap(QStringLiteral("official_attempt_button")));
    auto *runner = qobject_cast<ExamRunnerScreen *>(stack()->top());
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(runner->isClockRunning());
    const int total = final.questionCount;
    // The exam starts on the beads, not on the page around them.
    if (byKeyboard()) {
        EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("exam_soroban")))
            << testing::describeWidget(QApplication::focusWidget());
    }

    // The back arrow asks first; staying keeps the attempt and its clock.
    ASSERT_TRUE(tap(QStringLiteral("back_button")));
    ASSERT_TRUE(shown<ModalDialog>(QStringLiteral("leave_exam_dialog")));
    ASSERT_TRUE(tap(QStringLiteral("stay_button")));
    ASSERT_EQ(stack()->top(), runner);
    EXPECT_TRUE(runner->isClockRunning());

    struct Given {
        std::int64_t expected;
        std::int64_t given;
    };
    std::vector<Given> given;
    const int answered = total - kLeftBlank;
    for (int i = 0; i < answered; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(QStringLiteral("question_counter_label")),
                  pick("Question ", "سؤال ") + QString::number(i + 1) + QStringLiteral(" / ") + QString::number(total));
        const std::optional<std::int64_t> answer = testing::shownProblemAnswer(runner);
        ASSERT_TRUE(answer);
        const bool wrong = std::find(std::begin(kWrongAt), std::end(kWrongAt), i) != std::end(kWrongAt);
        const std::int64_t value = wrong ? *answer + 1 : *answer;
        given.push_back({*answer, value});
        ASSERT_TRUE(form(value, QStringLiteral("exam_soroban")));
        if (byKeyboard()) {
            // The answer is formed first, then submitted: the next stop after the soroban.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("submit_button")))
                << testing::describeWidget(QApplication::focusWidget());
        }
        ASSERT_TRUE(tap(QStringLiteral("submit_button")));
        // The next question is answered on the soroban, so that is where the focus goes.
        EXPECT_EQ(QApplication::focusWidget(), shown<QWidget>(QStringLiteral("exam_soroban")))
            << testing::describeWidget(QApplication::focusWidget());
    }
    EXPECT_EQ(label(QStringLiteral("question_counter_label")),
              pick("Question ", "سؤال ") + QString::number(answered + 1) + QStringLiteral(" / ") + QString::number(total));

    // The clock runs down to 0:00 and ends the exam on the tick after it.
    while (runner->secondsLeft() > 0) runner->onExamTick();
    settle();
    EXPECT_FALSE(runner->isFinished());
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("clock_chip")));
    runner->onExamTick();
    settle();
    ASSERT_TRUE(runner->isFinished());
    ASSERT_EQ(stack()->top(), runner);

    const int right = answered - static_cast<int>(std::size(kWrongAt));
    const double accuracy = 100.0 * right / total;
    ASSERT_GE(accuracy, 80.0);
    EXPECT_EQ(label(QStringLiteral("verdict_label")), pick("Exam Passed Successfully!", "تم اجتياز الامتحان بنجاح باهر!"));
    EXPECT_EQ(metric("accuracy_metric"), QString::number(accuracy, 'f', 1) + QStringLiteral("%"));
    EXPECT_EQ(metric("correct_metric"), QString::number(right) + QStringLiteral(" / ") + QString::number(total));
    EXPECT_EQ(metric("speed_metric"),
              QString::number(double(final.timeLimitSeconds) / answered, 'f', 1) + QStringLiteral(" s"));
    // Once the report is up the way on has the focus, not whatever stood where the exam was.
    EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("back_to_exams_button")))
        << testing::describeWidget(QApplication::focusWidget());

    // The review: one row per answer, with the answer given and the right one.
    ASSERT_TRUE(tap(QStringLiteral("review_answers_button")));
    ASSERT_NE(qobject_cast<ExamReviewScreen *>(stack()->top()), nullptr);
    for (int i = 0; i < answered; ++i) {
        SCOPED_TRACE(i);
        const Given &g = given[static_cast<std::size_t>(i)];
        EXPECT_TRUE(label(QStringLiteral("review_cell_%1_0").arg(i)).startsWith(g.given == g.expected ? "✔" : "✘"));
        EXPECT_EQ(label(QStringLiteral("review_cell_%1_1").arg(i)), QString::number(g.given));
        EXPECT_EQ(label(QStringLiteral("review_cell_%1_2").arg(i)), QString::number(g.expected));
    }
    ASSERT_TRUE(tap(QStringLiteral("back_button")));
    ASSERT_EQ(stack()->top(), runner);
    ASSERT_TRUE(tap(QStringLiteral("back_to_exams_button")));

    // The center counts the pass and now offers the next level's exams.
    ASSERT_EQ(stack()->top(), hub);
    EXPECT_EQ(label(QStringLiteral("passed_count_label")),
              pick("Passed 1 official exams successfully", "أكملت 1 امتحانات رسمية بنجاح"));
    EXPECT_EQ(label(QStringLiteral("exam_title_label")), QString::fromStdString(arabic ? examCatalogue(2)[0].titleAr
                                                                                      : examCatalogue(2)[0].titleEn));
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    // Home: ten stars more, a day of practice, the second level's first lesson.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(counter("stars_counter"), QStringLiteral("22"));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("level_line_label")), pick("Level 2", "المستوى 2"));
    const LessonModel &next = CurriculumData::getAllLevels().at(1)->lessons.front();
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), QString::fromStdString(arabic ? next.titleAr : next.titleEn));

    // The next start of the program finds the attempt, answer by answer.
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.currentLevel, 2);
    EXPECT_EQ(stored.currentLessonIndex, 0);
    EXPECT_EQ(stored.totalStars, 22);
    EXPECT_EQ(stored.totalScore, 240);
    EXPECT_EQ(stored.streakDays, 1);
    ASSERT_EQ(stored.examHistory.size(), 1U);
    const ExamResult &result = stored.examHistory.front();
    EXPECT_EQ(result.type, ExamType::levelFinalExam);
    EXPECT_EQ(result.levelNumber, 1);
    EXPECT_TRUE(result.isOfficialAttempt);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.totalQuestions, total);
    EXPECT_EQ(result.correctCount, right);
    EXPECT_DOUBLE_EQ(result.accuracyPercentage, accuracy);
    EXPECT_EQ(result.totalDurationSeconds, final.timeLimitSeconds);
    ASSERT_EQ(result.details.size(), static_cast<std::size_t>(answered));
    for (int i = 0; i < answered; ++i) {
        SCOPED_TRACE(i);
        const AttemptRecord &a = result.details[static_cast<std::size_t>(i)];
        const Given &g = given[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.userAnswer, g.given);
        EXPECT_EQ(a.expectedAnswer, g.expected);
        EXPECT_EQ(a.isCorrect, g.given == g.expected);
        EXPECT_EQ(a.errorCategory == ErrorCategory::none, a.isCorrect);
    }
}

// The last level's final, passed: the graduation on the report, the level kept at 10, and
// a dashboard that says the curriculum is complete and still opens everything.
TEST_P(ExamJourneyTest, OfficialLevelTenFinalGraduates)
{
    UserProfile profile;
    profile.studentName = "Omar";
    profile.currentLevel = kCurriculumLevels;
    profile.currentLessonIndex = 1;
    QuestionGenerator::seedForTesting(23);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };

    ASSERT_TRUE(tap(QStringLiteral("module_tile_5")));
    ASSERT_TRUE(tapCard(QStringLiteral("exam_row_%1").arg(kFinalRow)));
    ASSERT_TRUE(tap(QStringLiteral("official_attempt_button")));
    auto *runner = qobject_cast<ExamRunnerScreen *>(stack()->top());
    ASSERT_NE(runner, nullptr);
    const int total = static_cast<int>(runner->questions().size());
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        const std::optional<std::int64_t> answer = testing::shownProblemAnswer(runner);
        ASSERT_TRUE(answer);
        ASSERT_TRUE(form(*answer, QStringLiteral("exam_soroban")));
        ASSERT_TRUE(tap(QStringLiteral("submit_button")));
    }
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(label(QStringLiteral("verdict_label")), pick("Exam Passed Successfully!", "تم اجتياز الامتحان بنجاح باهر!"));
    EXPECT_EQ(label(QStringLiteral("graduation_title")), pick("You have graduated!", "مبروك! لقد تخرّجت"));
    EXPECT_TRUE(label(QStringLiteral("graduation_message")).contains(pick("All 10 levels", "المستويات العشرة")));
    QAbstractButton *print = shown(QStringLiteral("print_certificate_button"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(testing::canPress(print));
    ASSERT_TRUE(tap(QStringLiteral("back_to_exams_button")));
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(label(QStringLiteral("level_line_label")),
              pick("Level 10 • Curriculum complete 🎓", "المستوى 10 • اكتمل المنهج 🎓"));
    EXPECT_EQ(label(QStringLiteral("continue_chip")), pick("Curriculum complete • Level 10", "اكتمل المنهج • المستوى 10"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), pick("All 10 levels complete 🎓", "أتممت المستويات العشرة 🎓"));
    // The exams stay open.
    ASSERT_TRUE(tap(QStringLiteral("module_tile_5")));
    ASSERT_NE(qobject_cast<ExamsHubScreen *>(stack()->top()), nullptr);
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.currentLevel, kCurriculumLevels);
    EXPECT_TRUE(stored.hasCompletedCurriculum());
}

INSTANTIATE_TEST_SUITE_P(Families, ExamJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
