// The exam runner over a test stack: answers given on the soroban (or typed, in the
// mental exam), the exam clock driven by calling its tick handler, the result applied to
// the profile and saved only for an official attempt.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

#include "data/storage_service.h"
#include "domain/models/user_profile.h"
#include "engines/difficulty_engine.h"
#include "platform/file_opener.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/exams/exam_test_support.h"
#include "presentation/screens/exams/graduation.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// The fake "now" that each test begins with, fixed so that answer durations and the time-stamped
// certificate name come out the same on each run. The fixture copies it into its own clock, which
// answer() then moves forward.
constexpr LocalDateTime kStart{2025, 3, 1, 14, 5, 9, 0};

// The tests count on this entry having ten questions and a limit of 120 seconds: 121 ticks end it,
// and each right answer is worth 10 %. A change to the catalogue's order or sizes breaks those
// numbers here first.
ExamConfig lessonTest(int level = 4) { return examCatalogue(level)[0]; }
// The entry whose official pass raises the level. The tests rely on it having 25 questions and 300
// seconds, so 20 right answers are exactly 80 % and 19 are 76 %.
ExamConfig levelFinal(int level) { return examCatalogue(level)[2]; }

// Joins the session, the in-memory store and the recorded feedback of AppTest with a real
// navigation stack. Two clocks are driven by hand and do not affect each other: `now`, from which
// answer durations are measured, and the exam countdown, which moves when the tick handler is
// called.
class ExamRunnerScreenTest : public testing::AppTest {
protected:
    // The order matters: the base prepares the session first, the fake clock is installed before
    // the learner is changed, and the stored text is remembered only after that change has been
    // written.
    void SetUp() override
    {
        AppTest::SetUp();
        now = kStart;
        // The function reads the member each time it is called, so assigning to `now` is enough to
        // move time for the screen. It holds a pointer to this fixture, which is why TearDown has
        // to take it out again.
        clock::setNowForTesting([this] { return now; });
        // The baseline for the expectations below: an official pass of the lesson test brings 20
        // stars to 30 and 200 points to 300, and a level that must not change is still 4 with
        // lesson index 3.
        session->update([&](UserProfile &learner) {
            learner.currentLevel = 4;
            learner.currentLessonIndex = 3;
            learner.totalStars = 20;
            learner.totalScore = 200;
        });
        // Without this wait the snapshot on the next line could be taken before the baseline is
        // written, and anythingSaved() would then report the set-up itself as a change.
        StorageService::waitForPendingWrites();
        _storedAtStart = memoryStore->text(StorageService::kProfileKey);
        stack = std::make_unique<NavigationStack>();
        // A screen beneath the runner, so that leaving the exam has somewhere to go. With the
        // runner open the depth is 2, and a depth of 1 means that it was left.
        stack->push(new testing::BlankScreen);
        stack->resize(600, 900);
        stack->show();
    }

    // Takes things down in reverse: the screens go first, while the session and the fake clock
    // they use still exist. The short wait lets the event loop handle what was posted for later
    // before the real clock and the base class are dealt with.
    void TearDown() override
    {
        stack.reset();
        QTest::qWait(1);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Opens the runner for `config`; returns the answers it will ask for.
    std::vector<std::int64_t> open(const ExamConfig &config, bool isOfficial)
    {
        // The answers are worked out before the runner is built, since they belong to the next
        // exam to be generated. Building the runner first would make that next exam a different
        // one from the exam on screen.
        const std::vector<std::int64_t> answers = testing::answersOfNextExam(config);
        // The callback counts how often the runner reports an end. Tests expect 1 after a finished
        // exam and 0 after one that was left.
        runner = new ExamRunnerScreen(config, isOfficial, *session, [this] { ++completions; });
        stack->push(runner);
        return answers;
    }

    // Answers the questions from `from` on: the first `right` correctly, the rest
    // off by `wrongBy`, each three seconds after the previous one.
    void answer(const std::vector<std::int64_t> &answers, int right, std::size_t count, int wrongBy = 10,
                std::size_t from = 0)
    {
        // `from` is an index into the exam's answers, while `right` is counted from there and not
        // from the first question. So right = 1, count = 1, from = 9 answers only the tenth
        // question, and correctly.
        for (std::size_t i = from; i < from + count; ++i) {
            // Time moves before the answer is given, so each attempt is measured at 3000 ms. Going
            // through a time point carries seconds into minutes, which adding to the seconds field
            // would not do. The exam countdown is not touched.
            now = LocalDateTime::fromTimePoint(now.toTimePoint() + std::chrono::seconds(3));
            const bool isRight = static_cast<int>(i - from) < right;
            // The default offset of 10 is the one diagnosed as a forgotten carry. A test that
            // needs another category passes its own offset.
            testing::answerOnSoroban(runner, isRight ? answers[i] : answers[i] + wrongBy);
        }
    }

    // Calls the handler directly instead of waiting for real seconds. `now` stays where it is, so
    // ticks use up exam time without lengthening any answer. The runner must still exist when this
    // is called.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i) runner->onExamTick();
    }

    [[nodiscard]] UserProfile saved() const
    {
        // Writes are finished in the background. Loading without this wait could return the
        // profile from before the exam.
        StorageService::waitForPendingWrites();
        return StorageService::loadProfile();
    }

    // Whether the stored learner differs from the one the test started with.
    [[nodiscard]] bool anythingSaved() const
    {
        StorageService::waitForPendingWrites();
        // Compares the whole stored text and not single fields, so a change anywhere in the
        // profile is noticed. Because both sides are optional, a text that appears or vanishes
        // also counts as a difference.
        return memoryStore->text(StorageService::kProfileKey) != _storedAtStart;
    }

    // Takes the object name of a card on the report and reads the value inside it. If the card is
    // missing, the marker text makes the comparison fail with a readable message instead of the
    // test crashing on a null pointer.
    QString metric(const char *card)
    {
        auto *widget = runner->findChild<QWidget *>(QString::fromLatin1(card));
        return widget ? testing::labelText(widget, "metric_value_label") : QStringLiteral("<no card>");
    }

