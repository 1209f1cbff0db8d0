// The host program: opens the main window hidden, starts the application library from
// the data folder and shows the window once the first frame is painted.

#include <cstdio>

#include <QApplication>

#include "engine_host_window.h"
#include "platform/host_platform.h"

int main(int argc, char **argv)
{
    tessaro::host::prepareProcess();
    int exitCode = 1;
    {
        QApplication app(argc, argv);
        QStringList arguments = QApplication::arguments();
        if (!arguments.isEmpty()) arguments.removeFirst();

        tessaro::host::EngineHostWindow window;
        const bool opened = window.openWindow([&] {
            return window.loadApplication(tessaro::host::EngineHostWindow::defaultLibraryPath(), arguments);
        });
        if (!opened) {
            std::fputs("Failed to create view controller.\n", stderr);
        } else {
            QApplication::setQuitOnLastWindowClosed(true);
            exitCode = QApplication::exec() == 0 ? 0 : 1;
        }
    }
    tessaro::host::finishProcess();
    return exitCode;
}
