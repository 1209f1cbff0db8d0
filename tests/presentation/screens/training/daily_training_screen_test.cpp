// The daily workout, driven through its widgets: six phases in order, each ended by its
// last question or by its clock (the tick handler is called directly), stars and saves
// per check, accuracy over the whole workout, and the dialog that closes the screen.

#include "presentation/screens/training/daily_training_screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/app_test_fixture.h"
#include "training_test_support.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// One generator request as the screen made it. The defaulted comparison covers count, level and
// rule together, so a single EXPECT_EQ checks a whole request.
struct GeneratorCall {
    int count;
    int level;
    RuleType rule;
    bool operator==(const GeneratorCall &) const = default;
};

// Fixture for one learner and one screen at a time. `open()` pushes a screen with scripted
// questions, `answer()` and `tick()` drive it, and `calls` grows by one entry whenever the screen
// starts a phase. `answer()` relies on that growth to know which answers are in play, so a
// generator that does not record into `calls` cannot be combined with it.
class DailyTrainingTest : public testing::AppTest {
protected:
    // The base set-up runs first and the learner's values go on top of it. Stars and score start
    // above zero so that a test can tell "unchanged" from "reset": 10 stars must become 11 after
    // one right answer, and 70 points must stay 70.
    void SetUp() override
    {
        AppTest::SetUp();
        session->update([&](UserProfile &learner) {
            learner.currentLevel = 4;
            learner.totalStars = 10;
            learner.totalScore = 70;
        });
    }

    // Scripted questions that record what the screen asked for; `empty` leaves the
    // phases of those rules without questions.
    DailyTrainingScreen *open(std::vector<RuleType> empty = {})
    {
        // The generator captures `empty` by value because the screen calls it again at every new
        // phase, long after `open()` has returned and its parameter is gone.
        screen = host.push(new DailyTrainingScreen(
            *session,
            [this, empty](int count, int level, RuleType rule) {
                // Recorded before the batch is built, so `calls.size()` is already this phase's
                // number when the answers are computed: the first request gives 11, 12, 13 and so
                // on, the second 21, 22, 23. `answer()` repeats the same sum, and the two must
                // change together.
                calls.push_back({count, level, rule});
                std::vector<QuestionModel> batch;
                // The request has been recorded by now, so a phase without questions still counts
                // in `calls` and the numbering of later phases does not shift.
                if (std::find(empty.begin(), empty.end(), rule) != empty.end()) return batch;
                for (int i = 0; i < count; ++i)
                    batch.push_back(testing::scriptedQuestion(10 * static_cast<int>(calls.size()), i + 1));
                return batch;
            }));
        return screen;
    }

    // The question on screen, read back from its counter "Q i/n".
    [[nodiscard]] int questionIndex() const
    {
        // Takes what follows the first space, then what precedes the slash: "Q 3/4" gives "3/4",
        // then 3, and the index is 2. The Arabic counter has the same shape, one word and then
        // Western digits, so this works in both languages. Text without a number gives -1.
        const QString counter = host.text("question_counter");
        return counter.section(QLatin1Char(' '), 1).section(QLatin1Char('/'), 0, 0).toInt() - 1;
    }

    // Answers the question on screen and moves past it.
    void answer(bool correct)
    {
        // Counter and call count are read before any click, because the second click on a phase's
        // last question starts the next phase, which changes both. The third question of the
        // second phase, for instance, expects 10 * 2 + 2 + 1 = 23.
        const QString counter = host.text("question_counter");
        const int index = questionIndex();
        const int phaseCall = static_cast<int>(calls.size());
        const std::int64_t expected = 10 * phaseCall + index + 1;
        ASSERT_TRUE(host.find<QWidget>("question_card")) << counter.toStdString();
        // A wrong answer is the right one plus one, so it can never match by chance.
        host.setSoroban(correct ? expected : expected + 1);
        host.click("answer_button");
        // The same button first checks and then moves on. Its caption is compared through the
        // translator so that the helper also serves the Arabic tests. A failed ASSERT here leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(host.buttonText("answer_button"), AppLocale::tr(QStringLiteral("next_step")));
        host.click("answer_button");
    }

