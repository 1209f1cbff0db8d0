#pragma once

#include <string>
#include <vector>

#include "domain/models/rule_type.h"

namespace tessaro {

// Which beads of one rod a single finger movement takes along.
enum class BeadTarget {
    upper,   // the heaven bead, worth 5
    lower1,  // one lower bead; no worked example in the catalogue moves a single bead
    lower2,  // two lower beads
    lower3,  // three lower beads
};

enum class FingerUsed {
    thumbFinger,  // pushes lower beads up to the beam
    indexFinger,  // pulls lower beads down and moves the heaven bead both ways
    pinchIn,      // thumb and index close on the beam together (6 to 9)
};

// One finger movement of a worked example, on a rod of the lesson player's abacus.
struct BeadMovementStep {
    int rodIndex = 0;
    BeadTarget target = BeadTarget::upper;
    // True when the beads move to the beam and start counting, false when they leave it.
    bool towardBeam = true;
    FingerUsed finger = FingerUsed::thumbFinger;
    std::string instructionAr;
    std::string instructionEn;

    bool operator==(const BeadMovementStep &) const = default;
};

// A worked example the adult shows on the abacus before the child practises.
struct DemonstrationStep {
    std::string titleAr;
    std::string titleEn;
    std::string descriptionAr;
    std::string descriptionEn;
    int startValue = 0;
    // The abacus shows this value once the adult demonstrates the example.
    int resultValue = 0;
    std::vector<BeadMovementStep> beadMovements{};
    // The numbers the example works into `startValue`, in the order its text takes them
    // (negative ones taken away); their sum with the start is `resultValue`. A number
    // formed on a clear abacus is a single row from 0.
    std::vector<int> rows{};

    bool operator==(const DemonstrationStep &) const = default;
};

// How the adult runs a lesson with the child.
struct TeacherGuide {
    std::string goalAr;
    std::string goalEn;
    std::string childPhraseAr;
    std::string childPhraseEn;
    std::string fingerRuleAr;
    std::string fingerRuleEn;
    std::string practiceTaskAr;
    std::string practiceTaskEn;
    std::string masteryCriterionAr;
    std::string masteryCriterionEn;
    // Item i of the Arabic list says what item i of the English list says.
    std::vector<std::string> commonMistakesAr;
    std::vector<std::string> commonMistakesEn;
    std::string drillTipAr;
    std::string drillTipEn;

    bool operator==(const TeacherGuide &) const = default;
};

struct LessonModel {
    // "l" + level number + "_" + lesson number counted from 1, e.g. "l3_5".
    std::string id{};
    int levelNumber = 1;
    // 0-based position within the level, the index stored as the learner's current lesson.
    int lessonIndex = 0;
    std::string titleAr;
    std::string titleEn;
    std::string subtitleAr;
    std::string subtitleEn;
    RuleType ruleType = RuleType::foundation;
    // English only; shown as it is in both languages.
    std::string formulaLabel;
    // At most one worked example; lessons that build on an earlier example have none.
    std::vector<DemonstrationStep> demonstrationSteps{};
    TeacherGuide teacherGuide;

    bool operator==(const LessonModel &) const = default;
};

struct LevelModel {
    int levelNumber = 1;
    std::string titleAr;
    std::string titleEn;
    std::string descriptionAr;
    std::string descriptionEn;
    std::vector<LessonModel> lessons;
    // The catalogue's own mastery figure for the level. Nothing is decided by it: what
    // passes a level is in levelPassMarks(), which is what the screens show.
    int masteryPercent = 85;

    bool operator==(const LevelModel &) const = default;
};

}  // namespace tessaro