    QString badgeText()
    {
        auto *badge = runner->findChild<AccuracyBadge *>(QStringLiteral("accuracy_badge"));
        return badge ? badge->text() : QStringLiteral("<no badge>");
    }

    LocalDateTime now;
    // A reference and not a copy, so tests see the live profile after each update without fetching
    // it again. It is bound when the fixture is constructed, before SetUp runs, so the session
    // must already exist by then. A test that needs the old state must copy it.
    const UserProfile &profile = session->profile();
    std::unique_ptr<NavigationStack> stack;
    // The stack is handed the screen and the fixture only watches it: the pointer turns null by
    // itself once the screen is deleted.
    QPointer<ExamRunnerScreen> runner;
    int completions = 0;

private:
    // The stored profile text as it was at the end of the set-up, used only as the reference for
    // anythingSaved().
    std::optional<QString> _storedAtStart;
};

TEST_F(ExamRunnerScreenTest, OpensWithFullClockFirstQuestionAndAttemptChip)
{
    open(examCatalogue(4)[5], false);  // Speed Sprint, 150 seconds
    auto *clockChip = runner->findChild<Chip *>(QStringLiteral("clock_chip"));
    ASSERT_NE(clockChip, nullptr);
    // The clock's icon is drawn from the icon set, not written as a character.
    EXPECT_EQ(clockChip->text(), QStringLiteral("2:30"));
    // The symbol is kept apart from the text, so the text comparison above holds the bare time
    // with no character in front of it.
    EXPECT_EQ(clockChip->glyph(), QStringLiteral("⏱"));
    EXPECT_EQ(testing::tintOf(clockChip), testing::Tint::green);
    EXPECT_TRUE(runner->isClockRunning());
    EXPECT_EQ(testing::labelText(runner, "question_counter_label"), QStringLiteral("Question 1 / 25"));
    EXPECT_EQ(runner->findChild<Chip *>(QStringLiteral("attempt_chip"))->text(),
              QStringLiteral("Practice Warm-up Attempt"));
    EXPECT_EQ(shownText(runner->findChild<QPushButton *>(QStringLiteral("submit_button"))),
              QStringLiteral("Submit & Next"));
    EXPECT_EQ(testing::labelText(runner, "abacus_value_label"), QStringLiteral("Current Value: 0"));
}

TEST_F(ExamRunnerScreenTest, ClockCountsDownAndTurnsRedBelowThirtySeconds)
{
    open(examCatalogue(4)[5], true);
    struct Case {
        int ticksSoFar;
        QString shown;
        testing::Tint tint;
    };
    // The tick counts are totals since the exam opened, not steps. With 150 seconds, 120 ticks
    // leave 0:30, which is still green, and one more leaves 0:29, the first red value.
    const std::vector<Case> cases = {
        {1, QStringLiteral("2:29"), testing::Tint::green},
        {120, QStringLiteral("0:30"), testing::Tint::green},
        {121, QStringLiteral("0:29"), testing::Tint::red},
        {141, QStringLiteral("0:09"), testing::Tint::red},
        {150, QStringLiteral("0:00"), testing::Tint::red},
    };
    int ticked = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Only the difference to the previous row is ticked: going from the first row to the
        // second takes 120 - 1 = 119 ticks.
        tick(c.ticksSoFar - ticked);
        ticked = c.ticksSoFar;
        auto *clockChip = runner->findChild<Chip *>(QStringLiteral("clock_chip"));
        ASSERT_NE(clockChip, nullptr);
        EXPECT_TRUE(clockChip->text().endsWith(c.shown)) << clockChip->text().toStdString();
        EXPECT_EQ(testing::tintOf(clockChip), c.tint);
    }
    // 0:00 is shown for a whole second; the next tick ends the exam.
    EXPECT_FALSE(runner->isFinished());
    // This is tick 151 of a 150-second exam. Elsewhere the same rule appears as the time limit
    // plus one: 121 ticks for the lesson test and 301 for the level final.
    tick(1);
    EXPECT_TRUE(runner->isFinished());
    EXPECT_FALSE(runner->isClockRunning());
}

TEST_F(ExamRunnerScreenTest, OfficialAttemptPassesAtEightyAndFailsBelow)
{
    struct Case {
        int right;
        bool passed;
        QString verdict;
        QString accuracy;
        int stars;
        int score;
    };
    // Both sides of the pass mark with ten questions: 8 right is exactly 80 % and passes, earning
    // 10 stars and 100 points on top of the baseline, while 7 right is 70 % and leaves both totals
    // alone.
    const std::vector<Case> cases = {
        {8, true, QStringLiteral("Exam Passed Successfully!"), QStringLiteral("80.0%"), 30, 300},
        {7, false, QStringLiteral("Exam Not Passed"), QStringLiteral("70.0%"), 20, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right);
        // Puts back what the previous round changed. Without it the second round would find two
        // results in the history and start from 30 stars.
        session->update([&](UserProfile &learner) {
            learner.examHistory.clear();
            learner.totalStars = 20;
            learner.totalScore = 200;
        });
        completions = 0;
        const auto answers = open(lessonTest(), true);
        answer(answers, c.right, 10);

        ASSERT_TRUE(runner->isFinished());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(testing::labelText(runner, "verdict_label"), c.verdict);
        EXPECT_EQ(metric("accuracy_metric"), c.accuracy);
        EXPECT_EQ(metric("correct_metric"), QStringLiteral("%1 / 10").arg(c.right));
        // The finished exam must no longer offer a way to submit: the button is gone, not merely
        // hidden or disabled.
        EXPECT_EQ(runner->findChild<QPushButton *>(QStringLiteral("submit_button")), nullptr);

        // A fail is recorded too, only without the reward.
        ASSERT_EQ(profile.examHistory.size(), 1u);
        const ExamResult &result = profile.examHistory[0];
        EXPECT_EQ(result.passed, c.passed);
        EXPECT_TRUE(result.isOfficialAttempt);
        EXPECT_EQ(result.correctCount, c.right);
        EXPECT_EQ(result.totalQuestions, 10);
        EXPECT_EQ(result.levelNumber, 4);
        EXPECT_EQ(profile.totalStars, c.stars);
        EXPECT_EQ(profile.totalScore, c.score);
        EXPECT_EQ(profile.currentLevel, 4);

        // Every answer is on record, the wrong ones with the category their error shows.
        ASSERT_EQ(result.details.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const AttemptRecord &attempt = result.details[i];
            const bool right = static_cast<int>(i) < c.right;
            // The first `right` answers were given correctly and the others were 10 too high, so
            // the expected record of each question follows from its index alone.
            EXPECT_EQ(attempt.isCorrect, right);
            EXPECT_EQ(attempt.expectedAnswer, answers[i]);
            EXPECT_EQ(attempt.userAnswer, right ? answers[i] : answers[i] + 10);
            EXPECT_EQ(attempt.errorCategory, right ? ErrorCategory::none : ErrorCategory::carryOmitted);
            EXPECT_EQ(attempt.durationMs, 3000);
        }

        const UserProfile stored = saved();
        // Compares the history read back from storage with the one in memory, so a field lost in
        // writing or reading shows up here even when the checks above pass.
        EXPECT_EQ(stored.examHistory, profile.examHistory);
        EXPECT_EQ(stored.totalStars, c.stars);

        // The finished screen is removed before the next round opens its own. The wait gives the
        // event loop a chance to complete the removal.
        stack->pop();
        QTest::qWait(1);
    }
}

