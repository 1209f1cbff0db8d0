/*
 * Packs an exam into an untagged byte string and unpacks it again. encode pushes the fields
 * through Writer in a fixed order, and decode pulls them through Reader in the same order, so a
 * field added, dropped or moved on one side needs the same change on the other. Reader moves one
 * position forward through the bytes and throws DecodeError at the first value that does not fit,
 * so a caller gets a whole exam or none.
 */
#include "data/exam_record_codec.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace tessaro::exam_record_codec {

namespace {

// The first byte of a record; decode refuses any other value, so changing it makes the records
// already stored unreadable.
constexpr std::uint8_t kFormat = 1;
// A category byte of 8 or more reads as calculationGeneral, so a value added to the enum beyond 7
// is lost on reading until this grows too.
constexpr std::size_t kErrorCategoryCount = 8;

class Writer {
public:
    explicit Writer(std::string &out) : _out(out) {}

    void byte(std::uint8_t v) { _out.push_back(static_cast<char>(v)); }
    // Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300
    // becomes 0xAC 0x02.
    void varint(std::uint64_t v)
    {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    // The shift by 63 gives all ones for a negative number and zero otherwise, so -1 is written as
    // 1, 1 as 2 and -2 as 3.
    void integer(std::int64_t v)
    {
        // Zig-zag, so small negative answers stay short.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void real(double v)
    {
        // Shifting the bits out lowest byte first fixes the order in the record, whatever the byte
        // order of the machine.
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void text(std::string_view v)
    {
        // The length goes ahead in bytes, not characters, so a text may hold any byte, zero
        // included.
        varint(v.size());
        _out.append(v);
    }

private:
    std::string &_out;
};

// Holds a view, not a copy: the bytes must outlive the reader and the views that text() returns.
class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}

    std::uint8_t byte()
    {
        if (_pos >= _in.size()) throw DecodeError("the exam record ends too early");
        return static_cast<std::uint8_t>(_in[_pos++]);
    }
    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits, with shifts from 0 to 63; a tenth byte that still
        // announces another ends in the error below.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw DecodeError("the exam record holds an overlong number");
    }
    std::int64_t integer()
    {
        const std::uint64_t v = varint();
        // The right side is 0 for an even number and all ones for an odd one: 3 gives 1 with every
        // bit flipped, which is -2.
        return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    int integer32(const char *what)
    {
        // Numbers travel as 64 bits, so the range is checked before narrowing; `what` only names
        // the field in the message.
        const std::int64_t v = integer();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw DecodeError(std::string("the exam record's ") + what + " is out of range");
        return static_cast<int>(v);
    }
    bool boolean()
    {
        const std::uint8_t v = byte();
        if (v > 1) throw DecodeError("the exam record holds a damaged flag");
        return v == 1;
    }
    double real()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string_view text()
    {
        const std::uint64_t size = varint();
        // Compared with the bytes left rather than by adding to _pos, as a huge size could wrap
        // the sum round and pass.
        if (size > _in.size() - _pos) throw DecodeError("the exam record ends inside a text");
        const std::string_view v = _in.substr(_pos, size);
        _pos += size;
        return v;
    }
    LocalDateTime date(const char *what)
    {
        const auto parsed = LocalDateTime::parseIso(text());
        if (!parsed) throw DecodeError(std::string("the exam record's ") + what + " is not a date");
        return *parsed;
    }
    [[nodiscard]] bool atEnd() const { return _pos == _in.size(); }
    [[nodiscard]] std::size_t remaining() const { return _in.size() - _pos; }

private:
    std::string_view _in;
    std::size_t _pos = 0;
};

}  // namespace

std::string encode(const ExamResult &exam)
{
    std::string out;
    // Only a guess at the size, to spare reallocations; a longer record still fits.
    out.reserve(64 + exam.examId.size() + exam.details.size() * 64);
    Writer w(out);
    w.byte(kFormat);
    w.text(exam.examId);
    w.byte(static_cast<std::uint8_t>(exam.type));
    w.integer(exam.levelNumber);
    w.byte(exam.isOfficialAttempt ? 1 : 0);
    w.integer(exam.totalQuestions);
    w.integer(exam.correctCount);
    w.integer(exam.totalDurationSeconds);
    w.real(exam.accuracyPercentage);
    w.real(exam.averageSecondsPerQuestion);
    w.byte(exam.passed ? 1 : 0);
    w.text(exam.completedAt.toIsoString());
    w.varint(exam.details.size());
    for (const AttemptRecord &a : exam.details) {
        w.text(a.questionId);
        w.integer(a.userAnswer);
        w.integer(a.expectedAnswer);
        w.byte(a.isCorrect ? 1 : 0);
        w.integer(a.durationMs);
        w.byte(static_cast<std::uint8_t>(a.errorCategory));
        w.text(a.timestamp.toIsoString());
    }
    return out;
}

ExamResult decode(std::string_view bytes)
{
    Reader r(bytes);
    if (r.byte() != kFormat) throw DecodeError("the exam record has an unknown format");
    ExamResult exam;
    exam.examId = r.text();
    const std::uint8_t type = r.byte();
    // Checked before the cast, so a damaged byte is refused here, unlike an unknown error category
    // further down.
    if (type >= kAllExamTypes.size()) throw DecodeError("the exam record names no exam type");
    exam.type = static_cast<ExamType>(type);
    exam.levelNumber = r.integer32("level");
    exam.isOfficialAttempt = r.boolean();
    exam.totalQuestions = r.integer32("question count");
    exam.correctCount = r.integer32("right answers");
    exam.totalDurationSeconds = r.integer32("duration");
    exam.accuracyPercentage = r.real();
    exam.averageSecondsPerQuestion = r.real();
    exam.passed = r.boolean();
    exam.completedAt = r.date("completion time");
    const std::uint64_t count = r.varint();
    // Each answer takes at least a dozen bytes, which bounds the count before any
    // allocation trusts it.
    if (count > r.remaining() / 12) throw DecodeError("the exam record's answer count is damaged");
    exam.details.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        AttemptRecord a;
        a.questionId = r.text();
        a.userAnswer = r.integer();
        a.expectedAnswer = r.integer();
        a.isCorrect = r.boolean();
        a.durationMs = r.integer();
        const std::uint8_t category = r.byte();
        // As in the stored JSON: a category that names no value reads as the general one.
        a.errorCategory = category < kErrorCategoryCount ? static_cast<ErrorCategory>(category)
                                                         : ErrorCategory::calculationGeneral;
        a.timestamp = r.date("answer time");
        exam.details.push_back(std::move(a));
    }
    // Leftover bytes mean that the fields were not read as they were written, so the whole record
    // is refused.
    if (!r.atEnd()) throw DecodeError("the exam record has bytes after its end");
    return exam;
}

}  // namespace tessaro::exam_record_codec
