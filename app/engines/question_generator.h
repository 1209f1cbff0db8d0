#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"

namespace tessaro {

// Builds the addition/subtraction chains that lessons, practice, training, exams and
// worksheets ask. Single-digit questions are shaped so that the move their rule family
// names is the one the learner has to make; multi-digit chains never let the running
// total drop to zero or below.
class QuestionGenerator {
public:
    QuestionGenerator() = delete;

    // count <= 0 gives an empty batch. customTimeTarget is accepted from callers that
    // keep a time target; generation does not depend on it. Questions of one batch may
    // repeat.
    [[nodiscard]] static std::vector<QuestionModel> generateQuestions(int count, int level, RuleType rule,
                                                                      std::optional<int> customDigits = {},
                                                                      std::optional<int> customRows = {},
                                                                      std::optional<int> customTimeTarget = {});

    // Reseeds the one shared random source so that a test sees a repeatable sequence.
    static void seedForTesting(std::uint64_t seed);
};

}  // namespace tessaro
