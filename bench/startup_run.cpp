// Whole start-up, from the process's point of view: the host window path, ending right
// after the first painted frame. Prints the phases in milliseconds since main() began,
// and the resident memory at the first frame and once idle.
//
//   tessaro_startup_bench                   the application with an empty store, in a
//                                           temporary per-user folder
//   tessaro_startup_bench --config DIR      the same, reading the store in DIR from disk
//   tessaro_startup_bench --prepare DIR --exams N
//                                           writes a store with N exams into DIR and ends
//   tessaro_startup_bench --compare N,M,... [--runs K]
//                                           for an empty profile and each N: prepares a
//                                           store, then starts K whole new processes on
//                                           it and reports the median time to the first
//                                           frame, its ratio to the empty profile's, and
//                                           the idle memory
//   tessaro_startup_bench --bare            a bare Qt Widgets window measured the same way
//   tessaro_startup_bench --visible         ends as soon as the window has painted a frame
//                                           on screen
//   tessaro_startup_bench --versus-bare [--runs K]
//                                           whole new processes, K of each, taken in turn:
//                                           the bare window (tessaro_bare_window_run) and
//                                           the application with an empty profile, both
//                                           ending after their first frame on screen;
//                                           reports the median time from starting the
//                                           process to that frame and to its exit, and the
//                                           application's ratio to the bare window

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "bench_profiles.h"
#include "data/storage_service.h"
#include "engine_host_window.h"
#include "main.h"
#include "visible_frame.h"
#include "platform/preferences_store.h"

namespace {

QElapsedTimer clockSinceMain;

void phase(const char *name) { std::printf("%-14s %8.2f ms\n", name, clockSinceMain.nsecsElapsed() / 1e6); }

double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

int prepare(const QString &configDir, int exams)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir);
    if (!tessaro::StorageService::init()) return 1;
    tessaro::StorageService::saveProfile(tessaro::bench::profileWithHistory(exams));
    tessaro::StorageService::useStore(nullptr);
    return 0;
}

struct Run {
    double firstFrameMs = 0;
    double idleMiB = 0;
};

Run runOnce(const QString &self, const QString &configDir)
{
    QProcess child;
    child.start(self, {QStringLiteral("--config"), configDir});
    child.waitForFinished(120000);
    Run run;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (line.startsWith("first frame") && words.size() >= 3) run.firstFrameMs = words[2].toDouble();
        if (line.startsWith("idle memory") && words.size() >= 3) run.idleMiB = words[2].toDouble();
    }
    return run;
}

