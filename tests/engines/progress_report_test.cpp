/*
 * Checks how stored practice data becomes a progress report: a tier for an accuracy, skills sorted
 * weakest first, a thirty-day activity list and a suggested next step. Each test fills a
 * UserProfile by hand, passes it to one report function and compares the result with values worked
 * out from the entries. The skill tests share the mastery helper, which builds one stored entry.
 */
#include "engines/progress_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

using ::testing::ElementsAre;

TEST(MasteryTierTest, AccuracyFallsIntoTheFiveTiers)
{
    struct Case {
        double accuracy;
        MasteryTier tier;
    };
    // Pairs on either side of 40, 70, 85 and 95 show that a bound belongs to the higher tier. The
    // last case, about 66.67, checks an accuracy that is not a round number.
    const Case cases[] = {
        {0, MasteryTier::needsPractice},  {39.9, MasteryTier::needsPractice}, {40, MasteryTier::learning},
        {69.99, MasteryTier::learning},   {70, MasteryTier::developing},      {84.5, MasteryTier::developing},
        {85, MasteryTier::strong},        {94.9, MasteryTier::strong},        {95, MasteryTier::mastered},
        {100, MasteryTier::mastered},     {200.0 / 3.0, MasteryTier::learning},
    };
    for (const Case &c : cases) EXPECT_EQ(masteryTierFor(c.accuracy), c.tier) << c.accuracy;
}

// The fixed practice date marks the entry as practised; the tests here vary only the rule, the
// counts and the average seconds.
SkillMastery mastery(RuleType rule, int attempts, int correct, double seconds)
{
    return {rule, attempts, correct, seconds, {2025, 3, 1, 10}};
}

// Accuracies are 30% for smallFriendAdd, 75% for flashAnzan, 87.5% for bigFriendAdd and 90% for
// the merged directAddSub, which gives the order expected below.
TEST(SkillProgressTest, FailingSkillsComeFirstAndUnpractisedOnesLast)
{
    UserProfile p;
    p.skillMasteries.insertOrAssign("directAddSub", mastery(RuleType::directAddSub, 20, 19, 2.0));
    p.skillMasteries.insertOrAssign("smallFriendAdd", mastery(RuleType::smallFriendAdd, 10, 3, 5.0));
    p.skillMasteries.insertOrAssign("flashAnzan", mastery(RuleType::flashAnzan, 4, 3, 8.0));
    p.skillMasteries.insertOrAssign("bigFriendAdd", mastery(RuleType::bigFriendAdd, 8, 7, 4.0));
    // An old key that differs from its rule's name still counts for its rule.
    p.skillMasteries.insertOrAssign("legacy", mastery(RuleType::directAddSub, 20, 17, 4.0));

    const auto rows = skillProgressWeakestFirst(p);
    // Every stored rule type gets a row, practised or not, so a screen can list them all.
    ASSERT_EQ(rows.size(), kStoredRuleTypes.size());
    std::vector<RuleType> order;
    for (const auto &row : rows) order.push_back(row.rule);
    EXPECT_THAT(std::vector<RuleType>(order.begin(), order.begin() + 5),
                ElementsAre(RuleType::smallFriendAdd, RuleType::flashAnzan, RuleType::bigFriendAdd,
                            RuleType::directAddSub, RuleType::foundation));

    EXPECT_EQ(rows[0].tier, MasteryTier::needsPractice);
    EXPECT_DOUBLE_EQ(rows[0].accuracyPercent, 30.0);
    // Four answers are too few for a tier: six more are needed.
    EXPECT_FALSE(rows[1].tier.has_value());
    EXPECT_EQ(rows[1].answersUntilTier(), 6);
    // Both directAddSub entries merge into this row: 19 + 17 = 36 right of 40 is 90%, and (20 x
    // 2.0 + 20 x 4.0) / 40 = 3.0 seconds.
    const SkillProgress &direct = rows[3];
    EXPECT_EQ(direct.attempts, 40);
    EXPECT_EQ(direct.correct, 36);
    EXPECT_DOUBLE_EQ(direct.averageSeconds, 3.0);
    EXPECT_EQ(direct.tier, MasteryTier::strong);
    EXPECT_EQ(direct.answersUntilTier(), 0);
    EXPECT_EQ(rows[4].attempts, 0);
    EXPECT_FALSE(rows[4].lastPracticed.has_value());
}

