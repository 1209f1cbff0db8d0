#pragma once

namespace tessaro {

// How a finished training went, so that the words closing it follow what happened:
// nothing answered, no answer right, some right, at least the pass mark of the exams
// right, or every answer right.
enum class TrainingOutcome { nothingAnswered, noneRight, someRight, mostRight, allRight };

[[nodiscard]] TrainingOutcome trainingOutcome(int correct, int answered);

}  // namespace tessaro
