// The lesson player: the eight steps and their navigation, practice answers read from the
// soroban and recorded in the shared profile, and the completion hand-back.

#include "presentation/screens/student_mode/lesson_player_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/models/lesson_score.h"
#include "domain/models/local_date_time.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/widgets/abacus/soroban_demonstration.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"
#include "support/app_test_fixture.h"
#include "support/press.h"
#include "student_mode_test_support.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// A fixed seed makes the generator deal the same questions on every run and lets a test deal the
// screen's own questions in advance.
constexpr std::uint64_t kSeed = 20260;

// Fixture that opens a lesson in a stack window and drives it through its widgets. open() works
// out which questions the screen will deal, so the tests know the right answers without asking the
// screen. The helpers then tap chips, buttons and beads, and the results are read from labels, the
// shared profile, the stored profile and the completion counter. One fixture may open several
// lessons in turn, and the profile, the language and the counter carry over between them unless a
// test resets them.
class LessonPlayerScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The clock reads the member at every call, so time stands still until a test moves `now`,
        // and durations come out exact.
        clock::setNowForTesting([this] { return LocalDateTime::fromTimePoint(now); });
        session->update([&](UserProfile &learner) {
            learner.studentName = "Omar";
            learner.studentAge = 8;
            learner.currentLevel = 4;
            learner.currentLessonIndex = 0;
        });
    }

    void TearDown() override
    {
        // The installed clock holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Opens the lesson as the dashboard does and returns the batch the screen drew.
    std::vector<QuestionModel> open(const std::string &lessonId, int age = 8, std::uint64_t seed = kSeed)
    {
        session->update([&](UserProfile &learner) { learner.studentAge = age; });
        const LessonModel &lesson = testing::lessonById(lessonId);
        QuestionGenerator::seedForTesting(seed);
        // Draws in the order the screen is expected to use, the practice batch first and then one
        // quick check question. Swapping the two would make the expected answers differ from the
        // questions shown. Age 5 gets 5 drills, age 6 and over gets 10.
        auto batch = QuestionGenerator::generateForLesson(lesson, age > 5 ? 10 : 5);
        quickCheck = QuestionGenerator::generateForLesson(lesson, 1).front();
        // Winds the generator back to the same start, so that the screen's own draws repeat the
        // ones just made here. Nothing may draw a question between this line and the construction
        // of the screen.
        QuestionGenerator::seedForTesting(seed);
        screen = new LessonPlayerScreen(lesson, *session, [this] { ++completions; });
        host.show(screen);
        return batch;
    }

    template <typename T = QPushButton>
    T *child(const char *name) const
    {
        // Gives null both when the screen has closed and when it has no such child, so tests can
        // use it to assert that a control is absent.
        return screen ? screen->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    QString text(const char *name) const
    {
        auto *label = child<QLabel>(name);
        // A missing label must not look like an empty one, because some tests expect a label that
        // is present but has no text.
        return label ? label->text() : QStringLiteral("<missing>");
    }
    QString chipState(int step) const
    {
        // Chips are numbered from 0, like the step constants. The chip must exist, as the result
        // of the lookup is used without a check.
        return screen->findChild<QAbstractButton *>(QStringLiteral("step_chip_%1").arg(step))->property("stepState").toString();
    }
    void tapChip(int step)
    {
        EXPECT_TRUE(testing::press(screen->findChild<QAbstractButton *>(QStringLiteral("step_chip_%1").arg(step))));
    }
    void click(const char *name)
    {
        auto *button = child<QAbstractButton>(name);
        // A fatal assertion leaves only this helper. The calling test carries on, with the failure
        // recorded under the button's name.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(testing::press(button));
    }
    SorobanWidget *soroban() const { return child<SorobanWidget>("soroban"); }
    std::int64_t abacusValue() const { return soroban()->abacusState().totalValue(); }
    void answer(std::int64_t value)
    {
        // Starts from a clear frame whatever was tapped before, and the value is confirmed
        // afterwards, so a failed verdict later cannot be blamed on the tapping.
        click("title_reset_button");
        testing::tapNumber(soroban(), value);
        ASSERT_EQ(abacusValue(), value);
    }
    // The skill under which answers in lesson l4_1 are recorded. It is null until the first answer
    // is checked, and the pointer leads into the given profile, so that profile must outlive it.
    const SkillMastery *mastery(const UserProfile &p) const { return p.skillMasteries.find("bigFriendAdd"); }

    // Runs the guided drills from the start, the first `right` of them answered right and
    // the rest wrong, then answers the quick check.
    void playDrills(const std::vector<QuestionModel> &batch, std::size_t right, bool quickRight)
    {
        tapChip(LessonPlayerScreen::kGuidedStep);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // One more than the answer is sure to be wrong. With `right` at 9, drills 0 to 8 are
            // answered correctly and drill 9 is not.
            answer(i < right ? batch[i].answer : batch[i].answer + 1);
            click("check_answer_button");
            click("next_question_button");
        }
        // Moving on from the last drill must have opened the quick check by itself; otherwise the
        // answer below would go to the wrong question.
        ASSERT_EQ(chipState(LessonPlayerScreen::kQuickCheckStep), "current");
        answer(quickRight ? quickCheck.answer : quickCheck.answer + 1);
        click("check_answer_button");
    }

    ModalDialog *dialog() const
    {
        const auto dialogs = host.window->findChildren<ModalDialog *>(QStringLiteral("completion_dialog"));
        // Two dialogs at once count as a failure just as none does, so a test that asserts a
        // non-null result also proves there is exactly one.
        return dialogs.size() == 1 ? dialogs.front() : nullptr;
    }
    // Lets the event loop run briefly, so that posted work such as deferred deletion is done
    // before a test asks whether a screen or dialog is gone.
    static void settle() { QTest::qWait(1); }

    std::chrono::system_clock::time_point now = LocalDateTime{2026, 5, 2, 9, 0, 0, 0}.toTimePoint();
    const UserProfile &profile = session->profile();
    testing::StackWindow host;
    // Becomes null by itself when the screen is destroyed, which is how the tests see that the
    // lesson has closed.
    QPointer<LessonPlayerScreen> screen;
    QuestionModel quickCheck;
    int completions = 0;
};

