/*
 * Scans the lessons of CurriculumData afresh on each call and caches nothing. ruleTaughtByLevel
 * joins the two lookups: it keeps the wanted rule or falls back to the most advanced one taught so
 * far.
 */
#include "data/curriculum_taught_rules.h"

#include <algorithm>

#include "data/curriculum_data.h"

namespace tessaro {

namespace {

// The last level whose default questions are single-digit moves shaped by their rule;
// the generator gives every later level multi-digit chains.
constexpr int kLastRuleShapedLevel = 4;

}  // namespace

std::optional<int> levelTeachingRule(RuleType rule)
{
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            if (lesson.ruleType == rule) return level->levelNumber;
        }
    }
    return std::nullopt;
}

RuleType mostAdvancedRuleTaughtBy(int level)
{
    level = std::max(level, 1);
    RuleType best = RuleType::foundation;
    for (const LevelModel *model : CurriculumData::getAllLevels()) {
        if (model->levelNumber > level) continue;
        for (const LessonModel &lesson : model->lessons) {
            // The cast makes enumerator order the measure of difficulty, so reordering RuleType
            // changes the result.
            if (static_cast<int>(lesson.ruleType) > static_cast<int>(best)) best = lesson.ruleType;
        }
    }
    return best;
}

RuleType ruleTaughtByLevel(RuleType wanted, int level)
{
    if (level > kLastRuleShapedLevel) return wanted;
    const std::optional<int> taughtAt = levelTeachingRule(wanted);
    // With level 0 and a rule first taught at level 1, 1 <= 1 holds and the rule stays.
    if (taughtAt && *taughtAt <= std::max(level, 1)) return wanted;
    return mostAdvancedRuleTaughtBy(level);
}

}  // namespace tessaro