    // Stands in for the passing of seconds. A phase of n seconds shows zero after n ticks and ends
    // on the next one, which is why callers pass `seconds + 1`. The screen is used without a null
    // check, so it must still be open; it still is while the closing dialog shows.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i) screen->_onPhaseTimerTick();
    }

    // Waits for queued writes first, since otherwise the text read could predate the save under
    // test. A profile that was never stored reads as an empty string.
    [[nodiscard]] QString storedProfile() const
    {
        StorageService::waitForPendingWrites();
        return memoryStore->text(StorageService::kProfileKey).value_or(QString());
    }

    // A reference, not a copy: the tests read it after `session->update` and after each check, and
    // expect the current values. The session comes from the base class, so it is constructed
    // before this initialiser runs.
    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
    // Becomes null by itself when the screen is deleted, which is how the tests see that it has
    // really closed.
    QPointer<DailyTrainingScreen> screen;
    std::vector<GeneratorCall> calls;
};

TEST_F(DailyTrainingTest, PerfectWorkoutRunsTheSixPhasesInOrderAndTheDialogClosesTheScreen)
{
    open();
    const char *titles[] = {"1. Warm-up",     "2. Finger Technique", "3. Core Calculations",
                            "4. Speed Sprint", "5. Mental Anzan",     "6. Daily Challenge"};
    // A level-4 learner has been taught big friends at most: the later phases use them.
    const RuleType rules[] = {RuleType::foundation,   RuleType::smallFriendAdd, RuleType::bigFriendAdd,
                              RuleType::bigFriendAdd, RuleType::bigFriendAdd,   RuleType::bigFriendAdd};
    for (std::size_t p = 0; p < kDailyPhases.size(); ++p) {
        const DailyPhaseSpec &spec = kDailyPhases[p];
        SCOPED_TRACE(titles[p]);
        EXPECT_EQ(screen->phase(), spec.phase);
        EXPECT_EQ(host.text("phase_title"), QString::fromUtf8(titles[p]));
        EXPECT_EQ(host.text("phase_counter"), QStringLiteral("Phase %1 / 6").arg(p + 1));
        EXPECT_EQ(host.text("phase_clock_text"), QStringLiteral("%1 s").arg(spec.seconds));
        // Exactly one request per phase, made on entering it: a screen that fetched all its
        // questions at the start or asked twice would fail here.
        ASSERT_EQ(calls.size(), p + 1);
        // Level 4 is below what the last three phases would ask for by themselves, so they fall
        // back to the big-friend rule while the count stays that of the phase.
        EXPECT_EQ(calls.back(), (GeneratorCall{spec.questions, 4, rules[p]}));
        for (int q = 0; q < spec.questions; ++q) {
            EXPECT_EQ(host.text("question_counter"), QStringLiteral("Q %1/%2").arg(q + 1).arg(spec.questions));
            answer(true);
            // An ASSERT that fails inside `answer()` returns only from the helper. Without this
            // check the loop would go on clicking through a workout that is already out of step.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    // The six phases hold 33 questions, each worth one star. The 660 points in the dialog are 33
    // times 20; they appear only there and are not added to the profile's score.
    EXPECT_EQ(profile.totalStars, 10 + 33);
    EXPECT_EQ(profile.totalScore, 70) << "daily points stay in the workout";
    EXPECT_FALSE(screen->isPhaseClockRunning());
    auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Daily Training Complete!"));
    EXPECT_EQ(dialog->message(),
              QStringLiteral("Spectacular workout! You crushed all 6 daily training phases and scored 660 points!"));
    // Guards the `end() - 2` below, which would be undefined on a shorter list.
    ASSERT_GE(feedback->events.size(), 2u);
    EXPECT_EQ(std::vector<Event>(feedback->events.end() - 2, feedback->events.end()),
              (std::vector<Event>{Event::click, Event::lightHaptic}))
        << "the level-up sound";

    ASSERT_TRUE(testing::pressAt(dialog, QPoint(3, 3)));
    testing::ScreenHost::settle();
    EXPECT_FALSE(screen.isNull()) << "a tap outside does not close the dialog";
    // Looked up again after the events have been processed, because the earlier pointer would
    // dangle if the tap had closed the dialog.
    dialog = host.find<ModalDialog>("workout_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    QPushButton *back = dialog->actionButton(QStringLiteral("back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(shownText(back), QStringLiteral("Back to Dashboard"));
    back->click();
    testing::ScreenHost::settle();
    EXPECT_TRUE(screen.isNull());
    // Only the page beneath the workout is left, so closing removed one screen and no more.
    EXPECT_EQ(host.stack->depth(), 1);
}

TEST_F(DailyTrainingTest, EachPhaseAsksOnlyForRulesTheLearnersLessonsHaveTaught)
{
    using R = RuleType;
    struct Case {
        int level;
        std::vector<RuleType> rules;
    };
    // Each row lists the rules in phase order. Where a phase's own rule is still ahead of the
    // learner, the row holds a simpler one instead: at level 3 the technique phase keeps
    // `smallFriendAdd`, while the four after it all drop to `smallFriendSub`. Level 4 is covered
    // by the perfect workout above.
    const std::vector<Case> cases = {
        {1, {R::foundation, R::foundation, R::foundation, R::foundation, R::foundation, R::foundation}},
        {2, {R::foundation, R::directAddSub, R::directAddSub, R::directAddSub, R::directAddSub, R::directAddSub}},
        {3, {R::foundation, R::smallFriendAdd, R::smallFriendSub, R::smallFriendSub, R::smallFriendSub,
             R::smallFriendSub}},
        // From level 5 on every phase keeps its own rule.
        {5, {R::foundation, R::smallFriendAdd, R::bigFriendAdd, R::speedMultiDigit, R::mentalAnzan,
             R::grandMastery}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        session->update([&](UserProfile &learner) { learner.currentLevel = c.level; });
        // The requests are compared by index from zero, so those of the previous level must be
        // gone before the new screen makes its first one.
        calls.clear();
        open();
        // The clocks alone walk through the six phases.
        for (const DailyPhaseSpec &spec : kDailyPhases) tick(spec.seconds + 1);
        ASSERT_EQ(calls.size(), c.rules.size());
        for (std::size_t p = 0; p < calls.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(calls[p], (GeneratorCall{kDailyPhases[p].questions, c.level, c.rules[p]}));
        }
        auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
        ASSERT_NE(dialog, nullptr);
        // The finished screen has to be gone before the next round opens another, so that lookups
        // by object name meet only one workout.
        dialog->actionButton(QStringLiteral("back"))->click();
        testing::ScreenHost::settle();
        ASSERT_TRUE(screen.isNull());
    }
}

TEST_F(DailyTrainingTest, ALevelOneWorkoutOnlyFormsNumbers)
{
    // Level 1 teaches forming numbers; no phase asks a chain of moves it has not shown.
    session->update([&](UserProfile &learner) { learner.currentLevel = 1; });
    std::vector<QuestionModel> asked;
    // This test uses the real generator; the fixed seed makes a failure repeatable.
    QuestionGenerator::seedForTesting(4711);
    screen = host.push(new DailyTrainingScreen(*session, [&asked](int count, int level, RuleType rule) {
        auto batch = QuestionGenerator::generateForLevel(count, level, rule);
        asked.insert(asked.end(), batch.begin(), batch.end());
        return batch;
    }));
    for (const DailyPhaseSpec &spec : kDailyPhases) tick(spec.seconds + 1);
    // All six batches came in full. A generator that returned too few level-1 questions would
    // otherwise pass the loop below unnoticed.
    ASSERT_EQ(asked.size(), 33u);
    for (const QuestionModel &question : asked) {
        SCOPED_TRACE(question.id);
        // A single number means there is nothing to add or subtract, only a value to set on the
        // rods.
        ASSERT_EQ(question.numbers.size(), 1u);
        EXPECT_GE(question.answer, 1);
        EXPECT_LE(question.answer, 99);
        EXPECT_FALSE(question.mental);
    }
}

TEST_F(DailyTrainingTest, AMentalPhaseHidesTheSorobanAndTakesATypedAnswer)
{
    // Level 9: mental work is taught, and the daily challenge's grand mastery too.
    session->update([](UserProfile &learner) { learner.currentLevel = 9; });
    QuestionGenerator::seedForTesting(88);
    std::vector<std::vector<QuestionModel>> batches;
    screen = host.push(new DailyTrainingScreen(*session, [&batches](int count, int level, RuleType rule) {
        // The batch is kept here and the lambda returns a copy of it, so the test can look up the
        // expected answer of a question the real generator made.
        batches.push_back(QuestionGenerator::generateForLevel(count, level, rule));
        return batches.back();
    }));
    // Through the first four phases by their clocks, to the mental one.
    for (std::size_t p = 0; p < 4; ++p) tick(kDailyPhases[p].seconds + 1);
    ASSERT_EQ(screen->phase(), DailyPhase::mentalAnzan);
    auto *soroban = host.find<SorobanWidget>("soroban");
    // Either form is accepted: the soroban may be absent from the page or present but hidden.
    EXPECT_TRUE(soroban == nullptr || !soroban->isVisible());
    auto *field = host.find<QLineEdit>("answer_field");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());

    ASSERT_EQ(batches.size(), 5u);
    ASSERT_TRUE(batches.back().front().mental);
    const std::int64_t expected = batches.back().front().answer;
    const int stars = profile.totalStars;
    // Pressed with the field still empty. The caption must stay at checking, for had the press
    // been judged it would have changed to the next step. An untouched soroban is treated
    // differently: it stands for zero and is judged.
    host.click("answer_button");
    EXPECT_EQ(host.buttonText("answer_button"), AppLocale::tr(QStringLiteral("check_answer")))
        << "nothing typed is not an answer";
    field->setFocus();
    QTest::keyClicks(field, QString::number(expected));
    host.click("answer_button");
    // Exactly one star, which also shows that the empty press before it changed nothing.
    EXPECT_EQ(profile.totalStars, stars + 1);

    // The next phase is worked on the soroban again.
    tick(kDailyPhases[4].seconds + 1);
    ASSERT_EQ(screen->phase(), DailyPhase::dailyChallenge);
    // The field is expected to stay in the widget tree, only hidden, so the lookup is used without
    // a null check.
    EXPECT_FALSE(host.find<QLineEdit>("answer_field")->isVisible());
}

TEST_F(DailyTrainingTest, PhaseClockEndsThePhaseOnTheTickAfterZeroAndSkippedQuestionsCountNeitherWay)
{
    open();
    answer(true);
    answer(false);
    // Profile and feedback events are captured after the two checks, so that whatever the expiry
    // itself might save or play shows up as a difference further down.
    const QString savedAfterChecks = storedProfile();
    const std::size_t eventsAfterChecks = feedback->events.size();

    // The warm-up lasts 90 seconds. After 90 ticks the clock reads zero but the phase and its
    // third question are still there; only the 91st tick moves on.
    tick(90);
    EXPECT_EQ(screen->phase(), DailyPhase::warmUp);
    EXPECT_EQ(host.text("phase_clock_text"), QStringLiteral("0 s"));
    EXPECT_EQ(host.text("question_counter"), QStringLiteral("Q 3/4"));

    tick(1);
    EXPECT_EQ(screen->phase(), DailyPhase::technique);
    EXPECT_TRUE(screen->isPhaseClockRunning());
    EXPECT_EQ(host.text("phase_title"), QStringLiteral("2. Finger Technique"));
    EXPECT_EQ(host.text("phase_clock_text"), QStringLiteral("150 s"));
    EXPECT_EQ(host.text("question_counter"), QStringLiteral("Q 1/5"));
    EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("Check Answer"));
    EXPECT_EQ(calls.size(), 2u) << "fresh questions for the new phase";
    EXPECT_EQ(storedProfile(), savedAfterChecks) << "running out saves nothing";
    EXPECT_EQ(feedback->events.size(), eventsAfterChecks);
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 50%"))
        << "the two skipped questions are neither right nor wrong";
    // The new phase says why it came early, until its first answer is checked.
    EXPECT_EQ(host.text("time_up_note"), QStringLiteral("⏰ Time's up for 1. Warm-up. On to the next phase!"));
    // The first answer of the second phase is 21, so 1 is wrong. A wrong check removes the note as
    // well, and the stars stay at the 11 earned in the warm-up.
    host.setSoroban(1);
    host.click("answer_button");
    EXPECT_EQ(host.find("time_up_note"), nullptr);
    EXPECT_EQ(profile.totalStars, 11);
}

TEST_F(DailyTrainingTest, ClocksAloneRunTheWholeWorkoutToOneDialogWithNoPoints)
{
    open();
    for (const DailyPhaseSpec &spec : kDailyPhases) {
        ASSERT_EQ(screen->phase(), spec.phase);
        tick(spec.seconds + 1);
    }
    EXPECT_FALSE(screen->isPhaseClockRunning());
    auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    // Six phases waited out: nothing was crushed, and the dialog says what happened.
    EXPECT_EQ(dialog->message(), QStringLiteral("⏰ Time's up!\nNo question was answered this time.\n"
                                                "Phases worked: 0 of 6\nRight answers: 0 of 0\nPoints: 0\n"
                                                "Phases ended by their clock: 6"));
    // Ticks that arrive after the end must find the workout finished: no second dialog, no further
    // request to the generator and no stars.
    tick(200);
    EXPECT_EQ(host.window.findChildren<ModalDialog *>().size(), 1) << "a late tick does not finish it again";
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(profile.totalStars, 10);
}

TEST_F(DailyTrainingTest, TheEndDialogAnswersEnterAndEscapeWithItsOneWayBack)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        open();
        for (const DailyPhaseSpec &spec : kDailyPhases) tick(spec.seconds + 1);
        // Held weakly because the dialog may be deleted along with the screen once the key is
        // pressed.
        QPointer<ModalDialog> dialog = host.find<ModalDialog>("workout_complete_dialog");
        ASSERT_FALSE(dialog.isNull());
        // Focus must already be on the only button when the dialog opens, so that the keyboard
        // works without a click or Tab first.
        EXPECT_EQ(dialog->window()->focusWidget(), dialog->actionButton(QStringLiteral("back")));
        QTest::keyClick(dialog, key);
        // Runs the event loop briefly so that the closing and the deferred deletion take place
        // before the pointer is tested.
        QTest::qWait(1);
        EXPECT_TRUE(screen.isNull()) << "the screen closes as the button says";
    }
}

