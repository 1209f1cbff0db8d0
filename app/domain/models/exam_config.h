#pragma once

#include <string>
#include <vector>

#include "domain/models/exam_model.h"
#include "domain/models/rule_type.h"

namespace tessaro {

struct UserProfile;

// One exam as it will be run. Built in code from the catalogue, never stored: only the
// ExamResult of a finished official attempt reaches the profile.
struct ExamConfig {
    ExamType type = ExamType::lessonTest;
    std::string titleAr;
    std::string titleEn;
    std::string descriptionAr;
    std::string descriptionEn;
    // The level the questions are generated for and the level the result records.
    int levelNumber = 1;
    int questionCount = 0;
    int timeLimitSeconds = 0;
    int passPercentage = 80;
    // The soroban is offered for answering only when set.
    bool allowsAbacus = true;

    bool operator==(const ExamConfig &) const = default;
};

// The nine exams of a level, one per ExamType and in the enumeration's order.
[[nodiscard]] std::vector<ExamConfig> examCatalogue(int level);

// The catalogue's Level Final Exam for `level`: the one exam whose official pass opens
// the next level.
[[nodiscard]] ExamConfig levelFinalExamConfig(int level);

// The accuracy, in percent, at which every exam passes; scoreExam() decides by it.
[[nodiscard]] int examPassMarkPercent();

// The rule family of each kind of exam; the config carries none.
[[nodiscard]] RuleType examRuleType(ExamType type);

// The rule the runner asks the question generator for: the exam's own rule, unless the
// lessons up to the exam's level have not taught it yet (see ruleTaughtByLevel).
[[nodiscard]] RuleType examQuestionRule(const ExamConfig &config);

// How many official attempts of the history passed.
[[nodiscard]] int passedOfficialExamCount(const std::vector<ExamResult> &history);

// The official result of `type` with the highest accuracy, the earlier one on a tie;
// null when there is none. Points into `history`.
[[nodiscard]] const ExamResult *bestOfficialResult(const std::vector<ExamResult> &history, ExamType type);

// The exam clock as minutes and two-digit seconds: "5:00", "0:09". Below zero reads 0:00.
[[nodiscard]] std::string formatExamClock(int seconds);

// The record of a finished exam. Accuracy, and with it the pass, is taken over all
// `totalQuestions`: questions left when the time ran out count as wrong. The average
// speed is taken over the answered questions; nothing answered gives 0 for both.
// `elapsedSeconds` is the time the exam clock ran.
[[nodiscard]] ExamResult scoreExam(const ExamConfig &config, bool isOfficial, int totalQuestions,
                                   std::vector<AttemptRecord> attempts, int elapsedSeconds);

// Records an official result in the profile: the history always, stars and score on a
// pass, and the next level when the passed exam is the final exam of the learner's
// current level, up to the curriculum's last level (passing its final completes the
// curriculum; see UserProfile::hasCompletedCurriculum). Returns whether the level went up.
// The caller saves the profile.
bool applyOfficialExamResult(UserProfile &profile, const ExamResult &result);

// The result that completes the curriculum: an official pass of the last level's final
// exam (a pass again later is a graduation again, to be celebrated as well).
[[nodiscard]] bool completesCurriculum(const ExamResult &result);

}  // namespace tessaro
