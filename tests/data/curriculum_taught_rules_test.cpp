#include "data/curriculum_taught_rules.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(CurriculumTaughtRules, EachRuleIsFirstTaughtWhereTheLessonsIntroduceIt)
{
    const std::pair<RuleType, int> cases[] = {
        {RuleType::foundation, 1},     {RuleType::directAddSub, 2},   {RuleType::smallFriendAdd, 3},
        {RuleType::smallFriendSub, 3}, {RuleType::bigFriendAdd, 4},   {RuleType::bigFriendSub, 5},
        {RuleType::mixedFriendAdd, 6}, {RuleType::mixedFriendSub, 6}, {RuleType::speedMultiDigit, 7},
        {RuleType::mentalAnzan, 8},    {RuleType::grandMastery, 9},
    };
    for (const auto &[rule, level] : cases) {
        SCOPED_TRACE(std::string(ruleTypeName(rule)));
        EXPECT_EQ(levelTeachingRule(rule), level);
    }
}

TEST(CurriculumTaughtRules, RulesNotYetTaughtGiveWayToTheMostAdvancedTaughtOne)
{
    struct Case {
        RuleType wanted;
        int level;
        RuleType asked;
    };
    const Case cases[] = {
        // The level final's big-friend sums wait for level 4.
        {RuleType::bigFriendAdd, 1, RuleType::foundation},
        {RuleType::bigFriendAdd, 2, RuleType::directAddSub},
        {RuleType::bigFriendAdd, 3, RuleType::smallFriendSub},
        {RuleType::bigFriendAdd, 4, RuleType::bigFriendAdd},
        // Rules taught at the learner's level or before stay.
        {RuleType::foundation, 1, RuleType::foundation},
        {RuleType::smallFriendAdd, 3, RuleType::smallFriendAdd},
        {RuleType::smallFriendAdd, 4, RuleType::smallFriendAdd},
        // Daily training's later phases at level 1.
        {RuleType::smallFriendAdd, 1, RuleType::foundation},
        {RuleType::speedMultiDigit, 1, RuleType::foundation},
        {RuleType::mentalAnzan, 1, RuleType::foundation},
        {RuleType::grandMastery, 1, RuleType::foundation},
        {RuleType::mixedFriendAdd, 4, RuleType::bigFriendAdd},
        // From level 5 on questions are multi-digit chains: the rule is left as asked.
        {RuleType::grandMastery, 5, RuleType::grandMastery},
        {RuleType::mentalAnzan, 7, RuleType::mentalAnzan},
        {RuleType::mixedFriendAdd, 5, RuleType::mixedFriendAdd},
        // A level below the catalogue counts as the first.
        {RuleType::bigFriendAdd, 0, RuleType::foundation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(ruleTypeName(c.wanted)) + " at level " + std::to_string(c.level));
        EXPECT_EQ(ruleTaughtByLevel(c.wanted, c.level), c.asked);
    }
}

}  // namespace
}  // namespace tessaro
