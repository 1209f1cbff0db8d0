// The championship over a test stack: which rounds are open, the rounds run through the
// real exam runner (its clock driven by calling its tick handler, its answers given on
// the soroban), the ladder moving on when a round ends, and the stat cards.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

#include "domain/models/user_profile.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/exams/exam_test_support.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

// The fixture hands out this one fixed moment as the current time, so a run does not depend on the
// real date or hour.
constexpr LocalDateTime kNow{2025, 3, 1, 14, 5, 9, 0};
// Well below level 8, so rounds 4 and 5, whose configs do not allow the soroban, still show it
// here. The ladder test relies on that.
constexpr int kLevel = 4;

// A test calls open(), then start() to press a round's button and get the runner now on top of the
// stack. The round ends by answers or by the clock, and leaveReport() comes back to the same
// championship screen. playRound() chains those steps. Widgets are looked up by object name on
// each call because the screen redraws when a round ends, so a tile or button pointer should not
// be kept across a round.
class ChampionshipScreenTest : public testing::AppTest {
protected:
    // The base fixture is set up first and the clock is fixed before the session or a screen is
    // touched. The score of 1250 and the 40 stars are the baseline for the reward checks: one
    // passed round must give 1350 and 50.
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
        session->update([&](UserProfile &learner) {
            learner.currentLevel = kLevel;
            learner.totalScore = 1250;
            learner.totalStars = 40;
        });
        // The blank screen at the bottom gives the championship something to be popped back to.
        // The stack is really shown because answer_() asks isVisible(), which is false for any
        // widget whose window is hidden.
        stack = std::make_unique<NavigationStack>();
        stack->push(new testing::BlankScreen);
        stack->resize(600, 900);
        stack->show();
    }

    // The reverse order of SetUp(). Screens work on the session, so the stack and any deletions
    // still pending have to go before the base fixture is torn down.
    void TearDown() override
    {
        stack.reset();
        flushDeletes();
        // The override is global to the process; an empty function clears it so the fixed time
        // does not leak into tests that run later.
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Widgets released with deleteLater() die only when their DeferredDelete event is delivered,
    // and a test body does not return to an event loop by itself. Asking for that event type
    // explicitly, with a null receiver, delivers it for all objects at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Each call makes a new screen and overwrites the pointer, so a test that opens twice pops and
    // flushes the old screen first.
    void open()
    {
        screen = new ChampionshipScreen(*session);
        stack->push(screen);
    }

    // Null when there is no such round, which is how a test shows that there is no seventh tile.
    QWidget *tile(int round) const
    {
        return screen->findChild<QWidget *>(QStringLiteral("round_tile_%1").arg(round));
    }

    // Null both for a missing tile and for a tile without a button. A locked round has no button
    // at all, rather than a disabled one, and openRounds() depends on this.
    QPushButton *startButton(int round) const
    {
        QWidget *t = tile(round);
        return t ? t->findChild<QPushButton *>(QStringLiteral("start_round_button_%1").arg(round)) : nullptr;
    }

    // The rounds a learner can start, as the tiles show them.
    std::vector<int> openRounds() const
    {
        // Read from the buttons and not from unlockedRound(), so comparing the two checks that
        // what is drawn agrees with the screen's own state.
        std::vector<int> rounds;
        for (int round = 1; round <= kChampionshipRounds; ++round) {
            if (startButton(round)) rounds.push_back(round);
        }
        return rounds;
    }

    // Presses "Start Round" on `round` and returns the runner it opened.
    ExamRunnerScreen *start(int round)
    {
        // Returns null for a locked round, and also when the press did not put an exam runner on
        // top, so callers assert the result before using it. The press itself is only an EXPECT
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        QPushButton *button = startButton(round);
        if (!button) return nullptr;
        EXPECT_TRUE(testing::press(button));
        return qobject_cast<ExamRunnerScreen *>(stack->top());
    }

    // Lets the exam clock run out with nothing answered: a failed round.
    static void runOutTheClock(ExamRunnerScreen *runner)
    {
        // The longest round lasts 300 seconds, so 1000 ticks are ample, while the bound keeps a
        // clock that never ends from hanging the test. Callers check isFinished() afterwards. It
        // can also follow some answers, in which case only the remaining questions are left to the
        // clock.
        for (int tick = 0; tick < 1000 && !runner->isFinished(); ++tick) runner->onExamTick();
    }

    // Leaves the runner's report by its button, back to the championship.
    void leaveReport(ExamRunnerScreen *runner)
    {
        // An ASSERT that fails in a helper returns from the helper only; the calling test goes on.
        auto *back = runner->findChild<QPushButton *>(QStringLiteral("back_to_exams_button"));
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(testing::press(back));
        // Take the runner as deleted from here on: anything wanted from its report has to be read
        // before calling this.
        flushDeletes();
        // Not just any championship but the same object, which is what lets the ladder carry on
        // from round to round.
        ASSERT_EQ(stack->top(), screen);
    }

    // Gives one answer the way the round takes it: on the soroban, or typed in the head rounds.
    static void answer_(ExamRunnerScreen *runner, std::int64_t value)
    {
        // The field exists in soroban rounds too, only hidden, so finding it is not enough: its
        // visibility decides which way the answer goes in.
        auto *field = runner->findChild<QLineEdit *>(QStringLiteral("answer_field"));
        if (field && field->isVisible()) {
            field->setText(QString::number(value));
            ASSERT_TRUE(testing::press(runner->findChild<QPushButton *>(QStringLiteral("submit_button"))));
            return;
        }
        testing::answerOnSoroban(runner, value);
    }

    // Plays `round` to its end and comes back, failing it unless `pass`.
    void playRound(int round, bool pass = false)
    {
        // Must come before start(): the helper gives the answers of the next exam to be drawn, and
        // the runner draws its batch when it opens. The config has to match the one the screen
        // will use, hence the learner's current level.
        const std::vector<std::int64_t> answers =
            testing::answersOfNextExam(championshipRoundConfig(round, profile.currentLevel));
        ExamRunnerScreen *runner = start(round);
        ASSERT_NE(runner, nullptr);
        if (pass) {
            // The last answer ends the round by itself; no further press is needed before the
            // check for isFinished().
            for (std::int64_t answer : answers) answer_(runner, answer);
        } else {
            runOutTheClock(runner);
        }
        ASSERT_TRUE(runner->isFinished());
        leaveReport(runner);
    }

    // A missing card gives a marker text instead of a crash on null, so the failed comparison says
    // what was wrong.
    QString statValue(const char *card) const
    {
        auto *holder = screen->findChild<QWidget *>(QString::fromLatin1(card));
        return holder ? testing::labelText(holder, "stat_value_label") : QStringLiteral("<no card>");
    }
    QString statLabel(const char *card) const
    {
        auto *holder = screen->findChild<QWidget *>(QString::fromLatin1(card));
        return holder ? testing::labelText(holder, "stat_label") : QStringLiteral("<no card>");
    }

    // Bound while the fixture is constructed, before SetUp() runs, so the session has to exist by
    // then. Being a reference, it shows later changes without being fetched again.
    const UserProfile &profile = session->profile();
    std::unique_ptr<NavigationStack> stack;
    // Not owned here. It dangles once the screen has been popped and flushed, until the next
    // open().
    ChampionshipScreen *screen = nullptr;
};

