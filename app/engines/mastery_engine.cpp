/*
 * Finds the first skill a learner keeps failing and turns it into a short bilingual plan for the
 * adult. One label table, indexed by the numeric value of RuleType, serves both the plan's titles
 * and the public label functions. The result depends only on the profile passed in; nothing is
 * remembered between calls.
 */
#include "engines/mastery_engine.h"

#include <array>

namespace tessaro {

namespace {

struct SkillLabel {
    std::string_view en;
    std::string_view ar;
};

// In RuleType order.
constexpr std::array<SkillLabel, kStoredRuleTypes.size()> kSkillLabels = {{
    {"Abacus Foundation", "التأسيس والعداد"},
    {"Direct Operations", "الجمع والطرح المباشر"},
    {"Small Friends (Add)", "الأصدقاء الصغار (الجمع)"},
    {"Small Friends (Sub)", "الأصدقاء الصغار (الطرح)"},
    {"Big Friends (Add)", "الأصدقاء الكبار (الجمع)"},
    {"Big Friends (Sub)", "الأصدقاء الكبار (الطرح)"},
    {"Mixed Friends (Add)", "العائلة المركبة (الجمع)"},
    {"Mixed Friends (Sub)", "العائلة المركبة (الطرح)"},
    {"Multi-digit Speed", "السرعة والأرقام المتعددة"},
    {"Mental Anzan", "الحساب الذهني (أنزان)"},
    {"Grand Mastery", "مستوى البطولات"},
    {"Flash Anzan", "الأنزان الومضي"},
}};

}  // namespace

// A rule value beyond the table makes at() throw std::out_of_range instead of reading past the
// end.
std::string_view skillLabelEn(RuleType rule) { return kSkillLabels.at(static_cast<std::size_t>(rule)).en; }

std::string_view skillLabelAr(RuleType rule) { return kSkillLabels.at(static_cast<std::size_t>(rule)).ar; }

std::optional<RuleType> MasteryEngine::firstFailingSkill(const UserProfile &profile)
{
    // Each entry is judged alone: two entries with the same rule are not added together as
    // skillProgressWeakestFirst does.
    for (const auto &[key, mastery] : profile.skillMasteries) {
        // This also keeps a count of zero out of the division below.
        if (mastery.attemptsCount < kMinimumAttempts) continue;
        const double accuracy =
            static_cast<double>(mastery.correctCount) / static_cast<double>(mastery.attemptsCount) * 100.0;
        // The bound is strict: 2 right of 5 gives 40 and passes, 3 of 8 gives 37.5 and fails.
        if (accuracy < kFailingAccuracyPercent) return mastery.ruleType;
    }
    return std::nullopt;
}

std::optional<RecoveryPlan> MasteryEngine::checkAndGenerateRecoveryPlan(const UserProfile &profile)
{
    const std::optional<RuleType> failing = firstFailingSkill(profile);
    if (!failing) return std::nullopt;
    RecoveryPlan plan;
    plan.titleAr = "خطة علاجية مخصصة لمهارة: " + std::string(skillLabelAr(*failing));
    plan.titleEn = "Recovery Plan for: " + std::string(skillLabelEn(*failing));
    plan.messageAr =
        "لوحظ وجود أخطاء متكررة. نوصي بـ 10 دقائق تدريب بتركيز بطيء على حركة الأصابع قبل الانتقال للسرعة.";
    plan.messageEn = "Repeated mistakes detected. We recommend 10 minutes of slow, focused finger technique "
                     "before speed drills.";
    return plan;
}

}  // namespace tessaro
