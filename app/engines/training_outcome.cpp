#include "engines/training_outcome.h"

#include "domain/models/exam_config.h"

namespace tessaro {

TrainingOutcome trainingOutcome(int correct, int answered)
{
    if (answered <= 0) return TrainingOutcome::nothingAnswered;
    if (correct <= 0) return TrainingOutcome::noneRight;
    if (correct >= answered) return TrainingOutcome::allRight;
    // The exams' mark, compared on the counts so that 4 of 5 is exactly 80 %.
    if (100LL * correct >= static_cast<long long>(examPassMarkPercent()) * answered) return TrainingOutcome::mostRight;
    return TrainingOutcome::someRight;
}

}  // namespace tessaro