TEST_F(ChampionshipScreenTest, FreshScreenOpensOnlyRoundOne)
{
    struct Case {
        int round;
        QString title;
        QString subtitle;
    };
    const std::vector<Case> cases = {
        {1, QStringLiteral("Round 1: Qualification Sprint"), QStringLiteral("Initial Speed Sprint (20 Questions)")},
        {2, QStringLiteral("Round 2: Speed Matrix"), QStringLiteral("Diverse Formula Matrix Round")},
        {3, QStringLiteral("Round 3: High-Accuracy Endurance"), QStringLiteral("High-Accuracy Endurance Round")},
        {4, QStringLiteral("Round 4: Mental Math Anzan"), QStringLiteral("Mental Math Anzan Round")},
        {5, QStringLiteral("Round 5: Flash Lightning Round"), QStringLiteral("Lightning Flash Numbers Round")},
        {6, QStringLiteral("Round 6: Grand Champion Final"), QStringLiteral("Grand Champion World Final")},
    };
    open();
    EXPECT_EQ(testing::labelText(screen, "title_label"), QStringLiteral("TESSARO Grand Championship"));
    EXPECT_EQ(testing::labelText(screen, "banner_title_label"), QStringLiteral("Grand Championship Simulator"));
    EXPECT_EQ(testing::labelText(screen, "banner_text_label"),
              QStringLiteral("Compete across 6 progressive rounds testing mental power, speed, and precision."));
    EXPECT_EQ(testing::labelText(screen, "rounds_heading"), QStringLiteral("Championship 6 Rounds:"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.round);
        ASSERT_NE(tile(c.round), nullptr);
        EXPECT_EQ(testing::labelText(tile(c.round), "round_title_label"), c.title);
        EXPECT_EQ(testing::labelText(tile(c.round), "round_subtitle_label"), c.subtitle);
        // A locked tile has to say so in three ways that must agree: the property is set, the
        // start button is absent and the lock icon is present.
        const bool locked = c.round > 1;
        EXPECT_EQ(tile(c.round)->property("locked").toBool(), locked);
        EXPECT_EQ(startButton(c.round) == nullptr, locked);
        EXPECT_EQ(tile(c.round)->findChild<QWidget *>(QStringLiteral("round_lock_icon")) != nullptr, locked);
    }
    // The ladder ends at six tiles.
    EXPECT_EQ(tile(7), nullptr);
    EXPECT_EQ(shownText(startButton(1)), QStringLiteral("Start Round"));
    EXPECT_EQ(screen->unlockedRound(), 1);
}

