/*
 * Draws the logo, a green rounded tile with a soft shadow and a white soroban, and optionally sets
 * a two-line wordmark beside it. The drawing's measures are fractions of the tile's side, so it
 * keeps its proportions at any size. The inner Tile widget is larger than the tile it paints, to
 * leave room for the shadow. Its size, the tile's place in it and the gap to the wordmark all come
 * from appLogoShadowMargins, so a change to the shadow must go through that function.
 */
#include "presentation/widgets/common/app_logo_widget.h"

#include <cmath>

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "presentation/widgets/common/soft_shadow.h"

namespace tessaro {

namespace {

// A blur radius turned into the Gaussian's sigma the way common UI toolkits convert it.
qreal shadowSigma(qreal size) { return 0.25 * size * 0.57735 + 0.5; }

void drawDiamondBead(QPainter &painter, QPointF center, qreal width, qreal height)
{
    QPainterPath path;
    path.moveTo(center.x(), center.y() - height / 2);
    path.lineTo(center.x() + width / 2, center.y());
    path.lineTo(center.x(), center.y() + height / 2);
    path.lineTo(center.x() - width / 2, center.y());
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

// Each curve runs from tip to tip with the centre as its control point, which pulls the sides
// inwards and leaves four points at distance r.
void drawSparkStar(QPainter &painter, QPointF c, qreal r)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c, QPointF(c.x() + r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() + r));
    path.quadTo(c, QPointF(c.x() - r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() - r));
    painter.fillPath(path, QColor(0xFD, 0xE0, 0x47));
}

// The stylised soroban drawn on the tile.
void paintMark(QPainter &painter, qreal w, qreal h)
{
    QPen frame(Qt::white, 0.045 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.16 * w, 0.16 * h, 0.68 * w, 0.68 * h), 0.12 * w, 0.12 * w);

    painter.setPen(QPen(Qt::white, 0.05 * w, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.22 * w, 0.42 * h), QPointF(0.78 * w, 0.42 * h));

    // Rods come after the beam but before the beads, so the solid beads cover the translucent
    // lines. Flat caps end them exactly at 0.22 and 0.78 of the height.
    QColor rod(Qt::white);
    rod.setAlphaF(0.55f);
    painter.setPen(QPen(rod, 0.025 * w, Qt::SolidLine, Qt::FlatCap));
    for (const qreal x : {0.35, 0.50, 0.65}) painter.drawLine(QPointF(x * w, 0.22 * h), QPointF(x * w, 0.78 * h));

    // One bead sits above the beam, on the middle rod, and three below. On a 100 pixel tile the
    // upper bead spans y 29.5 to 38.5, the beam 39.5 to 44.5 and the lower beads 46 to 54, so none
    // of them touch.
    drawDiamondBead(painter, QPointF(0.50 * w, 0.34 * h), 0.13 * w, 0.09 * h);
    for (const qreal x : {0.35, 0.50, 0.65}) drawDiamondBead(painter, QPointF(x * w, 0.50 * h), 0.13 * w, 0.08 * h);

    drawSparkStar(painter, QPointF(0.76 * w, 0.24 * h), 0.065 * w);
}

}  // namespace

QMarginsF appLogoShadowMargins(qreal size)
{
    // Past one and a half sigma the shadow is too faint to see.
    const qreal reach = std::ceil(1.5 * shadowSigma(size));
    // The bottom needs more room because the shadow is drawn 0.08 of the size lower. For size 100
    // sigma is about 14.9, so the reach is 23 and the bottom margin 31.
    return {reach, reach, reach, reach + std::ceil(0.08 * size)};
}

void paintAppLogoTile(QPainter &painter, const QRectF &tile)
{
    // Only the width is read; the tile is drawn as a square from the rectangle's top left corner.
    const qreal s = tile.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, s, s), 0.26 * s, 0.26 * s);
    QColor shadow(0x2E, 0x7D, 0x32);
    shadow.setAlphaF(0.28f);
    // Drawn before the fill, so the tile covers the shadow's middle. The painter is not yet
    // translated here, so the offset has to include the tile's corner.
    SoftShadow(shape, shadowSigma(s), shadow, SoftShadow::deviceScaleOf(painter))
        .draw(painter, tile.topLeft() + QPointF(0, 0.08 * s));

    // The shape, the gradient and the mark are all laid out from the origin; this moves them to
    // the tile, and restore() undoes it for the caller.
    painter.translate(tile.topLeft());
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, QColor(0x2E, 0x7D, 0x32));
    fill.setColorAt(1, QColor(0x4C, 0xAF, 0x50));
    painter.fillPath(shape, fill);
    paintMark(painter, s, s);
    painter.restore();
}

class AppLogoWidget::Tile : public QWidget {
public:
    Tile(qreal size, QWidget *parent) : QWidget(parent), _size(size)
    {
        const QMarginsF m = appLogoShadowMargins(size);
        // For size 100 this gives 146 by 154: the side margins of 23 twice, and 23 above with 31
        // below.
        setFixedSize(qCeil(m.left() + size + m.right()), qCeil(m.top() + size + m.bottom()));
    }

    [[nodiscard]] QRectF tileRect() const
    {
        const QMarginsF m = appLogoShadowMargins(_size);
        return {m.left(), m.top(), _size, _size};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintAppLogoTile(painter, tileRect());
    }

private:
    qreal _size;
};

AppLogoWidget::AppLogoWidget(qreal size, bool showWordmark, QWidget *parent)
    : QWidget(parent), _size(size), _tile(new Tile(size, this))
{
    setObjectName(QStringLiteral("app_logo"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_tile, 0, Qt::AlignVCenter);
    if (showWordmark) {
        // The gap is measured from the tile, not from the edge of its shadow.
        const QMarginsF m = appLogoShadowMargins(size);
        // The right shadow margin already forms part of the gap, so only the rest is added: 25 -
        // 23 = 2 for size 100. At size 20 it would be 5 - 6, and the lower bound of 0 applies.
        row->addSpacing(qMax(0, qRound(0.25 * size - m.right())));

        _wordmark = new QWidget(this);
        auto *lines = new QVBoxLayout(_wordmark);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        auto addLine = [&](const QString &text, const char *name, qreal pixelSize, QFont::Weight weight,
                           const QColor &color, qreal letterSpacing) {
            auto *label = new QLabel(text, _wordmark);
            label->setObjectName(QString::fromLatin1(name));
            QFont font = label->font();
            // A font's pixel size must be above zero, so very small logos are held at 1.
            font.setPixelSize(qMax(1, qRound(pixelSize)));
            font.setWeight(weight);
            font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
            // The height comes from the text size rather than the font's own line height, which
            // keeps the two lines at a spacing that scales with the logo.
            label->setFixedHeight(qCeil(1.1 * pixelSize));
            // Placed by the layout rather than aligned in the label: a Latin text would
            // otherwise keep to the left in a right-to-left page.
            lines->addWidget(label, 0, Qt::AlignLeading);
        };
        addLine(QStringLiteral("TESSARO"), "logo_title", 0.4 * size, QFont::Black, QColor(0x2E, 0x7D, 0x32), 0.5);
        addLine(QStringLiteral("Lumora"), "logo_subtitle", 0.32 * size, QFont::Bold, QColor(0x43, 0xA0, 0x47), 0);
        row->addWidget(_wordmark, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Shifts the rectangle from the inner widget's coordinates to this one's; it depends on the layout
// having placed that widget.
QRectF AppLogoWidget::tileRect() const { return _tile->tileRect().translated(_tile->pos()); }

}  // namespace tessaro
