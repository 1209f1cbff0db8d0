#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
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

// The answers of one exam. A history read from the store holds each exam's answers in
// their packed form (exam_record_codec), already checked whole, and unpacks them on the
// first look: loading a long history builds none of them, and most are never looked at.
// Reading is safe from several threads at once, as with the standard containers.
class AttemptRecords {
public:
    using const_iterator = std::vector<AttemptRecord>::const_iterator;

    AttemptRecords() = default;
    AttemptRecords(std::vector<AttemptRecord> records) : _records(std::move(records)) {}  // NOLINT: a vector converts
    AttemptRecords(std::initializer_list<AttemptRecord> records) : _records(records) {}
    AttemptRecords(const AttemptRecords &other);
    AttemptRecords(AttemptRecords &&other) noexcept;
    AttemptRecords &operator=(const AttemptRecords &other);
    AttemptRecords &operator=(AttemptRecords &&other) noexcept;
    ~AttemptRecords() = default;

    // Holds `count` answers packed by exam_record_codec::packAttempts() and checked by
    // exam_record_codec::checkAttempts().
    [[nodiscard]] static AttemptRecords fromPacked(std::string packed, std::size_t count);
    // The packed bytes while the answers are held packed; null otherwise.
    [[nodiscard]] const std::string *packedBytes() const { return _packed.empty() ? nullptr : &_packed; }

    [[nodiscard]] const std::vector<AttemptRecord> &records() const;
    [[nodiscard]] std::size_t size() const { return _packed.empty() ? _records.size() : _count; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] const_iterator begin() const { return records().begin(); }
    [[nodiscard]] const_iterator end() const { return records().end(); }
    [[nodiscard]] const AttemptRecord &operator[](std::size_t i) const { return records()[i]; }
    [[nodiscard]] const AttemptRecord &at(std::size_t i) const { return records().at(i); }
    [[nodiscard]] const AttemptRecord &front() const { return records().front(); }
    [[nodiscard]] const AttemptRecord &back() const { return records().back(); }

    void push_back(AttemptRecord record) { _own().push_back(std::move(record)); }
    void reserve(std::size_t count) { _own().reserve(count); }
    void clear() { _own().clear(); }

    bool operator==(const AttemptRecords &other) const;

private:
    // The records as the one form held from now on, for a change.
    std::vector<AttemptRecord> &_own();

    // While not empty, the answers are held packed and never change; `_records` is then
    // filled on the first look, once, under `_unpacking`.
    std::string _packed;
    std::size_t _count = 0;
    mutable std::vector<AttemptRecord> _records;
    mutable std::atomic<bool> _unpacked{true};
    mutable std::mutex _unpacking;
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
    AttemptRecords details;
    LocalDateTime completedAt = clock::now();

    bool operator==(const ExamResult &) const = default;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // All twelve keys are required; an unknown exam type fails.
    static ExamResult fromJson(const nlohmann::ordered_json &json);
};

}  // namespace tessaro