TEST_F(ChampionshipScreenTest, RoundConfigsGrowWithTheRound)
{
    struct Case {
        int round;
        int questions;
        int seconds;
        bool allowsAbacus;
    };
    // Each round adds 5 questions and 30 seconds to the one before: round 1 has 20 in 150 seconds,
    // round 6 has 45 in 300. Only rounds 4 and 5 do without the soroban.
    const std::vector<Case> cases = {
        {1, 20, 150, true}, {2, 25, 180, true},  {3, 30, 210, true},
        {4, 35, 240, false}, {5, 40, 270, false}, {6, 45, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.round);
        // Level 7 differs from the learner's level 4, so the check on levelNumber shows that the
        // argument is carried through and the profile is not consulted.
        const ExamConfig config = championshipRoundConfig(c.round, 7);
        EXPECT_EQ(config.type, ExamType::championshipSimulationExam);
        EXPECT_EQ(config.titleEn, "TESSARO Championship: Round " + std::to_string(c.round));
        EXPECT_EQ(config.titleAr, "بطولة TESSARO: الجولة " + std::to_string(c.round));
        EXPECT_EQ(config.descriptionEn, "Competitive round measuring top speed and accuracy");
        EXPECT_EQ(config.descriptionAr, "جولة تنافسية لقياس السرعة والدقة الفائقة");
        EXPECT_EQ(config.levelNumber, 7);
        EXPECT_EQ(config.questionCount, c.questions);
        EXPECT_EQ(config.timeLimitSeconds, c.seconds);
        EXPECT_EQ(config.passPercentage, 80);
        EXPECT_EQ(config.allowsAbacus, c.allowsAbacus);
    }
}

