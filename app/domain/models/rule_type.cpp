/*
 * Translates rule and exam types to their stored names and back. Writing indexes a name table by
 * the enum value, and at() throws for a value outside it; parsing scans the same table for an
 * exact, case-sensitive match and gives nullopt otherwise.
 */
#include "domain/models/rule_type.h"

namespace tessaro {

namespace {

// Must follow the order of the enum and of kStoredRuleTypes. A missing name still compiles and
// leaves an empty last entry.
constexpr std::array<std::string_view, kStoredRuleTypes.size()> kRuleNames = {
    "foundation",     "directAddSub",   "smallFriendAdd",  "smallFriendSub",
    "bigFriendAdd",   "bigFriendSub",   "mixedFriendAdd",  "mixedFriendSub",
    "speedMultiDigit", "mentalAnzan",   "grandMastery",    "flashAnzan",
};

constexpr std::array<std::string_view, kAllExamTypes.size()> kExamNames = {
    "lessonTest",
    "skillMasteryTest",
    "levelFinalExam",
    "weeklyProgressExam",
    "monthlyComprehensiveExam",
    "speedSprintExam",
    "mentalMathAnzanExam",
    "competitionQualifierExam",
    "championshipSimulationExam",
};

}  // namespace

std::string_view ruleTypeName(RuleType rule) { return kRuleNames.at(static_cast<std::size_t>(rule)); }

std::optional<RuleType> parseRuleType(std::string_view name)
{
    for (std::size_t i = 0; i < kRuleNames.size(); ++i)
        if (kRuleNames[i] == name) return kStoredRuleTypes[i];
    return std::nullopt;
}

std::string_view examTypeName(ExamType type) { return kExamNames.at(static_cast<std::size_t>(type)); }

std::optional<ExamType> parseExamType(std::string_view name)
{
    for (std::size_t i = 0; i < kExamNames.size(); ++i)
        if (kExamNames[i] == name) return kAllExamTypes[i];
    return std::nullopt;
}

}  // namespace tessaro
