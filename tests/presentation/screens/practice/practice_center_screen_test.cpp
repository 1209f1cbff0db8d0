// The practice center, pushed above the real application root the way the dashboard
// opens it: its configuration reaching the generator, judging typed and soroban answers,
// the speed countdown, the reveal with its running totals, the summary, and a language
// change in the middle of a session.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/models/local_date_time.h"
#include "engines/question_generator.h"
#include "main.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// SetUp installs this instant as the current time, so whatever reads the clock during a test gets
// the same date and hour on any day the suite runs.
constexpr LocalDateTime kNow{2026, 3, 1, 16, 0, 0, 0};

// Builds a scripted question whose stored answer is the sum of its terms, a subtraction being a
// negative term. For example {7, -2} gives answer 5 and 2 rows. Fields not set here keep the
// model's defaults.
QuestionModel question(std::vector<std::int64_t> numbers, RuleType rule = RuleType::directAddSub)
{
    QuestionModel q;
    // The parameter is moved from here, so the sum and the row count below have to read q.numbers
    // and not `numbers`.
    q.numbers = std::move(numbers);
    // The 64-bit zero sets the type std::accumulate adds in. A plain 0 would make it add in int
    // and narrow each partial sum.
    q.answer = std::accumulate(q.numbers.begin(), q.numbers.end(), std::int64_t{0});
    q.rule = rule;
    q.rows = static_cast<int>(q.numbers.size());
    return q;
}

