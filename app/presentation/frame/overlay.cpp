#include "presentation/frame/overlay.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tessaro {

namespace {

// The usual modal scrim: black at 54 %.
const QColor kBarrierColor(0, 0, 0, 0x8A);

// A screen reader announces an open overlay as a dialog, under the name it was given.
QAccessibleInterface *overlayAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("tessaro::Overlay") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

}  // namespace

Overlay::Overlay(QWidget *anchor) : QWidget(anchor ? anchor->window() : nullptr)
{
    Q_ASSERT(anchor);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    // The panel's own controls show the keyboard focus; a ring round the whole window would not.
    setProperty("ownFocusRing", true);
    static const bool accessibleAsDialog = [] {
        QAccessible::installFactory(overlayAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsDialog);
    hide();
    if (QWidget *host = parentWidget()) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    if (anchor) connect(anchor, &QObject::destroyed, this, &Overlay::close);
}

void Overlay::open()
{
    if (_open || _closed) return;
    _open = true;
    if (QWidget *host = parentWidget()) setGeometry(host->rect());
    layoutPanel();
    _focusBefore = window()->focusWidget();
    raise();
    show();
    if (QWidget *first = initialFocus())
        first->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

Overlay *Overlay::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *overlay = qobject_cast<const Overlay *>(w)) return const_cast<Overlay *>(overlay);
    return nullptr;
}

void Overlay::close()
{
    if (_closed) return;
    _closed = true;
    _open = false;
    if (QWidget *host = parentWidget()) host->removeEventFilter(this);
    hide();
    if (_focusBefore && _focusBefore->isVisible()) _focusBefore->setFocus(Qt::OtherFocusReason);
    Q_EMIT closed();
    deleteLater();
}

void Overlay::_dismiss()
{
    if (!_dismissible || !_open) return;
    Q_EMIT dismissed();
    close();
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // Content that grows or shrinks while open (a sheet that redraws) gets a new panel size.
    if (watched == _panel && event->type() == QEvent::LayoutRequest && _open) layoutPanel();
    return QWidget::eventFilter(watched, event);
}

void Overlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBarrierColor);
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    // Presses on the panel's own background arrive here too (mapped to our coordinates);
    // only a press on the barrier itself dismisses.
    event->accept();
    if (_panel && _panel->geometry().contains(event->position().toPoint())) return;
    _dismiss();
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape) _dismiss();
}

void Overlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

bool Overlay::focusNextPrevChild(bool next)
{
    // Keep keyboard focus inside the overlay, as a modal panel must.
    QWidget *start = window()->focusWidget();
    if (!start || !isAncestorOf(start)) start = this;
    QWidget *w = start;
    while (true) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

}  // namespace tessaro
