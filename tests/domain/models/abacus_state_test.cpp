/*
 * Checks the abacus model, which turns a number into beads on a row of rods and reads the beads
 * back as a number. A table drives the first test through a fixed script of bead moves, setNumber,
 * more moves and reset, then compares the rods and the total. The units rod need not be the last
 * one: rods to its left count tens, hundreds and so on, while rods to its right can show digits
 * but add nothing. The second test counts through the numbers that fit a small frame.
 */
#include "domain/models/abacus_state.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Takes a digit from 0 to 9. The upper bead stands for five and the lower beads for the rest, so 7
// becomes {true, 2} and 4 becomes {false, 4}.
RodState rodShowing(int digit) { return RodState{digit >= 5, digit >= 5 ? digit - 5 : digit}; }

struct AbacusCase {
    std::string name;
    int rodCount;
    int unitRodIndex;
    // Hand moves made first (rod index, new rod state), as taps would make them.
    std::vector<std::pair<int, RodState>> moves;
    std::optional<std::int64_t> number;  // then setNumber, when given
    // Hand moves made after setNumber.
    std::vector<std::pair<int, RodState>> laterMoves;
    bool resetAtEnd;
    std::vector<int> expectedDigits;  // leftmost rod first
    std::int64_t expectedTotal;
};

TEST(AbacusStateTest, ShowsAndReadsNumbers)
{
    // Digits fill leftwards from the units rod, and those that find no rod are dropped: with the
    // units at index 2, 98765 keeps only 7, 6 and 5 and reads as 765.
    const std::vector<AbacusCase> cases = {
        {"fresh", 7, 6, {}, std::nullopt, {}, false, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"reset after beads moved", 7, 6, {{6, {true, 3}}, {0, {false, 4}}}, std::nullopt, {}, true,
         {0, 0, 0, 0, 0, 0, 0}, 0},
        {"zero clears earlier beads", 7, 6, {{5, {true, 2}}}, 0, {}, false, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"negative clears earlier beads", 7, 6, {{6, {false, 4}}}, -7, {}, false, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"five is the upper bead alone", 7, 6, {}, 5, {}, false, {0, 0, 0, 0, 0, 0, 5}, 5},
        {"nine is every bead", 7, 6, {}, 9, {}, false, {0, 0, 0, 0, 0, 0, 9}, 9},
        {"zero digit in the middle", 7, 6, {}, 907, {}, false, {0, 0, 0, 0, 9, 0, 7}, 907},
        {"setNumber replaces what was shown", 7, 6, {{2, {true, 1}}, {6, {true, 4}}}, 4, {}, false,
         {0, 0, 0, 0, 0, 0, 4}, 4},
        {"widest number that fits", 7, 6, {}, 9999999, {}, false, {9, 9, 9, 9, 9, 9, 9}, 9999999},
        {"eight digits lose the first", 7, 6, {}, 12345678, {}, false, {2, 3, 4, 5, 6, 7, 8}, 2345678},
        {"units rod in the middle", 5, 2, {}, 123, {}, false, {1, 2, 3, 0, 0}, 123},
        {"rods right of the units have no value", 5, 2, {}, 123, {{3, {true, 4}}, {4, {false, 2}}}, false,
         {1, 2, 3, 9, 2}, 123},
        {"setNumber never writes right of the units", 5, 2, {{3, {true, 1}}}, 45, {}, false, {0, 4, 5, 0, 0}, 45},
        {"reset clears right of the units too", 5, 2, {}, 123, {{3, {true, 4}}, {4, {false, 2}}}, true,
         {0, 0, 0, 0, 0}, 0},
        {"more digits than rods up to the units", 5, 2, {}, 98765, {}, false, {7, 6, 5, 0, 0}, 765},
        {"single rod", 1, 0, {}, 38, {}, false, {8}, 8},
    };

    for (const AbacusCase &c : cases) {
        SCOPED_TRACE(c.name);
        AbacusState state(c.rodCount, c.unitRodIndex);
        ASSERT_EQ(state.rods.size(), static_cast<std::size_t>(c.rodCount));
        const RodState *firstRod = state.rods.data();

        for (const auto &[index, rod] : c.moves) state.rods[static_cast<std::size_t>(index)] = rod;
        // This asks whether a number was given, not what it is, so the case with 0 still calls
        // setNumber.
        if (c.number) state.setNumber(*c.number);
        for (const auto &[index, rod] : c.laterMoves) state.rods[static_cast<std::size_t>(index)] = rod;
        if (c.resetAtEnd) state.reset();

        for (std::size_t i = 0; i < c.expectedDigits.size(); ++i) {
            SCOPED_TRACE("rod " + std::to_string(i));
            EXPECT_EQ(state.rods[i], rodShowing(c.expectedDigits[i]));
        }
        EXPECT_EQ(state.totalValue(), c.expectedTotal);
        // Widgets hold references into the rods; they must survive every operation.
        EXPECT_EQ(state.rods.data(), firstRod);
        EXPECT_EQ(state.rodCount, c.rodCount);
        EXPECT_EQ(state.unitRodIndex, c.unitRodIndex);
    }
}

TEST(AbacusStateTest, RoundTripsEveryNumberThatFits)
{
    AbacusState state(5, 2);
    // Units at index 2 leave three rods with a value, so 999 is the largest number that can come
    // back unchanged.
    for (std::int64_t n = 0; n <= 999; ++n) {
        state.setNumber(n);
        ASSERT_EQ(state.totalValue(), n);
    }
}

}  // namespace
}  // namespace tessaro
