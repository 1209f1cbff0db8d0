#pragma once

#include <cstdint>

#include "domain/models/exam_model.h"

namespace tessaro {

// Names the soroban mistake that most likely produced a wrong answer, from the size of
// the error alone.
class DifficultyEngine {
public:
    DifficultyEngine() = delete;

    // |actual - expected| of 1 or 2 is a finger slip, 5 the upper bead moved the wrong
    // way, 10 a forgotten carry or borrow, another multiple of 10 a wrong rod; anything
    // else is a general calculation error. Equal values are no error at all.
    [[nodiscard]] static ErrorCategory diagnoseError(std::int64_t expected, std::int64_t actual);
};

}  // namespace tessaro
