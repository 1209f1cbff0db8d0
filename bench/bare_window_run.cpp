// A bare Qt Widgets window opened the way the program opens its own (the host window,
// holding one label instead of the application), for whole-process start-up runs: it
// ends after its first frame painted on screen. See tessaro_startup_bench --versus-bare.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "engine_host_window.h"
#include "visible_frame.h"

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessaro::host::EngineHostWindow window;
    const tessaro::bench::VisibleFrameWatch watch(&window, sinceMain);
    if (!window.openWindow([] { return new QLabel(QStringLiteral("TESSARO Lumora")); })) return 1;
    return QApplication::exec();
}
