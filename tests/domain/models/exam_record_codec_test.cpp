/*
 * Checks the compact binary form in which one exam and its answers are stored. Most tests encode a
 * sample exam and decode it again, comparing the outcome with the original, with the JSON route or
 * with the bytes themselves. Others feed in damaged bytes and impossible dates, which must raise
 * DecodeError, and a hand-written record in the older format, which must still load. Decoded
 * answers remain packed until something looks at them, so the last test follows copies, edits and
 * re-encoding to show that this cannot be noticed from outside.
 */
#include "domain/models/exam_record_codec.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

using Json = nlohmann::ordered_json;

ExamResult sampleExam()
{
    ExamResult exam;
    exam.examId = "exam_1740837909120";
    exam.type = ExamType::championshipSimulationExam;
    exam.levelNumber = 7;
    exam.isOfficialAttempt = true;
    exam.totalQuestions = 3;
    exam.correctCount = 2;
    exam.totalDurationSeconds = 95;
    // 200 / 3 has no exact decimal or binary form, so the comparison holds only if the double
    // survives bit for bit.
    exam.accuracyPercentage = 200.0 / 3.0;
    exam.averageSecondsPerQuestion = 31.666666666666668;
    exam.passed = false;
    exam.completedAt = {2025, 3, 1, 14, 5, 9, 120456};
    // Between them the three answers hold plain values, a negative number with a non-ASCII id, and
    // an empty id with the limits of 64-bit integers and a date in year 1.
    exam.details = {
        {"q_1", 1234, 1234, true, 13734, ErrorCategory::none, {2025, 3, 1, 14, 4, 0, 0}},
        {"q_2_سؤال", -17, 3, false, 0, ErrorCategory::borrowOmitted, {2025, 3, 1, 14, 4, 30, 999000}},
        {"", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), false,
         std::numeric_limits<std::int64_t>::max(), ErrorCategory::calculationGeneral, {1, 1, 1, 0, 0, 0, 1}},
    };
    return exam;
}

TEST(ExamRecordCodecTest, DecodesToWhatTheExamsJsonDecodesTo)
{
    struct Case {
        const char *what;
        ExamResult exam;
    };
    ExamResult noAnswers = sampleExam();
    noAnswers.details.clear();
    ExamResult extremes = sampleExam();
    extremes.levelNumber = std::numeric_limits<int>::min();
    extremes.totalDurationSeconds = std::numeric_limits<int>::max();
    // Negative zero and, below it, the smallest positive double are values that a detour through
    // rounded text could lose.
    extremes.accuracyPercentage = -0.0;
    extremes.averageSecondsPerQuestion = 5e-324;
    // A length of 300 does not fit in one byte, unlike the sample's id, so this takes the path for
    // longer lengths.
    extremes.examId = std::string(300, 'x');
    const Case cases[] = {{"sample", sampleExam()}, {"no answers", noAnswers}, {"edge values", extremes}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExamResult decoded = exam_record_codec::decode(exam_record_codec::encode(c.exam));
        // The JSON form is the yardstick: the exam is written to text and parsed again, so both
        // stored forms must lead to the same object.
        EXPECT_EQ(decoded, ExamResult::fromJson(Json::parse(c.exam.toJson().dump())));
        // -0.0 and 0.0 compare as equal, so a lost sign would slip past the check above.
        EXPECT_EQ(std::signbit(decoded.accuracyPercentage), std::signbit(c.exam.accuracyPercentage));
    }
}

