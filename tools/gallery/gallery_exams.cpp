// The exams hub (plain, with a history of scores, with its dialog open) and the exam
// runner (just opened, part-way through, its mental form, and the pass and fail reports).

#include <optional>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "domain/models/exam_config.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "gallery.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/exams/graduation.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

ExamResult pastResult(ExamType type, double accuracy)
{
    ExamResult result;
    result.type = type;
    result.isOfficialAttempt = true;
    result.accuracyPercentage = accuracy;
    result.passed = accuracy >= 80;
    result.totalQuestions = 10;
    return result;
}

QWidget *makeHub(Context &context) { return new ExamsHubScreen(context.session); }

QWidget *makeHubWithScores(Context &context)
{
    context.session.update([](UserProfile &profile) {
        profile.examHistory = {pastResult(ExamType::lessonTest, 90), pastResult(ExamType::levelFinalExam, 64),
                               pastResult(ExamType::speedSprintExam, 86.7)};
    });
    return new ExamsHubScreen(context.session);
}

void openSpeedSprintDialog(QWidget *screen)
{
    if (auto *row = screen->findChild<QWidget *>(QStringLiteral("exam_row_6"))) {
        // The row reacts to Enter as to a click.
        row->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &press);
    }
}

ExamConfig configAt(Context &context, int index)
{
    return examCatalogue(context.profile().currentLevel)[static_cast<std::size_t>(index)];
}

ExamRunnerScreen *openExam(Context &context, int index, bool isOfficial, std::optional<int> level = {})
{
    ExamConfig config = configAt(context, index);
    if (level) config.levelNumber = *level;
    constexpr std::uint64_t kSeed = 77;
    QuestionGenerator::seedForTesting(kSeed);
    return new ExamRunnerScreen(config, isOfficial, context.session, [] {});
}

QWidget *makeRunner(Context &context) { return openExam(context, 0, true); }
QWidget *makePracticeFinal(Context &context) { return openExam(context, 2, false); }
// Work in the head, with a typed answer, comes with the mental lessons of level 8.
QWidget *makeMental(Context &context) { return openExam(context, 6, true, 8); }

// Answers question `index` right or, off by ten, wrong: the pictures read the screen's own
// questions, so a report says what its answers earned.
void answer(QWidget *screen, std::size_t index, bool right)
{
    auto *soroban = screen->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"));
    auto *submit = screen->findChild<QPushButton *>(QStringLiteral("submit_button"));
    const auto &questions = static_cast<ExamRunnerScreen *>(screen)->questions();
    if (!soroban || !submit || index >= questions.size()) return;
    soroban->abacusState().setNumber(questions[index].answer + (right ? 0 : 10));
    submit->click();
}

void tick(QWidget *screen, int times)
{
    for (int i = 0; i < times; ++i) static_cast<ExamRunnerScreen *>(screen)->onExamTick();
}

// Three questions in, one of them wrong, with 0:24 left and a number on the beads.
void partWay(QWidget *screen)
{
    answer(screen, 0, true);
    answer(screen, 1, false);
    answer(screen, 2, true);
    tick(screen, 96);
    if (auto *soroban = screen->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"))) {
        soroban->abacusState().setNumber(37);
        // A tap would have refreshed the value line; setting the beads here does not.
        static_cast<ExamRunnerScreen *>(screen)->rebuild();
    }
}

void typedAnswer(QWidget *screen)
{
    if (auto *field = screen->findChild<QLineEdit *>(QStringLiteral("answer_field"))) field->setText(QStringLiteral("128"));
}

// Two right and three wrong, then the clock runs out.
void failedReport(QWidget *screen)
{
    for (std::size_t i = 0; i < 5; ++i) answer(screen, i, i < 2);
    auto *runner = static_cast<ExamRunnerScreen *>(screen);
    while (!runner->isFinished()) runner->onExamTick();
}

// All right but the last two, 23 of 25, over four minutes.
void passedReport(QWidget *screen)
{
    const std::size_t count = static_cast<ExamRunnerScreen *>(screen)->questions().size();
    tick(screen, 240);
    for (std::size_t i = 0; i < count; ++i) answer(screen, i, i + 2 < count);
}

// The last level's final, passed: the report with the graduation and its certificate button.
QWidget *makeLastFinal(Context &context)
{
    context.session.update([](UserProfile &profile) {
        profile.currentLevel = kCurriculumLevels;
        profile.currentLessonIndex = 1;
    });
    QuestionGenerator::seedForTesting(77);
    return new ExamRunnerScreen(levelFinalExamConfig(kCurriculumLevels), true, context.session, [] {});
}

void allRight(QWidget *screen)
{
    const std::size_t count = static_cast<ExamRunnerScreen *>(screen)->questions().size();
    tick(screen, 200);
    for (std::size_t i = 0; i < count; ++i) answer(screen, i, true);
}

const Registrar registrar{
    Entry{QStringLiteral("exams_hub"), makeHub},
    Entry{QStringLiteral("exams_hub_scores"), makeHubWithScores},
    Entry{QStringLiteral("exams_hub_dialog"), makeHubWithScores, openSpeedSprintDialog},
    Entry{QStringLiteral("exam_runner"), makeRunner},
    Entry{QStringLiteral("exam_runner_running"), makeRunner, partWay},
    Entry{QStringLiteral("exam_runner_mental"), makeMental, typedAnswer},
    Entry{QStringLiteral("exam_runner_report_failed"), makeRunner, failedReport},
    Entry{QStringLiteral("exam_runner_report_passed"), makePracticeFinal, passedReport},
    Entry{QStringLiteral("exam_runner_graduation"), makeLastFinal, allRight},
};

// The certificate page printed from the graduation.
QByteArray printCertificate(Context &context)
{
    context.session.update([](UserProfile &profile) {
        profile.studentName = "Lina Haddad";
        profile.teacherName = "Mona";
    });
    ExamResult result = pastResult(ExamType::levelFinalExam, 96);
    result.levelNumber = kCurriculumLevels;
    result.isOfficialAttempt = true;
    result.passed = true;
    return renderCertificatePdf(context.profile(), result, WorksheetLocations::system().fontPath);
}

const DocumentRegistrar documents{
    Document{QStringLiteral("graduation_certificate"), printCertificate},
};

}  // namespace
}  // namespace tessaro::gallery
