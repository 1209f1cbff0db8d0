#include "engine_host_window.h"

#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibrary>
#include <QTimer>

#include "library_check.h"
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
    _loadError.clear();
    if (!QDir::isAbsolutePath(libraryPath)) {
        _loadError = QStringLiteral("the path is not absolute");
        return nullptr;
    }
    // A damaged or short file is caught before the loader maps it.
    if (const QString problem = libraryProblem(libraryPath); !problem.isEmpty()) {
        _loadError = problem;
        return nullptr;
    }
    _library = new QLibrary(libraryPath, this);
    if (!_library->load()) {
        _loadError = _library->errorString();
        return nullptr;
    }
    const auto entry = reinterpret_cast<EntryPoint>(_library->resolve(kEntryPoint));
    if (!entry) {
        _loadError = QStringLiteral("the library has no entry point %1").arg(QLatin1String(kEntryPoint));
        return nullptr;
    }

    std::vector<const char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return entry(static_cast<int>(arguments.size()), argv.data());
}

QString EngineHostWindow::libraryFailureMessage(const QString &libraryPath, const QString &reason)
{
    const QString file = QDir::toNativeSeparators(libraryPath);
    return QStringLiteral(
               "TESSARO Lumora cannot start: its application library is missing or damaged.\n%1\n(%2)\n"
               "Installing the program again puts it back.\n\n"
               "تعذّر تشغيل TESSARO Lumora: مكتبة التطبيق مفقودة أو تالفة.\n\u2066%1\u2069\n"
               "إعادة تثبيت البرنامج تعيدها.")
        .arg(file, reason);
}

void EngineHostWindow::bringToFront()
{
    if (!isVisible()) return;
    if (isMinimized()) showMaximized();
    raise();
    activateWindow();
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
