// Whole start-up, from the process's point of view: the host window path against a
// temporary store, ending right after the first painted frame. Prints the phases in
// milliseconds since main() began.
//
//   tessaro_startup_bench            the application (store, profile, root, first frame)
//   tessaro_startup_bench --exams N  the same with a stored profile holding N exam results
//   tessaro_startup_bench --bare     a bare Qt Widgets window measured the same way

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "data/storage_service.h"
#include "engine_host_window.h"
#include "main.h"
#include "platform/preferences_store.h"

namespace {

QElapsedTimer clockSinceMain;

void phase(const char *name) { std::printf("%-14s %8.2f ms\n", name, clockSinceMain.nsecsElapsed() / 1e6); }

void storeProfileWithExams(const QString &configDir, int exams)
{
    using namespace tessaro;
    UserProfile profile;
    profile.hasCompletedOnboarding = true;
    for (int e = 0; e < exams; ++e) {
        ExamResult exam;
        exam.examId = "exam_" + std::to_string(e);
        exam.totalQuestions = 30;
        for (int q = 0; q < 30; ++q) {
            AttemptRecord attempt;
            attempt.questionId = "q_" + std::to_string(q);
            attempt.userAnswer = q;
            attempt.expectedAnswer = q;
            attempt.isCorrect = true;
            exam.details.push_back(attempt);
        }
        profile.examHistory.push_back(std::move(exam));
    }
    auto store = IniPreferencesStore::open(configDir + QStringLiteral("/TESSARO/Lumora.ini"), nullptr);
    store->setText(StorageService::kProfileKey, QString::fromStdString(profile.toJson().dump()));
}

}  // namespace

int main(int argc, char **argv)
{
    clockSinceMain.start();
    bool bare = false;
    int exams = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bare") == 0) bare = true;
        if (std::strcmp(argv[i], "--exams") == 0 && i + 1 < argc) exams = std::atoi(argv[++i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir config;
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    if (exams > 0) storeProfileWithExams(config.path(), exams);
    phase("application");

    tessaro::host::EngineHostWindow window;
    QObject::connect(&window, &tessaro::host::EngineHostWindow::firstFrame, &app, [] {
        phase("first frame");
        QApplication::quit();
    });
    const bool opened = window.openWindow([&]() -> QWidget * {
        if (bare) return new QLabel(QStringLiteral("TESSARO Lumora"));
        tessaro::StartupOptions options;
        options.onPhase = [](const char *name) {
            phase(std::strcmp(name, "store") == 0 ? "store opened" : "profile loaded");
        };
        QWidget *root = tessaro::startApplication(options);
        phase("root built");
        return root;
    });
    if (!opened) return 1;
    return QApplication::exec();
}
