/*
 * Checks how a lesson's score becomes a rounded percentage and a verdict on mastery, using a table
 * of right, answered and total drills.
 */
#include "domain/models/lesson_score.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(LessonScore, MasteredOnlyWithEveryDrillAnsweredAtTheGate)
{
    struct Case {
        const char *name;
        LessonScore score;
        int percent;
        bool mastered;
    };
    // The percentage divides by the total, not by the answers so far: {9, 9, 11} gives 9 / 11 =
    // 81.8, shown as 82. A total of 0 gives 0 and is not mastered.
    const Case cases[] = {
        {"all eleven right", {11, 11, 11}, 100, true},
        {"ten of eleven: 90.9 %", {10, 11, 11}, 91, true},
        {"nine of ten: exactly the gate", {9, 10, 10}, 90, true},
        {"nine of eleven: 81.8 %", {9, 11, 11}, 82, false},
        {"five of six for a young learner", {5, 6, 6}, 83, false},
        {"one of ten", {1, 10, 10}, 10, false},
        {"nothing answered", {0, 0, 11}, 0, false},
        {"all answered so far right, two drills left", {9, 9, 11}, 82, false},
        {"half goes up: 1 of 8 is 12.5 %", {1, 8, 8}, 13, false},
        {"a lesson without drills", {0, 0, 0}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.score.percent(), c.percent);
        EXPECT_EQ(c.score.isMastered(), c.mastered);
    }
}

}  // namespace
}  // namespace tessaro
