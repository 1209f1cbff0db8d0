#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/models/rule_type.h"

namespace tessaro {

// How a soroban teacher works one row into the number on the frame: the finger moves rod
// by rod, each named by the family of its method. The planner uses it to know which
// moves a question needs, the demonstrations to play a worked example move by move.

// The method by which one rod takes its part of a row.
enum class MoveFamily {
    direct,          // beads alone: push up or pull down, or pinch, nothing given back
    fiveComplement,  // small friend: the heaven bead comes or goes and lower beads make up the 5
    tenComplement,   // big friend: the rod gives or takes the 10's complement, the next rod the 1
    mixed,           // a big friend whose own step on this rod needs the small friend
};

[[nodiscard]] std::string_view moveFamilyName(MoveFamily family);

// One move on one rod. A 10-complement is two moves: the one on its own rod and the
// carry (or borrow) onto the next rod, which has a family of its own (the next rod may
// itself need a friend). Addition works its own rod first and then carries, as
// "+9 = -1 + 10" reads; subtraction borrows first and then works its own rod, as
// "-9 = +1 - 10" is taught ("subtract 1 on tens, then add the friend on units").
struct BeadMove {
    // 0 = units, 1 = tens, ...
    int rod = 0;
    // What this rod is asked to take: +1..+9 or -1..-9.
    int change = 0;
    MoveFamily family = MoveFamily::direct;
    // The +1 or -1 handed on by a 10-complement on the rod to the right.
    bool isCarry = false;
    // The digit the rod shows before and after the move.
    int before = 0;
    int after = 0;
    // The bead changes on this rod, in the order the fingers make them: +1..+4 lower beads
    // up, +5 the heaven bead down, +6..+9 a pinch in; negative values the reverse. A
    // 10-complement's change on the next rod is the following carry move, not a step here.
    std::vector<int> steps;

    bool operator==(const BeadMove &) const = default;
};

// The rule family a move belongs to: direct moves are directAddSub, the complements are
// the small, big and mixed friends of addition or subtraction by the move's sign.
[[nodiscard]] RuleType ruleOfMove(const BeadMove &move);

// The moves of one row added to (or, when negative, taken from) `start`, in the order
// they are made; rods with a zero digit in the row are skipped. For a row of several
// digits the highest rod comes first, as a teacher works "tens rod first". Empty when
// the row would take the total below zero or `start` is negative.
[[nodiscard]] std::optional<std::vector<BeadMove>> planRow(std::int64_t start, std::int64_t row);

// The moves of a whole chain, one plan per row: the first row is formed on a clear frame
// (direct moves only), every later one is worked into the running total. Empty when any
// prefix would drop below zero.
[[nodiscard]] std::optional<std::vector<std::vector<BeadMove>>> planChain(const std::vector<std::int64_t> &numbers);

// The rule families a row needs, in RuleType order, each once.
[[nodiscard]] std::vector<RuleType> rulesNeeded(const std::vector<BeadMove> &moves);

// The rule families a question needs: those of every row after the first, which is only
// formed. A single number needs `foundation` alone. Empty when the chain cannot be worked
// (a prefix below zero).
[[nodiscard]] std::vector<RuleType> rulesNeeded(const std::vector<std::int64_t> &numbers);

}  // namespace tessaro
