#pragma once

#include <chrono>

#include <QColor>
#include <QFrame>
#include <QPointer>

class QLabel;
class QTimer;

namespace tessaro {

// A short message floating near the bottom of the window on a coloured background,
// gone by itself after a few seconds. At most one bar shows per window: a new one
// replaces the old one at once, so repeated saves never queue up stale messages.
//
//   MessageBar::showMessage(this, pick("Settings saved successfully", "..."), MessageBar::success);
//
// It takes no pointer presses outside its own rectangle and does not take focus.
class MessageBar : public QFrame {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};
    static inline const QColor success{0x2E, 0x7D, 0x32};
    static inline const QColor error{0xDC, 0x26, 0x26};
    static inline const QColor info{0x32, 0x32, 0x32};

    static MessageBar *showMessage(QWidget *anchor, const QString &text, const QColor &background = info,
                                   std::chrono::milliseconds duration = kDefaultDuration);
    // The bar showing in `widget`'s window, or null.
    [[nodiscard]] static MessageBar *current(const QWidget *widget);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QColor background() const { return _background; }
    // The clock that hides the bar; exposed so that tests can drive it.
    [[nodiscard]] QTimer *timer() const { return _timer; }

    // Sizes the bar again for widgets a screen added to it.
    void refit();

    // Hides the bar now, emits dismissed() once and deletes it later.
    void dismiss();

Q_SIGNALS:
    void dismissed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MessageBar(QWidget *window, const QString &text, const QColor &background, std::chrono::milliseconds duration);
    void _place();

    QLabel *const _label;
    QTimer *const _timer;
    QColor _background;
    bool _dismissed = false;
};

}  // namespace tessaro