// Every round, played in order and failed by the clock, opens the next one; the runner it
// opens asks the round's number of questions against the round's clock, on the soroban or
// typed, and each ending leaves one official result at the learner's level.
TEST_F(ChampionshipScreenTest, WalkingTheLadderOpensEachNextRoundUpToSix)
{
    struct Case {
        int round;
        int questions;
        int seconds;
        bool soroban;
    };
    // At level 4 the rounds without a soroban keep it all the same: work in the head comes
    // with the mental lessons of level 8.
    const std::vector<Case> cases = {
        {1, 20, 150, true}, {2, 25, 180, true}, {3, 30, 210, true},
        {4, 35, 240, true}, {5, 40, 270, true}, {6, 45, 300, true},
    };
    open();
    // Each round is opened twice below, once to look at it and once to play it. Only the played
    // one may add to the history, so the count goes up by one per round.
    std::size_t recorded = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.round);
        ExamRunnerScreen *runner = start(c.round);
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->findChild<TitleBar *>()->title(),
                  QStringLiteral("TESSARO Championship: Round %1").arg(c.round));
        EXPECT_EQ(testing::labelText(runner, "question_counter_label"), QStringLiteral("Question 1 / %1").arg(c.questions));
        EXPECT_EQ(runner->secondsLeft(), c.seconds);
        auto *soroban = runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"));
        auto *field = runner->findChild<QLineEdit *>(QStringLiteral("answer_field"));
        ASSERT_NE(soroban, nullptr);
        ASSERT_NE(field, nullptr);
        // isVisibleTo() asks whether the widget would show if the runner did, so the answer does
        // not depend on the runner being on screen yet.
        EXPECT_EQ(soroban->isVisibleTo(runner), c.soroban);
        EXPECT_EQ(field->isVisibleTo(runner), !c.soroban);

        // The runner was opened, so its batch is drawn; give its answers and finish.
        stack->pop();
        flushDeletes();
        const std::vector<std::int64_t> answers =
            testing::answersOfNextExam(championshipRoundConfig(c.round, profile.currentLevel));
        // A second runner with a newly drawn batch, the one the answers above belong to. All are
        // right, so the round is passed and the next one opens.
        runner = start(c.round);
        ASSERT_NE(runner, nullptr);
        for (std::int64_t value : answers) answer_(runner, value);
        ASSERT_TRUE(runner->isFinished());
        leaveReport(runner);

        ++recorded;
        ASSERT_EQ(profile.examHistory.size(), recorded);
        const ExamResult &result = profile.examHistory.back();
        EXPECT_EQ(result.type, ExamType::championshipSimulationExam);
        EXPECT_TRUE(result.isOfficialAttempt);
        EXPECT_TRUE(result.passed);
        EXPECT_EQ(result.levelNumber, kLevel);
        EXPECT_EQ(result.totalQuestions, c.questions);

        // Passing round 1 opens 2, and so on; after round 6 the sum would be 7, and the cap holds
        // it at 6.
        const int expectedOpen = std::min(c.round + 1, kChampionshipRounds);
        EXPECT_EQ(screen->unlockedRound(), expectedOpen);
        std::vector<int> expected;
        for (int round = 1; round <= expectedOpen; ++round) expected.push_back(round);
        EXPECT_EQ(openRounds(), expected);
    }
    EXPECT_EQ(statValue("rank_card"), QStringLiteral("All 6 rounds passed"));
    // Round 6 again, failed this time: the ladder stays at its top.
    playRound(6);
    EXPECT_EQ(screen->unlockedRound(), kChampionshipRounds);
    // Six passes and the one failure: a failed round is recorded as well.
    EXPECT_EQ(profile.examHistory.size(), 7u);
    EXPECT_EQ(profile.currentLevel, kLevel);
    EXPECT_EQ(tile(6)->findChild<QWidget *>(QStringLiteral("round_not_passed_label")), nullptr)
        << "round 6 was passed on this visit";
    // Six passes earn their rewards, the failed round nothing.
    EXPECT_EQ(profile.totalScore, 1250 + 6 * 100);
    // 40 stars at the start and 10 for each of six passes make 100; the score goes from 1250 to
    // 1850 in the same way.
    EXPECT_EQ(profile.totalStars, 40 + 6 * 10);
}

TEST_F(ChampionshipScreenTest, ARoundNotPassedKeepsTheNextOneShutAndSaysWhatOpensIt)
{
    // English has to come first, because nothing in the loop switches the language back.
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        if (arabic) setArabic();
        open();
        playRound(1);
        // Holds in the second pass too, although the history then already has a passed round 1:
        // the ladder belongs to the screen object, and this one is new.
        EXPECT_EQ(screen->unlockedRound(), 1);
        EXPECT_EQ((openRounds()), (std::vector<int>{1}));
        EXPECT_EQ(testing::labelText(tile(1), "round_not_passed_label"),
                  arabic ? QStringLiteral("لم تُجتز بعد: 80% من الإجابات الصحيحة تفتح الجولة التالية.")
                         : QStringLiteral("Not passed yet: 80% right opens the next round."));
        EXPECT_EQ(statValue("rank_card"), arabic ? QStringLiteral("الجولة 1 من 6") : QStringLiteral("Round 1 of 6"));
        // The same round passed on a second try opens round 2 and takes the "not passed" line
        // away.
        playRound(1, true);
        EXPECT_EQ((openRounds()), (std::vector<int>{1, 2}));
        EXPECT_EQ(tile(1)->findChild<QWidget *>(QStringLiteral("round_not_passed_label")), nullptr);
        EXPECT_EQ(statValue("rank_card"), arabic ? QStringLiteral("الجولة 2 من 6") : QStringLiteral("Round 2 of 6"));
        stack->pop();
        flushDeletes();
    }
}

