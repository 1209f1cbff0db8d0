/*
 * Checks that an exam encoded to bytes and decoded again equals what its JSON form gives back, and
 * that damaged bytes end in a DecodeError. Both tests start from one sample exam: the first swaps
 * in edge values, the second cuts, extends or overwrites the encoded bytes at fixed offsets. Those
 * offsets follow the byte layout, so a change of layout or of the sample's id or level can move
 * them.
 */
#include "data/exam_record_codec.h"

#include <cmath>
#include <limits>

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
    // Two thirds as a percentage has no exact binary form, so a codec that rounds or shortens
    // doubles would show here.
    exam.accuracyPercentage = 200.0 / 3.0;
    exam.averageSecondsPerQuestion = 31.666666666666668;
    exam.passed = false;
    exam.completedAt = {2025, 3, 1, 14, 5, 9, 120456};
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
    // The id is far longer than the sample's 18 characters, and 5e-324 is the smallest positive
    // double, lost if the value is ever scaled or narrowed.
    ExamResult extremes = sampleExam();
    extremes.levelNumber = std::numeric_limits<int>::min();
    extremes.totalDurationSeconds = std::numeric_limits<int>::max();
    extremes.accuracyPercentage = -0.0;
    extremes.averageSecondsPerQuestion = 5e-324;
    extremes.examId = std::string(300, 'x');
    const Case cases[] = {{"sample", sampleExam()}, {"no answers", noAnswers}, {"edge values", extremes}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExamResult decoded = exam_record_codec::decode(exam_record_codec::encode(c.exam));
        EXPECT_EQ(decoded, ExamResult::fromJson(Json::parse(c.exam.toJson().dump())));
        // Equality treats -0.0 and 0.0 as the same, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(decoded.accuracyPercentage), std::signbit(c.exam.accuracyPercentage));
    }
}

TEST(ExamRecordCodecTest, DamagedBytesAreRejectedNeverMisread)
{
    const std::string good = exam_record_codec::encode(sampleExam());
    std::string unknownType = good;
    // Format byte, then the id's length and text, then the type.
    unknownType[2 + sampleExam().examId.size()] = static_cast<char>(kAllExamTypes.size());
    std::string badFlag = good;
    // With an 18-character id the type is at index 20 and this flag at 22, which holds only while
    // the id's length and the level take one byte each.
    badFlag[2 + sampleExam().examId.size() + 2] = 7;
    std::string hugeCount = good.substr(0, good.size() / 2);
    struct Case {
        const char *what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"unknown format", "\x02" + good.substr(1)},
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
    // A date that the stored form cannot hold.
    ExamResult badDate = sampleExam();
    // The JSON route plays no part here: the month is wrong before encoding, and the record must
    // still not come back as an exam.
    badDate.completedAt.month = 13;
    EXPECT_THROW((void)exam_record_codec::decode(exam_record_codec::encode(badDate)), exam_record_codec::DecodeError);
}

}  // namespace
}  // namespace tessaro
