/*
 * Checks the exam catalogue, the rule picked for an exam's questions, scoring, the clock text and
 * what an official result does to a learner's profile. The fixture pins the current time to one
 * instant, so the id and completion time that scoring takes from the clock can be compared
 * exactly. Two small builders supply results and answer lists, and table-driven tests name the
 * failing row through SCOPED_TRACE. The last two tests do without the fixture, since they compare
 * nothing that depends on the time.
 */
#include "domain/models/exam_config.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/models/user_profile.h"

namespace tessaro {
namespace {

constexpr LocalDateTime kNow{2025, 3, 1, 14, 5, 9, 0};

class ExamConfigTest : public ::testing::Test {
protected:
    // The override is not held by the fixture object and would outlast the test, so TearDown
    // replaces it with an empty value.
    void SetUp() override { clock::setNowForTesting([] { return kNow; }); }
    void TearDown() override { clock::setNowForTesting({}); }
};

// Passed is given by the caller and not worked out from the accuracy, so the two must be kept
// consistent by hand. The exam id keeps its default; a test that has to tell two results apart
// sets it afterwards.
ExamResult result(ExamType type, bool official, double accuracy, bool passed, int level = 1)
{
    ExamResult r;
    r.type = type;
    r.isOfficialAttempt = official;
    r.accuracyPercentage = accuracy;
    r.passed = passed;
    r.levelNumber = level;
    return r;
}

// Right answers come first: attempts(8, 2) gives ids "0" to "9" with 0 to 7 correct. Two zeros
// give an empty list, which stands for an exam where nothing was answered.
std::vector<AttemptRecord> attempts(int right, int wrong)
{
    std::vector<AttemptRecord> list;
    for (int i = 0; i < right + wrong; ++i) {
        AttemptRecord a;
        a.questionId = std::to_string(i);
        a.isCorrect = i < right;
        list.push_back(a);
    }
    return list;
}

TEST_F(ExamConfigTest, CatalogueHasOneExamPerTypeForTheGivenLevel)
{
    const std::vector<ExamConfig> configs = examCatalogue(4);
    // This must stop the test on a mismatch, because the loop indexes kAllExamTypes with the same
    // i and the checks after it reach row 8.
    ASSERT_EQ(configs.size(), kAllExamTypes.size());
    for (std::size_t i = 0; i < configs.size(); ++i) {
        SCOPED_TRACE(configs[i].titleEn);
        EXPECT_EQ(configs[i].type, kAllExamTypes[i]);
        EXPECT_EQ(configs[i].levelNumber, 4);
        EXPECT_EQ(configs[i].passPercentage, 80);
        // Titles are numbered in catalogue order in both languages.
        EXPECT_EQ(configs[i].titleEn.rfind(std::to_string(i + 1) + ". ", 0), 0u);
        EXPECT_FALSE(configs[i].titleAr.empty());
        EXPECT_FALSE(configs[i].descriptionEn.empty());
        EXPECT_FALSE(configs[i].descriptionAr.empty());
    }
    // The rows whose figures other screens depend on.
    EXPECT_EQ(configs[2].titleEn, "3. Level Final Exam");
    EXPECT_EQ(configs[2].questionCount, 25);
    EXPECT_EQ(configs[2].timeLimitSeconds, 300);
    EXPECT_EQ(configs[5].timeLimitSeconds, 150);
    EXPECT_EQ(configs[6].titleAr, "٧. امتحان الحساب الذهني (أنزان)");
    EXPECT_FALSE(configs[6].allowsAbacus);
    EXPECT_EQ(configs[8].questionCount, 40);
    EXPECT_EQ(configs[8].descriptionEn, "Championship grand final simulator with strict proctoring");
}

// This is the rule by type alone, before the level limits it: levelFinalExam gives bigFriendAdd
// here, while the same exam at level 1 asks foundation questions in the examQuestionRule test
// below.
TEST_F(ExamConfigTest, RuleFamilyByExamType)
{
    const std::vector<std::pair<ExamType, RuleType>> cases = {
        {ExamType::lessonTest, RuleType::smallFriendAdd},
        {ExamType::skillMasteryTest, RuleType::smallFriendAdd},
        {ExamType::levelFinalExam, RuleType::bigFriendAdd},
        {ExamType::weeklyProgressExam, RuleType::mixedFriendAdd},
        {ExamType::monthlyComprehensiveExam, RuleType::mixedFriendAdd},
        {ExamType::speedSprintExam, RuleType::speedMultiDigit},
        {ExamType::mentalMathAnzanExam, RuleType::mentalAnzan},
        {ExamType::competitionQualifierExam, RuleType::grandMastery},
        {ExamType::championshipSimulationExam, RuleType::grandMastery},
    };
    for (const auto &[type, rule] : cases) {
        SCOPED_TRACE(std::string(examTypeName(type)));
        EXPECT_EQ(examRuleType(type), rule);
    }
}

TEST_F(ExamConfigTest, PassedCountCountsOnlyOfficialPasses)
{
    EXPECT_EQ(passedOfficialExamCount({}), 0);
    const std::vector<ExamResult> history = {
        result(ExamType::lessonTest, true, 90, true),
        result(ExamType::lessonTest, true, 70, false),
        result(ExamType::speedSprintExam, false, 100, true),
        result(ExamType::levelFinalExam, true, 80, true),
    };
    // Only the first and last rows count: the second is official but failed, and the third was
    // passed as practice.
    EXPECT_EQ(passedOfficialExamCount(history), 2);
}

TEST_F(ExamConfigTest, BestOfficialResultTakesHighestAccuracyEarlierOnTie)
{
    // The 100 is a practice attempt and the 95 belongs to another exam type, so neither may beat
    // the official 90.
    std::vector<ExamResult> history = {
        result(ExamType::lessonTest, true, 70, false),
        result(ExamType::lessonTest, true, 90, true),
        result(ExamType::lessonTest, false, 100, true),
        result(ExamType::skillMasteryTest, true, 95, true),
    };
    // Both 90s are equal in every field the builder sets, so the ids alone show which of them was
    // returned.
    history[1].examId = "first_ninety";
    history.push_back(result(ExamType::lessonTest, true, 90, true));
    history.back().examId = "second_ninety";

    const ExamResult *best = bestOfficialResult(history, ExamType::lessonTest);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->examId, "first_ninety");
    EXPECT_EQ(bestOfficialResult(history, ExamType::levelFinalExam), nullptr);
    // A practice attempt alone is never a best score.
    EXPECT_EQ(bestOfficialResult({result(ExamType::speedSprintExam, false, 100, true)}, ExamType::speedSprintExam),
              nullptr);
}

TEST_F(ExamConfigTest, QuestionsKeepToTheRulesTaughtUpToTheExamsLevel)
{
    struct Case {
        ExamType type;
        int level;
        RuleType rule;
    };
    // Up to level 4 an exam falls back to what its level has taught: at level 3 levelFinalExam
    // drops from bigFriendAdd to smallFriendSub, while lessonTest keeps smallFriendAdd because
    // that level already covers it.
    const std::vector<Case> cases = {
        {ExamType::levelFinalExam, 1, RuleType::foundation},
        {ExamType::levelFinalExam, 2, RuleType::directAddSub},
        {ExamType::levelFinalExam, 3, RuleType::smallFriendSub},
        {ExamType::levelFinalExam, 4, RuleType::bigFriendAdd},
        {ExamType::lessonTest, 2, RuleType::directAddSub},
        {ExamType::lessonTest, 3, RuleType::smallFriendAdd},
        {ExamType::weeklyProgressExam, 4, RuleType::bigFriendAdd},
        {ExamType::championshipSimulationExam, 1, RuleType::foundation},
        // Multi-digit levels keep each exam's own rule.
        {ExamType::levelFinalExam, 5, RuleType::bigFriendAdd},
        {ExamType::mentalMathAnzanExam, 5, RuleType::mentalAnzan},
        {ExamType::championshipSimulationExam, 6, RuleType::grandMastery},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(examTypeName(c.type)) + " at level " + std::to_string(c.level));
        // The enum value serves as the row index, so this relies on the catalogue following the
        // numeric order of ExamType.
        ExamConfig config = examCatalogue(c.level)[static_cast<std::size_t>(c.type)];
        EXPECT_EQ(examQuestionRule(config), c.rule);
    }
}

