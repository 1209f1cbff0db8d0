/*
 * Scrolls one row of widgets sideways by filtering the mouse events of the viewport and the
 * widgets below it. _watch() puts the filter on the tree as it stands, and ChildAdded events
 * extend it to later arrivals. A left press records the pointer and the bar, moves beyond the drag
 * distance set the bar from those two, and the release ends the drag. The wheel and showWhole()
 * drive the same bar.
 */
#include "presentation/frame/sideways_strip.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace tessaro {

SidewaysStrip::SidewaysStrip(QWidget *parent) : QScrollArea(parent)
{
    setProperty("sideways", true);
    // Tab goes to the chips themselves, and the strip scrolls to the one it reaches.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    _watch(viewport());
}

void SidewaysStrip::setBarShown(bool shown)
{
    // The bar keeps its range either way; only its height goes.
    horizontalScrollBar()->setStyleSheet(shown ? QString() : QStringLiteral("QScrollBar:horizontal { height: 0px; }"));
}

void SidewaysStrip::showWhole(QWidget *child)
{
    if (!widget() || !widget()->isAncestorOf(child)) return;
    QScrollBar *bar = horizontalScrollBar();
    const bool rtl = isRightToLeft();
    const int shown = viewport()->width();
    // The room is 16 pixels on either side: a child at 100 that is 80 wide asks for 84 to 196.
    const int left = child->mapTo(widget(), QPoint(0, 0)).x() - 16;
    const int right = left + child->width() + 32;
    // Both directions are worked out as the left edge of the visible part: in a right-to-left row
    // with a maximum of 300, the value 300 shows from 0.
    const int shownFrom = rtl ? bar->maximum() - bar->value() : bar->value();
    int from = shownFrom;
    if (left < shownFrom)
        from = left;
    else if (right > shownFrom + shown)
        from = right - shown;
    from = std::clamp(from, 0, bar->maximum());
    bar->setValue(rtl ? bar->maximum() - from : from);
}

void SidewaysStrip::childEvent(QChildEvent *event)
{
    QScrollArea::childEvent(event);
    if (event->added()) _watch(event->child());
}

void SidewaysStrip::_watch(QObject *object)
{
    if (!object->isWidgetType()) return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject *child : object->children()) _watch(child);
}

bool SidewaysStrip::eventFilter(QObject *watched, QEvent *event)
{
    // Without this test the made-up release sent below would come back here and end the drag that
    // has just begun.
    if (_cancelling) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        _watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton) break;
        _pressed = true;
        _dragging = false;
        // Global, because the row moves under the pointer during a drag and local positions would
        // move with it.
        _pressAt = mouse->globalPosition().toPoint();
        _pressValue = horizontalScrollBar()->value();
        _pressedWidget = qobject_cast<QWidget *>(watched);
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!_pressed || !(mouse->buttons() & Qt::LeftButton)) break;
        const int dx = mouse->globalPosition().toPoint().x() - _pressAt.x();
        if (!_dragging && std::abs(dx) < QApplication::startDragDistance()) break;
        if (!_dragging) {
            _dragging = true;
            // The chip under the press lets go without being pressed.
            if (_pressedWidget && _pressedWidget != viewport()) {
                // A button clicks only when it is released inside itself, so a release far outside
                // lets it come up silently.
                QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-10000, -10000), QPointF(-10000, -10000),
                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                _cancelling = true;
                QCoreApplication::sendEvent(_pressedWidget, &cancel);
                _cancelling = false;
            }
        }
        // Content follows the pointer; in a right-to-left strip the bar's values run the other way.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Counted from the value at the press: from 100, a pointer 30 pixels to the left gives
        // 130, or 70 in a right-to-left strip.
        horizontalScrollBar()->setValue(_pressValue + (rtl ? dx : -dx));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !_pressed) break;
        _pressed = false;
        // The chip has already had its release, so the real one is swallowed after a drag.
        if (_dragging) {
            _dragging = false;
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysStrip::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = horizontalScrollBar();
    const QPoint delta = event->angleDelta();
    const int along = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // setValue() clamps to the range, so an unchanged value tells that the bar is at its end.
    const int before = bar->value();
    // A notch of the wheel moves about one chip; a wheel turned down moves the row on.
    bar->setValue(before - along * std::max(1, bar->singleStep() * 3) / 120);
    if (bar->value() == before) {
        // At either end the page itself scrolls on.
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace tessaro