// Runs one practice screen at a time above a real application root. Widgets are looked up by
// object name, questions can be scripted, and time moves by hand: stopwatchMs feeds the answer
// timing, while the countdown tests call the tick slot directly instead of waiting seconds.
class PracticeCenterTest : public testing::AppTest {
protected:
    // The order matters: the clock is fixed and the profile stored before the root is built, and
    // the root is shown before a test asks about visibility or focus.
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
        UserProfile profile;
        profile.studentName = "Lina";
        profile.hasCompletedOnboarding = true;
        // Starting totals above zero make a reward show up as an addition: one right answer takes
        // 12 stars to 13 and 120 points to 130.
        profile.totalStars = 12;
        profile.totalScore = 120;
        // One mistake is on record from the start, so a test can tell a list left alone from a
        // list that was emptied.
        profile.recordedMistakes = {"directAddSub: 1 + 1 != 3"};
        setProfile(profile);
        // The fixture gives up its session pointer here. From now on tests reach the session
        // through root->session().
        root = std::make_unique<TessaroLumoraApp>(session.release());
        // Counts profile notifications, which lets tests tell a single combined save from several,
        // or from none. The lambda has no context object, so the connection lasts until the
        // session that sends the signal is destroyed.
        QObject::connect(&root->session(), &LearnerSession::profileChanged, [this] { ++updates; });
        root->resize(600, 900);
        root->show();
        // isVisible() is true only for widgets whose window is shown, so the checks on the answer
        // field and the hint depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // The root goes first, while the fixed clock and the base fixture still stand. The short wait
    // runs the event loop, so deletions posted during the teardown finish before either is taken
    // down.
    void TearDown() override
    {
        root.reset();
        QTest::qWait(1);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Pushes a fresh practice center for a learner at `level`. Questions come from
    // `scripted` when it is set, else from the generator; every request is recorded.
    PracticeCenterScreen *open(int level = 2)
    {
        // Tests with a table call open() once per case. The old screen is popped and the event
        // loop run so that it is really deleted; otherwise two screens would share the stack and a
        // later lookup could meet a stale one.
        if (screen) {
            stack()->popScreen(screen);
            QTest::qWait(1);
        }
        // The level has to be in the profile before the screen is constructed, since the tests
        // expect it to open on the learner's level. This update also emits profileChanged, which
        // is why the counter is cleared after it.
        root->session().update([&](UserProfile &learner) { learner.currentLevel = level; });
        // Only what the screen changes counts.
        updates = 0;
        screen = new PracticeCenterScreen(root->session());
        // The lambda reads `scripted` when a batch is requested, not when it is installed. A
        // scripted batch ignores request.count, so two scripted questions make a session of two
        // even where the request says ten.
        screen->setQuestionSourceForTesting([this](const PracticeRequest &request) {
            requests.push_back(request);
            if (!scripted.empty()) return scripted;
            served = QuestionGenerator::generateQuestions(request.count, request.level, request.rule, request.digits,
                                                          request.rows, request.secondsPerQuestion);
            return served;
        });
        // The screen sees elapsed time only through this member. A test that leaves stopwatchMs
        // alone records answers that took no time at all.
        screen->setStopwatchClockForTesting([this] { return stopwatchMs; });
        stack()->push(screen);
        return screen;
    }

    NavigationStack *stack() const { return root->navigationStack(); }

    // Searches the whole widget tree below the screen afresh on each call, because judging,
    // revealing and moving on add and remove widgets. Null means that no such widget of type T
    // exists, or that the screen itself is gone; several tests use null as proof of absence.
    template <typename T = QAbstractButton>
    T *child(const QString &name) const
    {
        return screen ? screen->findChild<T *>(name) : nullptr;
    }

    // The assertions return from this helper only, not from the calling test, so a missing button
    // is reported by name and the test then carries on with its next line.
    void click(const QString &name)
    {
        auto *button = child(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(testing::press(button));
    }

    // Tries a label, then a push button. A missing widget yields a "<no name>" text instead of an
    // empty string, so comparing with QString() proves that the label is there and blank.
    QString text(const QString &name) const
    {
        if (auto *label = child<QLabel>(name)) return label->text();
        if (auto *button = child<QPushButton>(name)) return shownText(button);
        return QStringLiteral("<no %1>").arg(name);
    }

    // Non-null does not mean usable: after a verdict the field still exists but is hidden, so
    // tests that care also check isVisible().
    QLineEdit *field() const { return child<QLineEdit>(QStringLiteral("answer_field")); }

    // Types into the answer field and presses Check.
    void answer(const QString &typed)
    {
        ASSERT_NE(field(), nullptr);
        // setText() bypasses any validator, unlike key presses. That is how tests put text such as
        // "5x" or padded spaces in the field.
        field()->setText(typed);
        click(QStringLiteral("check_button"));
    }

    // The next button comes with the verdict, so if the answer was not judged the second click
    // fails its assertion instead of silently skipping a question.
    void answerAndMoveOn(const QString &typed)
    {
        answer(typed);
        click(QStringLiteral("next_button"));
    }

    // Taps the upper bead of the units rod, as a finger would.
    void tapUnitsFive()
    {
        auto *soroban = child<SorobanWidget>(QStringLiteral("practice_soroban"));
        ASSERT_NE(soroban, nullptr);
        // The geometry is computed for the size of the drawing area alone, so its rod centres
        // count from that area's edge. Adding area.left() and area.top() turns them into widget
        // coordinates; without this the tap would miss by the margin.
        const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
        const SorobanGeometry geometry = sorobanGeometry(soroban->abacusState(), area.size());
        const QPointF point(area.left() + geometry.rodCenters.at(6), area.top() + 20);
        ASSERT_TRUE(testing::pressAt(soroban, point.toPoint()));
    }

    // Gives -1 when there is no soroban, so a missing widget cannot pass for cleared beads, which
    // read 0.
    std::int64_t beads() const
    {
        auto *soroban = child<SorobanWidget>(QStringLiteral("practice_soroban"));
        return soroban ? soroban->abacusState().totalValue() : -1;
    }

    // False covers both a stopped timer and no timer at all; a test that must tell them apart
    // looks up the QTimer itself.
    bool timerRunning() const
    {
        auto *timer = child<QTimer>(QStringLiteral("question_timer"));
        return timer && timer->isActive();
    }

    // Skill records are keyed by rule name. The result is null until an answer has been recorded
    // for that rule, so callers either answer first or handle null.
    const SkillMastery *mastery(RuleType rule) const
    {
        return root->profile().skillMasteries.find(std::string(ruleTypeName(rule)));
    }

    std::unique_ptr<TessaroLumoraApp> root;
    // Does not own the screen. It turns null when the widget is deleted, which makes child()
    // return null and lets open() skip the pop.
    QPointer<PracticeCenterScreen> screen;
    // Grows over the whole test, across repeated open() calls, so tests read back() or clear it
    // before using fixed indexes.
    std::vector<PracticeRequest> requests;
    std::vector<QuestionModel> scripted;
    // The last batch the generator dealt.
    std::vector<QuestionModel> served;
    // Milliseconds. Not reset by open(), so tests depend on differences between readings and not
    // on the absolute value.
    std::int64_t stopwatchMs = 0;
    int updates = 0;
};

// Each level is reached in two ways, as the learner's stored level and by tapping its chip on a
// screen opened elsewhere. Both have to produce the same request, so a default applied on only one
// of the paths is caught.
TEST_F(PracticeCenterTest, EachLevelAsksForItsRuleDigitsAndRowsWhetherOpenedThereOrPicked)
{
    struct Case {
        int level;
        RuleType rule;
        int digits;
        int rows;
    };
    // Digits and rows rise with the level: one digit up to level 6, two digits and four rows for 7
    // and 8, then three digits and six rows. Level 10 shares everything with 9 except the level
    // number in the request.
    const Case cases[] = {
        {1, RuleType::foundation, 1, 2},      {2, RuleType::directAddSub, 1, 3}, {3, RuleType::smallFriendAdd, 1, 3},
        {4, RuleType::bigFriendAdd, 1, 3},    {5, RuleType::bigFriendSub, 1, 3}, {6, RuleType::mixedFriendAdd, 1, 3},
        {7, RuleType::speedMultiDigit, 2, 4}, {8, RuleType::mentalAnzan, 2, 4},  {9, RuleType::grandMastery, 3, 6},
        {10, RuleType::grandMastery, 3, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        // Ten questions and eight seconds are the settings when no preset or mode chip is touched;
        // they are part of the comparison at every level.
        const PracticeRequest expected{10, c.level, c.rule, c.digits, c.rows, 8};

        open(c.level);
        EXPECT_TRUE(child(QStringLiteral("level_chip_%1").arg(c.level))->isChecked());
        click(QStringLiteral("start_button"));
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), expected) << "opened at the learner's level";

        // Opens on a different level from the one under test, since tapping a chip that is already
        // selected would prove nothing. Level 1 starts from 2, the others from 1.
        open(c.level == 1 ? 2 : 1);
        click(QStringLiteral("level_chip_%1").arg(c.level));
        click(QStringLiteral("start_button"));
        EXPECT_EQ(requests.back(), expected) << "picked by its chip";
    }
}

TEST_F(PracticeCenterTest, TheLearnersLevelChipIsScrolledIntoViewOnOpening)
{
    // English runs first because nothing in the loop switches back from Arabic. The second pass
    // matters because a right-to-left row starts at the other end, so the same chip needs a
    // different scroll position.
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        if (arabic) setArabic();
        open(9);
        // Gives the event loop a turn, so that layout and any scrolling posted during opening are
        // done before positions are measured.
        QTest::qWait(1);
        auto *row = child<QScrollArea>(QStringLiteral("level_scroll"));
        auto *chip = child<QWidget>(QStringLiteral("level_chip_9"));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(chip, nullptr);
        // Places the chip in viewport coordinates. contains() needs the whole rectangle inside, so
        // a chip cut off at the edge fails as well.
        const QRect shown(chip->mapTo(row->viewport(), QPoint(0, 0)), chip->size());
        EXPECT_TRUE(row->viewport()->rect().contains(shown)) << shown.x() << " in " << row->viewport()->width();
    }
}

// A stored level outside the curriculum (damaged, or from before its end was kept) opens
// on the nearest real level with that level's defaults.
TEST_F(PracticeCenterTest, ALevelOutsideTheCurriculumOpensOnTheNearestLevel)
{
    open(0);
    click(QStringLiteral("start_button"));
    // Level 0 is sent on as level 1 with one digit and two rows, the same request an ordinary
    // level 1 learner gets.
    EXPECT_EQ(requests.back(), (PracticeRequest{10, 1, RuleType::foundation, 1, 2, 8}));
}