TEST_F(DailyTrainingTest, JudgingAddsOneStarForARightAnswerAndSavesEitherWay)
{
    struct Case {
        const char *name;
        bool correct;
        int starsAfter;
        const char *feedback;
        QColor color;
        std::vector<Event> sound;
    };
    const Case cases[] = {
        {"right", true, 11, "Brilliant! Great move!", AppTheme::primary, {Event::click, Event::lightHaptic}},
        {"wrong", false, 10, "Almost there! Let's try together.", trainingAmber(), {Event::mediumHaptic}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memoryStore->remove(StorageService::kProfileKey);
        feedback->events.clear();
        // Restarts the numbering, so the first answer is 11 again for the second case; without it
        // the fixed value below would no longer match.
        calls.clear();
        // The first case leaves the learner with 11 stars, and the second expects 10 after a wrong
        // answer.
        session->update([&](UserProfile &learner) { learner.totalStars = 10; });
        open();
        const std::int64_t expected = 11;  // the first question of the first phase: 10 + 1
        host.setSoroban(c.correct ? expected : 7);
        host.click("answer_button");

        EXPECT_EQ(profile.totalStars, c.starsAfter);
        // Compared as whole text, so the stored copy must match the live profile in every field
        // that is written, after a wrong answer as much as after a right one.
        EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));
        EXPECT_EQ(host.text("feedback_label"), QString::fromUtf8(c.feedback));
        QLabel *line = host.find<QLabel>("feedback_label");
        ASSERT_NE(line, nullptr);
        // A style sheet's colour reaches the palette only once the widget has been polished, so
        // this is forced before the colour is read.
        line->ensurePolished();
        EXPECT_EQ(line->palette().color(QPalette::WindowText), c.color);
        EXPECT_EQ(feedback->events, c.sound);
        EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("Next Step"));
        EXPECT_EQ(host.soroban()->abacusState().totalValue(), c.correct ? expected : 7)
            << "the beads stay until the next question";

        // The second press moves on. Beads and verdict are cleared at this point and not at the
        // check, which lets the learner compare the beads with the verdict.
        host.click("answer_button");
        EXPECT_EQ(host.soroban()->abacusState().totalValue(), 0);
        EXPECT_EQ(host.text("feedback_label"), QString()) << "no verdict, its room kept";
        EXPECT_EQ(host.text("question_counter"), QStringLiteral("Q 2/4"));
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
}

