#pragma once

namespace tessaro {

// A lesson is mastered at this accuracy over its drills, and only then does the learner
// move on to the next lesson.
inline constexpr int kLessonMasteryGatePercent = 90;

// How a run through a lesson's drills went: each drill counts once, by its first answer.
// A drill not yet answered counts as not solved.
struct LessonScore {
    int right = 0;
    int answered = 0;
    int total = 0;

    // right of total in whole percent, halves going up; 0 for a lesson without drills.
    [[nodiscard]] int percent() const;
    // Every drill answered and at least the gate right.
    [[nodiscard]] bool isMastered(int gatePercent = kLessonMasteryGatePercent) const;

    bool operator==(const LessonScore &) const = default;
};

}  // namespace tessaro
