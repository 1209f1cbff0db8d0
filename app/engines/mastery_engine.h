#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/models/rule_type.h"
#include "domain/models/user_profile.h"

namespace tessaro {

// The name of a rule family as a skill, as the teacher's pages show it.
[[nodiscard]] std::string_view skillLabelEn(RuleType rule);
[[nodiscard]] std::string_view skillLabelAr(RuleType rule);

// Advice for the adult when one skill keeps failing.
struct RecoveryPlan {
    std::string titleAr;
    std::string titleEn;
    std::string messageAr;
    std::string messageEn;

    bool operator==(const RecoveryPlan &) const = default;
};

class MasteryEngine {
public:
    MasteryEngine() = delete;

    // Below this many answers a skill's accuracy says too little to raise an alert.
    static constexpr int kMinimumAttempts = 5;
    // A skill answered right less often than this, in percent, is failing.
    static constexpr double kFailingAccuracyPercent = 40.0;

    // A plan for the first failing skill in the order the skills were first recorded,
    // or nothing. Later failing skills wait until the first one recovers, so the adult
    // works on one thing at a time.
    [[nodiscard]] static std::optional<RecoveryPlan> checkAndGenerateRecoveryPlan(const UserProfile &profile);
    // The rule of that first failing skill, or nothing.
    [[nodiscard]] static std::optional<RuleType> firstFailingSkill(const UserProfile &profile);
};

}  // namespace tessaro
