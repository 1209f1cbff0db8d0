#include "domain/models/level_pass_marks.h"

#include <vector>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/exam_config.h"
#include "domain/models/lesson_score.h"

namespace tessaro {
namespace {

std::vector<AttemptRecord> answers(int right, int wrong)
{
    std::vector<AttemptRecord> attempts;
    for (int i = 0; i < right + wrong; ++i) {
        AttemptRecord attempt;
        attempt.isCorrect = i < right;
        attempts.push_back(attempt);
    }
    return attempts;
}

// The fewest right answers out of `total` that reach `percent`.
int fewestRightFor(int percent, int total) { return (percent * total + 99) / 100; }

// What the screens are told is what the exam and the lessons decide by: at every level,
// the stated count is the final exam's count, the stated mark passes it and one answer
// less fails it, and the stated gate masters a lesson while one drill less does not.
TEST(LevelPassMarks, StateWhatTheFinalExamAndTheLessonGateDecide)
{
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        SCOPED_TRACE(level->levelNumber);
        const LevelPassMarks marks = levelPassMarks(*level);
        EXPECT_EQ(marks.lessonCount, static_cast<int>(level->lessons.size()));

        const ExamConfig finalExam = levelFinalExamConfig(level->levelNumber);
        EXPECT_EQ(finalExam.type, ExamType::levelFinalExam);
        EXPECT_EQ(finalExam.levelNumber, level->levelNumber);
        EXPECT_EQ(marks.finalExamQuestions, finalExam.questionCount);
        EXPECT_EQ(marks.finalExamSeconds, finalExam.timeLimitSeconds);
        EXPECT_EQ(marks.finalExamPassPercent, finalExam.passPercentage);

        const int total = marks.finalExamQuestions;
        const int enough = fewestRightFor(marks.finalExamPassPercent, total);
        ASSERT_GT(enough, 0);
        EXPECT_TRUE(scoreExam(finalExam, true, total, answers(enough, total - enough), 60).passed);
        EXPECT_FALSE(scoreExam(finalExam, true, total, answers(enough - 1, total - enough + 1), 60).passed);

        for (int drills : {6, 10, 11}) {
            SCOPED_TRACE(drills);
            const int gate = fewestRightFor(marks.lessonGatePercent, drills);
            EXPECT_TRUE((LessonScore{gate, drills, drills}.isMastered()));
            EXPECT_FALSE((LessonScore{gate - 1, drills, drills}.isMastered()));
        }
    }
}

TEST(LevelPassMarks, TheFinalExamIsTheCataloguesTwentyFiveQuestionsAtEightyPercent)
{
    const LevelPassMarks marks = levelPassMarks(*CurriculumData::getAllLevels().at(3));
    EXPECT_EQ(marks, (LevelPassMarks{9, 90, 25, 300, 80}));
}

}  // namespace
}  // namespace tessaro
