#pragma once

#include <QMap>
#include <QString>

#include <functional>

#include "presentation/frame/card.h"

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

struct LevelModel;
struct LessonModel;

// A level's plan for the adult: its banner, its lessons (one unfolds to the four steps of
// teaching it and the gate to the next), the worksheet to print and how the level ends.
// Where a step leads elsewhere the blueprint only asks; the screen it sits in goes there.
class LevelBlueprint : public Card {
    Q_OBJECT
public:
    // `expandedLessonIndex` is the unfolded lesson, -1 for none.
    LevelBlueprint(const LevelModel &level, int expandedLessonIndex, QWidget *parent = nullptr);

Q_SIGNALS:
    void lessonTileTapped(int lessonIndex);
    void lessonRequested(const tessaro::LessonModel &lesson);
    void freeAbacusRequested();
    void dailyTrainingRequested();
    void worksheetGeneratorRequested();
    void examsHubRequested();
    void championshipRequested();

private:
    [[nodiscard]] QWidget *_buildBlueprintHeader(const LevelModel &level, const QMap<QString, QString> &data,
                                                 bool isArabic);
    [[nodiscard]] QWidget *_buildBlueprintSectionHeader(const QString &glyph, const QString &text);
    [[nodiscard]] QWidget *_buildLessonTile(const LevelModel &level, int lessonIndex, bool isArabic);
    [[nodiscard]] QWidget *_buildLessonStepRow(const QString &actionLabel, const QString &description,
                                               const QString &glyph, const QColor &color,
                                               std::function<void()> action, const QString &screenLabel,
                                               int stepNumber);
    [[nodiscard]] QWidget *_buildMasteryGate(const LevelModel &level, int lessonIndex, bool isArabic);
    [[nodiscard]] QWidget *_buildWorksheetSetup(const LevelModel &level, const QMap<QString, QString> &data);
    [[nodiscard]] QWidget *_buildWorksheetSpecRow(const QString &name, const QString &label, const QString &value);
    [[nodiscard]] QWidget *_buildGraduationBox(const LevelModel &level, bool isArabic);

    const int _expandedLessonIndex;
};

}  // namespace tessaro
