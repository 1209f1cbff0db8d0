/*
 * Converts between a whole number and bead positions, one decimal digit per rod: setNumber()
 * clears the rods and writes the digits, totalValue() sums them back.
 */
#include "domain/models/abacus_state.h"

#include <algorithm>
#include <string>

namespace tessaro {

// A negative count gives no rods; cast unclamped, it would become a huge size.
AbacusState::AbacusState(int rodCount, int unitRodIndex)
    : rodCount(rodCount), unitRodIndex(unitRodIndex), rods(static_cast<std::size_t>(std::max(rodCount, 0)))
{
}

std::int64_t AbacusState::totalValue() const
{
    std::int64_t total = 0;
    std::int64_t place = 1;
    const int last = std::min(unitRodIndex, static_cast<int>(rods.size()) - 1);
    for (int i = last; i >= 0; --i) {
        total += place * rods[static_cast<std::size_t>(i)].digit();
        place *= 10;
    }
    return total;
}

void AbacusState::setNumber(std::int64_t number)
{
    reset();
    if (number <= 0) return;
    const std::string text = std::to_string(number);
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        // With unitRodIndex 2, the leading 1 of 1234 lands on 2 + 0 - 4 + 1 = -1 and is skipped,
        // so 234 shows.
        const int target = unitRodIndex + i - length + 1;
        if (target < 0 || target >= static_cast<int>(rods.size())) continue;
        // The object is kept, only its beads are written.
        rods[static_cast<std::size_t>(target)] = RodState::forDigit(text[static_cast<std::size_t>(i)] - '0');
    }
}

void AbacusState::reset()
{
    for (RodState &rod : rods) {
        rod.isUpperActive = false;
        rod.lowerCount = 0;
    }
}

}  // namespace tessaro
