#pragma once

#include "domain/models/curriculum_models.h"

namespace tessaro {

// What it takes to pass a level, as the program decides it: each lesson's drills at the
// lesson gate, one lesson after the other, and then an official pass of the level's final
// exam. Every screen that tells the family a pass mark or a question count reads it here,
// so what they are told is what decides.
struct LevelPassMarks {
    int lessonCount = 0;
    int lessonGatePercent = 0;
    int finalExamQuestions = 0;
    int finalExamSeconds = 0;
    int finalExamPassPercent = 0;

    bool operator==(const LevelPassMarks &) const = default;
};

[[nodiscard]] LevelPassMarks levelPassMarks(const LevelModel &level);

}  // namespace tessaro