TEST(ExamRecordCodecTest, DamagedBytesAreRejectedNeverMisread)
{
    const std::string good = exam_record_codec::encode(sampleExam());
    // Type values count from 0, so kAllExamTypes.size() is the first one out of range.
    std::string unknownType = good;
    // Format byte, then the id's length and text, then the type.
    unknownType[2 + sampleExam().examId.size()] = static_cast<char>(kAllExamTypes.size());
    std::string badFlag = good;
    // The sample's id has 18 characters, so the type is at offset 20, the level takes one byte at
    // 21, and the official flag is at 22. A longer id or a large level would shift these offsets.
    badFlag[2 + sampleExam().examId.size() + 2] = 7;
    std::string hugeCount = good.substr(0, good.size() / 2);
    struct Case {
        const char *what;
        std::string bytes;
    };
    // The last text is given an explicit size of five bytes. It announces a length that the record
    // cannot hold, which must be refused before anything is read past the end.
    const Case cases[] = {
        {"empty", ""},
        {"unknown format", "\x03" + good.substr(1)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"bytes after the end", good + "x"},
        {"exam type out of range", unknownType},
        {"flag neither 0 nor 1", badFlag},
        {"half of it", hugeCount},
        {"a text longer than the record", std::string("\x01\xFF\xFF\xFF\x0F", 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW((void)exam_record_codec::decode(c.bytes), exam_record_codec::DecodeError);
    }
    // Dates that the stored form cannot hold are refused when the exam is decoded, not
    // when its answers are first looked at.
    const std::function<void(ExamResult &)> badDates[] = {
        [](ExamResult &e) { e.completedAt.month = 13; },
        [](ExamResult &e) { e.completedAt.year = 10000; },
        [](ExamResult &e) { e.completedAt = {2025, 2, 29, 0, 0, 0, 0}; },
        [](ExamResult &e) { e.details = {{"q", 1, 1, true, 1, ErrorCategory::none, {2025, 3, 1, 24, 0, 0, 0}}}; },
        [](ExamResult &e) { e.details = {{"q", 1, 1, true, 1, ErrorCategory::none, {2025, 3, 1, 0, 0, 0, -1}}}; },
        [](ExamResult &e) { e.details = {{"q", 1, 1, true, 1, ErrorCategory::none, {2025, 3, 1, 0, 0, 0, 1000000}}}; },
    };
    for (std::size_t i = 0; i < std::size(badDates); ++i) {
        SCOPED_TRACE(i);
        // Each case starts from a fresh sample, since a bad date left over from an earlier case
        // would cause the throw by itself.
        ExamResult badDate = sampleExam();
        badDates[i](badDate);
        EXPECT_THROW((void)exam_record_codec::decode(exam_record_codec::encode(badDate)), exam_record_codec::DecodeError);
    }
}

// A record as the first format wrote it, with its dates as ISO text: stores written then
// must still load.
TEST(ExamRecordCodecTest, RecordsWithTextDatesStillDecode)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes. As a plain C string this would end at its first byte and
    // give an empty text.
    const std::string fifty = "\x00\x00\x00\x00\x00\x00\x49\x40"s;  // 50.0
    const std::string twenty = "\x00\x00\x00\x00\x00\x00\x34\x40"s;  // 20.0
    // The literals are split because a hex escape takes in every hex digit that follows: "\x06"
    // joined to "exam_1" would swallow the e. Signed numbers are stored doubled when positive, so
    // level 3 is 6 and 40 seconds are 0x50, while -7 becomes 13, or 0x0D. Lengths are stored as
    // they are: 0x1A is the 26 characters of the completion date.
    const std::string record = "\x01"s                                 // format
                               + "\x06" "exam_1" "\x00" "\x06" "\x01"s // id, type, level 3, official
                               + "\x04" "\x02" "\x50"s                  // 2 questions, 1 right, 40 s
                               + fifty + twenty + "\x00"s               // accuracy, average, not passed
                               + "\x1A" "2025-03-01T14:05:09.120456"    // completed
                               + "\x02"                                 // two answers
                               + "\x03" "q_1" "\x18" "\x18" "\x01" "\xB8\x17" "\x00"s
                               + "\x17" "2025-03-01T14:04:00.000"
                               + "\x03" "q_2" "\x0D" "\x06" "\x00" "\x88\x0E" "\x04"s
                               + "\x17" "2025-03-01T14:04:30.999";
    ExamResult expected;
    expected.examId = "exam_1";
    expected.type = ExamType::lessonTest;
    expected.levelNumber = 3;
    expected.isOfficialAttempt = true;
    expected.totalQuestions = 2;
    expected.correctCount = 1;
    expected.totalDurationSeconds = 40;
    expected.accuracyPercentage = 50.0;
    expected.averageSecondsPerQuestion = 20.0;
    expected.completedAt = {2025, 3, 1, 14, 5, 9, 120456};
    expected.details = {
        {"q_1", 12, 12, true, 1500, ErrorCategory::none, {2025, 3, 1, 14, 4, 0, 0}},
        {"q_2", -7, 3, false, 900, ErrorCategory::borrowOmitted, {2025, 3, 1, 14, 4, 30, 999000}},
    };
    const ExamResult decoded = exam_record_codec::decode(record);
    EXPECT_EQ(decoded, expected);
    // Written again, it takes today's form and reads back the same.
    EXPECT_EQ(exam_record_codec::encode(decoded).front(), '\x02');
    EXPECT_EQ(exam_record_codec::decode(exam_record_codec::encode(decoded)), expected);
}

// Decoded answers stay packed until looked at; copies, changes and saving again all see
// the answers that were stored.
TEST(ExamRecordCodecTest, PackedAnswersActLikeTheAnswersTheyHold)
{
    const ExamResult original = sampleExam();
    const std::string bytes = exam_record_codec::encode(original);
    const ExamResult decoded = exam_record_codec::decode(bytes);
    // A non-null pointer shows that the answers are still packed, which the checks that follow
    // depend on.
    ASSERT_NE(decoded.details.packedBytes(), nullptr);
    EXPECT_EQ(decoded.details.size(), original.details.size());
    // Saved again without a look, the answers travel as they were read.
    EXPECT_EQ(exam_record_codec::encode(decoded), bytes);

    // The copy is made while the answers are packed, and then both it and its source must equal an
    // exam whose answers were never packed.
    const ExamResult copy = decoded;
    EXPECT_EQ(copy.details.at(1), original.details.at(1));
    EXPECT_EQ(copy, original);
    EXPECT_EQ(decoded, original);

    ExamResult changed = decoded;
    changed.details.push_back({"q_4", 5, 5, true, 700, ErrorCategory::none, {2025, 3, 1, 14, 6, 0, 0}});
    // After a change the old bytes no longer describe the answers, so they must be gone; encoding
    // them again would lose q_4.
    EXPECT_EQ(changed.details.packedBytes(), nullptr);
    EXPECT_EQ(changed.details.size(), 4u);
    EXPECT_NE(changed, decoded);
    EXPECT_EQ(decoded.details.size(), 3u) << "the copy it came from is unchanged";
    const ExamResult changedAgain = exam_record_codec::decode(exam_record_codec::encode(changed));
    EXPECT_EQ(changedAgain, changed);
    EXPECT_EQ(changedAgain.details.back().questionId, "q_4");

    // Clearing straight after the copy must drop the packed answers too, or the next encode would
    // bring all three back.
    ExamResult cleared = decoded;
    cleared.details.clear();
    EXPECT_TRUE(cleared.details.empty());
    EXPECT_EQ(exam_record_codec::decode(exam_record_codec::encode(cleared)).details.size(), 0u);
}

}  // namespace
}  // namespace tessaro
