/*
 * Shows a short message as a coloured bar at the bottom of a window, one at a time, and takes it
 * away when its time is up or dismiss() is called. showMessage() dismisses the bar in place, then
 * builds, places and shows the new one before its timer starts. While it stands, the bar places
 * itself again when the window is resized or its own layout changes. After dismissal it deletes
 * itself, so a pointer to it must not be kept beyond that.
 */
#include "presentation/frame/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace tessaro {

namespace {

constexpr int kMargin = 16;
constexpr int kMaxWidth = 720;

}  // namespace

MessageBar *MessageBar::showMessage(QWidget *anchor, const QString &text, const QColor &background,
                                    std::chrono::milliseconds duration)
{
    QWidget *window = anchor->window();
    if (MessageBar *old = current(window)) old->dismiss();
    auto *bar = new MessageBar(window, text, background, duration);
    bar->_place();
    bar->raise();
    bar->show();
    bar->_timer->start();
    return bar;
}

MessageBar *MessageBar::current(const QWidget *widget)
{
    if (!widget) return nullptr;
    const auto bars = widget->window()->findChildren<MessageBar *>(QString(), Qt::FindDirectChildrenOnly);
    // A dismissed bar remains a child of the window until its deferred deletion runs, so the flag
    // tells it from the live one.
    for (MessageBar *bar : bars)
        if (!bar->_dismissed) return bar;
    return nullptr;
}

MessageBar::MessageBar(QWidget *window, const QString &text, const QColor &background,
                       std::chrono::milliseconds duration)
    : QFrame(window), _label(new QLabel(text, this)), _timer(new QTimer(this)), _background(background)
{
    setObjectName(QStringLiteral("message_bar"));
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    _label->setObjectName(QStringLiteral("message_text"));
    _label->setTextFormat(Qt::PlainText);
    _label->setWordWrap(true);
    _label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    _label->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 15px; font-weight: 600; }"));
    layout->addWidget(_label);

    _timer->setSingleShot(true);
    _timer->setInterval(duration);
    connect(_timer, &QTimer::timeout, this, &MessageBar::dismiss);
    window->installEventFilter(this);
}

QString MessageBar::text() const { return _label->text(); }

void MessageBar::dismiss()
{
    if (_dismissed) return;
    // Set before the signal goes out, so a slot that calls dismiss() again returns at once and
    // dismissed() is emitted a single time.
    _dismissed = true;
    _timer->stop();
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    hide();
    Q_EMIT dismissed();
    // Deferred because the call may come from the bar's own timer, which must not be destroyed
    // while its signal is still being delivered.
    deleteLater();
}

void MessageBar::refit()
{
    // Children added to the shown bar show later by themselves; the bar measures them now.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
    // A layout leaves hidden widgets out, so the children are shown first and the layout is
    // recomputed before _place() asks for the height.
    layout()->activate();
    _place();
}

bool MessageBar::event(QEvent *event)
{
    const bool handled = QFrame::event(event);
    // The bar's size follows its content, a text that wraps anew included.
    if (event->type() == QEvent::LayoutRequest && parentWidget()) _place();
    return handled;
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) _place();
    return QFrame::eventFilter(watched, event);
}

void MessageBar::_place()
{
    const QRect area = parentWidget()->rect();
    // A window 1000 wide gives a bar of 720 at x = 140; one 400 wide gives 368 at x = 16.
    const int width = std::min(area.width() - 2 * kMargin, kMaxWidth);
    // The wrapped label needs more height as the width shrinks, so the width is settled first. The
    // bottom edge stays kMargin above the window's, and a longer text grows the bar upwards.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry(QRect((area.width() - width) / 2, area.height() - kMargin - height, width, height));
}

void MessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_background);
    // The corners outside the rounding are left unpainted, so the window's content shows there.
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

}  // namespace tessaro