TEST_F(PracticeCenterTest, ChallengeRowsGrowToEightAndAnotherLevelResetsThem)
{
    struct Case {
        const char *name;
        int level;
        std::vector<const char *> taps;
        int rows;
    };
    // Each challenge tap adds one row up to a limit of eight. From 3 rows four taps give 4, 5, 6,
    // 7; from 6 rows three taps give 7, 8, 8. Two taps at level 2 reach 5, but picking level 3
    // puts back its own 3, while tapping level 2 again keeps the 4.
    const Case cases[] = {
        {"four challenges from 3 rows",
         2,
         {"preset_chip_challenge", "preset_chip_challenge", "preset_chip_challenge", "preset_chip_challenge"},
         7},
        {"from 6 rows, the third stays at 8",
         9,
         {"preset_chip_challenge", "preset_chip_challenge", "preset_chip_challenge"},
         8},
        {"a new level brings its own rows", 2, {"preset_chip_challenge", "preset_chip_challenge", "level_chip_3"}, 3},
        {"tapping the chosen level again keeps them", 2, {"preset_chip_challenge", "level_chip_2"}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        for (const char *tap : c.taps) click(QString::fromLatin1(tap));
        click(QStringLiteral("start_button"));
        EXPECT_EQ(requests.back().rows, c.rows);
    }

    // The generator honours the rows of a direct level, so the column shows all of them.
    QuestionGenerator::seedForTesting(7);
    open(2);
    for (int i = 0; i < 4; ++i) click(QStringLiteral("preset_chip_challenge"));
    click(QStringLiteral("start_button"));
    // The labels count from zero, so seven rows end at index 6. Finding 6 but not 7 pins the
    // column at exactly seven numbers.
    EXPECT_NE(child<QLabel>(QStringLiteral("problem_number_6")), nullptr);
    EXPECT_EQ(child<QLabel>(QStringLiteral("problem_number_7")), nullptr);
}

// Checks each tap sequence twice over: on the hub, by which mode chip is checked, and after
// starting, by the request, the counter and the presence of a countdown.
TEST_F(PracticeCenterTest, PresetsAndModeChipsSetTheSessionTheyName)
{
    struct Case {
        const char *name;
        std::vector<const char *> taps;
        int count;
        int seconds;
        const char *checkedMode;
        const char *counter;
    };
    // The settings build up in tap order. The speed preset lowers the time to 4 seconds and a
    // later quick preset changes the count and the mode but not the time, hence 5 questions at 4
    // seconds. The massive chip overrides quick's 5 with 50. The speed chip alone leaves the time
    // at 8.
    const Case cases[] = {
        {"quick", {"preset_chip_quick"}, 5, 8, "mode_chip_standard", "Question 1 / 5"},
        {"normal after quick",
         {"preset_chip_quick", "preset_chip_normal"},
         10,
         8,
         "mode_chip_standard",
         "Question 1 / 10"},
        {"deep practice runs massive", {"preset_chip_deep"}, 50, 8, "mode_chip_massive", "Question 1 / 50"},
        {"speed preset", {"preset_chip_speed"}, 15, 4, "mode_chip_speed", "Question 1 / 15"},
        {"challenge", {"preset_chip_challenge"}, 20, 8, "mode_chip_challenge", "Question 1 / 20"},
        {"speed chip keeps 8 seconds", {"mode_chip_speed"}, 10, 8, "mode_chip_speed", "Question 1 / 10"},
        {"quick after speed keeps 4 seconds",
         {"preset_chip_speed", "preset_chip_quick"},
         5,
         4,
         "mode_chip_standard",
         "Question 1 / 5"},
        {"massive chip after quick",
         {"preset_chip_quick", "mode_chip_massive"},
         50,
         8,
         "mode_chip_massive",
         "Question 1 / 50"},
        {"the selected chip again",
         {"mode_chip_guided", "mode_chip_guided"},
         10,
         8,
         "mode_chip_guided",
         "Question 1 / 10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(2);
        for (const char *tap : c.taps) click(QString::fromLatin1(tap));
        EXPECT_TRUE(child(QString::fromLatin1(c.checkedMode))->isChecked());
        // Counts the checked chips among all the mode chips, because the check above would still
        // pass if the previously chosen mode had stayed checked too.
        int checked = 0;
        for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>())
            if (chip->objectName().startsWith(QStringLiteral("mode_chip_")) && chip->isChecked()) ++checked;
        EXPECT_EQ(checked, 1);

        click(QStringLiteral("start_button"));
        EXPECT_EQ(requests.back().count, c.count);
        EXPECT_EQ(requests.back().secondsPerQuestion, c.seconds);
        // Nothing is scripted in this test, so the generator deals the full requested count and
        // the counter's total can be compared with it.
        EXPECT_EQ(text(QStringLiteral("question_counter")), QString::fromLatin1(c.counter));
        // A time per question is sent in each mode, but only speed mode turns it into a countdown
        // chip and a running timer.
        const bool speed = std::string(c.checkedMode) == "mode_chip_speed";
        EXPECT_EQ(child<Chip>(QStringLiteral("countdown_chip")) != nullptr, speed);
        EXPECT_EQ(timerRunning(), speed);
    }
}

// Plays a generated session right to its end, which catches a batch shorter than requested as well
// as a counter or tally that drifts over many questions.
TEST_F(PracticeCenterTest, MassiveSessionRunsFiftyQuestionsToItsSummary)
{
    open(3);
    // Quick sets five questions first, so reaching fifty shows that the massive chip replaced an
    // earlier choice and not merely the default.
    click(QStringLiteral("preset_chip_quick"));
    click(QStringLiteral("mode_chip_massive"));
    click(QStringLiteral("start_button"));
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        // An ASSERT, so the loop stops at the first wrong counter instead of repeating the same
        // failure for the remaining questions.
        ASSERT_EQ(text(QStringLiteral("question_counter")), QStringLiteral("Question %1 / 50").arg(i + 1));
        // Reads the expected answer from the batch recorded by the question source in open(). at()
        // throws if the generator dealt fewer than fifty.
        answer(QString::number(served.at(static_cast<std::size_t>(i)).answer));
        click(QStringLiteral("next_button"));
    }
    EXPECT_EQ(text(QStringLiteral("correct_value")), QStringLiteral("50 / 50"));
    EXPECT_EQ(text(QStringLiteral("accuracy_value")), QStringLiteral("100%"));
    // The profile starts without skill records, so the level's rule holds exactly this session's
    // fifty attempts.
    EXPECT_EQ(mastery(RuleType::smallFriendAdd)->attemptsCount, 50);
}

