/*
 * Turns exam results and their answers into JSON and back, and holds the answers of one exam in
 * either packed or unpacked form. A non-empty _packed marks the packed form: size() then trusts
 * _count, and records() fills _records on first use while the bytes stay. The first change goes
 * through _own(), which drops the bytes for good. Copies and moves carry the form along, but each
 * object keeps its own mutex.
 */
#include "domain/models/exam_model.h"

#include <array>

#include "domain/models/exam_record_codec.h"
#include "domain/models/json_read.h"

namespace tessaro {

namespace {

// Indexed by the enumerator's value in both directions, so the order must match ErrorCategory. The
// names are written to JSON; renaming one makes older records read as calculationGeneral.
constexpr std::array<std::string_view, 8> kErrorCategoryNames = {
    "none",         "fingerSlip",          "complementInversion", "carryOmitted",
    "borrowOmitted", "placeValueConfusion", "speedRush",           "calculationGeneral",
};

}  // namespace

std::string_view errorCategoryName(ErrorCategory category)
{
    return kErrorCategoryNames.at(static_cast<std::size_t>(category));
}

std::optional<ErrorCategory> parseErrorCategory(std::string_view name)
{
    for (std::size_t i = 0; i < kErrorCategoryNames.size(); ++i)
        if (kErrorCategoryNames[i] == name) return static_cast<ErrorCategory>(i);
    return std::nullopt;
}

// The ordered JSON type keeps the keys in the order they are inserted here.
nlohmann::ordered_json AttemptRecord::toJson() const
{
    nlohmann::ordered_json j;
    j["questionId"] = questionId;
    j["userAnswer"] = userAnswer;
    j["expectedAnswer"] = expectedAnswer;
    j["isCorrect"] = isCorrect;
    j["durationMs"] = durationMs;
    j["errorCategory"] = errorCategoryName(errorCategory);
    j["timestamp"] = timestamp.toIsoString();
    return j;
}

AttemptRecord AttemptRecord::fromJson(const nlohmann::ordered_json &json)
{
    using namespace json_read;
    requireObject(json, "details[]");
    AttemptRecord r;
    r.questionId = text(required(json, "questionId"), "questionId");
    r.userAnswer = integer<std::int64_t>(required(json, "userAnswer"), "userAnswer");
    r.expectedAnswer = integer<std::int64_t>(required(json, "expectedAnswer"), "expectedAnswer");
    r.isCorrect = boolean(required(json, "isCorrect"), "isCorrect");
    r.durationMs = integer<std::int64_t>(required(json, "durationMs"), "durationMs");
    // Set before the lookup because the field's own default is none, which stands for a right
    // answer. A category that is present but not a string also ends up here.
    r.errorCategory = ErrorCategory::calculationGeneral;
    if (const auto it = json.find("errorCategory"); it != json.end() && it->is_string())
        r.errorCategory = parseErrorCategory(it->get_ref<const std::string &>())
                              .value_or(ErrorCategory::calculationGeneral);
    r.timestamp = date(required(json, "timestamp"), "timestamp");
    return r;
}

AttemptRecords::AttemptRecords(const AttemptRecords &other) : _packed(other._packed), _count(other._count)
{
    // Packed answers stay packed in the copy; only answers that were never packed are
    // read from the other, and those do not change under a reader.
    if (_packed.empty())
        _records = other._records;
    else
        _unpacked = false;
}

AttemptRecords::AttemptRecords(AttemptRecords &&other) noexcept
    : _packed(std::move(other._packed)), _count(other._count), _records(std::move(other._records))
{
    // An atomic cannot be moved, so its value is carried over by hand.
    _unpacked = other._unpacked.load();
    // A moved-from string or vector has unspecified contents. Clearing both and setting the flag
    // leaves the source a valid empty list that can be filled again.
    other._packed.clear();
    other._records.clear();
    other._count = 0;
    other._unpacked = true;
}

AttemptRecords &AttemptRecords::operator=(const AttemptRecords &other)
{
    // The copy is built in full before anything here changes, so a failed allocation leaves this
    // object as it was.
    if (this != &other) *this = AttemptRecords(other);
    return *this;
}

AttemptRecords &AttemptRecords::operator=(AttemptRecords &&other) noexcept
{
    if (this == &other) return *this;
    _packed = std::move(other._packed);
    _count = other._count;
    _records = std::move(other._records);
    _unpacked = other._unpacked.load();
    other._packed.clear();
    other._records.clear();
    other._count = 0;
    other._unpacked = true;
    return *this;
}

AttemptRecords AttemptRecords::fromPacked(std::string packed, std::size_t count)
{
    AttemptRecords records;
    records._packed = std::move(packed);
    records._count = count;
    // With no bytes there is nothing to unpack, and size() then reads the empty _records and
    // ignores count.
    records._unpacked = records._packed.empty();
    return records;
}

const std::vector<AttemptRecord> &AttemptRecords::records() const
{
    // Double-checked locking: the acquire load pairs with the release store, so a thread that sees
    // true also sees the filled _records without locking. The second check stops a thread that
    // waited for the mutex from unpacking again. If unpacking throws, the flag stays false and the
    // next read retries.
    if (!_unpacked.load(std::memory_order_acquire)) {
        const std::lock_guard lock(_unpacking);
        if (!_unpacked.load(std::memory_order_relaxed)) {
            _records = exam_record_codec::unpackAttempts(_packed);
            _unpacked.store(true, std::memory_order_release);
        }
    }
    return _records;
}

// Unpacks before the bytes are cleared, since they may be the only copy of the answers. Afterwards
// size() counts _records, so the caller can change the vector freely. No lock is held for that
// change, so no other thread may read meanwhile.
std::vector<AttemptRecord> &AttemptRecords::_own()
{
    (void)records();
    _packed.clear();
    _packed.shrink_to_fit();
    _count = 0;
    return _records;
}

bool AttemptRecords::operator==(const AttemptRecords &other) const
{
    // Compares the counts first, which needs no unpacking.
    if (size() != other.size()) return false;
    // The same bytes hold the same answers.
    if (!_packed.empty() && _packed == other._packed) return true;
    // Reached when one side is unpacked or the bytes differ; this unpacks whichever side still
    // needs it.
    return records() == other.records();
}

nlohmann::ordered_json ExamResult::toJson() const
{
    nlohmann::ordered_json j;
    j["examId"] = examId;
    j["type"] = examTypeName(type);
    j["levelNumber"] = levelNumber;
    j["isOfficialAttempt"] = isOfficialAttempt;
    j["totalQuestions"] = totalQuestions;
    j["correctCount"] = correctCount;
    j["totalDurationSeconds"] = totalDurationSeconds;
    j["accuracyPercentage"] = accuracyPercentage;
    j["averageSecondsPerQuestion"] = averageSecondsPerQuestion;
    j["passed"] = passed;
    auto details_ = nlohmann::ordered_json::array();
    // Iterating unpacks the answers if they are still held packed.
    for (const auto &d : details) details_.push_back(d.toJson());
    j["details"] = std::move(details_);
    j["completedAt"] = completedAt.toIsoString();
    return j;
}

ExamResult ExamResult::fromJson(const nlohmann::ordered_json &json)
{
    using namespace json_read;
    requireObject(json, "examHistory[]");
    ExamResult r;
    r.examId = text(required(json, "examId"), "examId");
    const auto typeName = text(required(json, "type"), "type");
    const auto type = parseExamType(typeName);
    // The next line dereferences the optional, so fail() must not return.
    if (!type) fail("type", "names no exam type");
    r.type = *type;
    r.levelNumber = integer<int>(required(json, "levelNumber"), "levelNumber");
    r.isOfficialAttempt = boolean(required(json, "isOfficialAttempt"), "isOfficialAttempt");
    r.totalQuestions = integer<int>(required(json, "totalQuestions"), "totalQuestions");
    r.correctCount = integer<int>(required(json, "correctCount"), "correctCount");
    r.totalDurationSeconds = integer<int>(required(json, "totalDurationSeconds"), "totalDurationSeconds");
    r.accuracyPercentage = real(required(json, "accuracyPercentage"), "accuracyPercentage");
    r.averageSecondsPerQuestion = real(required(json, "averageSecondsPerQuestion"), "averageSecondsPerQuestion");
    r.passed = boolean(required(json, "passed"), "passed");
    const auto &details = required(json, "details");
    if (!details.is_array()) fail("details", "must be an array");
    std::vector<AttemptRecord> attempts;
    attempts.reserve(details.size());
    for (const auto &d : details) attempts.push_back(AttemptRecord::fromJson(d));
    // The vector converts to AttemptRecords in unpacked form, so results read from JSON carry no
    // packed bytes.
    r.details = std::move(attempts);
    r.completedAt = date(required(json, "completedAt"), "completedAt");
    return r;
}

}  // namespace tessaro