TEST_F(ChampionshipScreenTest, PassedRoundIsRewardedButNeverRaisesTheLevel)
{
    open();
    EXPECT_EQ(statValue("personal_best_card"), QStringLiteral("No rounds yet"));
    playRound(1, true);

    ASSERT_EQ(profile.examHistory.size(), 1u);
    EXPECT_TRUE(profile.examHistory.back().passed);
    EXPECT_EQ(profile.examHistory.back().correctCount, 20);
    EXPECT_EQ(profile.totalScore, 1350);
    EXPECT_EQ(profile.totalStars, 50);
    // The reward is score and stars only; the level stays as it was.
    EXPECT_EQ(profile.currentLevel, kLevel);
    // The screen redrew when the round ended, so the new best already shows.
    EXPECT_EQ(statValue("personal_best_card"), QStringLiteral("20 / 20 (100%)"));
    EXPECT_EQ((openRounds()), (std::vector<int>{1, 2}));
}

TEST_F(ChampionshipScreenTest, RoundLeftUnfinishedWhenTheClockRunsOutCountsTheRestAsWrong)
{
    struct Case {
        int right;
        bool passed;
        QString accuracy;
    };
    // Round 1 has 20 questions: every answer given is right, the rest wait for the clock.
    const std::vector<Case> cases = {
        {15, false, QStringLiteral("75.0%")},
        {16, true, QStringLiteral("80.0%")},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right);
        // Read afresh for each case because stars add up: 40 before and after the failed round,
        // then 40 to 50 for the passed one.
        const int stars = profile.totalStars;
        // Fetched inside the loop since each start draws a new batch.
        const std::vector<std::int64_t> answers =
            testing::answersOfNextExam(championshipRoundConfig(1, profile.currentLevel));
        ExamRunnerScreen *runner = start(1);
        ASSERT_NE(runner, nullptr);
        for (int i = 0; i < c.right; ++i) testing::answerOnSoroban(runner, answers[static_cast<std::size_t>(i)]);
        runOutTheClock(runner);
        ASSERT_TRUE(runner->isFinished());
        auto *accuracy = runner->findChild<QWidget *>(QStringLiteral("accuracy_metric"));
        ASSERT_NE(accuracy, nullptr);
        // Accuracy is taken over all 20 questions, not over those answered: 15 / 20 is 75.0% and
        // fails, 16 / 20 is exactly 80.0% and passes, so the limit itself counts as a pass.
        EXPECT_EQ(testing::labelText(accuracy, "metric_value_label"), c.accuracy);
        const ExamResult &result = profile.examHistory.back();
        EXPECT_EQ(result.passed, c.passed);
        EXPECT_EQ(result.correctCount, c.right);
        // Only answered questions have a detail entry; those the clock cut off count as wrong but
        // leave none.
        EXPECT_EQ(result.details.size(), static_cast<std::size_t>(c.right));
        EXPECT_EQ(profile.totalStars, stars + (c.passed ? 10 : 0));
        leaveReport(runner);
    }
}

TEST_F(ChampionshipScreenTest, FinishingALowerRoundAgainOpensNothing)
{
    open();
    playRound(1, true);
    playRound(2, true);
    ASSERT_EQ(screen->unlockedRound(), 3);
    // Neither moves the ladder on nor back, passed or failed.
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass);
        playRound(1, pass);
        EXPECT_EQ(screen->unlockedRound(), 3);
        EXPECT_EQ((openRounds()), (std::vector<int>{1, 2, 3}));
    }
    // Two passes to climb the ladder and two replays of round 1: replays are recorded even though
    // they open nothing.
    EXPECT_EQ(profile.examHistory.size(), 4u);
}

