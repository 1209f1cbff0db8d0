/*
 * Turns one exam and its answers into a compact byte string and back. The layout carries no field
 * tags, so the writing calls in encode and packAttempts must keep the same order as the reading
 * calls in decode and readAttempts. The leading format byte decides how dates are read. For the
 * second format decode walks the answers once to check and count them, then keeps their bytes
 * packed; answers of the first format are built into records at once. Input that breaks the layout
 * ends in a DecodeError.
 */
#include "domain/models/exam_record_codec.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace tessaro::exam_record_codec {

namespace {

// The first format wrote dates as ISO text; the second writes their fields.
constexpr std::uint8_t kTextDates = 1;
constexpr std::uint8_t kFormat = 2;
// Category bytes 0 to 7 are taken as they are and higher ones read as the general category, so a
// new category with value 8 would be lost on reading until this count grows.
constexpr std::size_t kErrorCategoryCount = 8;
// No answer takes fewer bytes in either format, which bounds a count before any
// allocation trusts it.
constexpr std::size_t kShortestAttempt = 12;

// Appends straight to the caller's string and buffers nothing, so encode can append to the same
// string itself or pass it to packAttempts, which puts a second Writer on it.
class Writer {
public:
    explicit Writer(std::string &out) : _out(out) {}

    void byte(std::uint8_t v) { _out.push_back(static_cast<char>(v)); }
    // Seven bits a byte, lowest group first, with the top bit set on all but the last byte. 300
    // splits into 44 and 2 and becomes 0xAC 0x02; zero still takes one byte.
    void varint(std::uint64_t v)
    {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    // The shifted sign is all ones for a negative value and flips the other bits: -3 becomes 5,
    // while 3 becomes 6.
    void integer(std::int64_t v)
    {
        // Zig-zag, so small negative answers stay short.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void real(double v)
    {
        // Shifting fixes the order at lowest byte first, whatever order the machine itself uses in
        // memory.
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void text(std::string_view v)
    {
        varint(v.size());
        _out.append(v);
    }
    // Every field as an integer of its own: a field out of its range stays out of it, so
    // reading rejects what the ISO text could not have held either.
    void date(const LocalDateTime &v)
    {
        for (const int field : {v.year, v.month, v.day, v.hour, v.minute, v.second, v.microsecond}) integer(field);
    }

private:
    std::string &_out;
};

// Walks a view it does not own, so the input must outlive the Reader and the texts it returns. The
// position moves only in byte() and text(), both after a bounds check, so the subtraction in
// remaining() cannot wrap.
class Reader {
public:
    Reader(std::string_view in, std::uint8_t format) : _in(in), _format(format) {}

    std::uint8_t byte()
    {
        if (_pos >= _in.size()) throw DecodeError("the exam record ends too early");
        return static_cast<std::uint8_t>(_in[_pos++]);
    }
    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        // 64 bits need at most ten groups of seven, so a tenth byte that still announces another
        // one is refused.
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
        // Undoes the zig-zag: the right operand is all ones when the lowest bit is set, else zero.
        // 5 gives 2 with every bit flipped, which is -3.
        return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    int integer32(const char *what)
    {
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
        // Compared with the bytes left, not as _pos + size, because a huge damaged size could wrap
        // that sum past the check.
        if (size > _in.size() - _pos) throw DecodeError("the exam record ends inside a text");
        const std::string_view v = _in.substr(_pos, size);
        _pos += size;
        return v;
    }
    LocalDateTime date(const char *what)
    {
        if (_format == kTextDates) {
            const auto parsed = LocalDateTime::parseIso(text());
            if (!parsed) throw DecodeError(std::string("the exam record's ") + what + " is not a date");
            return *parsed;
        }
        LocalDateTime v;
        for (int *field : {&v.year, &v.month, &v.day, &v.hour, &v.minute, &v.second, &v.microsecond})
            *field = integer32(what);
        // Exactly the dates the ISO text of the first format can hold.
        if (!v.isStorable()) throw DecodeError(std::string("the exam record's ") + what + " is not a date");
        return v;
    }
    [[nodiscard]] bool atEnd() const { return _pos == _in.size(); }
    [[nodiscard]] std::size_t remaining() const { return _in.size() - _pos; }
    [[nodiscard]] std::string_view rest() const { return _in.substr(_pos); }

private:
    std::string_view _in;
    std::uint8_t _format;
    std::size_t _pos = 0;
};

// Reads the answers up to the end of the input, handing each to `take` with its id still
// inside the input; returns how many there were.
template <typename Take>
std::size_t readAttempts(Reader &r, Take &&take)
{
    const std::uint64_t count = r.varint();
    // Dividing avoids a product that a damaged count could overflow. With 30 bytes left, a count
    // of 3 is refused because 30 / 12 gives 2.
    if (count > r.remaining() / kShortestAttempt) throw DecodeError("the exam record's answer count is damaged");
    for (std::uint64_t i = 0; i < count; ++i) {
        AttemptRecord a;
        const std::string_view id = r.text();
        a.userAnswer = r.integer();
        a.expectedAnswer = r.integer();
        a.isCorrect = r.boolean();
        a.durationMs = r.integer();
        const std::uint8_t category = r.byte();
        // As in the stored JSON: a category that names no value reads as the general one.
        a.errorCategory = category < kErrorCategoryCount ? static_cast<ErrorCategory>(category)
                                                         : ErrorCategory::calculationGeneral;
        a.timestamp = r.date("answer time");
        take(id, std::move(a));
    }
    if (!r.atEnd()) throw DecodeError("the exam record has bytes after its end");
    return count;
}

std::vector<AttemptRecord> readAttemptList(Reader &r)
{
    std::vector<AttemptRecord> attempts;
    readAttempts(r, [&](std::string_view id, AttemptRecord &&a) {
        // The first answer is already read here, so the bytes left bound the others and the 1
        // covers this one. Longer answers make the bound too high, hence the shrink_to_fit at the
        // end.
        if (attempts.empty()) attempts.reserve(r.remaining() / kShortestAttempt + 1);
        a.questionId = id;
        attempts.push_back(std::move(a));
    });
    attempts.shrink_to_fit();
    return attempts;
}

}  // namespace

void packAttempts(const std::vector<AttemptRecord> &attempts, std::string &out)
{
    Writer w(out);
    w.varint(attempts.size());
    for (const AttemptRecord &a : attempts) {
        w.text(a.questionId);
        w.integer(a.userAnswer);
        w.integer(a.expectedAnswer);
        w.byte(a.isCorrect ? 1 : 0);
        w.integer(a.durationMs);
        w.byte(static_cast<std::uint8_t>(a.errorCategory));
        w.date(a.timestamp);
    }
}

std::size_t checkAttempts(std::string_view packed)
{
    Reader r(packed, kFormat);
    // The callback drops each answer, yet the walk still runs every check, including the one for
    // leftover bytes.
    return readAttempts(r, [](std::string_view, AttemptRecord &&) {});
}

std::vector<AttemptRecord> unpackAttempts(std::string_view packed)
{
    Reader r(packed, kFormat);
    return readAttemptList(r);
}

std::string encode(const ExamResult &exam)
{
    const std::string *packed = exam.details.packedBytes();
    std::string out;
    out.reserve(64 + exam.examId.size() + (packed ? packed->size() : exam.details.size() * 48));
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
    w.date(exam.completedAt);
    // Answers still packed as they were read travel as they are.
    if (packed)
        out += *packed;
    else
        packAttempts(exam.details.records(), out);
    return out;
}

ExamResult decode(std::string_view bytes)
{
    // Zero matches neither format, so empty input throws before substr(1) is reached.
    const std::uint8_t format = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes.front());
    if (format != kFormat && format != kTextDates) throw DecodeError("the exam record has an unknown format");
    Reader r(bytes.substr(1), format);
    ExamResult exam;
    exam.examId = r.text();
    const std::uint8_t type = r.byte();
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
    if (format == kTextDates) {
        // Packed answers are read with the second format's dates, so answers with text dates
        // cannot be kept as bytes.
        exam.details = readAttemptList(r);
        return exam;
    }
    const std::string_view packed = r.rest();
    // The count comes out of the check itself, so damaged answers throw before fromPacked is
    // called.
    exam.details = AttemptRecords::fromPacked(std::string(packed), checkAttempts(packed));
    return exam;
}

}  // namespace tessaro::exam_record_codec