TEST_F(ExamConfigTest, ClockShowsMinutesAndTwoDigitSeconds)
{
    // Minutes are not padded but seconds are, so 9 gives "0:09". A countdown that has slipped to
    // -1 shows "0:00" and no minus sign.
    const std::vector<std::pair<int, std::string>> cases = {
        {300, "5:00"}, {150, "2:30"}, {29, "0:29"}, {9, "0:09"}, {0, "0:00"}, {-1, "0:00"}, {360, "6:00"},
    };
    for (const auto &[seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(formatExamClock(seconds), text);
    }
}

TEST_F(ExamConfigTest, ScoringCountsEveryQuestionOfTheExam)
{
    struct Case {
        const char *name;
        int right;
        int wrong;
        int elapsed;
        double accuracy;
        double average;
        bool passed;
    };
    // Accuracy divides by the exam's 10 questions, but the average divides by the answers given.
    // With 4 right when time ran out, that is 4 / 10 = 40 percent and 121 / 4 = 30.25 seconds.
    // With no answers the average is 0, so the division by zero has to be avoided.
    const std::vector<Case> cases = {
        {"8 of 10 passes at exactly 80", 8, 2, 100, 80.0, 10.0, true},
        {"7 of 10 fails", 7, 3, 60, 70.0, 6.0, false},
        {"time ran out after 4 right", 4, 0, 121, 40.0, 30.25, false},
        {"time ran out after 8 right", 8, 0, 120, 80.0, 15.0, true},
        {"one right then the clock", 1, 0, 121, 10.0, 121.0, false},
        {"nothing answered", 0, 0, 121, 0.0, 0.0, false},
    };
    const ExamConfig config = examCatalogue(3)[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The total is passed apart from the answer list; taken from the list, 4 right out of 4
        // would score 100 and pass.
        const ExamResult r = scoreExam(config, true, 10, attempts(c.right, c.wrong), c.elapsed);
        EXPECT_EQ(r.totalQuestions, 10);
        EXPECT_EQ(r.correctCount, c.right);
        EXPECT_DOUBLE_EQ(r.accuracyPercentage, c.accuracy);
        EXPECT_DOUBLE_EQ(r.averageSecondsPerQuestion, c.average);
        EXPECT_EQ(r.passed, c.passed);
        EXPECT_EQ(r.totalDurationSeconds, c.elapsed);
        // Details hold the answered questions only, so they can be fewer than totalQuestions.
        EXPECT_EQ(r.details.size(), static_cast<std::size_t>(c.right + c.wrong));
        EXPECT_EQ(r.levelNumber, 3);
        EXPECT_EQ(r.examId, "exam_" + std::to_string(kNow.millisecondsSinceEpoch()));
        EXPECT_EQ(r.completedAt, kNow);
    }
}

TEST_F(ExamConfigTest, OfficialResultUpdatesProfile)
{
    struct Case {
        const char *name;
        ExamType type;
        int examLevel;
        bool passed;
        int stars;
        int score;
        int level;
        int lessonIndex;
    };
    // The learner starts at level 4, lesson 3, with 5 stars and 50 points.
    const std::vector<Case> cases = {
        {"final of the current level passed", ExamType::levelFinalExam, 4, true, 15, 150, 5, 0},
        {"final of another level passed", ExamType::levelFinalExam, 3, true, 15, 150, 4, 3},
        {"another exam passed", ExamType::competitionQualifierExam, 4, true, 15, 150, 4, 3},
        {"final of the current level failed", ExamType::levelFinalExam, 4, false, 5, 50, 4, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile profile;
        profile.currentLevel = 4;
        profile.currentLessonIndex = 3;
        profile.totalStars = 5;
        profile.totalScore = 50;
        const ExamResult r = result(c.type, true, c.passed ? 90 : 40, c.passed, c.examLevel);
        // The return value tells whether the level went up, which among these rows is only the one
        // that ends at level 5.
        EXPECT_EQ(applyOfficialExamResult(profile, r), c.level == 5);
        // A failed exam is recorded in the history too, although it earns nothing.
        ASSERT_EQ(profile.examHistory.size(), 1u);
        EXPECT_EQ(profile.examHistory[0], r);
        EXPECT_EQ(profile.totalStars, c.stars);
        EXPECT_EQ(profile.totalScore, c.score);
        EXPECT_EQ(profile.currentLevel, c.level);
        EXPECT_EQ(profile.currentLessonIndex, c.lessonIndex);
    }
}

TEST(OfficialExamResultTest, RewardsStopAtTheTopOfTheirRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    UserProfile profile;
    profile.currentLevel = 3;
    // Adding the usual 10 stars to kMax - 4 would overflow a signed int, which is undefined
    // behaviour, so the sum has to stop at kMax. The score starts at the limit and must stay
    // there.
    profile.totalStars = kMax - 4;
    profile.totalScore = kMax;
    const ExamResult r = result(ExamType::levelFinalExam, true, 90, true, 3);
    // Capped rewards don't hold back the level: the exam matches level 3, so the learner still
    // moves to 4.
    EXPECT_TRUE(applyOfficialExamResult(profile, r));
    EXPECT_EQ(profile.totalStars, kMax);
    EXPECT_EQ(profile.totalScore, kMax);
    EXPECT_EQ(profile.currentLevel, 4);
}

// The last level's final ends the curriculum: the learner graduates and stays on level 10,
// never "level 11", which no lesson exists for.
TEST(OfficialExamResultTest, PassingTheLastFinalGraduatesOnTheLastLevel)
{
    struct Case {
        const char *name;
        int level;
        ExamType type;
        bool official;
        bool passed;
        bool graduated;
    };
    const Case cases[] = {
        {"last final passed", 10, ExamType::levelFinalExam, true, true, true},
        {"last final failed", 10, ExamType::levelFinalExam, true, false, false},
        {"last final as practice", 10, ExamType::levelFinalExam, false, true, false},
        {"another exam on the last level", 10, ExamType::championshipSimulationExam, true, true, false},
        {"final of level 9", 9, ExamType::levelFinalExam, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile profile;
        profile.currentLevel = c.level;
        profile.currentLessonIndex = 1;
        ExamResult r = result(c.type, c.official, c.passed ? 90 : 40, c.passed, c.level);
        r.isOfficialAttempt = c.official;
        const bool up = applyOfficialExamResult(profile, r);
        // On level 10 this is false even for a passed final, as there is no level to move to. The
        // official flag is left out because the only practice row is on level 10; a practice row
        // on a lower level would need it weighed here.
        EXPECT_EQ(up, c.level < kCurriculumLevels && c.passed && c.type == ExamType::levelFinalExam);
        EXPECT_LE(profile.currentLevel, kCurriculumLevels);
        // Passing the final of level 9 brings the learner to level 10 but does not graduate them;
        // that takes an official pass of level 10's own final.
        EXPECT_EQ(profile.hasCompletedCurriculum(), c.graduated);
        // Graduating keeps the lesson index, unlike an ordinary level-up, which resets it to 0.
        if (c.level == kCurriculumLevels) EXPECT_EQ(profile.currentLessonIndex, 1);
    }
    // A profile stored while the level could still go past the end works on level 10.
    UserProfile stored;
    stored.currentLevel = 11;
    EXPECT_EQ(stored.workingLevel(), kCurriculumLevels);
    // The stored level alone counts as graduation here, as no exam result was applied to this
    // profile.
    EXPECT_TRUE(stored.hasCompletedCurriculum());
}

}  // namespace
}  // namespace tessaro
