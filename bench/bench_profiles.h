/*
 * Builds one in-memory profile whose exam history grows with the requested count, while skill
 * masteries and recorded mistakes are filled the same way at every size. One fixed timestamp
 * serves the profile, skills, exams and attempts. The caller owns the returned value and does any
 * encoding or saving.
 */
#pragma once

// A learner profile with a long history, shared by the storage benchmarks.

#include <string>

#include "domain/models/user_profile.h"

namespace tessaro::bench {

inline constexpr int kAttemptsPerExam = 30;

inline UserProfile profileWithHistory(int examCount)
{
    const LocalDateTime at{2025, 3, 1, 14, 5, 9, 120456};
    UserProfile p;
    p.studentName = "Layla";
    p.teacherName = "مريم";
    p.hasCompletedOnboarding = true;
    p.lastActiveDate = at;
    for (const RuleType rule : kAllRuleTypes)
        p.skillMasteries.insertOrAssign(std::string(ruleTypeName(rule)), SkillMastery{rule, 120, 97, 3.4172, at});
    for (int i = 0; i < 50; ++i) p.recordMistake("23 + 18 - 7 = 34, answered " + std::to_string(30 + i));

    // The count must not be negative, since the cast would turn it into a huge size; 0 leaves the
    // history empty.
    p.examHistory.reserve(static_cast<std::size_t>(examCount));
    for (int e = 0; e < examCount; ++e) {
        ExamResult exam;
        exam.examId = "exam_" + std::to_string(1740837909120 + e);
        exam.type = kAllExamTypes[static_cast<std::size_t>(e) % kAllExamTypes.size()];
        exam.levelNumber = 1 + e % 10;
        exam.isOfficialAttempt = true;
        exam.totalQuestions = kAttemptsPerExam;
        exam.totalDurationSeconds = 412;
        exam.completedAt = at;
        for (int q = 0; q < kAttemptsPerExam; ++q) {
            // Every fourth answer is wrong, from q = 0 to 28: 8 wrong and 22 right out of 30.
            const bool right = q % 4 != 0;
            exam.details.push_back(AttemptRecord{
                "q_speedMultiDigit_" + std::to_string(exam.levelNumber) + "_" + std::to_string(q) + "_1740837909120456",
                right ? 1234 : 1244, 1234, right, 13734, right ? ErrorCategory::none : ErrorCategory::carryOmitted, at});
            exam.correctCount += right ? 1 : 0;
        }
        // 100.0 * 22 / 30 is about 73.3, so every exam clears the 70 mark below.
        exam.accuracyPercentage = 100.0 * exam.correctCount / kAttemptsPerExam;
        exam.averageSecondsPerQuestion = 412.0 / kAttemptsPerExam;
        exam.passed = exam.accuracyPercentage >= 70.0;
        p.examHistory.push_back(std::move(exam));
    }
    return p;
}

}  // namespace tessaro::bench