int compare(const QString &self, const QList<int> &sizes, int runs)
{
    std::printf("%8s %14s %8s %14s\n", "exams", "first frame", "ratio", "idle memory");
    double emptyMs = 0;
    double emptyMiB = 0;
    QList<int> all = {0};
    all += sizes;
    for (const int exams : all) {
        QTemporaryDir config;
        QProcess prep;
        prep.start(self, {QStringLiteral("--prepare"), config.path(), QStringLiteral("--exams"), QString::number(exams)});
        if (!prep.waitForFinished(300000) || prep.exitCode() != 0) return 1;
        std::vector<Run> results;
        for (int r = 0; r < runs; ++r) results.push_back(runOnce(self, config.path()));
        std::sort(results.begin(), results.end(), [](const Run &a, const Run &b) { return a.firstFrameMs < b.firstFrameMs; });
        const Run median = results[results.size() / 2];
        if (exams == 0) {
            emptyMs = median.firstFrameMs;
            emptyMiB = median.idleMiB;
        }
        std::printf("%8d %11.1f ms %7.2fx %9.1f MiB (%.2fx)\n", exams, median.firstFrameMs,
                    emptyMs > 0 ? median.firstFrameMs / emptyMs : 0.0, median.idleMiB,
                    emptyMiB > 0 ? median.idleMiB / emptyMiB : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

struct WholeRun {
    double visibleMs = 0;  // from starting the process to its first frame on screen
    double exitMs = 0;     // from starting the process to its end
};

WholeRun runWhole(const QString &program, const QStringList &arguments)
{
    QProcess child;
    const long long started = tessaro::bench::monotonicNs();
    child.start(program, arguments);
    child.waitForFinished(120000);
    WholeRun run;
    run.exitMs = (tessaro::bench::monotonicNs() - started) / 1e6;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (line.startsWith("visible stamp") && words.size() >= 3)
            run.visibleMs = (words[2].toLongLong() - started) / 1e6;
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

int versusBare(const QString &self, int runs)
{
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/tessaro_bare_window_run");
    std::vector<double> bareVisible, bareExit, appVisible, appExit;
    // In turn, so that a slower moment of the machine falls on both.
    for (int r = 0; r < runs; ++r) {
        const WholeRun b = runWhole(bare, {});
        const WholeRun a = runWhole(self, {QStringLiteral("--visible")});
        if (b.visibleMs <= 0 || a.visibleMs <= 0) {
            std::fprintf(stderr, "a run painted no frame on screen\n");
            return 1;
        }
        bareVisible.push_back(b.visibleMs);
        bareExit.push_back(b.exitMs);
        appVisible.push_back(a.visibleMs);
        appExit.push_back(a.exitMs);
    }
    const double bv = median(bareVisible), be = median(bareExit), av = median(appVisible), ae = median(appExit);
    std::printf("median of %d runs       frame on screen    process ended\n", runs);
    std::printf("bare window            %12.1f ms  %12.1f ms\n", bv, be);
    std::printf("empty profile          %12.1f ms  %12.1f ms\n", av, ae);
    std::printf("ratio                  %13.2fx  %13.2fx\n", av / bv, ae / be);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    clockSinceMain.start();
    bool bare = false;
    bool visible = false;
    bool againstBare = false;
    int exams = 0;
    int runs = 5;
    QString configDir;
    QString prepareDir;
    QString compareSizes;
    for (int i = 1; i < argc; ++i) {
        const auto next = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (std::strcmp(argv[i], "--bare") == 0) bare = true;
        if (std::strcmp(argv[i], "--visible") == 0) visible = true;
        if (std::strcmp(argv[i], "--versus-bare") == 0) againstBare = true;
        if (std::strcmp(argv[i], "--exams") == 0) exams = next().toInt();
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, next().toInt());
        if (std::strcmp(argv[i], "--config") == 0) configDir = next();
        if (std::strcmp(argv[i], "--prepare") == 0) prepareDir = next();
        if (std::strcmp(argv[i], "--compare") == 0) compareSizes = next();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    if (againstBare) {
        QCoreApplication app(argc, argv);
        return versusBare(QCoreApplication::applicationFilePath(), runs);
    }
    if (!compareSizes.isEmpty()) {
        QCoreApplication app(argc, argv);
        QList<int> sizes;
        for (const QString &n : compareSizes.split(QLatin1Char(','))) sizes << n.toInt();
        return compare(QCoreApplication::applicationFilePath(), sizes, runs);
    }
    if (!prepareDir.isEmpty()) {
        QCoreApplication app(argc, argv);
        return prepare(prepareDir, exams);
    }

    QTemporaryDir temporaryConfig;
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       configDir.isEmpty() ? temporaryConfig.path() : configDir);
    phase("application");

    tessaro::host::EngineHostWindow window;
    std::unique_ptr<tessaro::bench::VisibleFrameWatch> visibleFrame;
    if (visible) visibleFrame = std::make_unique<tessaro::bench::VisibleFrameWatch>(&window, clockSinceMain);
    QObject::connect(&window, &tessaro::host::EngineHostWindow::firstFrame, &app, [visible] {
        phase("first frame");
        std::printf("frame memory   %8.1f MiB\n", residentMiB());
        if (visible) return;
        // Idle: the event loop has run dry for a moment.
        QTimer::singleShot(300, [] {
            std::printf("idle memory    %8.1f MiB\n", residentMiB());
            std::fflush(stdout);
            QApplication::quit();
        });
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
    const int code = QApplication::exec();
    tessaro::StorageService::useStore(nullptr);
    return code;
}
