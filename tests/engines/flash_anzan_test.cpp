/*
 * Checks rounds of flashed numbers: how they are generated from settings, how the speed reacts to
 * right and wrong sums, how long numbers and blanks last, and how playback turns instants into the
 * number on display. The tests pass every instant in by hand, so nothing sleeps and late wake-ups
 * can be staged exactly. A playback is driven by calling advance with the current instant and
 * nextChangeAt for the next one, until a frame reports that it is finished.
 */
#include "engines/flash_anzan.h"

#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// --- Numbers ---------------------------------------------------------------------------

TEST(FlashNumbersTest, EveryRoundKeepsItsDigitsItsSignsAndANonNegativeTotal)
{
    struct Case {
        FlashSettings settings;
        std::int64_t lo;
        std::int64_t hi;
    };
    // Settings read as count, digits, seconds per number and subtractions. So {10, 2, 0.5, true}
    // asks for ten numbers of size 10 to 99, some of them negative.
    const Case cases[] = {
        {{3, 1, 1.0, false}, 1, 9},        {{15, 1, 0.2, true}, 1, 9},       {{10, 2, 0.5, true}, 10, 99},
        {{15, 3, 0.25, true}, 100, 999},   {{8, 4, 1.0, false}, 1000, 9999}, {{5, 2, 1.0, false}, 10, 99},
    };
    // The fixed seed makes each run draw the same sequence. The rows share this generator, so
    // adding or moving a row changes the numbers that later rows get.
    std::mt19937_64 rng(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.settings.count) + " x " + std::to_string(c.settings.digits) +
                     (c.settings.withSubtractions ? " with subtractions" : ""));
        // Collected over all 300 rounds, so a single round that happens to have no subtraction is
        // not a failure.
        bool sawSubtraction = false;
        for (int round = 0; round < 300; ++round) {
            const auto numbers = generateFlashNumbers(c.settings, rng);
            ASSERT_EQ(numbers.size(), static_cast<std::size_t>(c.settings.count));
            EXPECT_GT(numbers.front(), 0);
            std::int64_t total = 0;
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                const std::int64_t n = numbers[i];
                EXPECT_GE(std::llabs(n), c.lo);
                EXPECT_LE(std::llabs(n), c.hi);
                // The first number has no neighbour to compare with. The sign counts, so 5
                // followed by -5 would be accepted.
                if (i > 0) {
                    EXPECT_NE(n, numbers[i - 1]);
                }
                sawSubtraction |= n < 0;
                total += n;
                // Checked after each number and not just at the end, because a later addition
                // could hide a dip below zero.
                ASSERT_GE(total, 0) << "running total went below zero at number " << i;
            }
        }
        EXPECT_EQ(sawSubtraction, c.settings.withSubtractions);
    }
}

TEST(FlashNumbersTest, SettingsOutsideTheirRangesAreBroughtIn)
{
    struct Case {
        FlashSettings given;
        FlashSettings expected;
    };
    // Each field is limited on its own: a count of 1 becomes 3 and 40 becomes 15, while the row
    // already within range comes back unchanged.
    const Case cases[] = {
        {{1, 0, 0.05, false}, {3, 1, 0.2, false}},
        {{40, 9, 12.0, true}, {15, 4, 3.0, true}},
        {{7, 2, 0.75, true}, {7, 2, 0.75, true}},
    };
    std::mt19937_64 rng(1);
    for (const Case &c : cases) {
        EXPECT_EQ(c.given.clamped(), c.expected);
        // The generator gets the raw settings and has to limit them itself: a count of 40 must
        // still give 15 numbers.
        EXPECT_EQ(generateFlashNumbers(c.given, rng).size(), static_cast<std::size_t>(c.expected.count));
    }
}

TEST(FlashNumbersTest, PresetsGrowHarderFromBeginnerToChampion)
{
    const FlashSettings beginner = flashPresetSettings(FlashPreset::beginner);
    const FlashSettings champion = flashPresetSettings(FlashPreset::champion);
    EXPECT_FALSE(beginner.withSubtractions);
    EXPECT_EQ(champion.count, FlashSettings::kMaxCount);
    for (std::size_t i = 1; i < kAllFlashPresets.size(); ++i) {
        const FlashSettings easier = flashPresetSettings(kAllFlashPresets[i - 1]);
        const FlashSettings harder = flashPresetSettings(kAllFlashPresets[i]);
        SCOPED_TRACE(std::string(flashPresetName(kAllFlashPresets[i])));
        // A preset outside the allowed ranges would be altered by clamping and so differ from its
        // own clamped copy.
        EXPECT_EQ(harder, harder.clamped());
        EXPECT_GE(harder.count, easier.count);
        EXPECT_GE(harder.digits, easier.digits);
        // Count and digits may stay level between neighbouring presets, but the time must strictly
        // shrink, so no two neighbours can be equal.
        EXPECT_LT(harder.secondsPerNumber, easier.secondsPerNumber);
        EXPECT_EQ(matchingFlashPreset(harder), kAllFlashPresets[i]);
    }
    FlashSettings custom = beginner;
    custom.count = 4;
    EXPECT_EQ(matchingFlashPreset(custom), std::nullopt);
}