TEST_F(PracticeCenterTest, ARightAnswerByEnterRewardsSavesAndRefreshesTheRoot)
{
    scripted = {question({5, 3}), question({2, 2})};
    open(2);
    // Starting at 1000 rather than 0 shows that the duration is a difference: 3500 - 1000 gives
    // the 2.5 seconds checked below, where an absolute reading would give 3.5.
    stopwatchMs = 1000;
    click(QStringLiteral("start_button"));
    ASSERT_TRUE(field()->isVisible());
    // The field has focus as soon as the session starts, so a learner can type without clicking it
    // first.
    EXPECT_EQ(root->focusWidget(), field());
    stopwatchMs = 3500;
    QTest::keyClicks(field(), QStringLiteral("8"));
    QTest::keyClick(field(), Qt::Key_Return);

    EXPECT_EQ(text(QStringLiteral("feedback_label")), QStringLiteral("Correct! Great job 🌟"));
    EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("wrong_count")), QStringLiteral("0"));
    const UserProfile &profile = root->profile();
    EXPECT_EQ(profile.totalStars, 13);
    EXPECT_EQ(profile.totalScore, 130);
    const SkillMastery *direct = mastery(RuleType::directAddSub);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->attemptsCount, 1);
    EXPECT_EQ(direct->correctCount, 1);
    EXPECT_DOUBLE_EQ(direct->averageDurationSeconds, 2.5);
    EXPECT_EQ(profile.recordedMistakes, std::vector<std::string>{"directAddSub: 1 + 1 != 3"});
    EXPECT_EQ(StorageService::loadProfile(), profile) << "saved at once";
    // Compares the full list since SetUp, so it also shows that pressing Start gave no feedback of
    // its own. The order counts: sound first, then the light haptic.
    EXPECT_EQ(feedback->events, (std::vector<Event>{Event::click, Event::lightHaptic}));
    // Stars, score and skill record change together in one update. Splitting them would notify
    // listeners of half-finished states.
    EXPECT_EQ(updates, 1);

    // Judged: the field and Check give way to the next button, and the beads are still.
    EXPECT_FALSE(field()->isVisible());
    EXPECT_EQ(child(QStringLiteral("check_button")), nullptr);
    EXPECT_EQ(text(QStringLiteral("next_button")), QStringLiteral("Next Question ⏭️"));
    EXPECT_EQ(root->focusWidget(), child(QStringLiteral("next_button")));
    tapUnitsFive();
    EXPECT_EQ(beads(), 0);
    // The hidden field still exists, so Return is sent to it directly. This covers the keyboard
    // route to a second verdict, now that the Check button is gone.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(direct->attemptsCount, 1) << "a question is judged once";

    click(QStringLiteral("next_button"));
    EXPECT_EQ(text(QStringLiteral("question_counter")), QStringLiteral("Question 2 / 2"));
    EXPECT_TRUE(field()->isVisible());
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_EQ(text(QStringLiteral("feedback_label")), QString()) << "no verdict, its room kept";
}