TEST_F(DailyTrainingTest, CheckingAnUntouchedSorobanIsWrong)
{
    open();
    // Untouched beads stand for 0 while the first answer is 11, so this counts as one wrong answer
    // out of one, hence 0%.
    host.click("answer_button");
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Almost there! Let's try together."));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 0%"));
}

TEST_F(DailyTrainingTest, AccuracyCountsOverTheWholeWorkoutWithHalvesGoingUp)
{
    open();
    // With nothing answered yet the badge shows 100%, so zero answers must be handled apart from
    // the division.
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 100%"));
    using Band = AccuracyBadge::Band;
    struct Step {
        bool correct;
        const char *badge;
        Band band;
    };
    // Four warm-up questions, five of the technique phase and one of the next: the counts
    // never start again at a new phase.
    const Step steps[] = {
        {true, "Accuracy: 100%", Band::green}, {false, "Accuracy: 50%", Band::amber},
        {false, "Accuracy: 33%", Band::red},   {true, "Accuracy: 50%", Band::amber},
        {true, "Accuracy: 60%", Band::amber},  {true, "Accuracy: 67%", Band::amber},
        {true, "Accuracy: 71%", Band::amber},  {false, "Accuracy: 63%", Band::amber},  // 62.5 goes up
        {true, "Accuracy: 67%", Band::amber},  {true, "Accuracy: 70%", Band::amber},
    };
    int n = 0;
    // The badge is right answers over all answers so far: 1/3 gives 33%, 4/6 gives 67%, and 5/8 is
    // exactly 62.5 and goes up to 63%. The bands seen here are red at 33%, amber from 50% to 71%
    // and green at 100%.
    for (const Step &step : steps) {
        SCOPED_TRACE(++n);
        answer(step.correct);
        EXPECT_EQ(host.text("accuracy_text"), QString::fromUtf8(step.badge));
        auto *badge = host.find<AccuracyBadge>("accuracy_badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->band(), step.band);
    }
    // Four and five questions fill the first two phases, so the tenth answer belongs to the third,
    // which still has questions left.
    EXPECT_EQ(screen->phase(), DailyPhase::calculation);
}

TEST_F(DailyTrainingTest, PhaseWithoutQuestionsOffersNoCheckAndItsClockStillMovesOn)
{
    // At level 4 only the warm-up asks for this rule, so just the first phase is empty and the
    // second gets its questions as usual.
    open({RuleType::foundation});
    EXPECT_EQ(host.find<QWidget>("question_card"), nullptr);
    EXPECT_EQ(host.find<QPushButton>("answer_button"), nullptr);
    EXPECT_TRUE(screen->isPhaseClockRunning());
    tick(91);
    EXPECT_EQ(screen->phase(), DailyPhase::technique);
    EXPECT_NE(host.find<QPushButton>("answer_button"), nullptr);
}

TEST_F(DailyTrainingTest, BeadTapsMoveTheValueLineAndResetClearsIt)
{
    open();
    SorobanWidget *soroban = host.soroban();
    ASSERT_NE(soroban, nullptr);
    EXPECT_EQ(soroban->abacusState().rodCount, 7);
    // The units rod is the last; tap its upper bead down to the beam.
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    const SorobanGeometry geometry = sorobanGeometry(soroban->abacusState(), area.size());
    const auto bead = std::find_if(geometry.beads.begin(), geometry.beads.end(),
                                   [](const SorobanBead &b) { return b.rod == 6 && b.upper; });
    // Checked before the iterator is used below, since dereferencing the end would be undefined.
    ASSERT_NE(bead, geometry.beads.end());
    // Bead centres are relative to the drawing area, so its top-left corner is added to get widget
    // coordinates. Rod 6 is the last of seven counted from zero, and its upper bead is worth 5.
    ASSERT_TRUE(testing::pressAt(soroban, (bead->center + area.topLeft()).toPoint()));
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 5"));
    EXPECT_EQ(host.soroban(), soroban);

    // Checks the 5 against 11. The verdict brings a new page, yet the same soroban must carry on
    // in it with its beads as they were.
    host.click("answer_button");
    EXPECT_EQ(host.soroban(), soroban) << "the soroban is moved into the new page, not made again";
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 5"));
    host.click("reset_abacus_button");
    EXPECT_EQ(soroban->abacusState().totalValue(), 0);
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 0"));
}

TEST_F(DailyTrainingTest, LeavingMidWorkoutStopsTheClockAndReopeningStartsAtTheWarmUp)
{
    QuestionGenerator::seedForTesting(7);
    // Built without a generator argument, so the screen uses its default source of questions; the
    // seed keeps that source repeatable.
    screen = host.push(new DailyTrainingScreen(*session));
    // The first press checks the untouched soroban and the second moves on, so there is an answer
    // on record that the reopened screen must not inherit.
    host.find<QPushButton>("answer_button")->click();
    host.find<QPushButton>("answer_button")->click();
    tick(91);
    ASSERT_EQ(screen->phase(), DailyPhase::technique);
    host.find<QToolButton>("back_button")->click();
    // Right after the press the screen still exists, and its clock must already be stopped.
    // Leaving the stop to the destructor would let ticks arrive in between.
    ASSERT_FALSE(screen.isNull());
    EXPECT_FALSE(screen->isPhaseClockRunning());
    testing::ScreenHost::settle();
    EXPECT_TRUE(screen.isNull());

    screen = host.push(new DailyTrainingScreen(*session));
    EXPECT_EQ(host.text("phase_title"), QStringLiteral("1. Warm-up"));
    EXPECT_EQ(host.text("phase_clock_text"), QStringLiteral("90 s"));
    EXPECT_EQ(host.text("question_counter"), QStringLiteral("Q 1/4"));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 100%"));
}

TEST_F(DailyTrainingTest, LanguageChangeRebuildsInPlaceKeepingClockQuestionBeadsAndCounts)
{
    open();
    answer(true);
    tick(30);
    // 12 is the right answer to the second question (10 + 2). It is checked but not moved past, so
    // the rebuild has a verdict, a next-step caption and set beads to preserve.
    host.setSoroban(12);
    host.click("answer_button");
    SorobanWidget *soroban = host.soroban();

    setArabic();
    screen->rebuild();
    testing::ScreenHost::settle();

    EXPECT_EQ(host.text("phase_title"), QStringLiteral("١. الإحماء والتهيئة"));
    // 90 seconds less the 30 ticks: the rebuild neither restarts the clock nor, as the next check
    // shows, stops it.
    EXPECT_EQ(host.text("phase_clock_text"), QStringLiteral("60 s"));
    EXPECT_TRUE(screen->isPhaseClockRunning());
    EXPECT_EQ(host.text("question_counter"), QStringLiteral("سؤال 2/4"));
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("رائع وممتاز! حركة دقيقة!"));
    EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("الخطوة التالية"));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("نسبة الحل: 100% صح"));
    EXPECT_EQ(host.soroban(), soroban);
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("القيمة الحالية: 12"));
    EXPECT_EQ(soroban->layoutDirection(), Qt::LeftToRight) << "the soroban never mirrors";
    // Two right answers on top of 10. Showing the verdict again in the new language must not award
    // its star a second time.
    EXPECT_EQ(profile.totalStars, 12);
}

