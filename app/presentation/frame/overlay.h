#pragma once

#include <QPointer>
#include <QWidget>

namespace tessaro {

// A layer inside the top-level window that covers it with a translucent barrier and
// holds one panel (a dialog, a bottom sheet). It is a child widget, not a window of its
// own: it never starts a nested event loop, it follows the window's layout direction
// and size, and it shows up in a grab of the window.
//
// While it is open, the barrier takes every pointer press meant for the screens below
// and Tab cycles only through the overlay's own controls. A dismissible overlay closes
// on a press outside its panel and on Escape.
//
// An overlay closes itself (without a result) when the widget it was opened for is
// destroyed, so pass the screen, not a child that a rebuild replaces.
class Overlay : public QWidget {
    Q_OBJECT
public:
    // Made hidden; call open() once it is filled.
    explicit Overlay(QWidget *anchor);

    [[nodiscard]] bool isDismissible() const { return _dismissible; }
    void setDismissible(bool dismissible) { _dismissible = dismissible; }

    // Shows the overlay above everything else in the window and moves focus into it.
    void open();
    // Hides the overlay, emits closed() once and deletes it later. Safe to call twice.
    void close();

    [[nodiscard]] bool isOpen() const { return _open; }
    // The panel that holds the content; presses outside it count as barrier taps.
    [[nodiscard]] QWidget *panel() const { return _panel; }

    // The open overlay that holds `widget`, e.g. for a close button inside a sheet.
    [[nodiscard]] static Overlay *of(const QWidget *widget);

Q_SIGNALS:
    // The barrier was tapped or Escape pressed on a dismissible overlay; closed() follows.
    void dismissed();
    void closed();

protected:
    // Places the panel inside the overlay's rectangle.
    virtual void layoutPanel() = 0;
    // Where keyboard focus goes when the overlay opens; null keeps it on the overlay.
    [[nodiscard]] virtual QWidget *initialFocus() const { return nullptr; }
    void setPanel(QWidget *panel) { _panel = panel; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _dismiss();

    QPointer<QWidget> _panel;
    // Focus goes back here when the overlay closes.
    QPointer<QWidget> _focusBefore;
    bool _dismissible = true;
    bool _open = false;
    bool _closed = false;
};

}  // namespace tessaro
