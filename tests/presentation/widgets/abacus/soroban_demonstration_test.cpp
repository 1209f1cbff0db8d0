// Worked examples played on the soroban: the plan of finger movements for every example
// of the curriculum, and the playback driven by its clock's tick handler.

#include "presentation/widgets/abacus/soroban_demonstration.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTimer>

#include "data/curriculum_data.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Looks up curriculum examples and checks the soroban demonstration built from them in two layers.
// The plan tests feed a step to planDemonstration and compare or replay the returned moves on a
// plain AbacusState, with no widget involved. The playback tests hand the same kind of step to
// SorobanDemonstration and call tick() by hand, reading the outcome from the state behind the
// widget, the signals and the recorded feedback. In both layers rod 6 holds the units and rod 5
// the tens.
const DemonstrationStep *exampleOf(const std::string &lessonId)
{
    // The pointer handed back refers to a step stored inside the level, so it is usable only while
    // that level's lessons stay unchanged. Null covers both an unknown id and a lesson without
    // steps.
    for (const LevelModel *level : CurriculumData::getAllLevels())
        for (const LessonModel &lesson : level->lessons)
            if (lesson.id == lessonId) return lesson.demonstrationSteps.empty() ? nullptr : &lesson.demonstrationSteps[0];
    return nullptr;
}

// Replays each plan on a separate abacus instead of trusting its last move, so a gap between two
// movements, a wrong finger or a wrong total each shows up under its own lesson id.
TEST(DemonstrationPlanTest, EveryExampleEndsOnItsResultOneFingerMovementAtATime)
{
    int examples = 0;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            if (lesson.demonstrationSteps.empty()) continue;
            ++examples;
            // Only the first step of a lesson is checked, the same one exampleOf returns.
            const DemonstrationStep &step = lesson.demonstrationSteps.front();
            SCOPED_TRACE(lesson.id);
            AbacusState abacus(7, 6);
            abacus.setNumber(step.startValue);
            const std::vector<DemoMove> moves = planDemonstration(step, 7, 6);
            for (const DemoMove &move : moves) {
                // These two must be fatal: the rod number is used as an index just below.
                ASSERT_GE(move.rod, 0);
                ASSERT_LT(move.rod, 7);
                RodState &rod = abacus.rods[static_cast<std::size_t>(move.rod)];
                EXPECT_EQ(rod, move.from) << "each movement starts where the last one left the rod";
                EXPECT_NE(move.from, move.to);
                // One finger: either deck alone, or both decks the same way (a pinch).
                const bool upper = move.from.isUpperActive != move.to.isUpperActive;
                // Signed count of lower beads moved. From 0 to 7 it is +2 while the upper bead
                // goes in, so the finger must be pinchIn; from 8 to 2 it is -1 while the upper
                // bead leaves, so pinchOut.
                const int lower = move.to.lowerCount - move.from.lowerCount;
                if (upper && lower != 0) {
                    EXPECT_EQ(move.to.isUpperActive, lower > 0);
                    EXPECT_EQ(move.finger, lower > 0 ? DemoFinger::pinchIn : DemoFinger::pinchOut);
                } else if (!upper) {
                    // With the upper bead still, the sign alone picks the finger: thumb raises
                    // lower beads, index lowers them. A move of the upper bead alone reaches
                    // neither branch, so its finger is not checked here.
                    EXPECT_EQ(move.finger, lower > 0 ? DemoFinger::thumb : DemoFinger::index);
                }
                rod = move.to;
            }
            EXPECT_EQ(abacus.totalValue(), step.resultValue);
        }
    }
    // Keeps the loops from passing on an empty curriculum. Adding or removing a lesson with an
    // example means changing this number.
    EXPECT_EQ(examples, 24);
}

