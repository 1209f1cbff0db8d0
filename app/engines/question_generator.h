#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/models/curriculum_models.h"
#include "domain/models/exam_config.h"
#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"

namespace tessaro {

// Plans the addition/subtraction chains that lessons, practice, training, exams and
// worksheets ask. Every row is checked move by move against the bead model, so a
// question asks exactly the moves it is meant to: the lesson's own formula, only what the
// curriculum has taught by then, and the move of a rule a caller asks for. Within one
// batch no question repeats while the pool of questions allows.
class QuestionGenerator {
public:
    QuestionGenerator() = delete;

    // `count` drills of `lesson` (the lesson's own count when it states one, such as a
    // marathon). Each needs the lesson's own move at least once and no move the lessons
    // up to it have not taught; level 1 asks numbers to form, later levels drills of the
    // digits, rows, speed and flash time the lesson names.
    [[nodiscard]] static std::vector<QuestionModel> generateForLesson(const LessonModel &lesson, int count);

    // The exam's questions: only moves taught up to its level; a level final exam covers
    // the level's lessons in proportion; work in the head only where isMentalExam.
    [[nodiscard]] static std::vector<QuestionModel> generateForExam(const ExamConfig &exam);

    // An exam without the soroban is mental only from the level whose lessons teach
    // mental work; before it the runner offers the soroban.
    [[nodiscard]] static bool isMentalExam(const ExamConfig &exam);

    // Questions of `rule` for a learner at `level`: the rule's questions when the lessons
    // up to `level` teach it, otherwise drills of the level's own lessons. Mental
    // questions (marked so) only from the level that teaches mental work.
    [[nodiscard]] static std::vector<QuestionModel> generateForLevel(int count, int level, RuleType rule,
                                                                     std::optional<int> customDigits = {},
                                                                     std::optional<int> customRows = {});

    // Questions asked by rule, whatever the level has taught: each needs the rule's move
    // and no move of a later family (a direct question never needs a complement). The
    // level chooses the hint. count <= 0 gives an empty batch. customTimeTarget is
    // accepted from callers that keep a time target; generation does not depend on it.
    [[nodiscard]] static std::vector<QuestionModel> generateQuestions(int count, int level, RuleType rule,
                                                                      std::optional<int> customDigits = {},
                                                                      std::optional<int> customRows = {},
                                                                      std::optional<int> customTimeTarget = {});

    // Reseeds the one shared random source so that a test sees a repeatable sequence.
    static void seedForTesting(std::uint64_t seed);
};

}  // namespace tessaro
