#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

namespace tessaro {

// A row of chips or steps that scrolls sideways when it is wider than the window: by the
// scroll bar (unless the strip is too low for one), by the mouse wheel, and by dragging
// the row with the mouse or a finger. A press that turns into a drag does not also press
// the chip it started on. Put the row in with setWidget(); chips added later are handled
// too.
class SidewaysStrip : public QScrollArea {
    Q_OBJECT
public:
    explicit SidewaysStrip(QWidget *parent = nullptr);

    // Without a bar the strip is scrolled only by wheel and drag (a strip too low for one).
    void setBarShown(bool shown);
    // Scrolls just far enough to show `child` whole, with a little room around it. (Done
    // here because QScrollArea::ensureWidgetVisible misplaces it in a right-to-left row,
    // where the scroll value counts from the right-hand end.)
    void showWhole(QWidget *child);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void _watch(QObject *object);

    QPoint _pressAt;
    int _pressValue = 0;
    bool _pressed = false;
    bool _dragging = false;
    bool _cancelling = false;
    QPointer<QWidget> _pressedWidget;
};

}  // namespace tessaro
