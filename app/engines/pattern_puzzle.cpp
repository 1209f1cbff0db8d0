#include "engines/pattern_puzzle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessaro {

PatternPuzzle dealPatternPuzzle(const std::function<int(int)> &draw)
{
    PatternPuzzle puzzle;
    const int start = draw(10) + 1;
    const int step = draw(4) + 1;
    for (int i = 0; i < static_cast<int>(puzzle.terms.size()); ++i) puzzle.terms[static_cast<std::size_t>(i)] = start + i * step;
    puzzle.missingIndex = draw(4);
    const int answer = puzzle.missingValue();

    // The wrong numbers a child reaches for: a step too far either way, a count slipped
    // by one or two, twice the step. Whether the answer is the smallest, the middle or the
    // largest of the three is drawn first, so none of them is a safe guess.
    std::vector<int> below, above;
    for (const int offset : {step, 1, 2, 2 * step}) {
        for (const int value : {answer - offset, answer + offset}) {
            std::vector<int> &side = value < answer ? below : above;
            if (value > 0 && std::find(side.begin(), side.end(), value) == side.end()) side.push_back(value);
        }
    }
    // Numbers near 1 leave too few smaller ones; then the answer sits lower.
    int belowCount = draw(3);
    while (belowCount > static_cast<int>(below.size())) --belowCount;
    const auto take = [&draw](std::vector<int> &side) {
        const int at = draw(static_cast<int>(side.size()));
        const int value = side[static_cast<std::size_t>(at)];
        side.erase(side.begin() + at);
        return value;
    };
    const int first = belowCount >= 1 ? take(below) : take(above);
    const int second = belowCount >= 2 ? take(below) : take(above);
    puzzle.choices = {answer, first, second};
    // Fisher-Yates, so no place on the row is always right.
    for (int i = static_cast<int>(puzzle.choices.size()) - 1; i > 0; --i)
        std::swap(puzzle.choices[static_cast<std::size_t>(i)], puzzle.choices[static_cast<std::size_t>(draw(i + 1))]);
    return puzzle;
}

PatternAnswer answerPatternPuzzle(PatternPuzzle &puzzle, int value)
{
    if (value != puzzle.missingValue()) {
        puzzle.missed = true;
        return PatternAnswer::wrong;
    }
    return puzzle.missed ? PatternAnswer::solved : PatternAnswer::star;
}

}  // namespace tessaro
