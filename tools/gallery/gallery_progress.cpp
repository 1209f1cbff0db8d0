// The progress page in the gallery, over a learner with two months of history, and the
// question-by-question review of one exam.

#include "gallery.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/screens/worksheets/worksheet_export.h"

namespace tessaro::gallery {
namespace {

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
        for (int k = 0; k < wrong; ++k)
            if (i == k * total / wrong + total / wrong / 2) a.isCorrect = false;
        const int slips[] = {1, 10, 5, 30, 7};
        a.userAnswer = a.isCorrect ? a.expectedAnswer : a.expectedAnswer + slips[i % 5];
        a.errorCategory = a.isCorrect ? ErrorCategory::none
                                      : (i % 2 ? ErrorCategory::carryOmitted : ErrorCategory::fingerSlip);
        a.timestamp = at;
        r.details.push_back(a);
    }
    return r;
}

LocalDateTime daysBefore(const LocalDateTime &day, int days)
{
    return LocalDateTime::fromTimePoint(day.toTimePoint() - std::chrono::hours(24) * days);
}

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
    for (int i = 0; i < 8; ++i)
        p.examHistory.push_back(demoExam(daysBefore(today, 56 - 7 * i),
                                         i % 3 == 2 ? ExamType::levelFinalExam : ExamType::weeklyProgressExam,
                                         scores[i], 10));
    p.practiceDays.clear();
    for (int back = 29; back >= 0; --back) {
        if (back % 6 == 5 || back == 2) continue;
        const LocalDateTime d = daysBefore(today, back);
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
    return new ExamReviewScreen(context.profile().examHistory.front());
}

QByteArray printProgress(Context &context)
{
    context.session.update(fillHistory);
    return ProgressScreen::renderPdf(context.profile(), clock::now(), WorksheetLocations::system().fontPath);
}

const Registrar registrar{
    Entry{QStringLiteral("progress"), makeProgress},
    Entry{QStringLiteral("exam_review"), makeReview},
};

const DocumentRegistrar documents{
    Document{QStringLiteral("progress_report"), printProgress},
};

}  // namespace
}  // namespace tessaro::gallery
