#pragma once

#include <cstdint>
#include <vector>

namespace tessaro {

// One rod of the soroban: an upper bead worth 5 and four lower beads worth 1 each.
struct RodState {
    // The upper bead rests against the beam and counts 5.
    bool isUpperActive = false;
    // Lower beads pushed up against the beam (0..4). The beads at the beam are always the
    // topmost ones, so a count says everything about the lower deck.
    int lowerCount = 0;

    [[nodiscard]] int digit() const { return lowerCount + (isUpperActive ? 5 : 0); }
    // The beads that show `digit`, clamped to 0..9.
    [[nodiscard]] static RodState forDigit(int digit)
    {
        const int d = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
        return {d >= 5, d >= 5 ? d - 5 : d};
    }

    bool operator==(const RodState &) const = default;
};

// The value model of one on-screen soroban. The soroban widget changes it in place on
// every tap and the owning screen reads the shown number back. Rods right of the units
// rod carry beads that move but have no place value.
class AbacusState {
public:
    AbacusState(int rodCount, int unitRodIndex);

    // Sum of the digits from the units rod leftwards, each times its place value.
    [[nodiscard]] std::int64_t totalValue() const;
    // Shows `number` right-aligned on the units rod. Zero and negative numbers show 0;
    // digits that do not fit left of the units rod are dropped from the top.
    void setNumber(std::int64_t number);
    // Clears every rod, including those right of the units rod.
    void reset();

    int rodCount;
    int unitRodIndex;
    // Created once; every operation mutates these objects so references stay valid.
    std::vector<RodState> rods;
};

}  // namespace tessaro
