#include "presentation/frame/glyph_icon.h"

#include <QPainter>

namespace tessaro {

GlyphIcon::GlyphIcon(const QString &glyph, const QColor &color, int pixelSize, QWidget *parent)
    : QLabel(glyph, parent), _color(color), _pixelSize(pixelSize)
{
    QFont f = font();
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Sans Symbols2"),
                   QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji")});
    f.setPixelSize(pixelSize);
    setFont(f);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GlyphIcon::setStruckThrough(bool struck)
{
    _struck = struck;
    update();
}

QSize GlyphIcon::sizeHint() const
{
    // A square a little larger than the glyph, so icons of one size line up in rows.
    const int side = qRound(_pixelSize * 1.3);
    return {side, side};
}

void GlyphIcon::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!_struck) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = height() * 0.2;
    painter.setPen(QPen(_color, _pixelSize / 10.0 + 0.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(inset, inset), QPointF(width() - inset, height() - inset));
}

}  // namespace tessaro