TEST(DemonstrationPlanTest, FollowsTheExamplesOwnMovementsAndOrder)
{
    struct Case {
        const char *lesson;
        std::vector<DemoMove> moves;
    };
    // Takes the digits a rod shows before and after, and leaves both instruction texts empty.
    const auto move = [](int rod, int from, int to, DemoFinger finger) {
        return DemoMove{rod, RodState::forDigit(from), RodState::forDigit(to), finger, {}, {}};
    };
    // Works on a copy and fills in the texts, for a move that carries the lesson's own wording.
    const auto own = [](DemoMove m, const char *en, const char *ar) {
        m.instructionEn = en;
        m.instructionAr = ar;
        return m;
    };
    // The order inside each list matters. For 9 + 9 the units go 9 to 8 before the tens go 0 to 1,
    // giving 18 by way of 8.
    const std::vector<Case> cases = {
        // 2 + 2: the lesson's own "push 2 up", then the two more it speaks of.
        {"l2_1",
         {own(move(6, 0, 2, DemoFinger::thumb), "Push 2 up with thumb, then 2 more",
              "ارفع 2 بالإبهام ثم 2 إضافيتين بالإبهام"),
          move(6, 2, 4, DemoFinger::thumb)}},
        // 7 with one pinch: the 5-bead and two earth beads together.
        {"l1_4",
         {own(move(6, 0, 7, DemoFinger::pinchIn), "Pinch 5 and 2 lower beads together",
              "ضم خرزة 5 وخرزتين سفليتين معًا بحركة قرص")}},
        // 9 + 9: take the friend 1 away on the units, then carry 1 to the tens.
        {"l4_1", {move(6, 9, 8, DemoFinger::index), move(5, 0, 1, DemoFinger::thumb)}},
        // 10 - 9: borrow from the tens first, then add the friend 1 on the units.
        {"l5_1", {move(5, 1, 0, DemoFinger::index), move(6, 0, 1, DemoFinger::thumb)}},
        // 5 - 4: the 5-bead leaves, then the friend 1 comes up.
        {"l3_5", {move(6, 5, 0, DemoFinger::index), move(6, 0, 1, DemoFinger::thumb)}},
        // 1 + 7 - 6: each row on its own, not one thumb move from 0 to 2.
        {"l2_4",
         {move(6, 0, 1, DemoFinger::thumb), move(6, 1, 8, DemoFinger::pinchIn), move(6, 8, 2, DemoFinger::pinchOut)}},
        // 7 + 6: +1, then the 5 goes, then the carry, as the text says.
        {"l6_1",
         {move(6, 7, 8, DemoFinger::thumb), move(6, 8, 3, DemoFinger::index), move(5, 0, 1, DemoFinger::thumb)}},
        // 23 + 45 - 12: the tens rod first in both rows.
        {"l7_1",
         {move(5, 2, 7, DemoFinger::index), move(5, 7, 6, DemoFinger::index), move(6, 3, 8, DemoFinger::index),
          move(5, 6, 5, DemoFinger::index), move(6, 8, 6, DemoFinger::index)}},
        // 4 + 5 - 2 in the mind's eye: three movements, not one pinch from 0 to 7.
        {"l8_1",
         {move(6, 0, 4, DemoFinger::thumb), move(6, 4, 9, DemoFinger::index), move(6, 9, 7, DemoFinger::index)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lesson);
        const DemonstrationStep *step = exampleOf(c.lesson);
        ASSERT_NE(step, nullptr);
        std::vector<DemoMove> plan = planDemonstration(*step, 7, 6);
        EXPECT_EQ(plan, c.moves);
    }
}

TEST(DemonstrationPlanTest, IgnoresMovementsOnRodsTheAbacusDoesNotHave)
{
    DemonstrationStep step;
    step.startValue = 0;
    step.resultValue = 3;
    // Rod 9 lies outside 0 to 6, so this movement is dropped. The plan must still reach the
    // result, here with one thumb move from 0 to 3 on the units.
    step.beadMovements = {BeadMovementStep{9, BeadTarget::lower2, true, FingerUsed::thumbFinger, "", ""}};
    EXPECT_EQ(planDemonstration(step, 7, 6),
              (std::vector<DemoMove>{DemoMove{6, RodState::forDigit(0), RodState::forDigit(3), DemoFinger::thumb, {}, {}}}));
}

class DemonstrationPlaybackTest : public testing::AppTest {
protected:
    // Declaration order matters: the widget is built on the state and the demonstration on the
    // widget, and destruction runs the other way.
    AbacusState state{7, 6};
    SorobanWidget soroban{state, false};
    SorobanDemonstration demo{&soroban};
};

TEST_F(DemonstrationPlaybackTest, ShowsTheStartThenOneMovementPerTickAndReplays)
{
    const DemonstrationStep *step = exampleOf("l4_1");
    ASSERT_NE(step, nullptr);
    // Differs from the example's start of 9, so the check after play() proves that the start was
    // really set.
    state.setNumber(3);  // whatever the child had left on it
    QSignalSpy values(&soroban, &SorobanWidget::valueChanged);
    QSignalSpy finished(&demo, &SorobanDemonstration::finished);
    // Found by object name among the demonstration's children, so renaming the timer breaks this
    // lookup.
    auto *clock = demo.findChild<QTimer *>(QStringLiteral("demonstration_timer"));
    ASSERT_NE(clock, nullptr);
    EXPECT_GE(clock->interval(), 1000) << "slow enough for a child to follow";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first play" : "replay");
        // Cleared each round, unlike the finished spy, which keeps adding up and is therefore
        // compared with round + 1.
        values.clear();
        feedback->events.clear();
        demo.play(*step);
        EXPECT_EQ(state.totalValue(), 9);
        // -1 means the start position is showing and no movement has been made yet.
        EXPECT_EQ(demo.shownMove(), -1);
        EXPECT_TRUE(demo.isPlaying());
        EXPECT_TRUE(feedback->events.empty()) << "the start is set, not played";

        // Calling the handler directly avoids waiting for the clock. The units drop from 9 to 8,
        // then the carry adds 10 to make 18, and that last movement also ends the playback.
        demo.tick();
        EXPECT_EQ(state.totalValue(), 8);
        demo.tick();
        EXPECT_EQ(state.totalValue(), 18);
        EXPECT_FALSE(demo.isPlaying());
        EXPECT_EQ(finished.count(), round + 1);
        demo.tick();  // a late tick changes nothing
        EXPECT_EQ(state.totalValue(), 18);

        // Two signals for two movements: neither setting the start nor the late tick may emit one.
        ASSERT_EQ(values.count(), 2);
        EXPECT_EQ(values.at(0).at(0).toLongLong(), 8);
        EXPECT_EQ(values.at(1).at(0).toLongLong(), 18);
        EXPECT_EQ(feedback->events.size(), 2U) << "one bead click per movement";
    }
}

