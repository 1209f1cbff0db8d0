#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/models/local_date_time.h"
#include "domain/models/rule_type.h"

namespace tessaro {

// The diagnosed kind of a wrong answer; a right answer carries `none`.
enum class ErrorCategory {
    none,
    fingerSlip,
    complementInversion,
    carryOmitted,
    borrowOmitted,
    placeValueConfusion,
    speedRush,
    calculationGeneral,
};

[[nodiscard]] std::string_view errorCategoryName(ErrorCategory category);
[[nodiscard]] std::optional<ErrorCategory> parseErrorCategory(std::string_view name);

// One answered exam question.
struct AttemptRecord {
    std::string questionId;
    std::int64_t userAnswer = 0;
    std::int64_t expectedAnswer = 0;
    bool isCorrect = false;
    std::int64_t durationMs = 0;
    ErrorCategory errorCategory = ErrorCategory::none;
    LocalDateTime timestamp = clock::now();

    bool operator==(const AttemptRecord &) const = default;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Every key but "errorCategory" is required; an unknown or missing category reads
    // as calculationGeneral.
    static AttemptRecord fromJson(const nlohmann::ordered_json &json);
};

// One finished official exam.
struct ExamResult {
    std::string examId;
    ExamType type = ExamType::lessonTest;
    int levelNumber = 1;
    bool isOfficialAttempt = false;
    int totalQuestions = 0;
    int correctCount = 0;
    int totalDurationSeconds = 0;
    double accuracyPercentage = 0;
    double averageSecondsPerQuestion = 0;
    bool passed = false;
    std::vector<AttemptRecord> details;
    LocalDateTime completedAt = clock::now();

    bool operator==(const ExamResult &) const = default;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // All twelve keys are required; an unknown exam type fails.
    static ExamResult fromJson(const nlohmann::ordered_json &json);
};

}  // namespace tessaro
