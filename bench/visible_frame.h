#pragma once

// Whole-process start-up runs end once the window has painted a frame while shown on
// screen. They print when that was, in milliseconds since main() began and as a stamp
// of the monotonic clock, which the parent compares with the moment it started them.

#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace tessaro::bench {

[[nodiscard]] inline long long monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Quits the application right after the first paint of `window`, or of a widget in it,
// that happens while the window is visible (a paint off screen before it is shown does
// not count). The frame has reached the screen when the event loop next runs.
class VisibleFrameWatch : public QObject {
public:
    VisibleFrameWatch(QWidget *window, const QElapsedTimer &sinceMain) : _window(window), _sinceMain(sinceMain)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!_seen && event->type() == QEvent::Paint && _window->isVisible() && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == _window) {
            _seen = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("visible frame  %8.2f ms\n", _sinceMain.nsecsElapsed() / 1e6);
                std::printf("visible stamp  %lld\n", monotonicNs());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *const _window;
    const QElapsedTimer &_sinceMain;
    bool _seen = false;
};

}  // namespace tessaro::bench
