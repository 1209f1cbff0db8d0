// The examination center: the passed count, the best official score of each exam, the
// confirmation dialog, and what the learner finds on coming back from an exam.

#include <QScrollArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "domain/models/user_profile.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "support/app_test_fixture.h"
#include "support/press.h"
#include "presentation/screens/exams/exam_test_support.h"

namespace tessaro {
namespace {

// A fixed moment handed to the clock override in SetUp, so code that asks the clock gets the same
// answer in every run.
constexpr LocalDateTime kNow{2025, 3, 1, 14, 5, 9, 0};

// Builds one history entry. The pass mark is given by the caller and not worked out from the
// accuracy, so the two can be set independently. Despite the name, passing false as the last
// argument makes a practice entry.
ExamResult official(ExamType type, double accuracy, bool passed, bool isOfficial = true)
{
    ExamResult result;
    result.type = type;
    result.isOfficialAttempt = isOfficial;
    result.accuracyPercentage = accuracy;
    result.passed = passed;
    result.totalQuestions = 10;
    return result;
}

// Holds a hub on a real navigation stack for a level 4 learner. A test first arranges the profile
// or the language and then calls open(), because the hub is built there; after that it finds
// widgets by object name and taps them.
class ExamsHubScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
        session->update([&](UserProfile &learner) { learner.currentLevel = 4; });
    }

    // Widgets go first, while the session the hub was built on and the fixed clock are still in
    // place. The short wait runs the event loop so that deferred deletions finish before the clock
    // override is replaced by an empty function and the base class cleans up.
    void TearDown() override
    {
        stack.reset();
        QTest::qWait(1);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Puts the hub on the stack as its single screen, so a depth of 1 means "back at the hub" and
    // 2 means an exam is open. The ASSERT leaves just this helper: a window that is not exposed
    // marks the test failed, but the caller runs on.
    void open()
    {
        stack = std::make_unique<NavigationStack>();
        hub = new ExamsHubScreen(*session);
        stack->push(hub);
        stack->resize(600, 900);
        stack->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }

    QWidget *row(int number) { return hub->findChild<QWidget *>(QStringLiteral("exam_row_%1").arg(number)); }

    // Taps the row at half its height, 20 pixels from its left edge, and returns the dialog that
    // this opens. An ASSERT cannot be used in a function that returns a value, so a missing row or
    // a failed press comes back as null and the caller has to check for it.
    ModalDialog *tapRow(int number)
    {
        QWidget *target = row(number);
        if (!target) return nullptr;
        // A row further down is scrolled to first, as a person would.
        for (QWidget *w = target->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                // Zero margins scroll just far enough to show the row. The walk up the parents
                // stops at the nearest scroll area.
                scroll->ensureWidgetVisible(target, 0, 0);
                break;
            }
        const ::testing::AssertionResult pressed = testing::pressAt(target, QPoint(20, target->height() / 2));
        EXPECT_TRUE(pressed);
        if (!pressed) return nullptr;
        return stack->findChild<ModalDialog *>(QStringLiteral("exam_dialog"));
    }

    // Bound while the fixture is being constructed, before SetUp, so the session must exist by
    // then and must go on using the same profile object. Later updates are seen through this
    // reference without fetching it again.
    const UserProfile &profile = session->profile();
    std::unique_ptr<NavigationStack> stack;
    ExamsHubScreen *hub = nullptr;
};

// The catalogue is asked for level 4 because SetUp stores that level. Rows count from 1 and the
// catalogue from 0, so row 9 is checked against entry 8, and the missing row 10 shows that the
// list ends there.
TEST_F(ExamsHubScreenTest, EmptyHistoryShowsNoPassesAndNoScores)
{
    open();
    EXPECT_EQ(testing::labelText(hub, "passed_count_label"), QStringLiteral("Passed 0 official exams successfully"));
    EXPECT_EQ(hub->findChildren<Chip *>(QStringLiteral("best_score_chip")).size(), 0);
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        ASSERT_NE(row(number), nullptr);
        EXPECT_EQ(testing::labelText(row(number), "exam_title_label"),
                  QString::fromStdString(examCatalogue(4)[static_cast<std::size_t>(number - 1)].titleEn));
    }
    EXPECT_EQ(row(10), nullptr);
}

