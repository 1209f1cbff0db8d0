// The pattern arena's puzzles: a hidden term that follows from the others, three choices
// that cannot be guessed from their order or their spread, and a star only for a first pick.

#include "engines/pattern_puzzle.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Deals many puzzles and tallies the answer's place and its rank by size, so a bias that no single
// puzzle can show appears in the counts. Each puzzle's own shape is asserted first, because the
// tallies mean nothing for a malformed one.
TEST(PatternPuzzleTest, ChoicesCannotBeGuessedFromTheirPlaceOrSpread)
{
    // A fixed seed repeats the same draws on every run, so the statistical bounds below cannot
    // fail by chance from one run to the next.
    std::mt19937_64 random(20240601);
    // The remainder gives 0 to bound - 1, so bound must be above zero.
    const auto draw = [&random](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    constexpr int kPuzzles = 3000;
    std::array<int, 3> answerAt{};      // place on the row
    std::array<int, 3> answerRanked{};  // smallest, middle, largest value
    int neighboursTwoApart = 0;
    std::set<std::pair<int, int>> spreads;
    for (int n = 0; n < kPuzzles; ++n) {
        const PatternPuzzle puzzle = dealPatternPuzzle(draw);
        const int answer = puzzle.missingValue();
        const int step = puzzle.terms[1] - puzzle.terms[0];
        ASSERT_GE(step, 1);
        for (std::size_t i = 1; i < puzzle.terms.size(); ++i) ASSERT_EQ(puzzle.terms[i] - puzzle.terms[i - 1], step);
        // With exactly one match, neither find below can return end() and index past its tally
        // array.
        ASSERT_EQ(std::count(puzzle.choices.begin(), puzzle.choices.end(), answer), 1);
        std::array<int, 3> sorted = puzzle.choices;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(sorted[0] < sorted[1] && sorted[1] < sorted[2]) << "three different numbers";
        ASSERT_GT(sorted[0], 0);
        ++answerAt[static_cast<std::size_t>(std::find(puzzle.choices.begin(), puzzle.choices.end(), answer) - puzzle.choices.begin())];
        ++answerRanked[static_cast<std::size_t>(std::find(sorted.begin(), sorted.end(), answer) - sorted.begin())];
        if (sorted[0] == answer - 2 && sorted[2] == answer + 2) ++neighboursTwoApart;
        // Offsets from the answer are stored, not raw values: choices 6, 9, 10 with answer 9 give
        // (-3, 1).
        spreads.insert({sorted[0] - answer, sorted[2] - answer});
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // An even deal would put about 1000 answers at each place, so the bound of 600 leaves wide
        // room for chance.
        EXPECT_GT(answerAt[static_cast<std::size_t>(i)], kPuzzles / 5) << "right answer at every place on the row";
        EXPECT_GT(answerRanked[static_cast<std::size_t>(i)], kPuzzles / 8) << "right answer smallest, middle and largest";
    }
    EXPECT_LT(answerRanked[1], kPuzzles / 2) << "the middle value is not a safe guess";
    EXPECT_LT(neighboursTwoApart, kPuzzles / 10) << "not the answer and its neighbours two apart";
    EXPECT_GE(spreads.size(), 10U) << "wrong choices vary from puzzle to puzzle";
}

TEST(PatternPuzzleTest, SameDrawsDealTheSamePuzzle)
{
    // Two engines with one seed yield equal draws, so a difference could only come from something
    // besides the draw function.
    std::mt19937_64 a(7), b(7);
    const PatternPuzzle first = dealPatternPuzzle([&a](int n) { return static_cast<int>(a() % static_cast<std::uint64_t>(n)); });
    const PatternPuzzle second = dealPatternPuzzle([&b](int n) { return static_cast<int>(b() % static_cast<std::uint64_t>(n)); });
    EXPECT_EQ(first.terms, second.terms);
    EXPECT_EQ(first.missingIndex, second.missingIndex);
    EXPECT_EQ(first.choices, second.choices);
}

TEST(PatternPuzzleTest, AWrongPickCostsThePuzzleItsStar)
{
    struct Case {
        const char *name;
        std::vector<int> picks;
        std::vector<PatternAnswer> answers;
    };
    PatternPuzzle base;
    // Index 2 hides the 9, which makes 9 the one right pick in the cases below.
    base.terms = {3, 6, 9, 12};
    base.missingIndex = 2;
    base.choices = {6, 9, 10};
    const Case cases[] = {
        {"right at once", {9}, {PatternAnswer::star}},
        {"wrong, then right", {10, 9}, {PatternAnswer::wrong, PatternAnswer::solved}},
        {"two wrong, then right", {6, 10, 9}, {PatternAnswer::wrong, PatternAnswer::wrong, PatternAnswer::solved}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same pick of 9 earns star at first but only solved after a 10, so an earlier miss
        // has to be remembered. A fresh copy keeps one case's picks out of the next.
        PatternPuzzle puzzle = base;
        std::vector<PatternAnswer> answers;
        for (const int pick : c.picks) answers.push_back(answerPatternPuzzle(puzzle, pick));
        EXPECT_EQ(answers, c.answers);
    }
}

}  // namespace
}  // namespace tessaro
