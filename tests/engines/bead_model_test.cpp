#include "engines/bead_model.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {

void PrintTo(const BeadMove &m, std::ostream *out)
{
    *out << "{rod " << m.rod << ", " << (m.change > 0 ? "+" : "") << m.change << ", " << moveFamilyName(m.family)
         << (m.isCarry ? ", carry" : "") << ", " << m.before << "->" << m.after << ", steps";
    for (const int s : m.steps) *out << " " << s;
    *out << "}";
}

namespace {

using F = MoveFamily;

BeadMove mv(int rod, int change, MoveFamily family, bool carry, int before, int after, std::vector<int> steps)
{
    return BeadMove{rod, change, family, carry, before, after, std::move(steps)};
}

// Rows worked by hand the way a soroban teacher shows them: own rod first and then the
// carry for addition, the borrow first and then the own rod for subtraction, the highest
// rod of a row first.
TEST(BeadModelTest, PlansHandWorkedRows)
{
    struct Case {
        std::int64_t start;
        std::int64_t row;
        std::vector<BeadMove> moves;
    };
    const Case cases[] = {
        // Direct: beads alone, a pinch for 6..9.
        {3, +5, {mv(0, 5, F::direct, false, 3, 8, {5})}},
        {0, +7, {mv(0, 7, F::direct, false, 0, 7, {7})}},
        {7, -7, {mv(0, -7, F::direct, false, 7, 0, {-7})}},
        // Small friends: the heaven bead and the lower beads that make up the 5.
        {4, +1, {mv(0, 1, F::fiveComplement, false, 4, 5, {5, -4})}},
        {2, +4, {mv(0, 4, F::fiveComplement, false, 2, 6, {5, -1})}},
        {5, -3, {mv(0, -3, F::fiveComplement, false, 5, 2, {-5, 2})}},
        // Big friends: the complement on the units, the carry to the tens.
        {9, +9, {mv(0, 9, F::tenComplement, false, 9, 8, {-1}), mv(1, 1, F::direct, true, 0, 1, {1})}},
        {8, +5, {mv(0, 5, F::tenComplement, false, 8, 3, {-5}), mv(1, 1, F::direct, true, 0, 1, {1})}},
        {10, -9, {mv(1, -1, F::direct, true, 1, 0, {-1}), mv(0, -9, F::tenComplement, false, 0, 1, {1})}},
        // Mixed: the big friend whose own step needs the small friend.
        {7, +6, {mv(0, 6, F::mixed, false, 7, 3, {1, -5}), mv(1, 1, F::direct, true, 0, 1, {1})}},
        {5, +6, {mv(0, 6, F::mixed, false, 5, 1, {1, -5}), mv(1, 1, F::direct, true, 0, 1, {1})}},
        {12, -6, {mv(1, -1, F::direct, true, 1, 0, {-1}), mv(0, -6, F::mixed, false, 2, 6, {5, -1})}},
        {14, -9, {mv(1, -1, F::direct, true, 1, 0, {-1}), mv(0, -9, F::mixed, false, 4, 5, {5, -4})}},
        // A carry is a move of its own: onto a 4 it needs the small friend, onto a 9 a
        // big friend of its own that carries again.
        {49, +1, {mv(0, 1, F::tenComplement, false, 9, 0, {-9}), mv(1, 1, F::fiveComplement, true, 4, 5, {5, -4})}},
        {99, +1,
         {mv(0, 1, F::tenComplement, false, 9, 0, {-9}), mv(1, 1, F::tenComplement, true, 9, 0, {-9}),
          mv(2, 1, F::direct, true, 0, 1, {1})}},
        {50, -1, {mv(1, -1, F::fiveComplement, true, 5, 4, {-5, 4}), mv(0, -1, F::tenComplement, false, 0, 9, {9})}},
        {100, -1,
         {mv(2, -1, F::direct, true, 1, 0, {-1}), mv(1, -1, F::tenComplement, true, 0, 9, {9}),
          mv(0, -1, F::tenComplement, false, 0, 9, {9})}},
        // Several digits: the tens rod first, then the units.
        {23, +45, {mv(1, 4, F::fiveComplement, false, 2, 6, {5, -1}), mv(0, 5, F::direct, false, 3, 8, {5})}},
        {68, -12, {mv(1, -1, F::direct, false, 6, 5, {-1}), mv(0, -2, F::direct, false, 8, 6, {-2})}},
        {58, +47,
         {mv(1, 4, F::direct, false, 5, 9, {4}), mv(0, 7, F::tenComplement, false, 8, 5, {-3}),
          mv(1, 1, F::tenComplement, true, 9, 0, {-9}), mv(2, 1, F::direct, true, 0, 1, {1})}},
        {105, -99,
         {mv(2, -1, F::direct, true, 1, 0, {-1}), mv(1, -9, F::tenComplement, false, 0, 1, {1}),
          mv(1, -1, F::direct, true, 1, 0, {-1}), mv(0, -9, F::tenComplement, false, 5, 6, {1})}},
        // A zero digit in the row leaves its rod alone.
        {305, +20, {mv(1, 2, F::direct, false, 0, 2, {2})}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.row));
        const auto plan = planRow(c.start, c.row);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(*plan, c.moves);
    }
}

