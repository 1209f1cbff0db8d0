/*
 * Checks how a wrong answer is sorted into an error category by its distance from the expected
 * one. A single table pairs expected and given answers with their category, covering both
 * directions, near misses of each rule and the ends of the 64-bit range.
 */
#include "engines/difficulty_engine.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Distances of 1 or 2, 5, and 10 have categories of their own; other multiples of 10 count as
// place value confusion, and whatever is left is general.
TEST(DifficultyEngineTest, DiagnosesTheErrorBySize)
{
    struct Case {
        std::int64_t expected;
        std::int64_t actual;
        ErrorCategory category;
    };
    // The sign of the difference does not matter. The largest distance, 2^64 - 1, fits only an
    // unsigned 64-bit number, so a signed subtraction would overflow.
    const Case cases[] = {
        {23, 24, ErrorCategory::fingerSlip},
        {23, 21, ErrorCategory::fingerSlip},
        {23, 28, ErrorCategory::complementInversion},
        {23, 18, ErrorCategory::complementInversion},
        {23, 33, ErrorCategory::carryOmitted},
        {23, 13, ErrorCategory::carryOmitted},
        {23, 53, ErrorCategory::placeValueConfusion},
        {23, 43, ErrorCategory::placeValueConfusion},
        {23, -77, ErrorCategory::placeValueConfusion},
        {2300, 23, ErrorCategory::calculationGeneral},  // 2277
        {2300, 230, ErrorCategory::placeValueConfusion},
        {23, 38, ErrorCategory::calculationGeneral},  // 15: a five and a ten together
        {23, 20, ErrorCategory::calculationGeneral},  // 3
        {23, 27, ErrorCategory::calculationGeneral},  // 4
        {23, 29, ErrorCategory::calculationGeneral},  // 6
        {0, -1, ErrorCategory::fingerSlip},
        // A right answer is no error, though 0 is a multiple of 10.
        {23, 23, ErrorCategory::none},
        // The distance between the extremes does not overflow.
        {kMin, kMin + 10, ErrorCategory::carryOmitted},
        {kMax, kMax - 2, ErrorCategory::fingerSlip},
        {kMin, kMax, ErrorCategory::calculationGeneral},  // 2^64 - 1
        {kMax, kMin, ErrorCategory::calculationGeneral},
        {-5, kMax - 4, ErrorCategory::calculationGeneral},   // 2^63
        {-3, kMax, ErrorCategory::placeValueConfusion},      // 2^63 + 2 = 9223372036854775810
    };
    for (const auto &c : cases) {
        // The rows have no names, so the two answers identify a failing one.
        SCOPED_TRACE(std::to_string(c.expected) + " -> " + std::to_string(c.actual));
        EXPECT_EQ(DifficultyEngine::diagnoseError(c.expected, c.actual), c.category);
    }
}

}  // namespace
}  // namespace tessaro
