#include "engines/difficulty_engine.h"

namespace tessaro {

ErrorCategory DifficultyEngine::diagnoseError(std::int64_t expected, std::int64_t actual)
{
    // Unsigned arithmetic: the distance between any two 64-bit values fits, where the
    // signed difference could overflow.
    const auto a = static_cast<std::uint64_t>(actual);
    const auto e = static_cast<std::uint64_t>(expected);
    const std::uint64_t d = actual >= expected ? a - e : e - a;

    // 0 would otherwise count as a multiple of 10; a right answer carries `none`.
    if (d == 0) return ErrorCategory::none;
    if (d == 1 || d == 2) return ErrorCategory::fingerSlip;
    if (d == 5) return ErrorCategory::complementInversion;
    if (d == 10) return ErrorCategory::carryOmitted;
    if (d % 10 == 0) return ErrorCategory::placeValueConfusion;
    return ErrorCategory::calculationGeneral;
}

}  // namespace tessaro