// The lesson test has official scores of 70 and 90 and a practice score of 100, so its best is 90.
// A score of 86.7 must read 86%, not the rounded 87%. Two official entries are passes, which gives
// the count of 2; the practice entries marked as passed add nothing to it.
TEST_F(ExamsHubScreenTest, RowsShowTheBestOfficialScoreCutToWholePercent)
{
    session->update([](UserProfile &learner) {
        learner.examHistory = {
            official(ExamType::lessonTest, 70, false),
            official(ExamType::lessonTest, 90, true),
            official(ExamType::lessonTest, 100, true, false),  // practice: never a score
            official(ExamType::speedSprintExam, 86.7, true),
            official(ExamType::levelFinalExam, 40, false),
            official(ExamType::mentalMathAnzanExam, 100, true, false),
        };
    });
    open();
    EXPECT_EQ(testing::labelText(hub, "passed_count_label"), QStringLiteral("Passed 2 official exams successfully"));

    struct Case {
        int row;
        QString chip;  // empty: no chip
        testing::Tint tint;
    };
    // Row 3 holds a failed official attempt: its 40% is still shown, but in red. Rows without an
    // official attempt must have no chip at all, not an empty one.
    const std::vector<Case> cases = {
        {1, QStringLiteral("90%"), testing::Tint::green},
        {2, QString(), testing::Tint::none},
        {3, QStringLiteral("40%"), testing::Tint::red},
        {6, QStringLiteral("86%"), testing::Tint::green},
        {7, QString(), testing::Tint::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        auto *chip = row(c.row)->findChild<Chip *>(QStringLiteral("best_score_chip"));
        if (c.chip.isEmpty()) {
            EXPECT_EQ(chip, nullptr);
            continue;
        }
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), c.chip);
        EXPECT_EQ(testing::tintOf(chip), c.tint);
    }
}

TEST_F(ExamsHubScreenTest, DialogShowsQuestionsAndWholeMinutes)
{
    struct Case {
        int row;
        QString title;
        QString questions;
        QString minutes;
    };
    const std::vector<Case> cases = {
        {6, QStringLiteral("6. Speed Sprint Exam"), QStringLiteral("25 Questions"), QStringLiteral("2 Minutes")},
        {9, QStringLiteral("9. Championship Simulation Exam"), QStringLiteral("40 Questions"),
         QStringLiteral("5 Minutes")},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        ModalDialog *dialog = tapRow(c.row);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(testing::labelText(dialog, "question_count_label"), c.questions);
        EXPECT_EQ(testing::labelText(dialog, "minutes_label"), c.minutes);
        ASSERT_NE(dialog->actionButton(QStringLiteral("practice_attempt")), nullptr);
        EXPECT_EQ(shownText(dialog->actionButton(QStringLiteral("official_attempt"))),
                  QStringLiteral("Official Proctored Attempt"));
        // Dismissed by a tap outside: nothing opens.
        ASSERT_TRUE(testing::pressAt(dialog, QPoint(2, 2)));
        // Lets a deferred deletion of the dismissed dialog finish, so that the next tapRow, which
        // searches by the same object name, does not find the old one.
        QTest::qWait(1);
        EXPECT_EQ(stack->depth(), 1);
    }
}

// The language is set before the hub is built. The expected texts mix digits on purpose of the
// check: the exam number in the title is Arabic-Indic, while the question and minute counts keep
// Western digits.
TEST_F(ExamsHubScreenTest, DialogInArabicUsesArabicTexts)
{
    setArabic();
    open();
    EXPECT_EQ(testing::labelText(hub, "passed_count_label"), QStringLiteral("أكملت 0 امتحانات رسمية بنجاح"));
    ModalDialog *dialog = tapRow(6);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("٦. امتحان سرعة الحساب"));
    EXPECT_EQ(testing::labelText(dialog, "question_count_label"), QStringLiteral("25 مسألة"));
    EXPECT_EQ(testing::labelText(dialog, "minutes_label"), QStringLiteral("2 دقائق"));
}

