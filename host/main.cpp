// The host program: opens the main window hidden, starts the application library from
// the data folder and shows the window once the first frame is painted.

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

#include "engine_host_window.h"
#include "host_main.h"
#include "platform/host_platform.h"
#include "single_instance.h"

namespace {

// Opens the window with the application; the process's exit code.
int runProgram(const std::vector<std::string> &arguments, tessaro::host::SingleInstance &single)
{
    tessaro::host::EngineHostWindow window;
    QObject::connect(&single, &tessaro::host::SingleInstance::activationRequested, &window,
                     &tessaro::host::EngineHostWindow::bringToFront);
    const QString library = tessaro::host::EngineHostWindow::defaultLibraryPath();
    if (window.openWindow([&] { return window.loadApplication(library, arguments); })) {
        QApplication::setQuitOnLastWindowClosed(true);
        return QApplication::exec() == 0 ? 0 : 1;
    }
    std::fputs("Failed to create view controller.\n", stderr);
    // The application shows its own failures; the host tells about the library.
    if (!window.loadError().isEmpty()) {
        const QString message = tessaro::host::EngineHostWindow::libraryFailureMessage(library, window.loadError());
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        // Without a screen (the offscreen platform) nobody could close the box.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QString::fromLatin1(tessaro::host::EngineHostWindow::kTitle), message);
    }
    return 1;
}

}  // namespace

namespace tessaro::host {

int runHost(char *programPath, const std::vector<std::string> &arguments)
{
    prepareProcess();
    int exitCode = 1;
    {
        // Qt's own options (-reverse, -style, ...) would otherwise be taken out of the list
        // and acted on; they are the application's arguments like any other.
        int qtArgc = 1;
        char *qtArgv[] = {programPath, nullptr};
        QApplication app(qtArgc, qtArgv);

        // One running copy per learner history: a second start brings the first forward
        // and ends.
        const QString lockFile = tessaro::host::SingleInstance::defaultLockFilePath();
        tessaro::host::SingleInstance single(lockFile, tessaro::host::SingleInstance::serverNameFor(lockFile));
        exitCode = single.claim() ? runProgram(arguments, single) : 0;
    }
    finishProcess();
    return exitCode;
}

}  // namespace tessaro::host

#ifndef _WIN32
// On Windows the entry point is wWinMain (platform/windows_entry.cpp).
int main(int argc, char **argv)
{
    char fallback[] = "tessaro_lumora";
    if (argc < 1 || !argv[0]) return tessaro::host::runHost(fallback, {});
    return tessaro::host::runHost(argv[0], std::vector<std::string>(argv + 1, argv + argc));
}
#endif