TEST_F(ExamRunnerScreenTest, WrongAnswersCarryTheirDiagnosedCategory)
{
    // Each entry pairs an error size with the category it must be given: off by 1, by 5, by 100,
    // and by 7 as a size that fits none of the special patterns.
    const std::vector<std::pair<int, ErrorCategory>> offsets = {
        {1, ErrorCategory::fingerSlip}, {5, ErrorCategory::complementInversion}, {100, ErrorCategory::placeValueConfusion},
        {7, ErrorCategory::calculationGeneral}};
    const auto answers = open(lessonTest(), true);
    // Question i is answered with offset i, one call per question, so the order of the records
    // matches the order of the offsets.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        answer(answers, 0, 1, offsets[i].first, i);
    // Only four of the ten questions are answered, so the clock has to end the exam before a
    // result is recorded.
    tick(121);
    ASSERT_TRUE(runner->isFinished());
    ASSERT_EQ(profile.examHistory.size(), 1u);
    const auto &details = profile.examHistory[0].details;
    ASSERT_EQ(details.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(offsets[i].first);
        EXPECT_EQ(details[i].errorCategory, offsets[i].second);
        // Asks the engine directly as well. The runner must pass on the expected and the given
        // answer in the right order and keep the category it gets back.
        EXPECT_EQ(details[i].errorCategory, DifficultyEngine::diagnoseError(answers[i], answers[i] + offsets[i].first));
    }
}

TEST_F(ExamRunnerScreenTest, PracticeAttemptChangesAndSavesNothing)
{
    // This has to be a copy, because `profile` follows the session and would always equal itself.
    const UserProfile before = profile;
    const auto answers = open(levelFinal(4), false);
    answer(answers, 25, 25);
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(testing::labelText(runner, "verdict_label"), QStringLiteral("Exam Passed Successfully!"));
    EXPECT_EQ(completions, 1);
    // All 25 answers are right and the report says passed, so the attempt would have earned a
    // reward had it been official. The full comparison covers history, stars, score and level
    // together.
    EXPECT_EQ(profile, before);
    EXPECT_FALSE(anythingSaved());
}

