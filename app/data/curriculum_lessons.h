#pragma once

// The lesson tables of each level, split over a few source files to keep them readable.
// Each table holds the lessons in order; the catalogue stamps their ids, level numbers and
// positions, so the tables cannot disagree with where the lessons sit.

#include <vector>

#include "domain/models/curriculum_models.h"

namespace tessaro::curriculum_detail {

// The worked examples run on the lesson player's 7-rod abacus, whose rightmost rod holds
// the units.
inline constexpr int kDemonstrationUnitsRod = 6;

std::vector<LessonModel> foundationLessons();            // level 1
std::vector<LessonModel> directMoveLessons();            // level 2
std::vector<LessonModel> smallFriendLessons();           // level 3
std::vector<LessonModel> bigFriendAdditionLessons();     // level 4
std::vector<LessonModel> bigFriendSubtractionLessons();  // level 5
std::vector<LessonModel> mixedFriendLessons();           // level 6
std::vector<LessonModel> speedLessons();                 // level 7
std::vector<LessonModel> mentalLessons();                // level 8
std::vector<LessonModel> grandSpeedLessons();            // level 9
std::vector<LessonModel> championshipLessons();          // level 10

}  // namespace tessaro::curriculum_detail