TEST_F(DailyTrainingTest, SpeaksArabicThroughoutTheWorkout)
{
    setArabic();
    open();
    auto *titleBar = host.find<TitleBar>("title_bar");
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(titleBar->title(), QStringLiteral("تدريب اليوم"));
    EXPECT_EQ(host.text("question_counter"), QStringLiteral("سؤال 1/4"));
    EXPECT_EQ(host.text("phase_counter"), QStringLiteral("المرحلة 1 / 6"));
    EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("تحقق من الإجابة"));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("نسبة الحل: 100% صح"));
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("القيمة الحالية: 0"));

    const char *titles[] = {"١. الإحماء والتهيئة",         "٢. تكنيك وحركات الأصابع", "٣. مصفوفة العمليات الحسابية",
                            "٤. سباق السرعة الخاطفة", "٥. التخيل الذهني (أنزان)", "٦. التحدي اليومي"};
    for (std::size_t p = 0; p < kDailyPhases.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(host.text("phase_title"), QString::fromUtf8(titles[p]));
        // One answer in the warm-up is enough to make the end text differ from that of an unworked
        // workout. The phase still ends by its clock, so it counts both as worked and as timed
        // out.
        if (p == 0) {
            answer(true);
            EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("نسبة الحل: 100% صح"));
        }
        tick(kDailyPhases[p].seconds + 1);
    }
    auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("اكتمل تدريب اليوم!"));
    // One right answer in the warm-up, then every clock ran out.
    EXPECT_EQ(dialog->message(), QStringLiteral("⏰ انتهى الوقت!\nتمرين رائع!\nالمراحل التي عملت عليها: 1 من 6\n"
                                                "الإجابات الصحيحة: 1 من 1\nالنقاط: 20\nمراحل انتهى وقتها: 6"));
    EXPECT_EQ(shownText(dialog->actionButton(QStringLiteral("back"))), QStringLiteral("العودة للرئيسية"));
}

