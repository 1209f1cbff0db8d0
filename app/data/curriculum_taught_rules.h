#pragma once

#include <optional>

#include "domain/models/rule_type.h"

namespace tessaro {

// Which rule families the lessons have taught by a given level, so that timed work never
// asks a child for a move no lesson has shown yet.

// The first level whose lessons practise `rule`; empty when no lesson does.
[[nodiscard]] std::optional<int> levelTeachingRule(RuleType rule);

// The most advanced rule family (in RuleType order) that the lessons of levels 1 to
// `level` practise. A level below 1 counts as level 1.
[[nodiscard]] RuleType mostAdvancedRuleTaughtBy(int level);

// The rule a batch for a learner at `level` asks the generator for, in place of `wanted`.
// At levels 1 to 4 questions take the shape of their rule, so a rule that only a later
// level teaches gives way to the most advanced one taught so far. From level 5 on the
// questions are multi-digit chains whatever the rule, and `wanted` stays.
[[nodiscard]] RuleType ruleTaughtByLevel(RuleType wanted, int level);

}  // namespace tessaro
