#include "presentation/frame/glyph_icon.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace tessaro {

GlyphIcon::GlyphIcon(const QString &glyph, const QColor &color, int pixelSize, QWidget *parent)
    : QWidget(parent), _glyph(glyph), _color(color), _pixelSize(pixelSize)
{
    QFont f = font();
    // No emoji family here: the system falls back to one only for glyphs that no
    // symbol font has, and those keep their colours.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Sans Symbols2"),
                   QStringLiteral("Noto Sans Symbols")});
    f.setPixelSize(pixelSize);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setButtonIcon(QAbstractButton *button, const QString &glyph, const QColor &color, int pixelSize)
{
    GlyphIcon drawing(glyph, color, pixelSize);
    const QSize side = drawing.sizeHint();
    drawing.resize(side);
    QIcon icon;
    // Crisp on high-density screens too.
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pixmap(side * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        drawing.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        icon.addPixmap(pixmap);
    }
    button->setIcon(icon);
    button->setIconSize(side);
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

void GlyphIcon::paintEvent(QPaintEvent *)
{
    // Glyph and stroke go on a layer of their own, so that the gap cut beside the stroke
    // shows whatever lies behind the icon, on any background.
    const qreal dpr = devicePixelRatioF();
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    p.setPen(_color);
    // Symbols differ a lot in how much of the em box they ink (a cloud is low and flat,
    // a gear nearly fills it): scale each so its larger side is the icon size.
    const QRectF ink = QFontMetricsF(font()).tightBoundingRect(_glyph);
    const qreal scale = ink.isEmpty() ? 1.0 : _pixelSize / std::max(ink.width(), ink.height());
    p.save();
    p.translate(QRectF(rect()).center());
    p.scale(scale, scale);
    p.drawText(-ink.center(), _glyph);
    p.restore();
    if (_struck) {
        const qreal inset = height() * 0.16;
        const QLineF stroke(QPointF(inset, inset), QPointF(width() - inset, height() - inset));
        const qreal w = _pixelSize / 11.0 + 0.8;
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, w * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(stroke);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(_color, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(stroke);
    }
    p.end();
    QPainter(this).drawImage(QPoint(0, 0), layer);
}

}  // namespace tessaro
