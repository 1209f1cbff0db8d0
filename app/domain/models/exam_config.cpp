#include "domain/models/exam_config.h"

#include <array>
#include <cstdio>
#include <utility>

#include "data/curriculum_taught_rules.h"
#include "domain/models/user_profile.h"

namespace tessaro {

namespace {

// Every exam passes at this accuracy; the runner decides by it rather than by a
// config's passPercentage, which carries the same mark for the screens to show.
constexpr double kPassMark = 80.0;

struct CatalogueRow {
    ExamType type;
    const char *titleEn;
    const char *titleAr;
    const char *descriptionEn;
    const char *descriptionAr;
    int questionCount;
    int timeLimitSeconds;
    bool allowsAbacus;
};

// The Arabic titles keep their Arabic-Indic numbering: it is part of the fixed text.
constexpr std::array<CatalogueRow, 9> kCatalogue = {{
    {ExamType::lessonTest, "1. Lesson Test", "١. اختبار الدرس",
     "Quick evaluation of current lesson comprehension", "تقييم سريع لمدى استيعاب مهارة الدرس الحالي", 10, 120,
     true},
    {ExamType::skillMasteryTest, "2. Skill Mastery Test", "٢. اختبار إتقان المهارة",
     "Accuracy and speed drill for specific formula mastery", "اختبار دقة وسرعة تطبيق القواعد المحددة", 15, 180,
     true},
    {ExamType::levelFinalExam, "3. Level Final Exam", "٣. الامتحان النهائي للمستوى",
     "Official proctored exam to unlock next curriculum level",
     "الامتحان الرسمي المعتمد لفتح والانتقال إلى المستوى التالي", 25, 300, true},
    {ExamType::weeklyProgressExam, "4. Weekly Progress Exam", "٤. الاختبار الأسبوعي",
     "Weekly comprehensive progress review test", "مراجعة وتقييم حصيلة الأسبوع التدريبي", 20, 240, true},
    {ExamType::monthlyComprehensiveExam, "5. Monthly Comprehensive Exam", "٥. الاختبار الشهري الشامل",
     "Cumulative monthly evaluation across all learned rules", "تقييم شامل لجميع المهارات التراكمية خلال الشهر", 30,
     360, true},
    {ExamType::speedSprintExam, "6. Speed Sprint Exam", "٦. امتحان سرعة الحساب",
     "Strict speed assessment measuring solution velocity", "تحدي زمني صارم لقياس سرعة إدخال وحل المسائل", 25, 150,
     true},
    {ExamType::mentalMathAnzanExam, "7. Mental Math Anzan Exam", "٧. امتحان الحساب الذهني (أنزان)",
     "Pure mental math and visualization test without abacus", "اختبار التخيل الذهني بدون استخدام العداد", 15, 120,
     false},
    {ExamType::competitionQualifierExam, "8. Competition Qualifier Exam", "٨. امتحان تصفيات البطولة",
     "Official qualification exam for the TESSARO Championship",
     "امتحان التأهل الرسمي للمشاركة في بطولة TESSARO الكبرى", 30, 240, true},
    {ExamType::championshipSimulationExam, "9. Championship Simulation Exam", "٩. محاكاة نهائيات البطولة",
     "Championship grand final simulator with strict proctoring", "محاكاة واقعية لأجواء النهائيات العالمية مع مؤقت صارم",
     40, 300, true},
}};

}  // namespace

std::vector<ExamConfig> examCatalogue(int level)
{
    std::vector<ExamConfig> configs;
    configs.reserve(kCatalogue.size());
    for (const CatalogueRow &row : kCatalogue) {
        configs.push_back(ExamConfig{row.type, row.titleAr, row.titleEn, row.descriptionAr, row.descriptionEn, level,
                                     row.questionCount, row.timeLimitSeconds, static_cast<int>(kPassMark),
                                     row.allowsAbacus});
    }
    return configs;
}

ExamConfig levelFinalExamConfig(int level)
{
    for (ExamConfig &config : examCatalogue(level)) {
        if (config.type == ExamType::levelFinalExam) return std::move(config);
    }
    return {};
}

int examPassMarkPercent() { return static_cast<int>(kPassMark); }

RuleType examRuleType(ExamType type)
{
    switch (type) {
    case ExamType::lessonTest:
    case ExamType::skillMasteryTest:
        return RuleType::smallFriendAdd;
    case ExamType::levelFinalExam:
        return RuleType::bigFriendAdd;
    case ExamType::weeklyProgressExam:
    case ExamType::monthlyComprehensiveExam:
        return RuleType::mixedFriendAdd;
    case ExamType::speedSprintExam:
        return RuleType::speedMultiDigit;
    case ExamType::mentalMathAnzanExam:
        return RuleType::mentalAnzan;
    case ExamType::competitionQualifierExam:
    case ExamType::championshipSimulationExam:
        return RuleType::grandMastery;
    }
    return RuleType::smallFriendAdd;
}

RuleType examQuestionRule(const ExamConfig &config)
{
    return ruleTaughtByLevel(examRuleType(config.type), config.levelNumber);
}

int passedOfficialExamCount(const std::vector<ExamResult> &history)
{
    int count = 0;
    for (const ExamResult &result : history) {
        if (result.passed && result.isOfficialAttempt) ++count;
    }
    return count;
}

const ExamResult *bestOfficialResult(const std::vector<ExamResult> &history, ExamType type)
{
    const ExamResult *best = nullptr;
    for (const ExamResult &result : history) {
        if (result.type != type || !result.isOfficialAttempt) continue;
        // Strictly greater, so the earlier of two equal scores stays.
        if (!best || result.accuracyPercentage > best->accuracyPercentage) best = &result;
    }
    return best;
}

std::string formatExamClock(int seconds)
{
    if (seconds < 0) seconds = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

ExamResult scoreExam(const ExamConfig &config, bool isOfficial, int totalQuestions,
                     std::vector<AttemptRecord> attempts, int elapsedSeconds)
{
    const int answered = static_cast<int>(attempts.size());
    int correct = 0;
    for (const AttemptRecord &attempt : attempts) {
        if (attempt.isCorrect) ++correct;
    }
    // Accuracy is taken over the whole exam: a question left unanswered when the clock
    // ran out is a question not solved, so one right answer and a waited-out clock
    // cannot pass. The division comes first so that 8 of 10 gives exactly 80.0 and passes.
    const double accuracy = totalQuestions > 0 ? static_cast<double>(correct) / totalQuestions * 100.0 : 0.0;
    // Speed is a property of the answers actually given.
    const double average = answered > 0 ? static_cast<double>(elapsedSeconds) / answered : 0.0;

    const LocalDateTime now = clock::now();
    ExamResult result;
    result.examId = "exam_" + std::to_string(now.millisecondsSinceEpoch());
    result.type = config.type;
    result.levelNumber = config.levelNumber;
    result.isOfficialAttempt = isOfficial;
    result.totalQuestions = totalQuestions;
    result.correctCount = correct;
    result.totalDurationSeconds = elapsedSeconds;
    result.accuracyPercentage = accuracy;
    result.averageSecondsPerQuestion = average;
    result.passed = accuracy >= kPassMark;
    result.details = std::move(attempts);
    result.completedAt = now;
    return result;
}

bool applyOfficialExamResult(UserProfile &profile, const ExamResult &result)
{
    profile.examHistory.push_back(result);
    if (!result.details.empty())
        profile.recordPracticeDay(result.completedAt, static_cast<int>(result.details.size()),
                                  result.totalDurationSeconds);
    if (!result.passed) return false;
    profile.addRewards(10, 100);
    // Only the final exam of the level the learner is on opens the next one; passing the
    // final of an earlier or later level changes nothing.
    // After the last level there is no next one: the learner stays on it, graduated.
    if (result.type == ExamType::levelFinalExam && result.levelNumber == profile.currentLevel &&
        profile.currentLevel < kCurriculumLevels) {
        profile.currentLevel = saturatingAdd(profile.currentLevel, 1);
        profile.currentLessonIndex = 0;
        return true;
    }
    return false;
}

bool completesCurriculum(const ExamResult &result)
{
    return result.passed && result.isOfficialAttempt && result.type == ExamType::levelFinalExam &&
           result.levelNumber >= kCurriculumLevels;
}

}  // namespace tessaro
