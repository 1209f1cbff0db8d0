// The Qt side of the Windows layer: it hands the top-level window's messages to the
// plain Win32 functions of windows_platform.cpp.

#include "host_platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <windows.h>

#include "windows_platform.h"

namespace tessaro::host {

namespace {

// Sees every native message before Qt handles it and never takes one away from Qt.
class SystemChangeFilter final : public QAbstractNativeEventFilter {
public:
    explicit SystemChangeFilter(QWidget *window) : _window(window) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!_window || eventType != "windows_generic_MSG") return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->hwnd != reinterpret_cast<HWND>(_window->internalWinId())) return false;
        switch (ClassifyHostMessage(msg->message, msg->wParam, msg->lParam)) {
        case HostMessage::themeChanged:
            ApplySystemTheme(msg->hwnd);
            break;
        case HostMessage::fontsChanged:
            reloadSystemFonts(QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/fonts/Cairo.ttf"));
            break;
        case HostMessage::none:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> _window;
};

}  // namespace

void prepareMainWindow(QWidget *window)
{
    // winId() makes the native window now, while the window is still hidden.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    ApplyProgramIcon(handle, GetModuleHandleW(nullptr));
    ApplySystemTheme(handle);
    auto *filter = new SystemChangeFilter(window);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    // The filter goes with the window.
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(), [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
}

}  // namespace tessaro::host