TEST_F(LessonPlayerScreenTest, QuestionCountAndTextSizesSwitchAfterAgeFive)
{
    struct Case {
        int age;
        const char *counter;
        int valueSize;
        int problemSize;
    };
    // The two ages on either side of the switch: 5 is the last with the short set and large text,
    // 6 the first with the long set and smaller text.
    const Case cases[] = {{5, "Drill 1 / 5", 24, 38}, {6, "Drill 1 / 10", 20, 32}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.age);
        open("l4_1", c.age);
        tapChip(LessonPlayerScreen::kGuidedStep);
        EXPECT_EQ(text("drill_counter"), QString::fromLatin1(c.counter));
        auto *value = child<QLabel>("abacus_value_label");
        // A font set through a style sheet is applied when the widget is polished, so the size
        // could be read too early without this.
        value->ensurePolished();
        EXPECT_EQ(value->font().pixelSize(), c.valueSize);
        auto *digits = child<QLabel>("problem_number_0");
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->font().pixelSize(), c.problemSize);
        // Closes this case's lesson so that the next one is opened on the same stack as the first
        // was.
        host.stack->popScreen(screen);
        settle();
    }
}

TEST_F(LessonPlayerScreenTest, StepChipsJumpAnywhereMarkingEarlierStepsDoneAndClearingTheAbacus)
{
    open("l4_1");
    struct Case {
        int step;
        const char *content;
    };
    // Visits all eight steps once each, jumping forwards and backwards. Steps 4 and 5 share one
    // card, as guided and independent practice differ only in its contents.
    const Case cases[] = {{7, "summary_card"},  {3, "demonstration_card"}, {0, "prepare_card"},
                          {5, "practice_card"}, {1, "explain_card"},       {6, "quick_check_card"},
                          {2, "show_card"},     {4, "practice_card"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        // Puts a value on the frame before each jump; without it the check for a cleared abacus
        // would pass on a frame that was never used.
        testing::tapNumber(soroban(), 36);
        tapChip(c.step);
        EXPECT_NE(child<QWidget>(c.content), nullptr);
        // The state depends on position alone, not on what was visited. The first jump goes
        // straight to step 7 and marks steps 0 to 6 done; the next goes back to step 3, and steps
        // 4 to 7 return to "later".
        for (int i = 0; i < LessonPlayerScreen::kStepCount; ++i)
            EXPECT_EQ(chipState(i), i < c.step ? "done" : i == c.step ? "current" : "later") << i;
        EXPECT_EQ(abacusValue(), 0);
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 0"));
    }
}

TEST_F(LessonPlayerScreenTest, NextButtonsWalkTheTeachingStepsAndDemonstrationPlaysTheWorkedExample)
{
    open("l4_1");
    const char *steps[] = {"explain_card", "show_card", "demonstration_card"};
    EXPECT_EQ(text("guide_goal"), QString::fromStdString(testing::lessonById("l4_1").teacherGuide.goalEn));
    for (const char *content : steps) {
        SCOPED_TRACE(content);
        click("step_next_button");
        EXPECT_NE(child<QWidget>(content), nullptr);
    }
    EXPECT_EQ(chipState(3), "current");
    EXPECT_EQ(chipState(2), "done");

    EXPECT_FALSE(child<QWidget>("demonstration_caption")->isVisible()) << "nothing played yet";
    // Drops the clicks made while walking through the steps, so the count at the end covers the
    // two demonstrations only.
    feedback->events.clear();
    auto *demo = screen->findChild<SorobanDemonstration *>(QStringLiteral("soroban_demonstration"));
    ASSERT_NE(demo, nullptr);
    // The second round starts where the first ended, at 18, so it also shows that a replay goes
    // back to the starting 9.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "demonstrate" : "replay");
        click(round == 0 ? "demonstrate_button" : "demonstration_replay_button");
        // 9 + 9 starts from 9, then moves one finger per tick of its clock.
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 9"));
        EXPECT_TRUE(child<QWidget>("demonstration_caption")->isVisible());
        EXPECT_EQ(text("demonstration_finger"), QStringLiteral("We start from 9"));
        // Ticks are given by hand instead of waiting for the timer. The sum is played as -1 + 10:
        // one bead leaves the units rod (9 to 8), then one joins the tens rod (8 to 18).
        demo->tick();
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 8"));
        EXPECT_EQ(text("demonstration_counter"), QStringLiteral("Move 1 of 2"));
        EXPECT_EQ(text("demonstration_finger"), QStringLiteral("Index finger"));
        EXPECT_EQ(text("demonstration_target"), QStringLiteral("1 earth bead away from the beam · Units rod"));
        demo->tick();
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 18"));
        EXPECT_EQ(text("demonstration_finger"), QStringLiteral("Thumb"));
        EXPECT_EQ(text("demonstration_target"), QStringLiteral("1 earth bead to the beam · Tens rod"));
        EXPECT_FALSE(demo->isPlaying());
    }
    const AbacusState &state = soroban()->abacusState();
    // Checks the beads themselves and not just the total: 18 is 1 on rod 5, the tens, and 8 on rod
    // 6, the units.
    EXPECT_EQ(state.rods[5].digit(), 1);
    EXPECT_EQ(state.rods[6].digit(), 8);
    // Two rounds of two movements give four clicks. Placing the starting 9 and pressing the two
    // buttons must add none.
    EXPECT_EQ(feedback->events, std::vector<Event>(4, Event::click)) << "one click per movement";

    setArabic();
    // Rebuilding after the last movement must translate the caption in place, still describing the
    // thumb on the tens rod and not the start of the example.
    screen->rebuild();
    EXPECT_EQ(text("demonstration_finger"), QStringLiteral("الإبهام"));
    EXPECT_EQ(text("demonstration_target"), QStringLiteral("خرزة سفلية واحدة نحو العارضة · عمود العشرات"));
    // Locale and layout direction are two separate settings, so both are put back before the
    // English texts below are compared.
    AppLocale::setLocale(QStringLiteral("en"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    screen->rebuild();

    click("demonstrate_button");
    // The pointer was taken before the two rebuilds, so this also relies on the demonstration
    // object being kept and not made again.
    EXPECT_TRUE(demo->isPlaying());
    click("step_next_button");
    EXPECT_FALSE(demo->isPlaying()) << "leaving the step stops the example";
    EXPECT_FALSE(child<QWidget>("demonstration_caption")->isVisible());
    EXPECT_EQ(chipState(LessonPlayerScreen::kGuidedStep), "current");
    EXPECT_EQ(text("practice_tag"), QStringLiteral("Guided 🤝"));
    EXPECT_EQ(abacusValue(), 0) << "guided practice starts on a clear abacus";
}

TEST_F(LessonPlayerScreenTest, EscapeOnTheSorobanClearsItAsTheResetButtonDoes)
{
    open("l4_1");
    testing::tapNumber(soroban(), 42);
    QTest::keyClick(soroban(), Qt::Key_Escape);
    // Both the beads and the label are checked: clearing the widget without telling the screen
    // would leave the label at 42.
    EXPECT_EQ(abacusValue(), 0);
    EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 0"));
}

TEST_F(LessonPlayerScreenTest, LessonWithoutWorkedExampleStillLeadsOnToGuidedPractice)
{
    struct Case {
        bool arabic;
        const char *next;
    };
    const Case cases[] = {{false, "Next: Child Guided Practice"}, {true, "بدء تدريب الطفل الموجه"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        // This lesson has no worked example, so step 3 has to show a notice in place of the
        // demonstration card.
        open("l4_3");
        tapChip(3);
        EXPECT_EQ(chipState(3), "current");
        EXPECT_NE(child<QWidget>("no_demonstration"), nullptr);
        EXPECT_EQ(child<QWidget>("demonstration_card"), nullptr);
        EXPECT_EQ(child("demonstrate_button"), nullptr);
        EXPECT_EQ(text("no_demonstration_text"), AppLocale::tr(QStringLiteral("no_demonstration_text")));
        // The line above would also hold if the key had no translation and both sides showed the
        // bare key; this rules that out.
        EXPECT_NE(text("no_demonstration_text"), QStringLiteral("no_demonstration_text"));
        // Leaves a value on the frame, so that the zero expected after moving on proves it was
        // cleared.
        testing::tapNumber(soroban(), 7);
        ASSERT_NE(child("step_next_button"), nullptr);
        EXPECT_EQ(shownText(child("step_next_button")), QString::fromUtf8(c.next));
        click("step_next_button");
        EXPECT_EQ(chipState(LessonPlayerScreen::kGuidedStep), "current");
        EXPECT_EQ(abacusValue(), 0);
        host.stack->popScreen(screen);
        settle();
    }
}

TEST_F(LessonPlayerScreenTest, CheckedAnswersAreScoredRecordedAndSavedOnce)
{
    const auto batch = open("l4_1");
    ASSERT_EQ(batch.size(), 10u);
    const int starsBefore = profile.totalStars;
    tapChip(LessonPlayerScreen::kGuidedStep);
    // With nothing answered yet the practice badge starts at 100%, not at 0%.
    EXPECT_EQ(text("accuracy_label"), QStringLiteral("Accuracy: 100%"));
    EXPECT_EQ(text("hint_label"), QString::fromStdString(batch[0].hintEn));

    struct Case {
        bool right;
        const char *feedback;
        std::vector<Event> events;
        int attempts;
        int correct;
        const char *accuracy;
        QColor badge;
    };
    const QColor green(0x16, 0xA3, 0x4A), amber(0xD9, 0x77, 0x06), red(0xDC, 0x26, 0x26);
    // One right answer followed by two wrong ones takes the accuracy through 1/1, 1/2 and 1/3,
    // that is 100%, 50% and 33%, which passes through each of the three badge colours once.
    const Case cases[] = {
        {true, "Brilliant! Great move!", {Event::click, Event::lightHaptic}, 1, 1, "Accuracy: 100%", green},
        {false, "Almost there! Let's try together.\nThe right answer is %1.", {Event::mediumHaptic}, 2, 1,
         "Accuracy: 50%", amber},
        {false, "Almost there! Let's try together.\nThe right answer is %1.", {Event::mediumHaptic}, 3, 1,
         "Accuracy: 33%", red},
    };
    // The first question's clock runs from the opening of the lesson.
    now += std::chrono::milliseconds(2500);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(text("drill_counter"), QStringLiteral("Drill %1 / 10").arg(i + 1));
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 0"));
        answer(c.right ? batch[i].answer : batch[i].answer + 1);
        // Resetting and tapping beads may give feedback of their own, so the record is emptied to
        // leave only what the check itself causes.
        feedback->events.clear();
        click("check_answer_button");

        QString expectedFeedback = QString::fromUtf8(c.feedback);
        // Only the wrong-answer text has a place for the number, so the argument is filled in for
        // that case alone.
        if (!c.right) expectedFeedback = expectedFeedback.arg(batch[i].answer);
        EXPECT_EQ(text("feedback_label"), expectedFeedback);
        EXPECT_EQ(feedback->events, c.events);
        EXPECT_EQ(text("accuracy_label"), QString::fromLatin1(c.accuracy));
        EXPECT_EQ(child<QWidget>("accuracy_badge")->property("badgeColor").value<QColor>(), c.badge);
        ASSERT_NE(mastery(profile), nullptr);
        EXPECT_EQ(mastery(profile)->attemptsCount, c.attempts);
        EXPECT_EQ(mastery(profile)->correctCount, c.correct);
        // Read back from storage inside the loop, so every answer must be saved when it is checked
        // and not only when the lesson ends.
        const UserProfile stored = StorageService::loadProfile();
        ASSERT_NE(mastery(stored), nullptr);
        EXPECT_EQ(mastery(stored)->attemptsCount, c.attempts);

        // A second check of the same question is not offered.
        EXPECT_EQ(child("check_answer_button"), nullptr);
        EXPECT_EQ(shownText(child("next_question_button")), QStringLiteral("Next Step"));
        click("next_question_button");
        EXPECT_EQ(text("feedback_label"), QString()) << "no verdict, its room kept";
    }
    // Only the right answer earns a star; the two wrong ones neither add nor take any away.
    EXPECT_EQ(profile.totalStars, starsBefore + 1);
    // The clock moved once, before the first check, so the three durations are 2.5, 0 and 0
    // seconds, with a mean of 2.5 / 3. A clock that was not restarted for each question would give
    // 2.5.
    EXPECT_DOUBLE_EQ(mastery(profile)->averageDurationSeconds, 2.5 / 3);
}

TEST_F(LessonPlayerScreenTest, TheZeroOfTheFirstLessonIsRightOnAClearAbacus)
{
    // The first lesson teaches the zero position: its drill is the clear frame.
    const auto batch = open("l1_1");
    // Makes sure the deal really is the single number 0, as the rest of the test depends on it.
    ASSERT_EQ(batch.front().numbers, std::vector<std::int64_t>{0});
    tapChip(LessonPlayerScreen::kGuidedStep);
    // Checked without touching a bead: an untouched frame has to count as the answer 0 and not as
    // no answer.
    click("check_answer_button");
    EXPECT_EQ(text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    EXPECT_EQ(profile.skillMasteries.find("foundation")->correctCount, 1);
}

TEST_F(LessonPlayerScreenTest, FinishedGuidedDrillsLeadToTheQuickCheckAndIndependentShowsTheLastOneAnswered)
{
    const auto batch = open("l4_1", 5);
    tapChip(LessonPlayerScreen::kGuidedStep);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // The abacus is left clear, since only the number of attempts matters here and not whether
        // the answers are right.
        click("check_answer_button");
        click("next_question_button");
    }
    EXPECT_EQ(chipState(LessonPlayerScreen::kQuickCheckStep), "current");
    EXPECT_NE(child<QWidget>("quick_check_card"), nullptr);
    EXPECT_EQ(mastery(profile)->attemptsCount, 5);

    tapChip(LessonPlayerScreen::kIndependentStep);
    EXPECT_EQ(text("practice_tag"), QStringLiteral("Independent ⚡"));
    // Both practice steps share one set of drills and one position. All five are answered, so the
    // last is shown again with its verdict settled and no check button.
    EXPECT_EQ(text("drill_counter"), QStringLiteral("Drill 5 / 5"));
    EXPECT_EQ(child<QLabel>("hint_label"), nullptr) << "independent practice gives no hint";
    EXPECT_EQ(child("check_answer_button"), nullptr);
    click("next_question_button");
    EXPECT_EQ(chipState(LessonPlayerScreen::kQuickCheckStep), "current");
    // Still the five attempts of the guided drills: passing through independent practice must not
    // record anything more.
    EXPECT_EQ(mastery(profile)->attemptsCount, 5) << "nothing is checked twice";
}

TEST_F(LessonPlayerScreenTest, ChipTapsKeepTheDrillItsAnswerAndTheCounters)
{
    const auto batch = open("l4_1");
    tapChip(LessonPlayerScreen::kGuidedStep);
    answer(batch[0].answer);
    click("check_answer_button");
    // Leaving for another step and returning clears the abacus but must not reopen the drill, or
    // the same question could be scored twice.
    tapChip(0);
    tapChip(LessonPlayerScreen::kGuidedStep);
    EXPECT_EQ(text("drill_counter"), QStringLiteral("Drill 1 / 10"));
    EXPECT_EQ(text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    EXPECT_EQ(child("check_answer_button"), nullptr);
    EXPECT_NE(child("next_question_button"), nullptr);
    EXPECT_EQ(text("accuracy_label"), QStringLiteral("Accuracy: 100%"));
}

TEST_F(LessonPlayerScreenTest, BothResetButtonsClearTheAbacus)
{
    open("l4_1");
    for (const char *name : {"title_reset_button", "reset_abacus_button"}) {
        SCOPED_TRACE(name);
        // 507 has an empty tens rod between two used ones, so clearing has to reach rods that are
        // not next to each other.
        testing::tapNumber(soroban(), 507);
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 507"));
        QAbstractButton *button = screen->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(testing::press(button));
        EXPECT_EQ(abacusValue(), 0);
        EXPECT_EQ(text("abacus_value_label"), QStringLiteral("Current Value: 0"));
    }
    EXPECT_EQ(child<QToolButton>("title_reset_button")->toolTip(), QStringLiteral("Reset (Zero)"));
}

TEST_F(LessonPlayerScreenTest, CompletionAsksForConfirmationThenCallsOnCompleteOnceAndCloses)
{
    const auto batch = open("l4_1");
    // Ten practice drills and the quick check, all right, give the 11 of 11 expected below.
    playDrills(batch, batch.size(), true);
    click("step_next_button");
    ASSERT_EQ(chipState(LessonPlayerScreen::kSummaryStep), "current");
    EXPECT_EQ(text("lesson_accuracy_label"), QStringLiteral("Accuracy: 100% (11 of 11 drills right)"));
    // Emptied here so that the two events expected below can only come from finishing the lesson.
    feedback->events.clear();
    click("finish_lesson_button");
    {
        // A quick second tap at the same place lands on the dialog's backdrop: still one dialog.
        auto *finish = child<QAbstractButton>("finish_lesson_button");
        QWidget *window = finish->window();
        // Sent to the window and not to the button, so that Qt itself picks the widget under that
        // point, which by now is the dialog covering it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, finish->mapTo(window, finish->rect().center()));
    }
    const auto dialogs = host.window->findChildren<ModalDialog *>(QStringLiteral("completion_dialog"));
    ASSERT_EQ(dialogs.size(), 1);
    // A guarded pointer, so that a dialog closed by the tap beside it shows up as null and not as
    // a dangling address.
    QPointer<ModalDialog> dialog = dialogs.front();
    EXPECT_EQ(feedback->events, (std::vector<Event>{Event::click, Event::lightHaptic}));
    EXPECT_EQ(dialog->title(), QStringLiteral("Mastered!"));
    EXPECT_EQ(dialog->message(),
              QStringLiteral("Great job champion! You completed \"Lesson 1: Addition (+9 = -1 + 10)\" and earned new "
                             "stars!\nAccuracy: 100% (11 of 11 drills right)"));

    // A tap beside the dialog does not close it.
    EXPECT_TRUE(testing::pressAt(dialog, QPoint(3, 3)));
    settle();
    ASSERT_FALSE(dialog.isNull());
    // Showing the dialog is not completion: the callback has to wait until "continue" is pressed.
    EXPECT_EQ(completions, 0);

    QPushButton *proceed = dialog->actionButton(QStringLiteral("continue"));
    EXPECT_EQ(shownText(proceed), QStringLiteral("Continue"));
    EXPECT_TRUE(testing::press(proceed));
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(screen.isNull()) << "the lesson closes after the hand-back";
    // Only the lesson is taken off the stack; the screen beneath it stays.
    EXPECT_EQ(host.stack->depth(), 1);
}

TEST_F(LessonPlayerScreenTest, MasteredIsSaidOnlyAtTheGateAndBelowItTheDrillsAreOfferedAgain)
{
    struct Case {
        const char *name;
        std::size_t right;  // of the ten practice drills
        bool quickRight;
        bool arabic;
        QString accuracy;
        bool mastered;
        QString title;
    };
    // The gate lies between 9 of 11 (82%) and 10 of 11 (91%). The quick check counts as one drill
    // among the eleven, so missing it alone still passes. In the last case one drill and the quick
    // check are right, giving 2 of 11, or 18%. The Arabic cases stand last because the language is
    // not switched back.
    const std::vector<Case> cases = {
        {"ten of eleven passes", 10, false, false, QStringLiteral("Accuracy: 91% (10 of 11 drills right)"), true,
         QStringLiteral("Mastered!")},
        {"nine of eleven does not", 9, false, false, QStringLiteral("Accuracy: 82% (9 of 11 drills right)"), false,
         QStringLiteral("Not Mastered Yet")},
        {"one of eleven does not", 1, false, false, QStringLiteral("Accuracy: 9% (1 of 11 drills right)"), false,
         QStringLiteral("Not Mastered Yet")},
        {"Arabic pass", 10, true, true, QStringLiteral("نسبة الحل: 100% (11 صحيحة من 11)"), true,
         QStringLiteral("تم الإتقان بنجاح!")},
        {"Arabic below the gate", 1, true, true, QStringLiteral("نسبة الحل: 18% (2 صحيحة من 11)"), false,
         QStringLiteral("لم يكتمل الإتقان بعد")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arabic) setArabic();
        // The counter belongs to the fixture and would otherwise still hold the completion of an
        // earlier case.
        completions = 0;
        const auto batch = open("l4_1");
        playDrills(batch, c.right, c.quickRight);
        click("step_next_button");
        EXPECT_EQ(text("lesson_accuracy_label"), c.accuracy);
        EXPECT_EQ(child("repeat_drills_button") != nullptr, !c.mastered);
        click("finish_lesson_button");
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->title(), c.title);
        EXPECT_TRUE(dialog()->message().contains(c.accuracy)) << dialog()->message().toStdString();
        if (c.mastered) {
            EXPECT_TRUE(testing::press(dialog()->actionButton(QStringLiteral("continue"))));
            settle();
            EXPECT_EQ(completions, 1);
            EXPECT_TRUE(screen.isNull());
            // The screen is gone after a pass, so the checks below, which need it, are for the
            // unmastered cases only.
            continue;
        }
        // Without mastery the dialog must not offer the one action that completes the lesson.
        EXPECT_EQ(dialog()->actionButton(QStringLiteral("continue")), nullptr);
        EXPECT_EQ(text("step_heading"), AppLocale::tr(QStringLiteral("lesson_not_mastered_heading")));
        // Repeating deals a fresh set and starts the drills again from the first.
        const int attempts = mastery(profile)->attemptsCount;
        EXPECT_TRUE(testing::press(dialog()->actionButton(QStringLiteral("repeat"))));
        settle();
        EXPECT_EQ(completions, 0);
        ASSERT_FALSE(screen.isNull());
        EXPECT_EQ(chipState(LessonPlayerScreen::kGuidedStep), "current");
        EXPECT_EQ(text("drill_counter"), AppLocale::isArabic() ? QStringLiteral("المسألة 1 / 10") : QStringLiteral("Drill 1 / 10"));
        EXPECT_NE(child("check_answer_button"), nullptr);
        // The three numbers are the right answers, the answered drills and the drills in the whole
        // lesson. After a repeat the first two return to 0, while 11 stays as ten drills plus the
        // quick check.
        EXPECT_EQ(screen->score(), (LessonScore{0, 0, 11}));
        EXPECT_EQ(mastery(profile)->attemptsCount, attempts) << "earlier answers stay on record";
        // Leaving from the summary without mastery does not complete the lesson.
        tapChip(LessonPlayerScreen::kSummaryStep);
        // The new set is unanswered, so finishing now brings up the dialog for an unmastered
        // lesson again, this time to leave by it.
        click("finish_lesson_button");
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(testing::press(dialog()->actionButton(QStringLiteral("leave"))));
        settle();
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(screen.isNull());
    }
}

TEST_F(LessonPlayerScreenTest, TheSummaryChipAloneNeverCompletesTheLesson)
{
    struct Case {
        bool arabic;
        QString accuracy;
        QString left;
    };
    // Nothing has been answered, so all 11 drills are waiting: ten for practice and the quick
    // check.
    const std::vector<Case> cases = {
        {false, QStringLiteral("Accuracy: 0% (0 of 11 drills right)"),
         QStringLiteral("11 drills are still waiting for an answer.")},
        {true, QStringLiteral("نسبة الحل: 0% (0 صحيحة من 11)"), QStringLiteral("عدد المسائل التي تنتظر الإجابة: 11.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        open("l4_1");
        tapChip(LessonPlayerScreen::kSummaryStep);
        EXPECT_EQ(text("lesson_accuracy_label"), c.accuracy);
        EXPECT_TRUE(text("summary_text").endsWith(c.left)) << text("summary_text").toStdString();
        feedback->events.clear();
        click("finish_lesson_button");
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->title(), AppLocale::tr(QStringLiteral("not_mastered_title")));
        EXPECT_TRUE(feedback->events.empty()) << "no level-up sound without mastery";
        EXPECT_TRUE(testing::press(dialog()->actionButton(QStringLiteral("leave"))));
        settle();
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(screen.isNull());
        // Jumping to the summary and leaving must not move the learner on to the next lesson.
        EXPECT_EQ(profile.currentLessonIndex, 0);
    }
}

TEST_F(LessonPlayerScreenTest, QuickCheckAsksItsOwnQuestionJudgedFromTheSoroban)
{
    const auto batch = open("l4_1");
    tapChip(LessonPlayerScreen::kQuickCheckStep);
    EXPECT_NE(child<QWidget>("quick_check_problem"), nullptr);
    EXPECT_EQ(child("step_next_button"), nullptr) << "the way to the summary follows the answer";
    // This is the question drawn after the practice batch in open(), so the verdict also confirms
    // that the screen deals the two in that order.
    testing::tapNumber(soroban(), quickCheck.answer);
    const int stars = profile.totalStars;
    click("check_answer_button");
    EXPECT_EQ(text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    EXPECT_EQ(profile.totalStars, stars + 1);
    EXPECT_EQ(mastery(profile)->attemptsCount, 1);
    // The star must be in storage as soon as the answer is checked, before the lesson is finished.
    EXPECT_EQ(StorageService::loadProfile().totalStars, stars + 1);
    // One right out of one answered, of eleven in all; the ten practice drills that were skipped
    // still count in the total.
    EXPECT_EQ(screen->score(), (LessonScore{1, 1, 11}));
    click("step_next_button");
    EXPECT_EQ(chipState(LessonPlayerScreen::kSummaryStep), "current");
}

TEST_F(LessonPlayerScreenTest, AWrongDrillShowsTheRightAnswerAndMayBeTriedAgainUnscored)
{
    struct Case {
        bool arabic;
        QString shown;
        QString retryRight;
    };
    const std::vector<Case> cases = {
        {false, QStringLiteral("The right answer is %1."), QStringLiteral("That's it! Now you know how. 👍")},
        {true, QStringLiteral("الإجابة الصحيحة هي %1."), QStringLiteral("هكذا تمامًا! الآن عرفت الطريقة 👍")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        const auto batch = open("l4_1");
        const int stars = profile.totalStars;
        // The first case starts with no record, hence the null check. The second finds the attempt
        // left by the first, so later checks compare with this number and not with a fixed one.
        const int attempts = mastery(profile) ? mastery(profile)->attemptsCount : 0;
        tapChip(LessonPlayerScreen::kGuidedStep);
        answer(batch[0].answer + 1);
        click("check_answer_button");
        const QString shown = c.shown.arg(batch[0].answer);
        EXPECT_TRUE(text("feedback_label").endsWith(shown)) << text("feedback_label").toStdString();
        ASSERT_NE(child("retry_drill_button"), nullptr);
        EXPECT_NE(child("next_question_button"), nullptr) << "moving on stays possible";

        click("retry_drill_button");
        EXPECT_EQ(abacusValue(), 0);
        // Only the answer stays, without the encouragement before it, which is why this compares
        // the whole text where the check above looked at its end.
        EXPECT_EQ(text("feedback_label"), shown) << "the answer stays in view while trying again";
        // The last six characters, "1 / 10", are the same in both languages, so the translated
        // word before them does not matter.
        EXPECT_EQ(text("drill_counter").right(6), QStringLiteral("1 / 10"));
        answer(batch[0].answer);
        click("check_answer_button");
        EXPECT_EQ(text("feedback_label"), c.retryRight);
        EXPECT_EQ(child("retry_drill_button"), nullptr);
        // The try after the answer was shown is not scored: one wrong attempt on record.
        EXPECT_EQ(mastery(profile)->attemptsCount, attempts + 1);
        EXPECT_EQ(profile.totalStars, stars);
        // The drill stays counted as answered and wrong: a right second try turns {0, 1, 11} into
        // neither {1, 1, 11} nor {1, 2, 11}.
        EXPECT_EQ(screen->score(), (LessonScore{0, 1, 11}));
        click("next_question_button");
        EXPECT_EQ(text("drill_counter").right(6), QStringLiteral("2 / 10"));
        EXPECT_EQ(text("feedback_label"), QString()) << "no verdict, its room kept";
        host.stack->popScreen(screen);
        settle();
    }
}

TEST_F(LessonPlayerScreenTest, LeavingByTheBackArrowInTheSummaryNeitherCompletesNorAdvances)
{
    open("l4_1");
    tapChip(LessonPlayerScreen::kSummaryStep);
    // The arrow leaves at once, with no dialog to answer, so it must not count as finishing even
    // from the last step.
    EXPECT_TRUE(testing::press(child<QToolButton>("back_button")));
    settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(profile.currentLessonIndex, 0);
}

TEST_F(LessonPlayerScreenTest, EscapeLeavesTheLessonLikeTheBackArrowKeepingCheckedAnswers)
{
    const auto batch = open("l4_1");
    tapChip(LessonPlayerScreen::kGuidedStep);
    answer(batch[0].answer);
    click("check_answer_button");
    ASSERT_EQ(mastery(profile)->attemptsCount, 1);
    // From a control inside the lesson, as a keyboard user would press it.
    QWidget *focus = child<QAbstractButton>("next_question_button");
    ASSERT_NE(focus, nullptr);
    // The button does not use Escape, so Qt passes the key up through its parents until the lesson
    // takes it. On the soroban the same key clears the beads and the lesson stays open.
    QTest::keyClick(focus, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(host.stack->depth(), 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(mastery(profile)->attemptsCount, 1);
}

TEST_F(LessonPlayerScreenTest, LanguageChangeKeepsTheStepTheDrillAndTheAbacusValue)
{
    const auto batch = open("l4_1");
    tapChip(LessonPlayerScreen::kGuidedStep);
    SorobanWidget *before = soroban();
    // A wrong value is left unchecked on the frame, so the verdict after the rebuild shows whether
    // both the drill and the beads came through.
    const std::int64_t wrong = batch[0].answer + 1;
    testing::tapNumber(before, wrong);

    setArabic();
    host.stack->rebuildAll();
    EXPECT_EQ(host.stack->top(), screen);
    EXPECT_EQ(soroban(), before) << "the soroban is kept, not made again";
    // The rest of the screen turns right to left in Arabic, but the frame must not be mirrored, or
    // units and tens would change sides.
    EXPECT_EQ(soroban()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(abacusValue(), wrong);
    EXPECT_EQ(text("abacus_value_label"), QStringLiteral("القيمة الحالية: ") + QString::number(wrong));
    EXPECT_EQ(chipState(LessonPlayerScreen::kGuidedStep), "current");
    // Object names count from 0 and the visible labels from 1, so chip 4 carries the Arabic digit
    // five.
    EXPECT_EQ(screen->findChild<QAbstractButton *>(QStringLiteral("step_chip_4"))->text(), QStringLiteral("٥. تدريب موجه"));
    EXPECT_EQ(text("drill_counter"), QStringLiteral("المسألة 1 / 10"));
    EXPECT_EQ(text("practice_tag"), QStringLiteral("تدريب موجه 🤝"));
    EXPECT_EQ(text("hint_label"), QString::fromStdString(batch[0].hintAr));
    EXPECT_EQ(text("lesson_title_label"), QString::fromStdString(testing::lessonById("l4_1").titleAr));

    // Checked only after the language change: the value tapped before it must be judged against
    // the same drill, giving 0 of 1.
    click("check_answer_button");
    EXPECT_EQ(text("accuracy_label"), QStringLiteral("نسبة الحل: 0% صح"));
    EXPECT_EQ(text("feedback_label"), QStringLiteral("أحسنت المحاولة! لنجرب الحركة معًا خطوة بخطوة.\nالإجابة الصحيحة هي %1.")
                                          .arg(batch[0].answer));
}

TEST_F(LessonPlayerScreenTest, LanguageChangeKeepsTheDigitChosenInTheNumberPanel)
{
    open("l4_1");
    tapChip(2);
    // The digit has to be chosen by hand, so that keeping it can be told apart from falling back
    // to a starting digit.
    EXPECT_TRUE(testing::press(child<QAbstractButton>("digit_chip_7")));
    ASSERT_EQ(child<NumberFormationIllustration>("number_formation")->selectedDigit(), 7);

    setArabic();
    host.stack->rebuildAll();
    EXPECT_EQ(chipState(2), "current");
    // The panel is looked up again instead of being held from before, as a rebuild may have made a
    // new one; the choice has to survive either way.
    EXPECT_EQ(child<NumberFormationIllustration>("number_formation")->selectedDigit(), 7);
}

}  // namespace
}  // namespace tessaro