// The mistake text is the rule name, the terms joined by " + ", then the number the learner gave.
// It goes through the parsed number and not the raw typing, so "  4 " is recorded as 4.
TEST_F(PracticeCenterTest, AWrongAnswerRecordsItsMistakeTextInTheSessionAndTheProfile)
{
    struct Case {
        const char *name;
        QuestionModel asked;
        const char *typed;
        const char *mistake;
    };
    const Case cases[] = {
        {"typed", question({5, 3}), "9", "directAddSub: 5 + 3 != 9"},
        {"a subtraction keeps its sign; a typed zero", question({7, -2}, RuleType::smallFriendSub), "0",
         "smallFriendSub: 7 + -2 != 0"},
        {"spaces around the number", question({7, -2}, RuleType::smallFriendSub), "  4 ",
         "smallFriendSub: 7 + -2 != 4"},
        {"multi-digit", question({45, -12, 30}, RuleType::speedMultiDigit), "-7",
         "speedMultiDigit: 45 + -12 + 30 != -7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted = {c.asked};
        open(2);
        // The cases share one profile and one feedback device. Events and updates are cleared
        // here, and the star total is read fresh below, so a case sees only its own effects.
        feedback->events.clear();
        updates = 0;
        const int stars = root->profile().totalStars;
        click(QStringLiteral("start_button"));
        answer(QString::fromUtf8(c.typed));

        EXPECT_EQ(text(QStringLiteral("feedback_label")), QStringLiteral("Incorrect! Review steps below 🔍"));
        EXPECT_EQ(text(QStringLiteral("wrong_count")), QStringLiteral("1"));
        // Mistakes pile up from case to case, so the newest one is expected at the end, in memory
        // and in storage alike.
        EXPECT_EQ(root->profile().recordedMistakes.back(), c.mistake);
        EXPECT_EQ(StorageService::loadProfile().recordedMistakes.back(), c.mistake);
        EXPECT_EQ(root->profile().totalStars, stars);
        EXPECT_EQ(mastery(c.asked.rule)->correctCount, 0);
        EXPECT_EQ(feedback->events, std::vector<Event>{Event::mediumHaptic});
        EXPECT_EQ(updates, 1);
        // The batch has a single question, so the button after its verdict leads straight to the
        // summary.
        EXPECT_EQ(text(QStringLiteral("next_button")), QStringLiteral("View Session Summary 📊"));

        click(QStringLiteral("next_button"));
        EXPECT_EQ(text(QStringLiteral("weakness_text")),
                  QStringLiteral("1 calculation mistakes were recorded. You can launch targeted recovery practice."));
    }
}

// Fixes which input counts when Check is pressed: a number in the field first, then beads that
// show a value, and otherwise nothing is judged. Untouched beads are not an answer of 0, whereas a
// typed 0 is.
TEST_F(PracticeCenterTest, TheTypedNumberWinsAndTheSorobanCountsOnlyWhenTheFieldHoldsNoNumber)
{
    struct Case {
        const char *name;
        bool tapFive;
        // No value leaves the field as the taps left it, while an empty string clears it. The two
        // cases differ only in this.
        std::optional<const char *> fieldAfterTaps;  // replaces what the taps wrote
        const char *correct;
        const char *wrong;
    };
    // The question is 2 + 3 = 5; one tap on the units rod's upper bead shows 5.
    const Case cases[] = {
        {"the taps write the field", true, std::nullopt, "1", "0"},
        {"field cleared after the taps: the beads", true, "", "1", "0"},
        {"a typed number beats the beads", true, "6", "0", "1"},
        {"not a number: the beads", true, "5x", "1", "0"},
        {"a typed zero is an answer", false, "0", "0", "1"},
        {"nothing typed, beads untouched: not judged", false, std::nullopt, "0", "0"},
        {"only a minus sign, beads untouched: not judged", false, "-", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted = {question({2, 3})};
        open(2);
        click(QStringLiteral("start_button"));
        if (c.tapFive) {
            tapUnitsFive();
            // The tap moves the beads and writes the field together, so a case that wants them to
            // disagree has to change the field afterwards.
            EXPECT_EQ(beads(), 5);
            EXPECT_EQ(field()->text(), QStringLiteral("5"));
        }
        if (c.fieldAfterTaps) field()->setText(QString::fromLatin1(*c.fieldAfterTaps));
        click(QStringLiteral("check_button"));
        // Both counters are compared because 0 and 0 is the sign of an answer that was not judged;
        // one of them alone could not tell that from the opposite verdict.
        EXPECT_EQ(text(QStringLiteral("correct_count")), QString::fromLatin1(c.correct));
        EXPECT_EQ(text(QStringLiteral("wrong_count")), QString::fromLatin1(c.wrong));
    }
}

// Covers Arabic-Indic and Persian digits, a mix with ASCII, a minus sign and a stray letter. The
// field has to show ASCII digits whatever was typed: "٤x٢" becomes "42" because the x is dropped.
// English cases come first, as the loop does not switch back.
TEST_F(PracticeCenterTest, DigitsTypedOnAnArabicKeyboardAreTakenAndJudged)
{
    struct Case {
        bool arabic;
        const char *typed;
        const char *shown;
        bool correct;
    };
    // 40 + 2 = 42 each time; keys the field refuses leave no trace.
    const Case cases[] = {
        {false, "٤٢", "42", true}, {false, "4٢", "42", true}, {true, "٤٢", "42", true},
        {true, "۴۲", "42", true},  {true, "-٤", "-4", false}, {true, "٤x٢", "42", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.arabic) setArabic();
        scripted = {question({40, 2})};
        open(2);
        click(QStringLiteral("start_button"));
        ASSERT_TRUE(field()->isVisible());
        field()->setFocus();
        // Key by key, as a keyboard delivers them (QTest only types ASCII).
        for (const QChar key : QString::fromUtf8(c.typed)) {
            // The key code is left unknown and the character travels in the event's text, so the
            // field has to work from the text. Each of these characters fits in one QChar, so the
            // loop cannot split one in two.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
            // sendEvent() delivers before it returns, which is what allows both events to live on
            // the stack.
            QApplication::sendEvent(field(), &press);
            QApplication::sendEvent(field(), &release);
        }
        EXPECT_EQ(field()->text(), QString::fromUtf8(c.shown));
        QTest::keyClick(field(), Qt::Key_Return);
        EXPECT_EQ(text(QStringLiteral("correct_count")), c.correct ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("wrong_count")), c.correct ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

TEST_F(PracticeCenterTest, AnEmptyAnswerIsNotJudgedByTheButtonOrByEnter)
{
    scripted = {question({2, 3})};
    open(2);
    click(QStringLiteral("start_button"));
    // `auto` drops the reference and takes a copy, so the later comparison is against the old list
    // and not the live one.
    const auto mistakesBefore = root->profile().recordedMistakes;
    // No record yet counts as zero attempts, since a fresh learner has none for this rule.
    const auto attempts = [this] {
        const SkillMastery *direct = mastery(RuleType::directAddSub);
        return direct ? direct->attemptsCount : 0;
    };
    const int attemptsBefore = attempts();
    feedback->events.clear();
    updates = 0;

    click(QStringLiteral("check_button"));
    field()->setFocus();
    QTest::keyClick(field(), Qt::Key_Return);

    // text() would give "<no feedback_label>" for a missing label, so this shows the label is
    // present and blank.
    EXPECT_EQ(text(QStringLiteral("feedback_label")), QString()) << "no verdict is shown";
    ASSERT_NE(child<QLabel>(QStringLiteral("empty_answer_hint")), nullptr);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("empty_answer_hint"))->isVisible());
    EXPECT_EQ(root->profile().recordedMistakes, mistakesBefore);
    EXPECT_EQ(attempts(), attemptsBefore);
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_EQ(updates, 0);

    // Typing clears the hint; the answer is then judged as usual.
    QTest::keyClicks(field(), QStringLiteral("5"));
    // The hint is hidden, not removed: the lookup still has to find it for this check to run.
    EXPECT_FALSE(child<QLabel>(QStringLiteral("empty_answer_hint"))->isVisible());
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("1"));
}

// Follows one question through reveal, hide, reveal again and check, then solves a second one
// normally. It runs in both languages, and totals are compared with a copy taken in the same pass,
// as the second pass starts from what the first one earned.
TEST_F(PracticeCenterTest, RevealShowsTheAnswerWithRunningTotalsAndPutsItOnTheBeadsOnly)
{
    struct Case {
        bool arabic;
        const char *expected;
        const char *step1;
        const char *step2;
        const char *hide;
        const char *show;
        const char *notCounted;
        const char *setAside;
    };
    const Case cases[] = {
        {false, "Expected Answer: 6", "Step 1: Add (+9) to 0 -> New Value = 9",
         "Step 2: Subtract (-3) to 9 -> New Value = 6", "Hide Answer 🙈", "Show Answer & Steps 👁️",
         "The answer was shown, so this one is not counted. Try the next one! 👀",
         "1 question was not counted because its answer was shown."},
        {true, "الإجابة الصحيحة: 6", "الخطوة 1: إضافة (+9) للعدد السابق 0 ← القيمة الحالية = 9",
         "الخطوة 2: طرح (-3) للعدد السابق 9 ← القيمة الحالية = 6", "إخفاء الإجابة 🙈",
         "إظهار الإجابة وطريقة الحل 👁️", "عُرضت الإجابة، لذلك لا تُحتسب هذه المسألة. جرّب المسألة التالية! 👀",
         "مسائل عُرضت إجابتها فلم تُحتسب: 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        // The running total goes 0 + 9 = 9, then 9 - 3 = 6, which is what the two step texts spell
        // out. The second question, 1 + 1, is there to be solved without help.
        scripted = {question({9, -3}, RuleType::smallFriendSub), question({1, 1})};
        open(2);
        click(QStringLiteral("start_button"));
        EXPECT_EQ(text(QStringLiteral("reveal_button")), QString::fromUtf8(c.show));
        EXPECT_EQ(child<QLabel>(QStringLiteral("problem_answer")), nullptr);

        click(QStringLiteral("reveal_button"));
        EXPECT_EQ(text(QStringLiteral("expected_answer_label")), QString::fromUtf8(c.expected));
        EXPECT_EQ(text(QStringLiteral("solution_step_1")), QString::fromUtf8(c.step1));
        EXPECT_EQ(text(QStringLiteral("solution_step_2")), QString::fromUtf8(c.step2));
        EXPECT_EQ(text(QStringLiteral("problem_answer")), QStringLiteral("6"));
        EXPECT_EQ(text(QStringLiteral("reveal_button")), QString::fromUtf8(c.hide));
        EXPECT_EQ(beads(), 6);
        EXPECT_TRUE(field()->text().isEmpty()) << "revealing does not type for the learner";

        click(QStringLiteral("reveal_button"));
        // Hiding takes the answer off the beads as well; left there, it would remain readable and
        // count as the learner's own input.
        EXPECT_EQ(beads(), 0);
        EXPECT_EQ(child(QStringLiteral("solution_panel")), nullptr);

        // The answer was shown: putting it back on the beads and checking solves nothing,
        // and, as the feedback says, the question is counted nowhere.
        const UserProfile before = root->profile();
        click(QStringLiteral("reveal_button"));
        EXPECT_EQ(beads(), 6);
        // The right number is entered on purpose, so it is the earlier reveal, and not a wrong
        // answer, that keeps the question out of the counts.
        field()->setText(QStringLiteral("6"));
        click(QStringLiteral("check_button"));
        EXPECT_EQ(text(QStringLiteral("feedback_label")), QString::fromUtf8(c.notCounted));
        EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("wrong_count")), QStringLiteral("0"));
        // With nothing counted yet the badge reads 100, the same as at the start of a session.
        EXPECT_EQ(child<AccuracyBadge>(QStringLiteral("session_accuracy_badge"))->percent(), 100);
        EXPECT_EQ(root->profile().totalStars, before.totalStars);
        EXPECT_EQ(root->profile().totalScore, before.totalScore);
        EXPECT_EQ(root->profile().skillMasteries, before.skillMasteries) << "no skill record";
        EXPECT_EQ(root->profile().practiceDays, before.practiceDays) << "no answer in the day's log";
        EXPECT_EQ(root->profile().recordedMistakes, before.recordedMistakes) << "a shown answer is no calculation mistake";
        EXPECT_EQ(StorageService::loadProfile().skillMasteries, before.skillMasteries);
        // Revealing stays possible after judging, and hiding clears the beads again.
        click(QStringLiteral("reveal_button"));
        EXPECT_EQ(beads(), 0);
        EXPECT_EQ(text(QStringLiteral("reveal_button")), QString::fromUtf8(c.show));

        // The next question starts unrevealed and is solved as usual.
        click(QStringLiteral("next_button"));
        answer(QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("1"));
        EXPECT_EQ(root->profile().totalStars, before.totalStars + 1);

        // The summary is taken over the one question that counted, and says so.
        click(QStringLiteral("next_button"));
        EXPECT_EQ(text(QStringLiteral("accuracy_value")), QStringLiteral("100%"));
        // Two questions were asked but the total is 1, since the revealed one is left out of the
        // divisor too.
        EXPECT_EQ(text(QStringLiteral("correct_value")), QStringLiteral("1 / 1"));
        EXPECT_EQ(text(QStringLiteral("set_aside_note")), QString::fromUtf8(c.setAside));
        EXPECT_EQ(child(QStringLiteral("weakness_panel")), nullptr);
    }
}