// The threshold counts answers, not accuracy: nine right of nine still has no tier, while three
// right of ten gets the lowest one.
TEST(SkillProgressTest, ATierIsGivenFromTheTenthAnswerOn)
{
    struct Case {
        int attempts;
        int correct;
        std::optional<MasteryTier> tier;
        int missing;
    };
    const Case cases[] = {
        {1, 1, std::nullopt, 9},
        {9, 9, std::nullopt, 1},
        {10, 10, MasteryTier::mastered, 0},
        {10, 3, MasteryTier::needsPractice, 0},
        {250, 240, MasteryTier::mastered, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attempts);
        UserProfile p;
        p.skillMasteries.insertOrAssign("directAddSub", mastery(RuleType::directAddSub, c.attempts, c.correct, 2.0));
        const std::vector<SkillProgress> rows = skillProgressWeakestFirst(p);
        // The only practised skill sorts ahead of the unpractised ones, so it is the front row.
        const SkillProgress &row = rows.front();
        ASSERT_EQ(row.rule, RuleType::directAddSub);
        EXPECT_EQ(row.tier, c.tier);
        EXPECT_EQ(row.answersUntilTier(), c.missing);
    }
}

TEST(RecentPracticeDaysTest, ThirtyDaysEndingTodayWithGapsAsZero)
{
    UserProfile p;
    p.practiceDays = {{2025, 1, 15, 99, 60}, {2025, 2, 2, 12, 300}, {2025, 2, 28, 5, 90}, {2025, 3, 3, 40, 1200}};
    // The window holds 27 days from 2 to 28 February and 3 in March, so index 26 is 28 February
    // and 27 is the empty 1 March. The January entry falls outside, and the time 21:30 does not
    // shift the days.
    const auto days = recentPracticeDays(p, {2025, 3, 3, 21, 30});
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().date(), (LocalDateTime{2025, 2, 2}));
    EXPECT_EQ(days.back().date(), (LocalDateTime{2025, 3, 3}));
    EXPECT_EQ(days.front().questions, 12);
    EXPECT_EQ(days[26].date(), (LocalDateTime{2025, 2, 28}));
    EXPECT_EQ(days[26].questions, 5);
    EXPECT_EQ(days[27].questions, 0);
    EXPECT_EQ(days.back().questions, 40);
    EXPECT_DOUBLE_EQ(days.back().seconds, 1200);
}

// One profile is changed step by step, so each later result also shows which suggestion outranks
// the earlier one.
TEST(NextStepTest, AFailingSkillThenTheFinalExamThenTheLesson)
{
    UserProfile p;
    p.currentLevel = 2;
    p.currentLessonIndex = 1;
    NextStep step = nextStepFor(p);
    EXPECT_EQ(step.kind, NextStep::Kind::continueLesson);
    EXPECT_EQ(step.level, 2);
    ASSERT_NE(step.lesson, nullptr);
    EXPECT_EQ(step.lesson->lessonIndex, 1);
    EXPECT_EQ(step.lesson->levelNumber, 2);

    // An index past the level's lessons means they are done, which leaves the final exam.
    p.currentLessonIndex = 99;
    step = nextStepFor(p);
    EXPECT_EQ(step.kind, NextStep::Kind::finalExam);
    ASSERT_NE(step.lesson, nullptr);
    EXPECT_EQ(step.lessonIndex, step.lesson->lessonIndex);

    // The index is still 99, so the failing skill wins over the exam. One right of five is 20%,
    // and it counts here although five answers are too few for a tier.
    p.skillMasteries.insertOrAssign("bigFriendSub", mastery(RuleType::bigFriendSub, 5, 1, 3.0));
    step = nextStepFor(p);
    EXPECT_EQ(step.kind, NextStep::Kind::recoverSkill);
    EXPECT_EQ(step.rule, RuleType::bigFriendSub);
}

}  // namespace
}  // namespace tessaro
