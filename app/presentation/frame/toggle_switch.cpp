/*
 * Paints a checkable button as a rounded track with a white thumb, reading the checked, enabled
 * and focus state afresh at each paint. The base class does the toggling; the code here sets the
 * size, the colours and the side the thumb rests on.
 */
#include "presentation/frame/toggle_switch.h"

#include <QPainter>

#include "core/theme/app_theme.h"

namespace tessaro {

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {52, 32}; }

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in whatever size the widget gets: at 52 by 32 the track starts at 2, 2.
    const QRectF track = QRectF(0, 0, 48, 28).translated((width() - 48) / 2.0, (height() - 28) / 2.0);
    const bool on = isChecked();
    const QColor trackColor = !isEnabled() ? AppTheme::cardBorder : on ? AppTheme::primary : AppTheme::lineStrong;
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::withAlpha(AppTheme::secondary, 0x80), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring grows by 2 on each side, so its radius grows from 14 to 16 to stay parallel to
        // the track.
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), track.height() / 2 + 2, track.height() / 2 + 2);
        painter.setPen(Qt::NoPen);
    }
    // "On" is the trailing end, which mirrors with the reading direction.
    const bool atRight = on != isRightToLeft();
    const qreal d = track.height() - 6;
    // The thumb is 28 - 6 = 22 wide with a gap of 3, so it starts 3 or 48 - 3 - 22 = 23 from the
    // track's left edge.
    const qreal x = atRight ? track.right() - 3 - d : track.left() + 3;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 3, d, d));
}

}  // namespace tessaro