// Two ways to end a revealed question, running out of time and checking after hiding it again,
// both have to set it aside. A third question, answered wrongly, shows that ordinary counting
// carries on afterwards.
TEST_F(PracticeCenterTest, ASpeedQuestionWhoseAnswerWasShownIsSetAsideWhenItsClockRunsOut)
{
    scripted = {question({4, 4}), question({2, 2}), question({3, 3})};
    open(2);
    click(QStringLiteral("preset_chip_speed"));
    click(QStringLiteral("start_button"));
    const UserProfile before = root->profile();
    // The first: shown, then waited out.
    click(QStringLiteral("reveal_button"));
    // Five ticks: four bring the 4-second countdown to 0 and the fifth runs it out.
    for (int tick = 0; tick <= 4; ++tick) screen->_onQuestionTimerTick();
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(text(QStringLiteral("wrong_count")), QStringLiteral("0"));
    EXPECT_EQ(root->profile().skillMasteries, before.skillMasteries);
    // The second: shown, hidden again, then checked with nothing on the beads.
    click(QStringLiteral("next_button"));
    click(QStringLiteral("reveal_button"));
    click(QStringLiteral("reveal_button"));
    click(QStringLiteral("check_button"));
    EXPECT_NE(child(QStringLiteral("next_button")), nullptr) << "set aside, not sent back for an answer";
    click(QStringLiteral("next_button"));
    // 3 + 3 is 6, so 5 is wrong. It is the one counted answer, which gives the summary 0 of 1 and
    // 0%.
    answer(QStringLiteral("5"));
    click(QStringLiteral("next_button"));
    EXPECT_EQ(text(QStringLiteral("accuracy_value")), QStringLiteral("0%"));
    EXPECT_EQ(text(QStringLiteral("correct_value")), QStringLiteral("0 / 1"));
    EXPECT_EQ(text(QStringLiteral("set_aside_note")),
              QStringLiteral("2 questions were not counted because their answers were shown."));
    // The rule may have no record in the earlier copy, so null counts as zero. Of the three
    // questions, exactly one may add an attempt.
    EXPECT_EQ(mastery(RuleType::directAddSub)->attemptsCount,
              (before.skillMasteries.find("directAddSub") ? before.skillMasteries.find("directAddSub")->attemptsCount : 0) + 1);
}