TEST_F(ExamsHubScreenTest, EachButtonOpensTheRunnerWithItsFlag)
{
    struct Case {
        const char *action;
        QString chip;
    };
    const std::vector<Case> cases = {
        {"practice_attempt", QStringLiteral("Practice Warm-up Attempt")},
        {"official_attempt", QStringLiteral("Official Proctored Attempt")},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        ModalDialog *dialog = tapRow(1);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testing::press(dialog->actionButton(QString::fromLatin1(c.action))));
        ASSERT_EQ(stack->depth(), 2);
        auto *runner = qobject_cast<ExamRunnerScreen *>(stack->top());
        ASSERT_NE(runner, nullptr);
        auto *chip = runner->findChild<Chip *>(QStringLiteral("attempt_chip"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), c.chip);
        // Leaves the runner without answering anything, which brings the hub back for the next
        // button and sets up the empty-history check after the loop.
        stack->pop();
        QTest::qWait(1);
    }
    // Leaving an exam early records nothing.
    EXPECT_TRUE(profile.examHistory.empty());
}

// An official pass of the current level's final: the runner raises the level, and the hub
// behind it redraws at once, so the next final is the next level's.
TEST_F(ExamsHubScreenTest, PassedLevelFinalMovesTheCatalogueToTheNextLevel)
{
    open();
    // The hub is opened once for both rounds. The second round can succeed only if row 3 has
    // already moved from the level 4 final to the level 5 one, since the answers are worked out
    // for level 5.
    for (int expectedLevel : {4, 5}) {
        SCOPED_TRACE(expectedLevel);
        const ExamConfig final = examCatalogue(expectedLevel)[2];
        // Must come before the runner is opened: the helper reseeds the generator as it returns,
        // and the runner then draws the same questions. Anything that drew from the generator in
        // between would shift the batch and make these answers wrong.
        const std::vector<std::int64_t> answers = testing::answersOfNextExam(final);
        ModalDialog *dialog = tapRow(3);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testing::press(dialog->actionButton(QStringLiteral("official_attempt"))));
        // A QPointer turns null when its widget is deleted, which is how the check after the wait
        // can tell that going back destroyed the runner.
        QPointer<ScreenWidget> runner = stack->top();
        ASSERT_EQ(stack->depth(), 2);
        for (std::int64_t answer : answers) testing::answerOnSoroban(runner, answer);
        ASSERT_TRUE(testing::press(runner->findChild<QPushButton *>(QStringLiteral("back_to_exams_button"))));
        QTest::qWait(1);
        EXPECT_TRUE(runner.isNull());
        ASSERT_EQ(stack->depth(), 1);

        ASSERT_FALSE(profile.examHistory.empty());
        // The entry carries the level that was examined, while the learner's own level is already
        // one higher: after the first round they are 4 and 5.
        EXPECT_EQ(profile.examHistory.back().levelNumber, expectedLevel);
        EXPECT_EQ(profile.currentLevel, expectedLevel + 1);
        auto *chip = row(3)->findChild<Chip *>(QStringLiteral("best_score_chip"));
        ASSERT_NE(chip, nullptr);
        // Row 3 now stands for the next level's final, yet it shows the score just earned, so the
        // best score is kept per kind of exam and not per level.
        EXPECT_EQ(chip->text(), QStringLiteral("100%"));
    }
    EXPECT_EQ(testing::labelText(hub, "passed_count_label"), QStringLiteral("Passed 2 official exams successfully"));
}

// A learner stored as "level 11" (before the curriculum's end was kept) sits the last
// level's exams, never exams of a level that has no lessons.
TEST_F(ExamsHubScreenTest, ALearnerPastTheLastLevelIsOfferedTheLastLevelsExams)
{
    session->update([](UserProfile &learner) { learner.currentLevel = kCurriculumLevels + 1; });
    open();
    // Worked out for the last level although the stored level is one higher. If the hub offered
    // any other exam, these answers would not fit its questions.
    const ExamConfig final = examCatalogue(kCurriculumLevels)[2];
    const std::vector<std::int64_t> answers = testing::answersOfNextExam(final);
    ModalDialog *dialog = tapRow(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(testing::press(dialog->actionButton(QStringLiteral("official_attempt"))));
    QPointer<ScreenWidget> runner = stack->top();
    ASSERT_EQ(stack->depth(), 2);
    for (std::int64_t answer : answers) testing::answerOnSoroban(runner, answer);
    // The result is in the history as soon as the last answer is given; the runner does not have
    // to be closed first.
    ASSERT_FALSE(profile.examHistory.empty());
    EXPECT_EQ(profile.examHistory.back().levelNumber, kCurriculumLevels);
    EXPECT_TRUE(profile.hasCompletedCurriculum());
}

}  // namespace
}  // namespace tessaro
