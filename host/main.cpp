// The host program: opens the main window hidden, starts the application library from
// the data folder and shows the window once the first frame is painted.

#include <cstdio>

#include <QApplication>

#include "engine_host_window.h"
#include "host_main.h"
#include "platform/host_platform.h"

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

        EngineHostWindow window;
        const bool opened = window.openWindow([&] {
            return window.loadApplication(EngineHostWindow::defaultLibraryPath(), arguments);
        });
        if (!opened) {
            std::fputs("Failed to create view controller.\n", stderr);
        } else {
            QApplication::setQuitOnLastWindowClosed(true);
            exitCode = QApplication::exec() == 0 ? 0 : 1;
        }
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