// Drives the countdown tick by tick, for both ways of starting a speed session, with the right
// number waiting in the field. It checks that zero is still shown for a full tick and that running
// out of time is a wrong answer whatever the field holds.
TEST_F(PracticeCenterTest, SpeedCountdownTurnsRedBelowThreeAndTimesOutOneTickAfterZero)
{
    struct Case {
        const char *name;
        const char *chip;
        std::vector<const char *> shown;  // at the start, then after each tick
    };
    const Case cases[] = {
        {"speed preset, 4 seconds", "preset_chip_speed", {"4s", "3s", "2s", "1s", "0s"}},
        {"speed mode chip, 8 seconds", "mode_chip_speed", {"8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s", "0s"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted = {question({5, 3}), question({1, 2})};
        open(2);
        click(QString::fromLatin1(c.chip));
        click(QStringLiteral("start_button"));
        // The right number is already in the field when time runs out.
        field()->setText(QStringLiteral("8"));
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            SCOPED_TRACE(c.shown[i]);
            if (i > 0) screen->_onQuestionTimerTick();
            auto *chip = child<Chip>(QStringLiteral("countdown_chip"));
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->text(), QString::fromLatin1(c.shown[i]));
            const QColor ink = chip->palette().color(QPalette::WindowText);
            // Judges the colour by its channels instead of an exact value, so a change of shade
            // does not break the test as long as the ink stays clearly red.
            const bool red = ink.red() > ink.green();
            // Counts from the end of the list so that one formula serves both lengths. For 4
            // seconds there are 5 entries and i = 2 gives 3, the "2s" entry; for 8 seconds there
            // are 9 and i = 6 gives 3, again "2s".
            EXPECT_EQ(red, c.shown.size() - i <= 3) << "red from 2s on";
            EXPECT_EQ(text(QStringLiteral("feedback_label")), QString()) << "not judged before time runs out";
        }
        screen->_onQuestionTimerTick();

        EXPECT_EQ(text(QStringLiteral("feedback_label")), QStringLiteral("Incorrect! Review steps below 🔍"));
        // The typed number is kept in the mistake text although it equals the sum, because the
        // verdict came from the clock and not from the comparison.
        EXPECT_EQ(root->profile().recordedMistakes.back(), "directAddSub: 5 + 3 != 8");
        EXPECT_FALSE(timerRunning());
        // A tick may arrive after the verdict. The attempt count has to stay at 1.
        screen->_onQuestionTimerTick();
        EXPECT_EQ(mastery(RuleType::directAddSub)->attemptsCount, 1) << "a stray tick judges nothing";

        // The next question starts its own full countdown.
        click(QStringLiteral("next_button"));
        EXPECT_EQ(child<Chip>(QStringLiteral("countdown_chip"))->text(), QString::fromLatin1(c.shown.front()));
        EXPECT_TRUE(timerRunning());
        // Clears the skill records so that the next case can expect exactly one attempt again.
        root->session().update([&](UserProfile &learner) { learner.skillMasteries = {}; });
    }
}

TEST_F(PracticeCenterTest, LeavingDuringASpeedQuestionStopsTheCountdownAndRecordsNothing)
{
    scripted = {question({5, 3})};
    open(2);
    click(QStringLiteral("preset_chip_speed"));
    click(QStringLiteral("start_button"));
    screen->_onQuestionTimerTick();
    // A plain pointer, taken while the screen is alive. It is good only until the event loop runs
    // and deletes the screen, so the check that the timer stopped has to come before the wait.
    auto *timer = child<QTimer>(QStringLiteral("question_timer"));
    ASSERT_TRUE(timer->isActive());
    const UserProfile before = root->profile();

    QPointer<PracticeCenterScreen> leaving = screen;
    child<QToolButton>(QStringLiteral("back_button"))->click();
    EXPECT_FALSE(timer->isActive());
    // Three seconds were left, so ten ticks are more than enough to run out a countdown that was
    // still live and record a mistake.
    for (int i = 0; i < 10; ++i) leaving->_onQuestionTimerTick();
    EXPECT_EQ(root->profile(), before);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(feedback->events.empty());
    // The popped screen is deleted through the event loop, not inside the click. Until this wait
    // it still exists and can be sent ticks.
    QTest::qWait(1);
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(stack()->depth(), 1);
}

TEST_F(PracticeCenterTest, RunningBadgesFollowTheAnswersOfTheSession)
{
    struct Case {
        const char *answers;  // C right, W wrong
        int percent;
        AccuracyBadge::Band band;
    };
    // The percentage is right answers over judged ones: CWW is 1 of 3, shown as 33, and four of
    // five is 80, still green wherever the wrong one falls. The empty string is a session with
    // nothing judged, which shows 100.
    const Case cases[] = {
        {"", 100, AccuracyBadge::Band::green},     {"C", 100, AccuracyBadge::Band::green},
        {"CW", 50, AccuracyBadge::Band::amber},    {"CWW", 33, AccuracyBadge::Band::red},
        {"CCCCW", 80, AccuracyBadge::Band::green}, {"WCCCC", 80, AccuracyBadge::Band::green},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answers);
        // Six questions outlast the longest sequence of five, so the session cannot reach its
        // summary, where these badges would not be found.
        scripted.assign(6, question({1, 1}));
        open(2);
        click(QStringLiteral("start_button"));
        const std::string answers = c.answers;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            answer(answers[i] == 'C' ? QStringLiteral("2") : QStringLiteral("3"));
            // Stays on the last judged question, so the badges are read right after its verdict
            // and before the next question appears.
            if (i + 1 < answers.size()) click(QStringLiteral("next_button"));
        }
        for (const char *name : {"session_accuracy_badge", "question_accuracy_badge"}) {
            SCOPED_TRACE(name);
            auto *badge = child<AccuracyBadge>(QString::fromLatin1(name));
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->text(), QStringLiteral("Accuracy: %1%").arg(c.percent));
            EXPECT_EQ(badge->band(), c.band);
        }
        EXPECT_TRUE(child<AccuracyBadge>(QStringLiteral("session_accuracy_badge"))->isCompact());
        EXPECT_FALSE(child<AccuracyBadge>(QStringLiteral("question_accuracy_badge"))->isCompact());
    }
}

TEST_F(PracticeCenterTest, SummaryOfTenWithSevenRightAndItsTargetedDrill)
{
    struct Case {
        bool arabic;
        const char *lastButton;
        const char *title;
        const char *weakness;
    };
    const Case cases[] = {
        {false, "View Session Summary 📊", "Practice Session Completed!",
         "3 calculation mistakes were recorded. You can launch targeted recovery practice."},
        {true, "عرض ملخص الجلسة 📊", "اكتملت جلسة التدريب بنجاح!",
         "تم رصد 3 أخطاء أثناء الحساب. يمكنك توليد تدريب علاجي مخصص لمعالجة هذه النقاط فوراً."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        scripted.assign(10, question({4, 4}));
        open(4);
        // The list still holds the earlier language's requests. Once cleared, index 0 is this
        // session's and index 1 the drill's.
        requests.clear();
        click(QStringLiteral("start_button"));
        // Question i takes i + 1 seconds: 5.5 s on average.
        for (int i = 0; i < 10; ++i) {
            // The clock moves before the answer and stands still until the next question, so the
            // times are 1 to 10 seconds. They add up to 55, and 55 / 10 is the 5.5s on the
            // summary, wrong answers included.
            stopwatchMs += 1000 * (i + 1);
            // Three of the ten get 7 instead of 8, spread out so that the tally does not depend on
            // where the mistakes fall.
            answer(i == 1 || i == 4 || i == 8 ? QStringLiteral("7") : QStringLiteral("8"));
            if (i == 9) {
                EXPECT_EQ(text(QStringLiteral("next_button")), QString::fromUtf8(c.lastButton));
            }
            click(QStringLiteral("next_button"));
        }
        EXPECT_EQ(text(QStringLiteral("summary_title")), QString::fromUtf8(c.title));
        EXPECT_EQ(text(QStringLiteral("accuracy_value")), QStringLiteral("70%"));
        EXPECT_EQ(text(QStringLiteral("correct_value")), QStringLiteral("7 / 10"));
        EXPECT_EQ(text(QStringLiteral("avg_time_value")), QStringLiteral("5.5s"));
        EXPECT_EQ(text(QStringLiteral("weakness_text")), QString::fromUtf8(c.weakness));
        EXPECT_FALSE(timerRunning());

        // The drill starts a fresh batch at once with the same settings.
        click(QStringLiteral("targeted_drill_button"));
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1], requests[0]);
        EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("0"));
        EXPECT_EQ(child(QStringLiteral("weakness_panel")), nullptr);
        EXPECT_TRUE(field()->isVisible());
    }
}

