#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QMainWindow>

class QLibrary;

namespace tessaro::host {

// The program's main window. It opens hidden, embeds the application's root widget and
// appears maximized once that widget has painted its first frame, so nobody ever sees
// an empty window.
class EngineHostWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "TESSARO Lumora";
    static constexpr const char *kEntryPoint = "tessaro_app_main";

    explicit EngineHostWindow(QWidget *parent = nullptr);
    ~EngineHostWindow() override;

    // Opens the hidden window at (10, 10) with 1280 x 720 logical pixels and embeds the
    // root made by `makeRoot`. False when no root could be made.
    bool openWindow(const std::function<QWidget *()> &makeRoot);

    // Makes the root by loading the application library from `libraryPath` and calling
    // its entry point with `arguments` (UTF-8, passed on byte for byte). Null when the
    // library, its entry point or the root cannot be made.
    QWidget *loadApplication(const QString &libraryPath, const std::vector<std::string> &arguments);

    // The application library inside the data folder beside the program.
    [[nodiscard]] static QString defaultLibraryPath();

    // Why loadApplication() made no root because of the library itself (missing, damaged,
    // cut short, without the entry point); empty when the library loaded.
    [[nodiscard]] QString loadError() const { return _loadError; }
    // What the user is told when the library cannot be used, in English and Arabic.
    [[nodiscard]] static QString libraryFailureMessage(const QString &libraryPath, const QString &reason);

    // Brings the shown window to the front, restoring it when minimized.
    void bringToFront();

Q_SIGNALS:
    // The embedded root has painted its first frame; the window is shown right after.
    void firstFrame();

private:
    void _renderFirstFrame();

    QLibrary *_library = nullptr;
    QString _loadError;
    QWidget *_root = nullptr;
};

}  // namespace tessaro::host
