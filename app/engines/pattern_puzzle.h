#pragma once

#include <array>
#include <functional>

namespace tessaro {

// A number pattern with one hidden term and three numbers to pick it from. The two wrong
// choices are mistakes a child could make (one step off, a slip by one or two), not
// always the answer's two neighbours, so the middle value is not a safe guess.
struct PatternPuzzle {
    std::array<int, 4> terms{};
    int missingIndex = 0;
    // In the order shown.
    std::array<int, 3> choices{};
    // A wrong pick costs this puzzle its star; the right pick still moves on.
    bool missed = false;

    [[nodiscard]] int missingValue() const { return terms[static_cast<std::size_t>(missingIndex)]; }
};

enum class PatternAnswer {
    star,      // right at the first pick
    solved,    // right after a wrong pick: no star
    wrong,
};

// `draw(n)` is a uniform pick from 0..n-1; the same draws deal the same puzzle.
[[nodiscard]] PatternPuzzle dealPatternPuzzle(const std::function<int(int)> &draw);

// Judges one pick and remembers a miss.
[[nodiscard]] PatternAnswer answerPatternPuzzle(PatternPuzzle &puzzle, int value);

}  // namespace tessaro
