#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tessaro {

// The soroban rule family of a lesson, a question or a skill. The order is
// significant: the question generator dispatches on the position.
enum class RuleType {
    foundation,
    directAddSub,
    smallFriendAdd,
    smallFriendSub,
    bigFriendAdd,
    bigFriendSub,
    mixedFriendAdd,
    mixedFriendSub,
    speedMultiDigit,
    mentalAnzan,
    grandMastery,
    // Sums of numbers flashed one at a time; practised in the flash anzan trainer only.
    flashAnzan,
};

// The curriculum's rule families: what lessons, drills and worksheets are made of.
inline constexpr std::array<RuleType, 11> kAllRuleTypes = {
    RuleType::foundation,     RuleType::directAddSub,   RuleType::smallFriendAdd,
    RuleType::smallFriendSub, RuleType::bigFriendAdd,   RuleType::bigFriendSub,
    RuleType::mixedFriendAdd, RuleType::mixedFriendSub, RuleType::speedMultiDigit,
    RuleType::mentalAnzan,    RuleType::grandMastery,
};

// Every rule a skill record can name: the curriculum's families and the trainer-only ones.
inline constexpr std::array<RuleType, 12> kStoredRuleTypes = {
    RuleType::foundation,     RuleType::directAddSub,   RuleType::smallFriendAdd,
    RuleType::smallFriendSub, RuleType::bigFriendAdd,   RuleType::bigFriendSub,
    RuleType::mixedFriendAdd, RuleType::mixedFriendSub, RuleType::speedMultiDigit,
    RuleType::mentalAnzan,    RuleType::grandMastery,   RuleType::flashAnzan,
};

[[nodiscard]] std::string_view ruleTypeName(RuleType rule);
[[nodiscard]] std::optional<RuleType> parseRuleType(std::string_view name);

// The kind of an exam, stored by name in ExamResult::type.
enum class ExamType {
    lessonTest,
    skillMasteryTest,
    levelFinalExam,
    weeklyProgressExam,
    monthlyComprehensiveExam,
    speedSprintExam,
    mentalMathAnzanExam,
    competitionQualifierExam,
    championshipSimulationExam,
};

inline constexpr std::array<ExamType, 9> kAllExamTypes = {
    ExamType::lessonTest,
    ExamType::skillMasteryTest,
    ExamType::levelFinalExam,
    ExamType::weeklyProgressExam,
    ExamType::monthlyComprehensiveExam,
    ExamType::speedSprintExam,
    ExamType::mentalMathAnzanExam,
    ExamType::competitionQualifierExam,
    ExamType::championshipSimulationExam,
};

[[nodiscard]] std::string_view examTypeName(ExamType type);
[[nodiscard]] std::optional<ExamType> parseExamType(std::string_view name);

}  // namespace tessaro
