// How long the progress page takes to open with ten years of history: a profile with
// 3,650 official exams (one a day, 20 answered questions each), 400 practice days and every
// skill practised. One iteration builds the page, lays it out at 1280 × 800 and paints it
// once, which is what the learner waits for after the tap.

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "data/storage_service.h"
#include "domain/models/user_profile.h"
#include "platform/preferences_store.h"
#include "presentation/screens/progress/progress_screen.h"
#include "session/learner_session.h"

namespace {

using namespace tessaro;

UserProfile tenYears()
{
    UserProfile p;
    p.studentName = "Lina";
    p.hasCompletedOnboarding = true;
    const LocalDateTime today = clock::now();
    const auto day = std::chrono::hours(24);
    for (int i = 0; i < 3650; ++i) {
        ExamResult exam;
        exam.examId = "exam_" + std::to_string(i);
        exam.type = kAllExamTypes[static_cast<std::size_t>(i) % kAllExamTypes.size()];
        exam.levelNumber = 1 + i / 365;
        exam.isOfficialAttempt = true;
        exam.totalQuestions = 20;
        exam.correctCount = 12 + i % 9;
        exam.totalDurationSeconds = 180;
        exam.accuracyPercentage = exam.correctCount * 5.0;
        exam.averageSecondsPerQuestion = 9;
        exam.passed = exam.accuracyPercentage >= 80;
        exam.completedAt = LocalDateTime::fromTimePoint(today.toTimePoint() - day * (3650 - i));
        for (int q = 0; q < 20; ++q) {
            AttemptRecord a;
            a.questionId = "q" + std::to_string(q);
            a.expectedAnswer = q;
            a.userAnswer = q;
            a.isCorrect = true;
            a.timestamp = exam.completedAt;
            exam.details.push_back(a);
        }
        p.examHistory.push_back(std::move(exam));
    }
    for (int back = 399; back >= 0; --back) {
        const LocalDateTime d = LocalDateTime::fromTimePoint(today.toTimePoint() - day * back);
        p.practiceDays.push_back({d.year, d.month, d.day, 20 + back % 30, 900.0});
    }
    for (RuleType rule : kStoredRuleTypes)
        p.skillMasteries.insertOrAssign(std::string(ruleTypeName(rule)), {rule, 500, 400, 4.5, today});
    return p;
}

void BM_OpenProgressPage3650Exams(benchmark::State &run)
{
    StorageService::useStore(std::make_unique<MemoryPreferencesStore>());
    LearnerSession session;
    session.update([](UserProfile &profile) { profile = tenYears(); });
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : run) {
        ProgressScreen screen(session);
        screen.resize(1280, 800);
        screen.show();
        QPainter painter(&frame);
        screen.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    StorageService::useStore(nullptr);
}

BENCHMARK(BM_OpenProgressPage3650Exams)->Unit(benchmark::kMillisecond);

}  // namespace
