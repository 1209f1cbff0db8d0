#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/models/curriculum_models.h"
#include "domain/models/rule_type.h"
#include "domain/models/user_profile.h"

namespace tessaro {

// What the adult's progress page shows, computed from the profile alone.

// The five mastery tiers the teacher's handbook names, by accuracy.
enum class MasteryTier { needsPractice, learning, developing, strong, mastered };

// A skill is given a tier from this many answers on: fewer say too little about it.
inline constexpr int kAnswersForTier = 10;

// 0–39 % needs practice, 40–69 learning, 70–84 developing, 85–94 strong, 95–100 mastered.
// The bounds are whole percentages: 39.6 % is still below 40.
[[nodiscard]] MasteryTier masteryTierFor(double accuracyPercent);

struct SkillProgress {
    RuleType rule = RuleType::foundation;
    int attempts = 0;
    int correct = 0;
    double accuracyPercent = 0;
    double averageSeconds = 0;
    // From kAnswersForTier answers on; none before.
    std::optional<MasteryTier> tier;
    std::optional<LocalDateTime> lastPracticed;

    // How many more answers the skill needs before it is given a tier.
    [[nodiscard]] int answersUntilTier() const { return attempts >= kAnswersForTier ? 0 : kAnswersForTier - attempts; }
};

// One row per rule a skill can name, the practised ones first from the weakest (lowest
// accuracy; of equal accuracy, the one with more attempts) and then the rules not yet
// practised in rule order. Entries stored under a key that is not their rule's name count
// towards their rule.
[[nodiscard]] std::vector<SkillProgress> skillProgressWeakestFirst(const UserProfile &profile);

// The last `days` calendar days up to the day of `today`, oldest first, with the days
// without practice filled in as zero.
[[nodiscard]] std::vector<PracticeDay> recentPracticeDays(const UserProfile &profile, const LocalDateTime &today,
                                                          int days = 30);

// The one next step for the adult: a failing skill comes first, then the final exam
// when the learner is on the level's last lesson, else the current lesson.
struct NextStep {
    enum class Kind { recoverSkill, finalExam, continueLesson };
    Kind kind = Kind::continueLesson;
    RuleType rule = RuleType::foundation;  // the failing skill
    int level = 1;
    int lessonIndex = 0;
    const LessonModel *lesson = nullptr;  // the current lesson
};

[[nodiscard]] NextStep nextStepFor(const UserProfile &profile);

}  // namespace tessaro