TEST_F(ChampionshipScreenTest, LeavingARoundBeforeItEndsOpensNothingAndRecordsNothing)
{
    open();
    ExamRunnerScreen *runner = start(1);
    ASSERT_NE(runner, nullptr);
    // Turns null when the runner is destroyed, which a raw pointer could not show.
    QPointer<ExamRunnerScreen> watched(runner);
    // 30 ticks are far short of the round's 150 seconds, so the round is still under way when the
    // back button is pressed.
    for (int tick = 0; tick < 30; ++tick) runner->onExamTick();
    auto *back = runner->findChild<QToolButton *>(QStringLiteral("back_button"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(testing::press(back));
    // Leaving a round under way is asked first.
    auto *leave = runner->window()->findChild<ModalDialog *>(QStringLiteral("leave_exam_dialog"));
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(testing::press(leave->actionButton(QStringLiteral("leave"))));
    // Must come before the check below: the runner may only be marked for deletion until the
    // pending events are delivered.
    flushDeletes();
    EXPECT_TRUE(watched.isNull());
    ASSERT_EQ(stack->top(), screen);
    EXPECT_EQ(screen->unlockedRound(), 1);
    EXPECT_EQ((openRounds()), (std::vector<int>{1}));
    EXPECT_TRUE(profile.examHistory.empty());
}

TEST_F(ChampionshipScreenTest, ReopeningTheScreenLocksTheLadderAgainButKeepsTheResults)
{
    open();
    playRound(1);
    playRound(1, true);
    playRound(2, true);
    ASSERT_EQ(screen->unlockedRound(), 3);
    stack->pop();
    flushDeletes();

    open();
    // The opened rounds live in the screen object and go with it, while the results are kept in
    // the profile.
    EXPECT_EQ(screen->unlockedRound(), 1);
    EXPECT_EQ((openRounds()), (std::vector<int>{1}));
    EXPECT_EQ(profile.examHistory.size(), 3u);
    // The best round on record survives; of two equal ones, the earlier stands.
    EXPECT_EQ(statValue("personal_best_card"), QStringLiteral("20 / 20 (100%)"));
}

// A round ending after the championship itself has gone must not reach the old screen.
TEST_F(ChampionshipScreenTest, RoundEndingAfterTheScreenIsGoneIsHarmless)
{
    open();
    ExamRunnerScreen *runner = start(1);
    ASSERT_NE(runner, nullptr);
    // Take the runner off the stack's ownership, then drop the championship beneath it.
    runner->setParent(nullptr);
    // With no parent left, nothing else would delete the runner. This owner goes at the end of the
    // test body, before TearDown(), so the session outlives the runner.
    std::unique_ptr<ExamRunnerScreen> kept(runner);
    stack->pop();
    flushDeletes();
    // Only the blank screen is left, which shows that the pop took the championship and that
    // `screen` no longer points to a live object.
    ASSERT_EQ(stack->depth(), 1);
    runOutTheClock(kept.get());
    EXPECT_TRUE(kept->isFinished());
    // The result is still recorded without the championship screen, so saving it does not depend
    // on that screen.
    EXPECT_EQ(profile.examHistory.size(), 1u);
}

TEST_F(ChampionshipScreenTest, StatCardsShowTheLadderPositionAndTheBestRoundOnRecord)
{
    auto round = [](int correct, int total, LocalDateTime at, ExamType type = ExamType::championshipSimulationExam) {
        ExamResult r;
        r.type = type;
        r.isOfficialAttempt = true;
        r.correctCount = correct;
        r.totalQuestions = total;
        // The 100.0 makes this a floating-point division: 26 of 30 gives 86.67, which the card
        // must show as 86%, cut and not rounded up. In the mixed case 18 / 20 at 90% beats 40 / 45
        // at 88.9%, and the lesson test at 100% is left out.
        r.accuracyPercentage = 100.0 * correct / total;
        r.passed = r.accuracyPercentage >= 80;
        r.completedAt = at;
        return r;
    };
    struct Case {
        const char *name;
        std::vector<ExamResult> history;
        QString best;
    };
    const std::vector<Case> cases = {
        {"none", {}, QStringLiteral("No rounds yet")},
        // The best accuracy, not the most points or the longest round; other exams do not count.
        {"best accuracy",
         {round(40, 45, {2025, 2, 1}), round(18, 20, {2025, 2, 2}), round(10, 10, {2025, 2, 3}, ExamType::lessonTest)},
         QStringLiteral("18 / 20 (90%)")},
        {"cut to a whole percent", {round(26, 30, {2025, 2, 1})}, QStringLiteral("26 / 30 (86%)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole history, so no case sees the rounds of the one before.
        session->update([&](UserProfile &learner) { learner.examHistory = c.history; });
        open();
        // Stays at round 1 even with passed rounds on record: the position comes from this visit,
        // the personal best from the history.
        EXPECT_EQ(statValue("rank_card"), QStringLiteral("Round 1 of 6"));
        EXPECT_EQ(statLabel("rank_card"), QStringLiteral("Your Rank"));
        EXPECT_EQ(statValue("personal_best_card"), c.best);
        EXPECT_EQ(statLabel("personal_best_card"), QStringLiteral("Personal Best"));
        stack->pop();
        flushDeletes();
    }
}

// Arabic texts, and a language change keeps the rounds already opened.
TEST_F(ChampionshipScreenTest, ArabicShowsArabicTextsAndKeepsTheLadderAcrossARebuild)
{
    open();
    playRound(1, true);
    setArabic();
    // Redraws the same object in the new language. Unlike reopening, this has to keep round 2
    // open.
    screen->rebuild();

    struct Case {
        int round;
        QString title;
        QString subtitle;
    };
    const std::vector<Case> cases = {
        {1, QStringLiteral("الجولة 1: تصفيات السرعة"), QStringLiteral("تصفيات السرعة الأولية (20 مسألة)")},
        {2, QStringLiteral("الجولة 2: مصفوفة العمليات"), QStringLiteral("مصفوفة العمليات والقواعد المتنوعة")},
        {3, QStringLiteral("الجولة 3: قوة التحمل والدقة"), QStringLiteral("جولة قوة التحمل والدقة العالية")},
        {4, QStringLiteral("الجولة 4: الحساب الذهني المتسارع"), QStringLiteral("الحساب الذهني التخيلي (بدون عداد)")},
        {5, QStringLiteral("الجولة 5: الأرقام الخاطفة (فلاش)"), QStringLiteral("الأرقام الخاطفة بسرعة البرق")},
        {6, QStringLiteral("الجولة 6: الجولة الختامية للبطل"), QStringLiteral("الجولة الختامية الكبرى لتتويج البطل")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.round);
        ASSERT_NE(tile(c.round), nullptr);
        EXPECT_EQ(testing::labelText(tile(c.round), "round_title_label"), c.title);
        EXPECT_EQ(testing::labelText(tile(c.round), "round_subtitle_label"), c.subtitle);
    }
    EXPECT_EQ((openRounds()), (std::vector<int>{1, 2}));
    EXPECT_EQ(shownText(startButton(2)), QStringLiteral("بدء الجولة"));
    EXPECT_EQ(testing::labelText(screen, "title_label"), QStringLiteral("بطولة TESSARO الكبرى"));
    EXPECT_EQ(testing::labelText(screen, "banner_title_label"), QStringLiteral("محاكاة البطولة العالمية الكبرى"));
    EXPECT_EQ(testing::labelText(screen, "banner_text_label"),
              QStringLiteral("تنافس عبر 6 جولات تصاعدية لاختبار قوة العقل والسرعة الخاطفة في الحساب بالعداد والحساب "
                             "الذهني."));
    EXPECT_EQ(testing::labelText(screen, "rounds_heading"), QStringLiteral("مراحل البطولة الست (Tournament Rounds):"));
    EXPECT_EQ(statValue("rank_card"), QStringLiteral("الجولة 2 من 6"));
    EXPECT_EQ(statLabel("rank_card"), QStringLiteral("ترتيبك الحالي"));
    EXPECT_EQ(statValue("personal_best_card"), QStringLiteral("20 / 20 (100%)"));
    EXPECT_EQ(statLabel("personal_best_card"), QStringLiteral("أفضل رقم شخصي"));

    ExamRunnerScreen *runner = start(2);
    ASSERT_NE(runner, nullptr);
    // The runner takes its title from the Arabic text of the round's config, so the language
    // carries over into the exam.
    EXPECT_EQ(runner->findChild<TitleBar *>()->title(), QStringLiteral("بطولة TESSARO: الجولة 2"));
}

}  // namespace
}  // namespace tessaro
