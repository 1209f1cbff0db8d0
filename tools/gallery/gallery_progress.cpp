// The progress page in the gallery, over a learner with two months of history, and the
// question-by-question review of one exam, stored and as the exam runner's report opens it.

#include "domain/models/exam_config.h"
#include "engines/difficulty_engine.h"
#include "engines/question_generator.h"
#include "gallery.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/screens/worksheets/worksheet_export.h"

namespace tessaro::gallery {
namespace {

// Builds a learner's past from fixed formulas and shows it as a progress page, an exam review and
// a PDF report. A history filler writes skills, exams and practice days into the session's
// profile, and the screens and the report then read that profile, so the update has to come first.
// The review after an exam takes another path: it generates real questions from a fixed seed,
// marks six attempts and scores them. Dates count back from the present, so they move with the day
// of the run while the scores stay the same.
ExamResult demoExam(const LocalDateTime &at, ExamType type, int correct, int total)
{
    ExamResult r;
    r.examId = "exam_" + std::to_string(at.millisecondsSinceEpoch());
    r.type = type;
    r.levelNumber = 3;
    r.isOfficialAttempt = true;
    r.totalQuestions = total;
    r.correctCount = correct;
    r.totalDurationSeconds = 9 * total;
    r.accuracyPercentage = 100.0 * correct / total;
    r.averageSecondsPerQuestion = 9;
    r.passed = r.accuracyPercentage >= 80;
    r.completedAt = at;
    for (int i = 0; i < total; ++i) {
        AttemptRecord a;
        a.questionId = "q" + std::to_string(i);
        a.expectedAnswer = 37 + 11 * i;
        // Exactly the wrong answers the score says, spread over the exam.
        const int wrong = total - correct;
        a.isCorrect = true;
        // Splits the exam into equal stretches and marks one miss near the middle of each. With 10
        // questions and 6 right, wrong is 4 and the misses fall at 1, 3, 6 and 8. With a full
        // score the loop never runs, which also avoids dividing by zero.
        for (int k = 0; k < wrong; ++k)
            if (i == k * total / wrong + total / wrong / 2) a.isCorrect = false;
        const int slips[] = {1, 10, 5, 30, 7};
        // The slip depends on the question's position: question 1 expects 48 and gets 58, question
        // 3 expects 70 and gets 100. No slip is zero, so a wrong record never holds the right
        // answer.
        a.userAnswer = a.isCorrect ? a.expectedAnswer : a.expectedAnswer + slips[i % 5];
        a.errorCategory = a.isCorrect ? ErrorCategory::none
                                      : (i % 2 ? ErrorCategory::carryOmitted : ErrorCategory::fingerSlip);
        a.timestamp = at;
        r.details.push_back(a);
    }
    return r;
}

// Steps back in units of 24 hours, not calendar days.
LocalDateTime daysBefore(const LocalDateTime &day, int days)
{
    return LocalDateTime::fromTimePoint(day.toTimePoint() - std::chrono::hours(24) * days);
}

// Can run again on the same profile: skills are replaced by key, and the exam and practice lists
// are emptied before they are refilled. Skills under other keys are left as they were.
void fillHistory(UserProfile &p)
{
    const LocalDateTime today = clock::now();
    p.streakDays = 4;
    p.lastActiveDate = today;
    p.dailyTargetMinutes = 20;
    p.skillMasteries.insertOrAssign("foundation", {RuleType::foundation, 40, 39, 2.1, today});
    p.skillMasteries.insertOrAssign("directAddSub", {RuleType::directAddSub, 60, 53, 3.2, today});
    p.skillMasteries.insertOrAssign("smallFriendAdd", {RuleType::smallFriendAdd, 30, 17, 5.4, today});
    p.skillMasteries.insertOrAssign("smallFriendSub", {RuleType::smallFriendSub, 12, 4, 7.9, today});
    p.skillMasteries.insertOrAssign("flashAnzan", {RuleType::flashAnzan, 9, 7, 8.4, today});
    p.examHistory.clear();
    const int scores[] = {6, 7, 9, 8, 7, 9, 10, 9};
    // Oldest first, one exam a week from 56 days ago to 7 days ago. The third and sixth are level
    // finals. Scores of 6 and 7 fall below the 80 percent pass mark.
    for (int i = 0; i < 8; ++i)
        p.examHistory.push_back(demoExam(daysBefore(today, 56 - 7 * i),
                                         i % 3 == 2 ? ExamType::levelFinalExam : ExamType::weeklyProgressExam,
                                         scores[i], 10));
    p.practiceDays.clear();
    for (int back = 29; back >= 0; --back) {
        // Leaves gaps at 29, 23, 17, 11, 5 and 2 days ago, so 24 of the 30 days have practice.
        if (back % 6 == 5 || back == 2) continue;
        const LocalDateTime d = daysBefore(today, back);
        // Varies the daily count between 10 and 34 without randomness; 28 days ago gives 10 + 196
        // % 25 = 31.
        const int questions = 10 + (back * 7) % 25;
        p.practiceDays.push_back({d.year, d.month, d.day, questions, questions * 45.0});
    }
}

QWidget *makeProgress(Context &context)
{
    context.session.update(fillHistory);
    return new ProgressScreen(context.session);
}

QWidget *makeReview(Context &context)
{
    context.session.update(fillHistory);
    // The front entry is the oldest exam, 6 of 10 and failed, so the review has misses to show.
    // The list must be filled first, as front needs an entry.
    return new ExamReviewScreen(context.profile().examHistory.front());
}

// Right after a lesson test: its own problems, six answered (two of them wrong) and the
// other four left when the clock ran out.
QWidget *makeReviewAfterExam(Context &context)
{
    const ExamConfig config = examCatalogue(context.profile().currentLevel).front();
    // Seeding just before generating gives the same problems on every run.
    QuestionGenerator::seedForTesting(77);
    std::vector<QuestionModel> questions =
        QuestionGenerator::generateQuestions(config.questionCount, config.levelNumber, examQuestionRule(config));
    std::vector<AttemptRecord> attempts;
    for (std::size_t i = 0; i < 6 && i < questions.size(); ++i) {
        AttemptRecord a;
        a.questionId = questions[i].id;
        a.expectedAnswer = questions[i].answer;
        // Indexes 2 and 4 are the misses, each ten too high, and their error category comes from
        // the real diagnosis instead of being set by hand.
        a.isCorrect = i != 2 && i != 4;
        a.userAnswer = a.isCorrect ? a.expectedAnswer : a.expectedAnswer + 10;
        a.errorCategory = a.isCorrect ? ErrorCategory::none : DifficultyEngine::diagnoseError(a.expectedAnswer, a.userAnswer);
        a.durationMs = 9000;
        attempts.push_back(a);
    }
    // The question count includes the unanswered ones, and the full time limit is passed as the
    // time used. The count is read here, before the questions are moved into the screen below.
    ExamResult result = scoreExam(config, true, static_cast<int>(questions.size()), std::move(attempts),
                                  config.timeLimitSeconds);
    return new ExamReviewScreen(std::move(result), std::move(questions));
}

// Fills the history before rendering, so the report does not depend on which pictures were made
// earlier.
QByteArray printProgress(Context &context)
{
    context.session.update(fillHistory);
    return ProgressScreen::renderPdf(context.profile(), clock::now(), WorksheetLocations::system().fontPath);
}

const Registrar registrar{
    Entry{QStringLiteral("progress"), makeProgress},
    Entry{QStringLiteral("exam_review"), makeReview},
    Entry{QStringLiteral("exam_review_after_exam"), makeReviewAfterExam},
};

// Kept apart from the screen entries because its function returns the bytes of a document, not a
// widget.
const DocumentRegistrar documents{
    Document{QStringLiteral("progress_report"), printProgress},
};

}  // namespace
}  // namespace tessaro::gallery