TEST_F(DailyTrainingTest, TheEndTextCountsThePhasesWorkedAndWhatWasScoredInBothLanguages)
{
    // The totals follow from the answers: 1 + 0 + 2 right out of 4 + 1 + 5, and three times 20
    // points. The second phase and the three after it ran out, which makes four; the first and
    // last ended with their final question and are not among them.
    struct Case {
        bool arabic;
        const char *timeUp;
        const char *message;
    };
    // Warm-up: 4 answers, 1 right, to its end. Technique: 1 wrong, then its clock. The rest
    // waited out except the last, answered 2 right of 5 to its end.
    const Case cases[] = {
        {false, "⏰ Time's up for 2. Finger Technique. On to the next phase!",
         "Good effort!\nPhases worked: 3 of 6\nRight answers: 3 of 10\nPoints: 60\nPhases ended by their clock: 4"},
        {true, "⏰ انتهى وقت «٢. تكنيك وحركات الأصابع»! ننتقل إلى المرحلة التالية.",
         "محاولة جيدة!\nالمراحل التي عملت عليها: 3 من 6\nالإجابات الصحيحة: 3 من 10\nالنقاط: 60\n"
         "مراحل انتهى وقتها: 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        calls.clear();
        open();
        for (bool right : {true, false, false, false}) answer(right);
        answer(false);
        tick(kDailyPhases[1].seconds + 1);
        // Read before the following phases run out, as the note names the phase that has just
        // ended.
        EXPECT_EQ(host.text("time_up_note"), QString::fromUtf8(c.timeUp));
        for (std::size_t p = 2; p < 5; ++p) tick(kDailyPhases[p].seconds + 1);
        for (bool right : {true, true, false, false, false}) answer(right);
        auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message(), QString::fromUtf8(c.message));
        // Leaves by the screen's own back button instead of the dialog's, with the dialog still
        // showing.
        host.click("back_button");
        testing::ScreenHost::settle();
    }
}