TEST(BeadModelTest, RefusesRowsBelowZero)
{
    EXPECT_FALSE(planRow(0, -1).has_value());
    EXPECT_FALSE(planRow(4, -5).has_value());
    EXPECT_FALSE(planRow(99, -100).has_value());
    EXPECT_FALSE(planRow(-3, 4).has_value());
    EXPECT_FALSE(planChain({5, -2, -4}).has_value());
}

TEST(BeadModelTest, NamesTheRulesAQuestionNeeds)
{
    struct Case {
        std::vector<std::int64_t> numbers;
        std::vector<RuleType> rules;
    };
    const Case cases[] = {
        {{7}, {RuleType::foundation}},
        {{7, 6}, {RuleType::directAddSub, RuleType::mixedFriendAdd}},
        {{12, -6}, {RuleType::directAddSub, RuleType::mixedFriendSub}},
        {{23, 45, -12}, {RuleType::directAddSub, RuleType::smallFriendAdd}},
        {{99, 1}, {RuleType::directAddSub, RuleType::bigFriendAdd}},
        {{100, -1}, {RuleType::directAddSub, RuleType::bigFriendSub}},
        // The first row is formed, whatever its digits; only what follows is worked.
        {{9, -4}, {RuleType::directAddSub}},
        {{4, 1, -3}, {RuleType::smallFriendAdd, RuleType::smallFriendSub}},
        {{3, -4}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.numbers));
        EXPECT_EQ(rulesNeeded(c.numbers), c.rules);
    }
}

// An independent reading of the units rod: the simplest way a single-digit row can be
// done there, tried in the order a child learns them.
struct Rod {
    bool upper = false;
    int lower = 0;
};

bool pushDirect(Rod &rod, int n)
{
    if (n >= 5 && rod.upper) return false;
    if (rod.lower + n % 5 > 4) return false;
    rod.upper = rod.upper || n >= 5;
    rod.lower += n % 5;
    return true;
}

bool pullDirect(Rod &rod, int n)
{
    if (n >= 5 && !rod.upper) return false;
    if (rod.lower < n % 5) return false;
    rod.upper = rod.upper && n < 5;
    rod.lower -= n % 5;
    return true;
}

MoveFamily simplestFamily(int digit, int row)
{
    const Rod units{digit >= 5, digit % 5};
    const int n = std::abs(row);
    if (row > 0) {
        if (Rod r = units; pushDirect(r, n)) return F::direct;
        if (Rod r = units; n < 5 && pushDirect(r, 5) && pullDirect(r, 5 - n)) return F::fiveComplement;
        if (Rod r = units; pullDirect(r, 10 - n)) return F::tenComplement;
        return F::mixed;
    }
    if (Rod r = units; pullDirect(r, n)) return F::direct;
    if (Rod r = units; n < 5 && pullDirect(r, 5) && pushDirect(r, 5 - n)) return F::fiveComplement;
    if (Rod r = units; pushDirect(r, 10 - n)) return F::tenComplement;
    return F::mixed;
}

// Every single-digit row on every total to 199: the units move has the family the
// independent reading gives, the steps add up to the change, and replaying all moves
// gives start + row on every rod.
TEST(BeadModelTest, AgreesWithAnIndependentReadingOfEveryUnitsMove)
{
    for (int start = 0; start < 200; ++start) {
        for (int row = -9; row <= 9; ++row) {
            if (row == 0 || start + row < 0) continue;
            SCOPED_TRACE(std::to_string(start) + " " + std::to_string(row));
            const auto plan = planRow(start, row);
            ASSERT_TRUE(plan.has_value());
            int ownMoves = 0;
            std::int64_t value = start;
            std::int64_t place[4] = {1, 10, 100, 1000};
            for (const BeadMove &m : *plan) {
                int stepSum = 0;
                for (const int s : m.steps) stepSum += s;
                // The steps on the rod make its digit change from before to after.
                EXPECT_EQ(m.before + stepSum, m.after);
                EXPECT_EQ(m.before, static_cast<int>(value / place[m.rod] % 10));
                value += stepSum * place[m.rod];
                if (!m.isCarry) {
                    ++ownMoves;
                    EXPECT_EQ(m.rod, 0);
                    EXPECT_EQ(m.change, row);
                    EXPECT_EQ(m.family, simplestFamily(start % 10, row));
                }
                // A complement of 10 hands a carry to the next rod, which happens as a
                // move of its own; the others change only the rod's digit by the move.
                const bool tens = m.family == F::tenComplement || m.family == F::mixed;
                EXPECT_EQ(stepSum, tens ? m.change + (m.change > 0 ? -10 : 10) : m.change);
            }
            EXPECT_EQ(ownMoves, 1);
            EXPECT_EQ(value, start + row);
        }
    }
}

}  // namespace
}  // namespace tessaro
