/*
 * Builds learner profiles whose exam history follows from index arithmetic alone, so the same
 * count gives the same profile on every run.
 */
#pragma once

// A learner profile with a history of exams of varied kinds and lengths.

#include <string>

#include "domain/models/user_profile.h"

namespace tessaro::testing {

// Expects an index of zero or more. Remainders with different divisors vary the fields
// independently. Index 5 gives five questions, of which q = 1 and q = 4 are wrong because 5 + q
// divides by 3, so 3 of 5 are right: 60 percent, not passed.
inline ExamResult examNumber(int e)
{
    ExamResult exam;
    exam.examId = "exam_" + std::to_string(1740837909120LL + e);
    exam.type = kAllExamTypes[static_cast<std::size_t>(e) % kAllExamTypes.size()];
    exam.levelNumber = 1 + e % 10;
    exam.isOfficialAttempt = e % 3 != 0;
    exam.totalQuestions = e % 7;
    // Days stop at 28 so that the date exists in every month.
    exam.completedAt = {2024, 1 + e % 12, 1 + e % 28, e % 24, e % 60, e % 60, (e * 7919) % 1000000};
    for (int q = 0; q < exam.totalQuestions; ++q) {
        const bool right = (e + q) % 3 != 0;
        exam.details.push_back({"q_" + std::to_string(e) + "_" + std::to_string(q), right ? q : -q, q, right,
                                1000LL * q + e, right ? ErrorCategory::none : ErrorCategory::carryOmitted,
                                exam.completedAt});
        exam.correctCount += right ? 1 : 0;
    }
    // Every seventh exam has no questions; the guards give it zeros instead of a division by zero.
    exam.accuracyPercentage = exam.totalQuestions ? 100.0 * exam.correctCount / exam.totalQuestions : 0.0;
    exam.averageSecondsPerQuestion = exam.totalQuestions ? 41.0 / exam.totalQuestions : 0.0;
    exam.passed = exam.accuracyPercentage >= 70.0;
    return exam;
}

inline UserProfile profileWithExams(int exams)
{
    UserProfile p;
    p.studentName = "Layla ليلى";
    p.hasCompletedOnboarding = true;
    p.totalStars = 321;
    p.lastActiveDate = {2025, 3, 1, 14, 5, 9, 120456};
    p.streakDays = 2;
    // 28 February and 1 March 2025 are consecutive days, in line with the streak of 2 and the last
    // active date.
    p.practiceDays = {{2025, 2, 28, 40, 612.5}, {2025, 3, 1, 3, 0.25}};
    p.skillMasteries.insertOrAssign("smallFriendAdd",
                                    SkillMastery{RuleType::smallFriendAdd, 4, 3, 2.75, {2025, 2, 1, 9, 0, 0, 5}});
    p.skillMasteries.insertOrAssign("flashAnzan",
                                    SkillMastery{RuleType::flashAnzan, 6, 5, 7.5, {2025, 3, 1, 14, 0, 0, 0}});
    p.recordMistake("12 + 9 = 20");
    // Exams are appended in index order; a count of zero leaves the history empty.
    for (int e = 0; e < exams; ++e) p.examHistory.push_back(examNumber(e));
    return p;
}

}  // namespace tessaro::testing
