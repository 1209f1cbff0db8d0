#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "domain/models/curriculum_models.h"
#include "domain/models/rule_type.h"
#include "engines/bead_model.h"

namespace tessaro {

// What the curriculum teaches, move by move, and the drill each lesson asks for.

// A move as a lesson teaches it: its rule family and what the rod takes (+9 for
// "+9 = -1 + 10", -6 for "-6 = -10 + 5 - 1", +3 for a direct +3).
struct MoveSkill {
    RuleType rule = RuleType::directAddSub;
    int change = 0;

    bool operator==(const MoveSkill &) const = default;
};

[[nodiscard]] MoveSkill skillOf(const BeadMove &move);

// A set of moves; only the families from directAddSub to mixedFriendSub and changes of
// -9..+9 are moves.
class MoveSet {
public:
    [[nodiscard]] static MoveSet everything();

    void add(MoveSkill skill);
    void add(const MoveSet &other);
    [[nodiscard]] bool contains(MoveSkill skill) const;
    [[nodiscard]] bool empty() const { return _bits.none(); }
    // Every move of `moves` is in the set.
    [[nodiscard]] bool allows(const std::vector<BeadMove> &moves) const;
    // At least one move of `moves` is in the set.
    [[nodiscard]] bool meets(const std::vector<BeadMove> &moves) const;
    [[nodiscard]] std::vector<MoveSkill> skills() const;

    bool operator==(const MoveSet &) const = default;

private:
    static constexpr int kChanges = 19;
    static constexpr int kFamilies = 7;
    [[nodiscard]] static std::optional<std::size_t> indexOf(MoveSkill skill);
    std::bitset<kFamilies * kChanges> _bits;
};

// The kinds of drill the lessons ask for.
enum class DrillKind {
    formNumber,   // a number to form on a clear frame, no chain (level 1)
    chain,        // rows worked one after the other
    grandMix,     // the championship mix: chains of every kind taught, in turn
};

struct LessonDrills {
    DrillKind kind = DrillKind::chain;
    // formNumber: the digits a number may show, and those of which it shows at least one.
    std::vector<int> formDigits;
    std::vector<int> ownDigits;
    // chain: every move of a drill is in `taught`; at least one is in `own` unless it is
    // empty (the speed and mental lessons teach a shape, not a move).
    MoveSet own;
    MoveSet taught;
    // Digits of the rows after the first (1 = rows for a single rod) and rows in all.
    int digits = 1;
    int rows = 3;
    // Worked in the head: no soroban to answer on.
    bool mental = false;
    // The rows are flashed one at a time for this long; 0 shows the column still.
    double flashSeconds = 0.0;
    // The time a drill should take at most; 0 when the lesson sets none.
    int timeTargetSeconds = 0;
    // The lesson's own number of drills ("Marathon 50 Questions"); empty = the caller's.
    std::optional<int> count;
};

// The drills of `lesson`, from its level, its position and its formula label.
[[nodiscard]] LessonDrills lessonDrills(const LessonModel &lesson);

// Every move the lessons of levels 1..`level` teach. A level below 1 counts as level 1.
[[nodiscard]] MoveSet movesTaughtByLevel(int level);

// The moves of one rule family, of any digit.
[[nodiscard]] MoveSet movesOfRule(RuleType rule);

// The first level whose lessons work in the head (no soroban).
[[nodiscard]] int levelTeachingMentalWork();

}  // namespace tessaro
