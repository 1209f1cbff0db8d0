#pragma once

#include <QPointer>
#include <QWidget>

class QApplication;

namespace tessaro {

// What makes the whole program usable from the keyboard, installed once on the
// application:
// - Enter (and the keypad's Enter) presses the focused button, as Space already does;
// - while the keyboard is in use, a clearly visible ring follows the focused control in
//   every window, whatever the control paints itself. A mouse press hides it again until
//   the next key, so pointer users do not see rings on what they click.
// A widget that paints its own focus (the soroban marks its current rod) opts out with
// the property "ownFocusRing" set to true.
// It also gives the parts Qt builds into other controls, which no screen names itself
// (scroll bars, a text field's clear button), a spoken name in the current language.
void installKeyboardSupport(QApplication &app);

// After a screen replaces part of itself (an answer checked, a step changed), hands the
// keyboard focus to `target`, the control that leads on, so Enter goes on and a screen
// reader reads it, instead of Qt's pick of whatever follows the widget that went away.
// Does nothing while the focus is somewhere outside `scope` (a dialog, another window).
void handFocusTo(QWidget *target, const QWidget *scope);

// The ring around the focused control: a child of the focused widget's window, above
// every other child, that takes no pointer events and is hidden from screen readers.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget *window);

    // Follows `target` (null hides the ring).
    void track(QWidget *target);
    [[nodiscard]] QWidget *target() const { return _target; }
    // The ring's outer rectangle in window coordinates, before clipping; empty while hidden.
    [[nodiscard]] QRect ringRect() const;

    // The window's ring, made on first use.
    [[nodiscard]] static FocusRing *of(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _follow();
    void _watch(bool on);

    QPointer<QWidget> _target;
    // The part of the window the ring may paint in: scrolled-away content stays hidden.
    QRect _clip;
};

}  // namespace tessaro
