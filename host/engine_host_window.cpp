#include "engine_host_window.h"

#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibrary>
#include <QTimer>

#include "platform/host_platform.h"

namespace tessaro::host {

namespace {

using EntryPoint = QWidget *(*)(int, const char *const *);

}  // namespace

EngineHostWindow::EngineHostWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(kTitle));
}

EngineHostWindow::~EngineHostWindow()
{
    // The root's code lives in the library: delete it before the library may go.
    delete takeCentralWidget();
}

QString EngineHostWindow::defaultLibraryPath()
{
    const QDir data(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
#ifdef _WIN32
    return data.filePath(QStringLiteral("tessaro_app.dll"));
#else
    return data.filePath(QStringLiteral("libtessaro_app.so"));
#endif
}

QWidget *EngineHostWindow::loadApplication(const QString &libraryPath, const std::vector<std::string> &arguments)
{
    if (!QDir::isAbsolutePath(libraryPath)) return nullptr;
    _library = new QLibrary(libraryPath, this);
    if (!_library->load()) return nullptr;
    const auto entry = reinterpret_cast<EntryPoint>(_library->resolve(kEntryPoint));
    if (!entry) return nullptr;

    std::vector<const char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return entry(static_cast<int>(arguments.size()), argv.data());
}

bool EngineHostWindow::openWindow(const std::function<QWidget *()> &makeRoot)
{
    setGeometry(10, 10, 1280, 720);
    prepareMainWindow(this);
    _root = makeRoot ? makeRoot() : nullptr;
    if (!_root) return false;
    setCentralWidget(_root);
    // Paint the first frame once the event loop runs, then show the window.
    QTimer::singleShot(0, this, &EngineHostWindow::_renderFirstFrame);
    return true;
}

void EngineHostWindow::_renderFirstFrame()
{
    // Lays the root out at the window's size and paints it off screen; that is the
    // first frame. Only then does the window appear.
    (void)grab();
    Q_EMIT firstFrame();
    showMaximized();
}

}  // namespace tessaro::host