// --- Adaptive speed --------------------------------------------------------------------

TEST(AdaptiveFlashSpeedTest, ThreeRightInARowSpeedUpAndAWrongSumSlowsDown)
{
    struct Case {
        const char *what;
        double start;
        std::string results;  // r = right, w = wrong
        double expected;
    };
    // Three right in a row move one rung faster, 1.0 to 0.8 and then 0.7. In "rrwrr" the wrong sum
    // clears the run and steps up to 1.2, and the two right ones after it are too few to step
    // back. In "rrrrr" the first three reach 0.8 and the last two only begin a new run.
    const Case cases[] = {
        {"two right are not enough", 1.0, "rr", 1.0},
        {"three right step down one rung", 1.0, "rrr", 0.8},
        {"six right step down two", 1.0, "rrrrrr", 0.7},
        {"a wrong sum breaks the run", 1.0, "rrwrr", 1.2},
        {"a wrong sum steps up", 0.5, "w", 0.6},
        {"the run starts again after a step", 1.0, "rrrrr", 0.8},
        {"never faster than the fastest", 0.2, "rrrrrr", 0.2},
        {"never slower than the slowest", 3.0, "www", 3.0},
        {"a time between rungs starts on the slower one", 0.9, "", 1.0},
        {"a time below the ladder starts at its end", 0.05, "", 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AdaptiveFlashSpeed speed(c.start);
        for (char r : c.results) speed.recordResult(r == 'r');
        EXPECT_DOUBLE_EQ(speed.seconds(), c.expected);
    }
}

// --- Timing ----------------------------------------------------------------------------

TEST(FlashTimingTest, TheGapIsAQuarterOfTheDisplayWithinItsBounds)
{
    struct Case {
        double seconds;
        nanoseconds show;
        nanoseconds gap;
    };
    // The gap is held between 80 and 300 ms: a quarter of 250 ms is 62.5, raised to 80, and a
    // quarter of 3000 is 750, cut to 300. A display time of 9 seconds is itself cut to 3 first.
    const Case cases[] = {
        {0.2, 200ms, 80ms}, {0.25, 250ms, 80ms}, {0.8, 800ms, 200ms}, {1.0, 1000ms, 250ms}, {3.0, 3000ms, 300ms},
        {9.0, 3000ms, 300ms},
    };
    for (const Case &c : cases) {
        const FlashTiming t = flashTiming(c.seconds);
        EXPECT_EQ(t.show, c.show) << c.seconds;
        EXPECT_EQ(t.gap, c.gap) << c.seconds;
    }
}

TEST(FlashTimingTest, ARoundLastsEveryNumberWithTheBlankAfterIt)
{
    struct Case {
        int count;
        double seconds;
        nanoseconds round;
    };
    // Each row is count x (show + gap), for example 3 x (3000 + 300) = 9900 ms. A zero or negative
    // count gives no time at all.
    const Case cases[] = {
        {15, 0.25, 4950ms},  // 15 x (250 + 80) ms, as a grade states it
        {1, 1.0, 1250ms},
        {10, 0.2, 2800ms},   // the blank never shrinks below 80 ms
        {3, 3.0, 9900ms},
        {0, 1.0, 0ms},
        {-2, 1.0, 0ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(flashRoundDuration(c.count, flashTiming(c.seconds)), c.round);
    }
    // The playback takes as long: the last number's blank ends where the round does.
    FlashPlayback playback(15, flashTiming(0.25), 0ns);
    // Number 14 hides at 14 x 330 + 250 = 4870 ms, and its 80 ms blank brings that to 4950.
    EXPECT_EQ(playback.hideAt(14) + flashTiming(0.25).gap, flashRoundDuration(15, flashTiming(0.25)));
}

// A driver that wakes when the playback asks, late by a given amount each time, like a
// timer on a busy machine. Returns what the display showed between wake-ups.
struct DrivenRound {
    std::vector<int> shownOrder;
    FlashInstant finishedAt{};
};

DrivenRound drive(FlashPlayback &playback, const std::vector<nanoseconds> &lateness)
{
    DrivenRound round;
    // Starting 30 ms early makes the first frame a blank one, so the wait before the first number
    // is exercised too.
    FlashInstant now = playback.showAt(0) - 30ms;
    int lastShown = -1;
    std::size_t wake = 0;
    // The limit keeps a playback that never finishes from hanging the test. A ten-number round
    // needs about 21 wake-ups, far below it.
    for (int guard = 0; guard < 1000; ++guard) {
        const FlashPlayback::Frame frame = playback.advance(now);
        // A number is recorded once however many wake-ups fall within its display; blanks are not
        // recorded.
        if (frame.visibleIndex >= 0 && frame.visibleIndex != lastShown) {
            round.shownOrder.push_back(frame.visibleIndex);
            lastShown = frame.visibleIndex;
        }
        if (frame.finished) {
            round.finishedAt = now;
            return round;
        }
        // The delays repeat in a cycle over the wake-ups, shows and hides alike, and an empty list
        // means waking on time.
        now = playback.nextChangeAt() + (lateness.empty() ? 0ns : lateness[wake++ % lateness.size()]);
    }
    ADD_FAILURE() << "the round never finished";
    return round;
}

TEST(FlashPlaybackTest, EachNumberIsShownForItsTimeWithoutDrift)
{
    const FlashTiming timing = flashTiming(0.25);
    const FlashInstant start = 5s;
    struct Case {
        const char *what;
        std::vector<nanoseconds> lateness;
        nanoseconds tolerance;
    };
    // With a steady 7 ms delay the show and the hide shift together, so the display still lasts
    // exactly 250 ms. Uneven delays can lengthen or shorten it by up to 16 ms.
    const Case cases[] = {
        {"exact wake-ups", {0ns}, 0ns},
        {"always 7 ms late", {7ms}, 0ns},
        {"late by up to one frame", {0ms, 16ms, 3ms, 11ms, 9ms}, 16ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FlashPlayback playback(10, timing, start);
        const DrivenRound round = drive(playback, c.lateness);
        EXPECT_EQ(round.shownOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        for (int i = 0; i < playback.count(); ++i) {
            SCOPED_TRACE(i);
            const auto shown = playback.shownAt(i);
            const auto displayed = playback.displayedFor(i);
            ASSERT_TRUE(shown && displayed);
            // Every number goes up near its own slot on the round's clock, not the sum of
            // the timer intervals before it.
            EXPECT_GE(*shown, start + i * (timing.show + timing.gap));
            // Number 9 is due 9 x 330 = 2970 ms after the start. If the 7 ms delays added up, it
            // would come after 19 late wake-ups, 133 ms behind, and fail this bound.
            EXPECT_LE(*shown, start + i * (timing.show + timing.gap) + 16ms);
            EXPECT_LE(std::chrono::abs(*displayed - timing.show), c.tolerance);
        }
    }
}

TEST(FlashPlaybackTest, AStallNeverSkipsANumber)
{
    const FlashTiming timing{200ms, 80ms};
    FlashPlayback playback(4, timing, 0ns);
    EXPECT_EQ(playback.advance(0ns).visibleIndex, 0);
    // The machine stalls through the hide of number 0 and the whole slot of number 1.
    const FlashInstant late = 700ms;
    // On the planned schedule number 2 would be up from 560 to 760 ms, yet number 1 has to come
    // first.
    EXPECT_EQ(playback.advance(late).visibleIndex, 1);
    EXPECT_EQ(playback.shownAt(1), late);
    // Number 1 still gets its full time, and the rest of the round follows from there.
    EXPECT_EQ(playback.nextChangeAt(), late + 200ms);
    EXPECT_EQ(playback.advance(late + 200ms).visibleIndex, -1);
    EXPECT_EQ(playback.displayedFor(1), 200ms);
    // The schedule has moved with the stall: number 2 now goes up at 980 ms, not at 560.
    EXPECT_EQ(playback.nextChangeAt(), late + 280ms);
    EXPECT_EQ(playback.advance(late + 280ms).visibleIndex, 2);
}

TEST(FlashPlaybackTest, BlanksSeparateNumbersAndTheRoundEndsAfterTheLastHide)
{
    FlashPlayback playback(3, {100ms, 50ms}, 1s);
    struct Step {
        nanoseconds at;
        int visible;
        bool finished;
    };
    // A number is visible from its start up to, but not including, its end: 1099 shows number 0
    // and 1100 is blank. The jump from 1150 to 1300 passes the hide of number 1 and the show of
    // number 2 in one call. The round is finished at 1400, when the last number hides, without
    // waiting for the 50 ms blank that flashRoundDuration counts.
    const Step steps[] = {
        {900ms, -1, false},  {1000ms, 0, false}, {1099ms, 0, false}, {1100ms, -1, false}, {1149ms, -1, false},
        {1150ms, 1, false},  {1300ms, 2, false}, {1399ms, 2, false}, {1400ms, -1, true},  {5000ms, -1, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.at.count());
        const auto frame = playback.advance(s.at);
        EXPECT_EQ(frame.visibleIndex, s.visible);
        EXPECT_EQ(frame.finished, s.finished);
    }
    EXPECT_EQ(playback.displayedFor(0), 100ms);
    // Index 3 lies past the last of three numbers and gives no value.
    EXPECT_EQ(playback.displayedFor(3), std::nullopt);
}

}  // namespace
}  // namespace tessaro
