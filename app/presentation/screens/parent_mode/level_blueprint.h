#pragma once

#include <QMap>
#include <QString>

namespace tessaro {

// How long a level takes and which paper worksheet fits it, worded for the adult in one
// language. The keys are "recommendedDuration", "worksheetRule", "worksheetCount",
// "worksheetDigitsRows" and "worksheetGoal". Levels 1 to 9 have their own advice; level 10
// and any other number (0, negatives, numbers past the curriculum) get the championship
// advice, so a stored level out of range still shows sensible guidance.
[[nodiscard]] QMap<QString, QString> levelBlueprintData(int levelNumber, bool isArabic);

// The stop-or-advance rule shown under an open lesson of the blueprint. `lessonIndex`
// counts from 0 within a level of `lessonCount` lessons; the Arabic wording names where
// the child goes next (the next lesson, or the level's final exam after the last one).
[[nodiscard]] QString masteryGateText(int lessonIndex, int lessonCount, bool isArabic);

}  // namespace tessaro
