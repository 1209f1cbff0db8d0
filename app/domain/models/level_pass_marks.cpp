#include "domain/models/level_pass_marks.h"

#include "domain/models/exam_config.h"
#include "domain/models/lesson_score.h"

namespace tessaro {

LevelPassMarks levelPassMarks(const LevelModel &level)
{
    const ExamConfig finalExam = levelFinalExamConfig(level.levelNumber);
    LevelPassMarks marks;
    marks.lessonCount = static_cast<int>(level.lessons.size());
    marks.lessonGatePercent = kLessonMasteryGatePercent;
    marks.finalExamQuestions = finalExam.questionCount;
    marks.finalExamSeconds = finalExam.timeLimitSeconds;
    // The mark scoreExam() passes by, which the catalogue's config also carries.
    marks.finalExamPassPercent = examPassMarkPercent();
    return marks;
}

}  // namespace tessaro
