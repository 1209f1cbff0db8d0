#include "engines/bead_model.h"

#include <algorithm>
#include <array>

namespace tessaro {

namespace {

// Wide enough for any int64 total and a carry past its top digit.
constexpr int kRods = 21;
using Rods = std::array<int, kRods>;

Rods rodsOf(std::int64_t value)
{
    Rods rods{};
    for (int i = 0; i < kRods && value > 0; ++i, value /= 10) rods[static_cast<std::size_t>(i)] = static_cast<int>(value % 10);
    return rods;
}

// Beads alone can bring `n` (1..9) to a rod showing `v`: free lower beads, and for 5 or
// more a heaven bead that is still up.
bool canPushDirect(int v, int n)
{
    if (n < 5) return v % 5 + n <= 4;
    return v < 5 && v + n <= 9;
}

// Beads alone can take `n` (1..9) away from a rod showing `v`.
bool canPullDirect(int v, int n)
{
    if (n < 5) return v % 5 >= n;
    return v >= 5 && v % 5 >= n - 5;
}

void addToRod(Rods &rods, int rod, int n, bool isCarry, std::vector<BeadMove> &moves);

void pushMove(Rods &rods, std::vector<BeadMove> &moves, int rod, int change, MoveFamily family, bool isCarry,
              int after, std::vector<int> steps)
{
    auto &digit = rods[static_cast<std::size_t>(rod)];
    moves.push_back(BeadMove{rod, change, family, isCarry, digit, after, std::move(steps)});
    digit = after;
}

void addToRod(Rods &rods, int rod, int n, bool isCarry, std::vector<BeadMove> &moves)
{
    const int v = rods[static_cast<std::size_t>(rod)];
    if (v + n <= 9) {
        if (canPushDirect(v, n)) {
            pushMove(rods, moves, rod, n, MoveFamily::direct, isCarry, v + n, {n});
        } else {
            // Only n < 5 on a rod below 5 lands here: the heaven bead comes down and the
            // lower beads give back what 5 overshoots.
            pushMove(rods, moves, rod, n, MoveFamily::fiveComplement, isCarry, v + n, {5, -(5 - n)});
        }
        return;
    }
    const int friendOf = 10 - n;
    if (canPullDirect(v, friendOf)) {
        pushMove(rods, moves, rod, n, MoveFamily::tenComplement, isCarry, v - friendOf, {-friendOf});
    } else {
        // Taking the friend away needs the heaven bead: "+6 = +1 - 5 + 10", the lower
        // beads first, then the 5 goes up.
        pushMove(rods, moves, rod, n, MoveFamily::mixed, isCarry, v - friendOf, {n - 5, -5});
    }
    addToRod(rods, rod + 1, 1, true, moves);
}

bool takeFromRod(Rods &rods, int rod, int n, bool isCarry, std::vector<BeadMove> &moves)
{
    const int v = rods[static_cast<std::size_t>(rod)];
    if (v >= n) {
        if (canPullDirect(v, n)) {
            pushMove(rods, moves, rod, -n, MoveFamily::direct, isCarry, v - n, {-n});
        } else {
            // n < 5 with the heaven bead down and too few lower beads: the 5 goes up and
            // lower beads come back for what it took too much.
            pushMove(rods, moves, rod, -n, MoveFamily::fiveComplement, isCarry, v - n, {-5, 5 - n});
        }
        return true;
    }
    if (rod + 1 >= kRods) return false;
    // The borrow from the next rod comes first, then the friend goes onto this one.
    if (!takeFromRod(rods, rod + 1, 1, true, moves)) return false;
    const int friendOf = 10 - n;
    if (canPushDirect(v, friendOf)) {
        pushMove(rods, moves, rod, -n, MoveFamily::tenComplement, isCarry, v + friendOf, {friendOf});
    } else {
        // "-6 = -10 + 5 - 1": after the borrow the 5 comes down and lower beads leave.
        pushMove(rods, moves, rod, -n, MoveFamily::mixed, isCarry, v + friendOf, {5, -(n - 5)});
    }
    return true;
}

bool anyAbove(const Rods &rods, int rod)
{
    for (int i = rod + 1; i < kRods; ++i)
        if (rods[static_cast<std::size_t>(i)] != 0) return true;
    return false;
}

}  // namespace

std::string_view moveFamilyName(MoveFamily family)
{
    switch (family) {
    case MoveFamily::direct: return "direct";
    case MoveFamily::fiveComplement: return "fiveComplement";
    case MoveFamily::tenComplement: return "tenComplement";
    case MoveFamily::mixed: return "mixed";
    }
    return "direct";
}

RuleType ruleOfMove(const BeadMove &move)
{
    const bool adds = move.change > 0;
    switch (move.family) {
    case MoveFamily::direct: return RuleType::directAddSub;
    case MoveFamily::fiveComplement: return adds ? RuleType::smallFriendAdd : RuleType::smallFriendSub;
    case MoveFamily::tenComplement: return adds ? RuleType::bigFriendAdd : RuleType::bigFriendSub;
    case MoveFamily::mixed: return adds ? RuleType::mixedFriendAdd : RuleType::mixedFriendSub;
    }
    return RuleType::directAddSub;
}

std::optional<std::vector<BeadMove>> planRow(std::int64_t start, std::int64_t row)
{
    if (start < 0) return std::nullopt;
    if (row < 0 && start + row < 0) return std::nullopt;
    Rods rods = rodsOf(start);
    const Rods digits = rodsOf(row < 0 ? -row : row);
    std::vector<BeadMove> moves;
    for (int rod = kRods - 1; rod >= 0; --rod) {
        const int n = digits[static_cast<std::size_t>(rod)];
        if (n == 0) continue;
        if (row > 0) {
            // A carry out of the top rod would leave the frame; no int64 gets near it.
            if (rod + 1 >= kRods && rods[static_cast<std::size_t>(rod)] + n > 9) return std::nullopt;
            addToRod(rods, rod, n, false, moves);
        } else {
            if (rods[static_cast<std::size_t>(rod)] < n && !anyAbove(rods, rod)) return std::nullopt;
            if (!takeFromRod(rods, rod, n, false, moves)) return std::nullopt;
        }
    }
    return moves;
}

std::optional<std::vector<std::vector<BeadMove>>> planChain(const std::vector<std::int64_t> &numbers)
{
    std::vector<std::vector<BeadMove>> plans;
    plans.reserve(numbers.size());
    std::int64_t total = 0;
    for (const std::int64_t row : numbers) {
        auto plan = planRow(total, row);
        if (!plan) return std::nullopt;
        plans.push_back(std::move(*plan));
        total += row;
    }
    return plans;
}

std::vector<RuleType> rulesNeeded(const std::vector<BeadMove> &moves)
{
    std::vector<RuleType> rules;
    for (const BeadMove &move : moves) {
        const RuleType rule = ruleOfMove(move);
        if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
    }
    std::sort(rules.begin(), rules.end());
    return rules;
}

std::vector<RuleType> rulesNeeded(const std::vector<std::int64_t> &numbers)
{
    const auto plans = planChain(numbers);
    if (!plans) return {};
    if (plans->size() <= 1) return {RuleType::foundation};
    std::vector<BeadMove> worked;
    for (std::size_t i = 1; i < plans->size(); ++i) worked.insert(worked.end(), (*plans)[i].begin(), (*plans)[i].end());
    return rulesNeeded(worked);
}

}  // namespace tessaro