TEST_F(DemonstrationPlaybackTest, StopEndsThePlaybackWhereItIs)
{
    demo.play(*exampleOf("l9_1"));
    demo.tick();
    demo.stop();
    EXPECT_FALSE(demo.isPlaying());
    // A playback that was stopped early does not count as played.
    EXPECT_FALSE(demo.hasPlayed());
    // The tick after stop() must leave the value reached by the first movement.
    demo.tick();
    EXPECT_EQ(state.totalValue(), 200);
}

TEST_F(DemonstrationPlaybackTest, DescribesFingerAndBeadsInBothLanguages)
{
    // The three moves cover both decks together, a lower bead alone (9 to 8) and the upper bead
    // alone (5 to 0).
    const DemoMove pinch{6, RodState::forDigit(0), RodState::forDigit(7), DemoFinger::pinchIn, {}, {}};
    const DemoMove drop{6, RodState::forDigit(9), RodState::forDigit(8), DemoFinger::index, {}, {}};
    const DemoMove heaven{6, RodState::forDigit(5), RodState::forDigit(0), DemoFinger::index, {}, {}};
    EXPECT_EQ(demoFingerName(pinch.finger), QStringLiteral("Pinch in"));
    EXPECT_EQ(demoMoveTarget(pinch), QStringLiteral("The 5-bead and 2 earth beads together to the beam"));
    EXPECT_EQ(demoMoveTarget(drop), QStringLiteral("1 earth bead away from the beam"));
    EXPECT_EQ(demoMoveTarget(heaven), QStringLiteral("The 5-bead away from the beam"));
    // The language is read when the text is asked for, so the same moves now give Arabic. The
    // English checks have to come before this call.
    setArabic();
    EXPECT_EQ(demoFingerName(drop.finger), QStringLiteral("السبابة"));
    EXPECT_EQ(demoMoveTarget(pinch), QStringLiteral("خرزة الخمسة وخرزتان سفليتان معًا نحو العارضة"));
    EXPECT_EQ(demoMoveTarget(drop), QStringLiteral("خرزة سفلية واحدة بعيدًا عن العارضة"));
}

}  // namespace
}  // namespace tessaro