TEST_F(DailyTrainingTest, OnlyAWholeWorkoutAtThePassMarkIsCalledSpectacular)
{
    struct Case {
        int wrong;  // answers given wrong, from the first question on
        const char *start;
    };
    // 33 questions: 6 wrong leaves 27 right (81.8 %), 7 wrong leaves 26 (78.8 %).
    const Case cases[] = {
        {6, "Spectacular workout! You crushed all 6 daily training phases and scored 540 points!"},
        {7, "Good effort!\nPhases worked: 6 of 6\nRight answers: 26 of 33\nPoints: 520"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wrong);
        calls.clear();
        open();
        // Counts across all phases, so the wrong answers come first: with 7, the four warm-up
        // questions and the first three of the technique phase are wrong and the rest are right.
        int given = 0;
        for (const DailyPhaseSpec &spec : kDailyPhases)
            for (int q = 0; q < spec.questions; ++q) answer(given++ >= c.wrong);
        auto *dialog = host.find<ModalDialog>("workout_complete_dialog");
        ASSERT_NE(dialog, nullptr);
        // No clock runs out in either case, so only the share of right answers separates the two
        // texts. The points are 27 and 26 times 20, and the second text has no line about phases
        // ended by their clock.
        EXPECT_EQ(dialog->message(), QString::fromUtf8(c.start));
        host.click("back_button");
        testing::ScreenHost::settle();
    }
}

}  // namespace
}  // namespace tessaro