TEST_F(ExamRunnerScreenTest, LevelRisesOnlyForAnOfficialPassOfTheCurrentLevelsFinal)
{
    struct Case {
        const char *name;
        ExamConfig config;
        bool official;
        int right;
        int level;
        int lessonIndex;
    };
    // Each failing row drops one of the conditions for rising: official, the final, of the
    // learner's current level, passed. With 25 questions, 20 right is 80 % and enough, 19 is 76 %
    // and is not. Rising to level 5 also sets the lesson index back to 0.
    const std::vector<Case> cases = {
        {"official final of the current level", levelFinal(4), true, 25, 5, 0},
        {"official final passed at exactly 80", levelFinal(4), true, 20, 5, 0},
        {"practice final of the current level", levelFinal(4), false, 25, 4, 3},
        {"official final of an earlier level", levelFinal(3), true, 25, 4, 3},
        {"official final of the current level failed", levelFinal(4), true, 19, 4, 3},
        {"another official exam passed", examCatalogue(4)[4], true, 30, 4, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, since the first one lifts the learner to level 5 and the level 4
        // final would then be that of an earlier level.
        session->update([&](UserProfile &learner) {
            learner.currentLevel = 4;
            learner.currentLessonIndex = 3;
        });
        const auto answers = open(c.config, c.official);
        // The count comes from the exam itself, because the last row uses an exam of another
        // length than the finals.
        answer(answers, c.right, answers.size());
        ASSERT_TRUE(runner->isFinished());
        EXPECT_EQ(profile.currentLevel, c.level);
        EXPECT_EQ(profile.currentLessonIndex, c.lessonIndex);
        // Practice attempts save nothing, so only official ones are looked up in storage.
        if (c.official) {
            const UserProfile stored = saved();
            EXPECT_EQ(stored.currentLevel, c.level);
            EXPECT_EQ(stored.currentLessonIndex, c.lessonIndex);
        }
        stack->pop();
        QTest::qWait(1);
    }
}

TEST_F(ExamRunnerScreenTest, TheLevelOneFinalAsksOnlyWhatLevelOneTaughtAndOpensLevelTwo)
{
    // The fixture's learner is on level 4, where passing the level 1 final would change nothing.
    // The index 3 makes the later reset to 0 visible.
    session->update([&](UserProfile &learner) {
        learner.currentLevel = 1;
        learner.currentLessonIndex = 3;
    });
    const auto answers = open(levelFinal(1), true);
    ASSERT_EQ(answers.size(), 25u);
    // Level 1 forms numbers from 1 to 99: each question is its own answer, no chain.
    for (std::int64_t expected : answers) {
        EXPECT_GE(expected, 1);
        EXPECT_LE(expected, 99);
    }
    answer(answers, 25, 25);
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(testing::labelText(runner, "verdict_label"), QStringLiteral("Exam Passed Successfully!"));
    EXPECT_EQ(profile.currentLevel, 2);
    EXPECT_EQ(profile.currentLessonIndex, 0);
}

TEST_F(ExamRunnerScreenTest, ClockRunningOutEndsTheExamWithTheAnswersGiven)
{
    const auto answers = open(lessonTest(), true);
    answer(answers, 4, 4);
    // The four answers moved `now` by twelve seconds but used up no ticks, so the full 120 remain.
    // After them the clock stands at 0:00 and the fifth question is still open.
    tick(120);
    EXPECT_FALSE(runner->isFinished());
    EXPECT_EQ(testing::labelText(runner, "question_counter_label"), QStringLiteral("Question 5 / 10"));
    tick(1);
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(completions, 1);
    // The six questions never reached count as not solved: 4 of 10 is 40 % and fails.
    EXPECT_EQ(metric("correct_metric"), QStringLiteral("4 / 10"));
    EXPECT_EQ(metric("accuracy_metric"), QStringLiteral("40.0%"));
    // The average is taken over the questions answered: 120 seconds for 4 answers is 30.0.
    // Dividing by all ten would give 12.0.
    EXPECT_EQ(metric("speed_metric"), QStringLiteral("30.0 s"));
    EXPECT_EQ(testing::labelText(runner, "verdict_label"), QStringLiteral("Exam Not Passed"));
    ASSERT_EQ(profile.examHistory.size(), 1u);
    EXPECT_FALSE(profile.examHistory[0].passed);
    EXPECT_DOUBLE_EQ(profile.examHistory[0].accuracyPercentage, 40.0);
    // The duration follows the countdown, not `now`, which has advanced by only twelve seconds.
    EXPECT_EQ(profile.examHistory[0].totalDurationSeconds, 120);
    // The answers given stay on record one by one.
    EXPECT_EQ(profile.examHistory[0].details.size(), 4u);
    EXPECT_EQ(profile.totalStars, 20);

    // Nothing more happens after the end: no second result, no second call.
    tick(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(profile.examHistory.size(), 1u);
}

TEST_F(ExamRunnerScreenTest, OneRightAnswerAndAWaitedOutClockNeverPassesTheLevelFinal)
{
    struct Case {
        bool arabic;
        QString verdict;
    };
    const std::vector<Case> cases = {
        {false, QStringLiteral("Exam Not Passed")},
        {true, QStringLiteral("لم يتم الاجتياز هذه المرة")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        // The stars and the history are reset along with the level, so both rounds can expect the
        // same single result and the same 20 stars.
        session->update([&](UserProfile &learner) {
            learner.examHistory.clear();
            learner.currentLevel = 4;
            learner.currentLessonIndex = 3;
            learner.totalStars = 20;
        });
        const auto answers = open(levelFinal(4), true);
        answer(answers, 1, 1);
        // Judged only by the questions answered, this attempt would be 1 of 1, or 100 %. Measured
        // against the whole exam it is 1 of 25, or 4.0 %, and must fail.
        tick(301);
        ASSERT_TRUE(runner->isFinished());
        EXPECT_EQ(testing::labelText(runner, "verdict_label"), c.verdict);
        // The same digits are expected in both rounds: the Arabic report also writes its figures
        // this way.
        EXPECT_EQ(metric("accuracy_metric"), QStringLiteral("4.0%"));
        EXPECT_EQ(metric("correct_metric"), QStringLiteral("1 / 25"));
        EXPECT_EQ(profile.currentLevel, 4);
        EXPECT_EQ(profile.currentLessonIndex, 3);
        EXPECT_EQ(profile.totalStars, 20);
        ASSERT_EQ(saved().examHistory.size(), 1u);
        EXPECT_FALSE(saved().examHistory[0].passed);
        EXPECT_EQ(saved().currentLevel, 4);
        stack->pop();
        QTest::qWait(1);
    }
}

TEST_F(ExamRunnerScreenTest, ClockRunningOutWithNothingAnsweredFails)
{
    open(lessonTest(), true);
    // Drops whatever was recorded while the exam opened, so that the comparison below sees only
    // what the countdown and the end of the exam produce.
    feedback->events.clear();
    tick(121);
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(testing::labelText(runner, "verdict_label"), QStringLiteral("Exam Not Passed"));
    EXPECT_EQ(metric("accuracy_metric"), QStringLiteral("0.0%"));
    // With no answers there is nothing to divide by, so the average must be shown as zero rather
    // than as an invalid number.
    EXPECT_EQ(metric("speed_metric"), QStringLiteral("0.0 s"));
    EXPECT_EQ(metric("correct_metric"), QStringLiteral("0 / 10"));
    // The fail is told with the exam tick, and no reward is given.
    EXPECT_EQ(feedback->events, std::vector<Event>{Event::click});
    EXPECT_EQ(profile.totalStars, 20);
    ASSERT_EQ(saved().examHistory.size(), 1u);
    EXPECT_FALSE(saved().examHistory[0].passed);
}

TEST_F(ExamRunnerScreenTest, LastQuestionFinishesAndResetsTheSorobanBetweenQuestions)
{
    const auto answers = open(lessonTest(), false);
    answer(answers, 9, 9);
    auto *soroban = runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"));
    ASSERT_NE(soroban, nullptr);
    // The ninth answer has just been submitted. The beads must be back at zero, or the tenth
    // question would start with the old value on the rods.
    EXPECT_EQ(soroban->abacusState().totalValue(), 0);
    EXPECT_EQ(testing::labelText(runner, "question_counter_label"), QStringLiteral("Question 10 / 10"));
    EXPECT_EQ(shownText(runner->findChild<QPushButton *>(QStringLiteral("submit_button"))),
              QStringLiteral("Submit & Finish"));
    // The same soroban serves every question.
    answer(answers, 1, 1, 10, 9);
    EXPECT_TRUE(runner->isFinished());
    EXPECT_EQ(completions, 1);
}

TEST_F(ExamRunnerScreenTest, AccuracyBadgeFollowsTheAnswers)
{
    const auto answers = open(lessonTest(), false);
    // Before anything is answered the badge shows 100 % and not 0 %, so a learner does not start
    // with a failing figure.
    EXPECT_EQ(badgeText(), QStringLiteral("Accuracy: 100%"));
    answer(answers, 1, 1);
    answer(answers, 0, 2, 10, 1);
    // The badge counts only the questions answered so far: 1 of 3 is 33.3 and shown as 33 %, then
    // 1 of 4 is 25 %. The report differs, as it measures against the whole exam.
    EXPECT_EQ(badgeText(), QStringLiteral("Accuracy: 33%"));
    answer(answers, 0, 1, 10, 3);
    EXPECT_EQ(badgeText(), QStringLiteral("Accuracy: 25%"));
}

TEST_F(ExamRunnerScreenTest, BackArrowWhileRunningAsksAndLeavingRecordsNothing)
{
    const auto answers = open(lessonTest(), true);
    answer(answers, 3, 3);
    ExamRunnerScreen *screen = runner;
    // Looks the dialog up by name each time, because every press of the arrow may open a new one.
    // The guarded pointer turns null if the dialog is deleted after closing, so it can be asked
    // about later.
    const auto leaveDialog = [this] {
        return QPointer<ModalDialog>(stack->window()->findChild<ModalDialog *>(QStringLiteral("leave_exam_dialog")));
    };

    // A tap on the arrow by mistake costs nothing: the exam goes on with its answers.
    ASSERT_TRUE(testing::press(screen->findChild<TitleBar *>()->backButton()));
    QPointer<ModalDialog> dialog = leaveDialog();
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(stack->depth(), 2);
    ASSERT_TRUE(testing::press(dialog->actionButton(QStringLiteral("stay"))));
    // Closing may finish only once the event loop has run, so the checks on depth and clock come
    // after this wait.
    QTest::qWait(1);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_TRUE(runner->isClockRunning());

    ASSERT_TRUE(testing::press(screen->findChild<TitleBar *>()->backButton()));
    dialog = leaveDialog();
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(testing::press(dialog->actionButton(QStringLiteral("leave"))));
    QTest::qWait(1);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(screen->isClockRunning());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(profile.examHistory.empty());
    // The attempt was official and had three answers. Leaving discards them: no callback, no entry
    // in the history and nothing written to storage.
    EXPECT_FALSE(anythingSaved());
}

TEST_F(ExamRunnerScreenTest, BackArrowOnTheReportLeavesAtOnce)
{
    const auto answers = open(lessonTest(), true);
    // Answering everything brings up the report, where there is no longer anything to lose, so the
    // same arrow must skip the question.
    answer(answers, static_cast<int>(answers.size()), answers.size());
    ASSERT_TRUE(runner->isFinished());
    ASSERT_TRUE(testing::press(runner->findChild<TitleBar *>()->backButton()));
    QTest::qWait(1);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->window()->findChild<ModalDialog *>(QStringLiteral("leave_exam_dialog")), nullptr);
}

TEST_F(ExamRunnerScreenTest, TheExamStartsWhereTheAnswerIsGivenAndTabLeadsFromThereToSubmit)
{
    // The soroban in most exams, the typed answer in the mental one.
    for (const ExamConfig &config : {lessonTest(), examCatalogue(8)[6]}) {
        SCOPED_TRACE(config.titleEn);
        open(config, true);
        // Both inputs belong to the runner, and the kind of exam decides which one takes the
        // answer. The test therefore looks for the focus on a different widget in each round.
        QWidget *answer = runner->findChild<QWidget *>(QuestionGenerator::isMentalExam(config)
                                                           ? QStringLiteral("answer_field")
                                                           : QStringLiteral("exam_soroban"));
        ASSERT_NE(answer, nullptr);
        stack->activateWindow();
        // Qt reports a focus widget for the application only while one of its windows is active.
        // Without this the checks below could see null although the right widget holds the focus
        // in its window.
        QApplication::setActiveWindow(stack.get());
        QTest::qWait(1);
        EXPECT_EQ(QApplication::focusWidget(), answer) << testing::describeWidget(QApplication::focusWidget());
        ASSERT_TRUE(testing::focusByTab(answer));
        QTest::keyClick(answer, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), runner->findChild<QWidget *>(QStringLiteral("submit_button")))
            << testing::describeWidget(QApplication::focusWidget());
        stack->popScreen(runner);
    }
}

TEST_F(ExamRunnerScreenTest, MentalExamBeforeTheMentalLessonsIsAnsweredOnTheSoroban)
{
    const ExamConfig mental = examCatalogue(4)[6];
    // The exam's own setting says that no abacus is allowed, yet at level 4 the soroban must still
    // be offered. The setting alone therefore does not decide the input; at level 8 the same
    // catalogue position gives a typed exam.
    ASSERT_FALSE(mental.allowsAbacus);
    const auto answers = open(mental, true);
    EXPECT_TRUE(runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"))->isVisible());
    // The typed field exists here too but is hidden, so visibility is what must be checked, not
    // whether the widget can be found.
    EXPECT_FALSE(runner->findChild<QLineEdit *>(QStringLiteral("answer_field"))->isVisible());
    answer(answers, 15, 15);
    ASSERT_TRUE(runner->isFinished());
    EXPECT_EQ(profile.examHistory.back().correctCount, 15);
}

TEST_F(ExamRunnerScreenTest, MentalExamTakesATypedAnswerWithoutTheSoroban)
{
    const ExamConfig mental = examCatalogue(8)[6];
    const auto answers = open(mental, true);
    EXPECT_EQ(runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"))->isVisible(), false);
    auto *field = runner->findChild<QLineEdit *>(QStringLiteral("answer_field"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Only the first answer is wrong, by one. That gives 14 of 15 correct and an off-by-one
        // error, diagnosed as a finger slip, in the first record.
        const std::int64_t given = i == 0 ? answers[i] + 1 : answers[i];
        field->setFocus();
        QTest::keyClicks(field, QString::number(given));
        QTest::keyClick(field, Qt::Key_Return);
        // The field must be empty for the next question, or the new digits would be added to the
        // old ones. After the last answer the exam has ended, so the field is not read again.
        if (i + 1 < answers.size()) {
            EXPECT_TRUE(field->text().isEmpty());
        }
    }
    ASSERT_TRUE(runner->isFinished());
    ASSERT_EQ(profile.examHistory.size(), 1u);
    EXPECT_EQ(profile.examHistory[0].correctCount, 14);
    EXPECT_EQ(profile.examHistory[0].details[0].errorCategory, ErrorCategory::fingerSlip);
}

TEST_F(ExamRunnerScreenTest, EscapeAsksBeforeAbandoningAndLeavesOnlyWhenConfirmed)
{
    const auto answers = open(lessonTest(), true);
    answer(answers, 2, 2);
    const auto leaveDialog = [this] {
        return QPointer<ModalDialog>(stack->window()->findChild<ModalDialog *>(QStringLiteral("leave_exam_dialog")));
    };

    // Escape on the dialog, or its default button, keeps the exam going.
    for (const Qt::Key answerKey : {Qt::Key_Escape, Qt::Key_Return}) {
        // Each round opens the question afresh and declines it with a different key, so the exam
        // must survive being asked twice.
        QTest::keyClick(runner, Qt::Key_Escape);
        QPointer<ModalDialog> dialog = leaveDialog();
        ASSERT_FALSE(dialog.isNull());
        ASSERT_TRUE(dialog->isOpen());
        // The harmless choice has the focus. That is why Return, pressed without looking, keeps
        // the exam going just as Escape does.
        EXPECT_EQ(dialog->window()->focusWidget(), dialog->actionButton(QStringLiteral("stay")));
        QTest::keyClick(dialog->window()->focusWidget(), answerKey);
        QTest::qWait(1);
        // Either state is accepted: the dialog may already have been deleted or may only be
        // closed.
        EXPECT_TRUE(dialog.isNull() || !dialog->isOpen());
        EXPECT_EQ(stack->depth(), 2);
        EXPECT_TRUE(runner->isClockRunning());
    }

    QTest::keyClick(runner, Qt::Key_Escape);
    QPointer<ModalDialog> dialog = leaveDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(testing::press(dialog->actionButton(QStringLiteral("leave"))));
    QTest::qWait(1);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(profile.examHistory.empty());
    EXPECT_FALSE(anythingSaved());
}

TEST_F(ExamRunnerScreenTest, ClockEndingWhileLeavingIsAskedClosesTheQuestionAndShowsTheReport)
{
    open(lessonTest(), true);
    // Asking does not pause the exam. The countdown goes on behind the dialog, so time can run out
    // before the question is answered.
    QTest::keyClick(runner, Qt::Key_Escape);
    QPointer<ModalDialog> dialog = stack->window()->findChild<ModalDialog *>(QStringLiteral("leave_exam_dialog"));
    ASSERT_FALSE(dialog.isNull());
    while (!runner->isFinished()) runner->onExamTick();
    QTest::qWait(1);
    // An open dialog would now offer to leave an exam that is already over and recorded, so the
    // end of the exam must close it. The depth shows that closing it this way did not count as
    // leaving.
    EXPECT_TRUE(dialog.isNull() || !dialog->isOpen());
    EXPECT_EQ(stack->depth(), 2) << "the report stays to be read";
    EXPECT_EQ(completions, 1);
    // On the report Escape leaves at once.
    QTest::keyClick(runner, Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(ExamRunnerScreenTest, MentalExamJudgesNoEmptyAnswerAndKeepsTheCursorInTheField)
{
    const auto answers = open(examCatalogue(8)[6], true);
    auto *field = runner->findChild<QLineEdit *>(QStringLiteral("answer_field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(runner->window()->focusWidget(), field) << "the first question starts in the field";
    const QString first = testing::labelText(runner, "question_counter_label");

    // Nothing at all, and a lone minus sign, which may begin a number but is not one yet. Neither
    // may be judged as a wrong answer.
    for (const QString typed : {QString(), QStringLiteral("-")}) {
        SCOPED_TRACE(typed.toStdString());
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // The second way to submit, after Return in the field. Both must be refused in the same
        // way, and the focus, which a press on the button could take, has to end up in the field.
        EXPECT_TRUE(testing::press(runner->findChild<QPushButton *>(QStringLiteral("submit_button"))));
        EXPECT_EQ(testing::labelText(runner, "question_counter_label"), first);
        EXPECT_TRUE(runner->findChild<QLabel *>(QStringLiteral("empty_answer_hint"))->isVisible());
        EXPECT_EQ(runner->window()->focusWidget(), field);
    }

    field->clear();
    QTest::keyClicks(field, QString::number(answers[0]));
    // The hint goes as soon as something valid is typed, before it is submitted.
    EXPECT_FALSE(runner->findChild<QLabel *>(QStringLiteral("empty_answer_hint"))->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_NE(testing::labelText(runner, "question_counter_label"), first);
    EXPECT_EQ(runner->window()->focusWidget(), field) << "each new question starts in the field";

    // Only the one typed answer counts when the clock ends the exam.
    while (!runner->isFinished()) runner->onExamTick();
    ASSERT_EQ(profile.examHistory.size(), 1u);
    // The four refused attempts, two per input, must have left no trace: a single record, and a
    // correct one.
    ASSERT_EQ(profile.examHistory[0].details.size(), 1u);
    EXPECT_TRUE(profile.examHistory[0].details[0].isCorrect);
}

TEST_F(ExamRunnerScreenTest, TheReportOpensTheQuestionByQuestionReview)
{
    const auto answers = open(lessonTest(), true);
    answer(answers, 8, 10);
    ASSERT_TRUE(runner->isFinished());
    auto *review = runner->findChild<QPushButton *>(QStringLiteral("review_answers_button"));
    ASSERT_NE(review, nullptr);
    review->click();
    auto *screen = qobject_cast<ExamReviewScreen *>(stack->top());
    ASSERT_NE(screen, nullptr);
    // Row names count from 0 and the marks shown count from 1, so row 8 is question 9, the first
    // of the two wrong ones. Column 0 holds the mark and column 3 the diagnosis, here for an
    // answer that was 10 too high.
    EXPECT_EQ(testing::labelText(screen, "review_cell_8_0"), QStringLiteral("✘ 9"));
    EXPECT_EQ(testing::labelText(screen, "review_cell_8_3"), QStringLiteral("Carry forgotten"));
}

TEST_F(ExamRunnerScreenTest, TheReviewListsEveryQuestionWithItsProblemTheAnswerGivenAndTheRightOne)
{
    // Builds a question whose answer is the sum of its signed numbers, so the problem text and the
    // solution cannot disagree: {12, 5, -3} gives 14 in three rows.
    auto scripted = [](std::string id, std::vector<std::int64_t> numbers) {
        QuestionModel q;
        q.id = std::move(id);
        q.numbers = std::move(numbers);
        for (std::int64_t n : q.numbers) q.answer += n;
        q.rows = static_cast<int>(q.numbers.size());
        return q;
    };
    const std::vector<QuestionModel> questions = {
        scripted("a", {7, -2}), scripted("b", {12, 5, -3}), scripted("c", {3, 4}), scripted("d", {20, -6})};
    struct Case {
        bool arabic;
        const char *notAnswered;
        const char *timeRanOut;
        const char *summaryEnd;
    };
    // The summary is compared only at its end, where the number of unanswered questions stands:
    // two of the four.
    const Case cases[] = {
        {false, "Not answered", "Time ran out", " • Not answered: 2"},
        {true, "لم يُجب عنه", "انتهى الوقت قبله", " • بلا إجابة: 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        open(lessonTest(), true);
        // The generated questions are swapped for the scripted ones before the first answer, since
        // the expected rows below need known numbers.
        runner->replaceQuestionsForTesting(questions);
        // The first right, the second wrong, and the clock takes the other two.
        testing::answerOnSoroban(runner, 5);
        // The second answer should be 14, so 15 is off by one and its row must carry the diagnosis
        // for that error. Questions three and four are left open on purpose.
        testing::answerOnSoroban(runner, 15);
        tick(lessonTest().timeLimitSeconds + 1);
        ASSERT_TRUE(runner->isFinished());
        ASSERT_TRUE(testing::press(runner->findChild<QPushButton *>(QStringLiteral("review_answers_button"))));
        auto *screen = qobject_cast<ExamReviewScreen *>(stack->top());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(testing::labelText(screen, "exam_review_summary").endsWith(QString::fromUtf8(c.summaryEnd)));
        struct Row {
            const char *mark;
            const char *problem;
            QString given;
            const char *right;
            QString diagnosis;
        };
        // Built inside the loop, after the language is set, because errorCategoryText gives its
        // words in the language in force at that moment. Unanswered rows still show the right
        // answer, but have a note on the time in place of a diagnosis.
        const Row rows[] = {
            {"✔ 1", "7 − 2", QStringLiteral("5"), "5", errorCategoryText(ErrorCategory::none)},
            {"✘ 2", "12 + 5 − 3", QStringLiteral("15"), "14", errorCategoryText(DifficultyEngine::diagnoseError(14, 15))},
            {"○ 3", "3 + 4", QString::fromUtf8(c.notAnswered), "7", QString::fromUtf8(c.timeRanOut)},
            {"○ 4", "20 − 6", QString::fromUtf8(c.notAnswered), "14", QString::fromUtf8(c.timeRanOut)},
        };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Row &r = rows[i];
            // The converted name is a temporary that lives until the end of this expression, long
            // enough for the lookup to read it.
            auto cell = [&](const QString &name) { return testing::labelText(screen, name.toLatin1().constData()); };
            EXPECT_EQ(cell(QStringLiteral("review_cell_%1_0").arg(i)), QString::fromUtf8(r.mark));
            EXPECT_EQ(cell(QStringLiteral("review_problem_%1").arg(i)), QString::fromUtf8(r.problem));
            // Written left to right in both languages, as the rows are set.
            EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("review_problem_%1").arg(i))->layoutDirection(),
                      Qt::LeftToRight);
            EXPECT_EQ(cell(QStringLiteral("review_cell_%1_1").arg(i)), r.given);
            EXPECT_EQ(cell(QStringLiteral("review_cell_%1_2").arg(i)), QString::fromUtf8(r.right));
            EXPECT_EQ(cell(QStringLiteral("review_cell_%1_3").arg(i)), r.diagnosis);
        }
        // Rows are numbered 0 to 3, so a row 4 would mean a question too many, for instance one
        // left over from the generated exam.
        EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("review_cell_4_0")), nullptr);
        // Two screens have to go: first the review, then the runner under it.
        stack->pop();
        stack->pop();
        // Carries out pending deletions at once, so the next round, which switches to Arabic, does
        // not meet screens from this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ExamRunnerScreenTest, ArabicReportTexts)
{
    // The language is set before the runner is opened, so its texts are Arabic from the first
    // question on.
    setArabic();
    const auto answers = open(lessonTest(), true);
    EXPECT_EQ(testing::labelText(runner, "question_counter_label"), QStringLiteral("سؤال 1 / 10"));
    EXPECT_EQ(badgeText(), QStringLiteral("نسبة الحل: 100% صح"));
    answer(answers, 10, 10);
    EXPECT_EQ(testing::labelText(runner, "verdict_label"), QStringLiteral("تم اجتياز الامتحان بنجاح باهر!"));
    EXPECT_EQ(shownText(runner->findChild<QPushButton *>(QStringLiteral("back_to_exams_button"))),
              QStringLiteral("العودة لمركز الامتحانات"));
    EXPECT_EQ(runner->findChild<TitleBar *>()->title(), QStringLiteral("تقرير نتيجة الامتحان"));
}

TEST_F(ExamRunnerScreenTest, OnlyAnOfficialPassOfTheLastLevelsFinalGraduatesAndTheLevelStaysTen)
{
    struct Case {
        const char *name;
        int learnerLevel;
        ExamConfig config;
        bool official;
        int right;
        bool graduates;
        int levelAfter;
    };
    // Level 10 is the last, so passing its final shows the card but raises nothing. A learner
    // stored at 11 stays at 11 and may graduate again. The level 9 final is an ordinary rise to 10
    // without a card, and 19 of 25 is 76 %, a fail.
    const std::vector<Case> cases = {
        {"official Level 10 final passed", 10, levelFinal(10), true, 25, true, 10},
        {"official Level 10 final passed again after graduating", 11, levelFinal(10), true, 25, true, 11},
        {"practice Level 10 final", 10, levelFinal(10), false, 25, false, 10},
        {"official Level 10 final failed", 10, levelFinal(10), true, 19, false, 10},
        {"another official Level 10 exam", 10, examCatalogue(10)[4], true, 30, false, 10},
        {"official Level 9 final opens level 10", 9, levelFinal(9), true, 25, false, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->update([&](UserProfile &learner) {
            learner.currentLevel = c.learnerLevel;
            learner.currentLessonIndex = 1;
        });
        const auto answers = open(c.config, c.official);
        answer(answers, c.right, answers.size());
        ASSERT_TRUE(runner->isFinished());
        // The expected value covers both directions: the card must appear for a graduation and
        // must be absent from the other reports.
        EXPECT_EQ(runner->findChild<QWidget *>(QStringLiteral("graduation_card")) != nullptr, c.graduates);
        EXPECT_EQ(profile.currentLevel, c.levelAfter) << "never past the last level";
        if (c.official) EXPECT_EQ(saved().currentLevel, c.levelAfter);
        stack->pop();
        QTest::qWait(1);
    }
}

// Takes the place of the system's file opener: it notes the path and reports success, so no viewer
// is started during the test.
class RecordingOpener : public FileOpener {
public:
    bool open(const QString &path, QString *) override
    {
        opened.push_back(path);
        return true;
    }
    std::vector<QString> opened;
};

TEST_F(ExamRunnerScreenTest, TheGraduationSaysSoInBothLanguagesAndPrintsACertificatePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // All three folders point into the temporary directory, so wherever the export decides to
    // write, the file lands there. The font still comes from the system's own settings, as the
    // page needs a real one.
    WorksheetLocations where;
    where.currentFolder = dir.path();
    where.documentsFolder = dir.path();
    where.temporaryFolder = dir.path();
    where.fontPath = WorksheetLocations::system().fontPath;
    WorksheetExport::setLocationsForTesting(where);
    auto opener = std::make_shared<RecordingOpener>();
    auto previous = FileOpener::setCurrent(opener);
    // The tool is optional. An empty path means that it is not installed, and then only the file
    // itself is checked, not the words on its page.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));

    struct Case {
        bool arabic;
        const char *title;
        const char *message;
        const char *print;
        const char *certificate;
    };
    const Case cases[] = {
        {false, "You have graduated!",
         "All 10 levels of the soroban curriculum are complete. You stay on Level 10: practice, training, exams "
         "and the championship are still open.",
         "🖨 Print certificate (PDF)", "Certificate of Completion"},
        {true, "مبروك! لقد تخرّجت",
         "أتممت المستويات العشرة كلها في منهج العداد. تبقى في المستوى 10، والتدريب والتمارين والامتحانات والبطولة "
         "ما زالت مفتوحة لك.",
         "🖨 طباعة الشهادة (PDF)", "شهادة إتمام المنهج"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        session->update([&](UserProfile &learner) {
            learner.studentName = "Lina Haddad";
            learner.currentLevel = 10;
            learner.currentLessonIndex = 1;
        });
        const auto answers = open(levelFinal(10), true);
        // One answer is wrong on purpose: 24 of 25 is 96.0 %, a figure that can be told apart from
        // a perfect score when it is looked for on the certificate.
        answer(answers, 24, answers.size());
        ASSERT_TRUE(runner->isFinished());
        EXPECT_EQ(testing::labelText(runner, "graduation_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(testing::labelText(runner, "graduation_message"), QString::fromUtf8(c.message));
        auto *print = runner->findChild<QPushButton *>(QStringLiteral("print_certificate_button"));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(shownText(print), QString::fromUtf8(c.print));
        EXPECT_EQ(profile.currentLevel, 10);
        EXPECT_TRUE(profile.hasCompletedCurriculum());

        ASSERT_TRUE(testing::press(print));
        // The opener is shared by both rounds and keeps its list, so one path is expected after
        // the English round and two after the Arabic one.
        ASSERT_EQ(opener->opened.size(), c.arabic ? 2U : 1U);
        const QString path = opener->opened.back();
        EXPECT_EQ(QFileInfo(path).dir().dirName(), QStringLiteral("worksheets"));
        // The name is derived from the fake clock, which stands still between the last answer and
        // the print. It is not reset between rounds, and 25 answers move it by 75 seconds, so the
        // second certificate is stamped with a later time.
        EXPECT_EQ(QFileInfo(path).fileName(), certificateFileName(now.millisecondsSinceEpoch()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
        if (!pdftotext.isEmpty()) {
            // The page names the learner and what was completed, with the final's accuracy.
            QProcess reader;
            // The dash as output name makes pdftotext write the text to standard output, where it
            // can be read without another file.
            reader.start(pdftotext, {path, QStringLiteral("-")});
            ASSERT_TRUE(reader.waitForFinished(20000));
            const QString text = QString::fromUtf8(reader.readAllStandardOutput());
            EXPECT_TRUE(text.contains(QStringLiteral("Lina Haddad"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("96.0%"))) << text.toStdString();
            // The heading is looked up only in the English round. In the Arabic one the name and
            // the accuracy are what is checked on the page.
            if (!c.arabic) EXPECT_TRUE(text.contains(QString::fromUtf8(c.certificate))) << text.toStdString();
        }
        stack->pop();
        QTest::qWait(1);
    }
    FileOpener::setCurrent(previous);
    WorksheetExport::setLocationsForTesting(std::nullopt);
}

}  // namespace
}  // namespace tessaro