TEST_F(PracticeCenterTest, ASessionWithoutMistakesHasNoWeaknessPanelAndReturnsToTheHubAsLeft)
{
    scripted = {question({1, 2}), question({3, 1})};
    open(6);
    // Level 8 and the teacher mode both differ from what a freshly opened screen shows for a level
    // 6 learner, so finding them again later proves that the hub kept the choices.
    click(QStringLiteral("level_chip_8"));
    click(QStringLiteral("mode_chip_teacher"));
    click(QStringLiteral("start_button"));
    answerAndMoveOn(QStringLiteral("3"));
    answerAndMoveOn(QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("accuracy_value")), QStringLiteral("100%"));
    EXPECT_EQ(child(QStringLiteral("weakness_panel")), nullptr);

    click(QStringLiteral("return_to_hub_button"));
    EXPECT_TRUE(child(QStringLiteral("level_chip_8"))->isChecked());
    EXPECT_TRUE(child(QStringLiteral("mode_chip_teacher"))->isChecked());
    click(QStringLiteral("start_button"));
    // The first and the last request are compared whole, so a setting lost on the way through the
    // summary would show here even if its chip still looked right.
    EXPECT_EQ(requests.back(), requests.front());
    EXPECT_EQ(text(QStringLiteral("question_counter")), QStringLiteral("Question 1 / 2"));
}

// Changes the language twice in the middle of the second question. The labels have to follow while
// the session state stays, and the answer is judged afterwards to show that the session still
// works.
TEST_F(PracticeCenterTest, ALanguageChangeMidQuestionKeepsTheQuestionTheTypingTheBeadsAndTheClock)
{
    scripted = {question({1, 1}), question({2, 3}), question({4, 4})};
    open(2);
    click(QStringLiteral("preset_chip_speed"));
    click(QStringLiteral("start_button"));
    answerAndMoveOn(QStringLiteral("2"));
    tapUnitsFive();
    // The tap has already written 5 into the field, so the typed 7 makes it 57 while the beads
    // stay at 5. The two differ on purpose: a rebuild that filled one from the other would be
    // noticed.
    QTest::keyClicks(field(), QStringLiteral("7"));
    screen->_onQuestionTimerTick();
    // These pointers are compared after each toggle. The same widgets have to survive the rebuild,
    // as new ones with copied contents would lose the cursor and other state.
    QLineEdit *const typing = field();
    auto *const soroban = child<SorobanWidget>(QStringLiteral("practice_soroban"));

    struct Step {
        const char *counter;
        const char *check;
        const char *badge;
        Qt::LayoutDirection direction;
    };
    const Step steps[] = {
        {"مسألة 2 / 3", "تحقق ✅", "نسبة الحل: 100% صح", Qt::RightToLeft},
        {"Question 2 / 3", "Check ✅", "Accuracy: 100%", Qt::LeftToRight},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.counter);
        // The session starts in English, so the first toggle goes to Arabic and the second
        // returns, matching the order of the steps.
        AppLocale::toggleLanguage();
        QTest::qWait(1);
        EXPECT_EQ(stack()->top(), screen.data()) << "rebuilt in place";
        EXPECT_EQ(screen->layoutDirection(), step.direction);
        EXPECT_EQ(text(QStringLiteral("question_counter")), QString::fromUtf8(step.counter));
        EXPECT_EQ(text(QStringLiteral("check_button")), QString::fromUtf8(step.check));
        EXPECT_EQ(child<AccuracyBadge>(QStringLiteral("session_accuracy_badge"))->text(),
                  QString::fromUtf8(step.badge));
        EXPECT_EQ(field(), typing);
        EXPECT_TRUE(typing->isVisible());
        EXPECT_EQ(typing->text(), QStringLiteral("57"));
        EXPECT_EQ(child<SorobanWidget>(QStringLiteral("practice_soroban")), soroban);
        EXPECT_EQ(beads(), 5);
        EXPECT_TRUE(soroban->isInteractive());
        // One tick took the 4 seconds to 3 before the first toggle. Neither rebuild may restart
        // the countdown or stop it.
        EXPECT_EQ(child<Chip>(QStringLiteral("countdown_chip"))->text(), QStringLiteral("3s"));
        EXPECT_TRUE(timerRunning());
        EXPECT_EQ(text(QStringLiteral("correct_count")), QStringLiteral("1"));
    }
    click(QStringLiteral("check_button"));
    EXPECT_EQ(root->profile().recordedMistakes.back(), "directAddSub: 2 + 3 != 57");
}

TEST_F(PracticeCenterTest, AnEmptyBatchShowsAnEmptySessionThatJudgesNothing)
{
    open(2);
    // Replaces the source that open() installed, which works because questions are requested at
    // Start. Nothing is added to `requests` here.
    screen->setQuestionSourceForTesting([](const PracticeRequest &) { return std::vector<QuestionModel>{}; });
    click(QStringLiteral("preset_chip_speed"));
    click(QStringLiteral("start_button"));
    EXPECT_EQ(child(QStringLiteral("check_button")), nullptr);
    EXPECT_EQ(child(QStringLiteral("question_card")), nullptr);
    const UserProfile before = root->profile();
    // Six ticks would run out a 4-second countdown, which needs five, so a session that judged a
    // question it does not have would change the profile.
    for (int i = 0; i < 6; ++i) screen->_onQuestionTimerTick();
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(root->profile(), before);
    EXPECT_EQ(updates, 0);
}

}  // namespace
}  // namespace tessaro
