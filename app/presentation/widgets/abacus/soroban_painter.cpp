/*
 * Lays out and paints the soroban and a smaller one-rod version, and turns pointer positions into
 * bead changes. Painting and hit testing share one geometry computed from the abacus state, so a
 * bead is found where it is drawn at rest. For input, an x gives the rod, a y gives the bead on
 * it, and a tap or push then rewrites that rod's state. Coordinates are relative to the drawing
 * area inside the frame, so callers must take the frame's offset off first. Beads and chips are
 * drawn once per paint as small images where the device allows it.
 */
#include "presentation/widgets/abacus/soroban_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QtMath>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/common/soft_shadow.h"

namespace tessaro {

namespace {

using M = SorobanMetrics;

const QColor kBackgroundEdge{0xF8, 0xFA, 0xFC};
const QColor kBackgroundMiddle{0xE2, 0xE8, 0xF0};
const QColor kRod{0x64, 0x74, 0x8B};
const QColor kRodHighlight{0xCB, 0xD5, 0xE1};
const QColor kBeamEdge{0x1E, 0x29, 0x3B};
const QColor kBeamMiddle{0x0F, 0x17, 0x2A};
const QColor kBeamTopLine{0x47, 0x55, 0x69};
const QColor kBeamBottomLine{0x02, 0x06, 0x17};
const QColor kMarkerOuter{0xF8, 0xFA, 0xFC};
const QColor kMarkerInner{0xE2, 0xE8, 0xF0};
const QColor kFrame{0x33, 0x41, 0x55};
const QColor kFocusRing{0x25, 0x63, 0xEB};

// How one kind of bead is drawn; the two painters differ only in these measures.
struct BeadStyle {
    qreal shadowOffset;
    qreal shadowSigma;
    qreal outlineWidth;
    bool gloss;
};
constexpr BeadStyle kSorobanBead{1.8, 2.2, 1.15, true};
constexpr BeadStyle kSingleRodBead{1.5, 2.0, 1.1, false};

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// The stops lie at fixed y positions in the painter's own coordinates, not relative to the filled
// shape. Bead gradients are built around y = 0, so the painter must be moved to the bead's centre
// before filling.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// Shapes drawn many times in one paint (beads, label chips) are drawn once into a small
// image at the device's resolution and stamped, which is what keeps a repaint on every
// tap cheap. That needs a pixel device painted without scaling; a PDF page gets vectors.
bool canStamp(const QPainter &painter)
{
    // A painter that is not active has no engine. QTransform numbers its types by complexity, so
    // the comparison below admits no transform or a plain shift and turns down scaling, rotation
    // and anything beyond.
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.worldTransform().type() <= QTransform::TxTranslate;
}

// A stamp reaching `before` left of and above its anchor and `after` right of and below
// it. The anchor sits in the middle of a pixel, where rod centres usually fall, so that
// stamping at whole pixels keeps shapes on their rods.
QRectF stampExtent(QSizeF before, QSizeF after)
{
    // With 2 to the left of the anchor, left becomes 2.5. At scale 1 an anchor at x = 20.5 then
    // puts the image's edge at 18, a whole pixel, and nothing is resampled sideways.
    const qreal left = std::ceil(before.width()) + 0.5;
    const qreal top = std::ceil(before.height()) + 0.5;
    return {-left, -top, left + std::ceil(after.width()) + 1, top + std::ceil(after.height()) + 1};
}

// `draw` works in logical units with the anchor at (0, 0); the pixel ratio and the shift to the
// extent's corner map that onto the image. Sizes are rounded up so that a fractional last row or
// column is not cut off.
template <typename Draw>
QImage renderStamp(const QRectF &extent, qreal scale, Draw draw)
{
    QImage image(qCeil(extent.width() * scale), qCeil(extent.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory, so without the fill stray pixels would show around
    // the shape.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-extent.topLeft());
    draw(p);
    return image;
}

// Draws the beads of one paint, all of one width: stamped where it can, else as vectors.
class BeadPainter {
public:
    // Every path and gradient is built around the bead's centre at (0, 0), so one set serves all
    // beads of this width. The painter is held by reference and has to outlive this object.
    BeadPainter(QPainter &painter, qreal width, const BeadStyle &style)
        : _painter(painter), _width(width), _style(style), _scale(SoftShadow::deviceScaleOf(painter))
    {
        const qreal half = M::beadHeight / 2;
        _upper.moveTo(0, -half);
        _upper.lineTo(width / 2, 0);
        _upper.lineTo(-width / 2, 0);
        _upper.closeSubpath();
        _lower.moveTo(-width / 2, 0);
        _lower.lineTo(width / 2, 0);
        _lower.lineTo(0, half);
        _lower.closeSubpath();
        _outline = diamond(width);

        _active = {verticalGradient(-half, 0, QColor(0x4A, 0xDE, 0x80), QColor(0x16, 0xA3, 0x4A)),
                   verticalGradient(0, half, QColor(0x16, 0xA3, 0x4A), QColor(0x15, 0x80, 0x3D)),
                   QPen(QColor(0x14, 0x53, 0x2D), style.outlineWidth),
                   QPen(withAlpha(QColor(0xBB, 0xF7, 0xD0), 0.9), 1.0)};
        _resting = {verticalGradient(-half, 0, Qt::white, QColor(0xCB, 0xD5, 0xE1)),
                    verticalGradient(0, half, QColor(0xCB, 0xD5, 0xE1), QColor(0x94, 0xA3, 0xB8)),
                    QPen(QColor(0x64, 0x74, 0x8B), style.outlineWidth), QPen(withAlpha(Qt::white, 0.85), 1.0)};
        for (Look *look : {&_active, &_resting}) {
            // Mitred joins keep the diamond's corners pointed, and flat caps stop the girdle line
            // from growing past its end points.
            look->outline.setJoinStyle(Qt::MiterJoin);
            look->girdle.setCapStyle(Qt::FlatCap);
        }
        _gloss = QPen(withAlpha(Qt::white, 0.65), 1.4);
        _gloss.setCapStyle(Qt::RoundCap);

        _stamp = canStamp(painter);
        if (_stamp) {
            // A blur has all but faded out three sigmas away, so the margin takes that plus 2
            // spare: for sigma 2.2, 6.6 rounds up to 7 and gives 9. The lower side also needs the
            // shadow's offset, because the shadow is drawn below the bead.
            const qreal margin = std::ceil(3 * style.shadowSigma) + 2;
            _stampRect = stampExtent(QSizeF(width / 2 + margin, half + margin),
                                     QSizeF(width / 2 + margin, half + style.shadowOffset + margin));
        }
    }

    void draw(bool active, QPointF center)
    {
        if (!_stamp) {
            drawVector(_painter, active, center);
            return;
        }
        // Each of the two looks is rendered when first needed and reused until this object goes,
        // so a paint renders at most two bead images however many rods there are.
        std::optional<QImage> &image = active ? _activeStamp : _restingStamp;
        if (!image) image = render(active);
        _painter.drawImage(center + _stampRect.topLeft(), *image);
    }

private:
    QImage render(bool active)
    {
        return renderStamp(_stampRect, _scale, [&](QPainter &p) { drawVector(p, active, QPointF(0, 0)); });
    }

    // Draws one bead back to front: shadow, the two filled halves, outline, girdle, gloss. It
    // serves both the stamp's image and direct painting, so both routes give the same shapes.
    void drawVector(QPainter &painter, bool active, QPointF center)
    {
        const qreal half = M::beadHeight / 2;
        // Built once and shared by both looks, as the silhouette is the same. Its scale comes from
        // the painter in use here, which is the stamp's own when stamping.
        if (!_shadow)
            _shadow.emplace(_outline, _style.shadowSigma, QColor(0, 0, 0, 46), SoftShadow::deviceScaleOf(painter));
        _shadow->draw(painter, center + QPointF(0, _style.shadowOffset));

        painter.save();
        painter.translate(center);
        painter.setPen(Qt::NoPen);
        const Look &look = active ? _active : _resting;
        painter.setBrush(look.upperFill);
        painter.drawPath(_upper);
        painter.setBrush(look.lowerFill);
        painter.drawPath(_lower);

        painter.setPen(look.outline);
        // Without this the outline path would be filled with the lower half's brush and cover the
        // upper half.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(_outline);

        painter.setPen(look.girdle);
        // Ends 1 short of each side corner, to stay within the outline.
        painter.drawLine(QPointF(-_width / 2 + 1, 0), QPointF(_width / 2 - 1, 0));

        if (_style.gloss) {
            painter.setPen(_gloss);
            painter.drawLine(QPointF(-3, -half + 2), QPointF(3, -half + 2));
        }
        painter.restore();
    }

    static QPainterPath diamond(qreal width)
    {
        const qreal half = M::beadHeight / 2;
        QPainterPath path;
        path.moveTo(0, -half);
        path.lineTo(width / 2, 0);
        path.lineTo(0, half);
        path.lineTo(-width / 2, 0);
        path.closeSubpath();
        return path;
    }

    struct Look {
        QBrush upperFill;
        QBrush lowerFill;
        QPen outline;
        QPen girdle;
    };

    QPainter &_painter;
    qreal _width;
    BeadStyle _style;
    qreal _scale;
    QPainterPath _upper;
    QPainterPath _lower;
    QPainterPath _outline;
    Look _active;
    Look _resting;
    QPen _gloss;
    std::optional<SoftShadow> _shadow;
    bool _stamp = false;
    QRectF _stampRect;  // the stamp's extent around the bead's centre
    std::optional<QImage> _activeStamp;
    std::optional<QImage> _restingStamp;
};

QLinearGradient beamGradient(qreal top, qreal bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, kBeamEdge);
    g.setColorAt(0.5, kBeamMiddle);
    g.setColorAt(1, kBeamEdge);
    return g;
}

// A flat-capped line along one axis, filled as the rectangle its stroke would cover. The
// beam and its edges are filled without antialiasing: whole-pixel edges keep them crisp,
// and an antialiased full-width rectangle costs as much as many beads.
void drawLine(QPainter &painter, QPointF from, QPointF to, const QColor &color, qreal width)
{
    // The direction is decided by exact equality of x, so a vertical line must be given the same x
    // twice. Anything else is drawn as horizontal at from.y().
    const QRectF span = QRectF(from, to).normalized();
    if (from.x() == to.x())
        painter.fillRect(QRectF(from.x() - width / 2, span.top(), width, span.height()), color);
    else
        painter.fillRect(QRectF(span.left(), from.y() - width / 2, span.width(), width), color);
}

}  // namespace

// Places everything for an area of the given size with its origin at the top left. With no rods
// the result stays empty, which also avoids dividing by zero.
SorobanGeometry sorobanGeometry(const AbacusState &state, QSizeF area)
{
    SorobanGeometry g;
    const int rodCount = static_cast<int>(state.rods.size());
    if (rodCount == 0) return g;
    const qreal H = area.height();
    g.rodPitch = area.width() / rodCount;
    g.beadWidth = std::min(g.rodPitch * 0.88, M::maxBeadWidth);
    g.rodBottom = H - M::labelStrip;
    const qreal half = M::beadHeight / 2;

    for (int i = 0; i < rodCount; ++i) {
        const qreal x = i * g.rodPitch + g.rodPitch / 2;
        g.rodCenters.push_back(x);

        // Marks the units rod and every third rod on either side of it. With units at rod 6 of 9,
        // the marks fall on rods 6, 3 and 0, the units mark being larger.
        const int distance = std::abs(state.unitRodIndex - i);
        if (distance % 3 == 0) {
            const bool units = distance == 0;
            g.markers.push_back({i, QPointF(x, M::markerY), units ? 3.5 : 2.5, units ? 2.0 : 1.5});
        }

        const RodState &rod = state.rods[static_cast<std::size_t>(i)];
        const int lower = std::clamp(rod.lowerCount, 0, 4);
        // Each rod adds five beads in a fixed order: the heaven bead, then earth beads 0 to 3 from
        // the top. A bead's index is therefore the same whatever the rod shows, rod * 5 for the
        // heaven bead, and this lets paintSoroban take moving centres by index.
        g.beads.push_back({i, true, rod.isUpperActive, 0, QPointF(x, rod.isUpperActive ? 50.5 : 17.5), g.beadWidth});
        for (int j = 0; j < lower; ++j)
            g.beads.push_back({i, false, true, j, QPointF(x, 81 + j * M::beadPitch + half), g.beadWidth});
        // Earth beads not at the beam are stacked up from the bottom. As position is lower + k, a
        // resting bead's place depends on its position alone: bead 3 is one pitch above H - 23
        // whether the count is 0 or 3.
        for (int k = 0; k <= 3 - lower; ++k)
            g.beads.push_back({i, false, false, lower + k,
                               QPointF(x, (H - 23) - (4 - lower - k) * M::beadPitch + half), g.beadWidth});
    }
    return g;
}

// Layers go from back to front: background, rods, beam, unit marks, beads. Antialiasing is off for
// the plain rectangles and comes back on before the round marks, so moving a step across that
// switch changes how its edges look.
void paintSoroban(QPainter &painter, const AbacusState &state, const QRectF &area,
                  std::span<const QPointF> beadCentres)
{
    const qreal W = area.width();
    const qreal H = area.height();
    const SorobanGeometry g = sorobanGeometry(state, area.size());

    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(0, 0, W, H), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);

    QLinearGradient background(0, 0, 0, H);
    background.setColorAt(0, kBackgroundEdge);
    background.setColorAt(0.5, kBackgroundMiddle);
    background.setColorAt(1, kBackgroundEdge);
    painter.fillRect(QRectF(0, 0, W, H), background);

    auto drawRod = [&g](QPainter &p, qreal x) {
        drawLine(p, QPointF(x, 0), QPointF(x, g.rodBottom), kRod, 3.2);
        drawLine(p, QPointF(x - 0.8, 0), QPointF(x - 0.8, g.rodBottom), kRodHighlight, 1.0);
    };
    // An area no taller than the label strip leaves no rod length, so there is nothing to make an
    // image of. The extent of 2 on each side is enough for the rod, which reaches 1.6 from its
    // centre.
    if (canStamp(painter) && g.rodBottom > 0) {
        // Antialiased, so that the highlight keeps its place on every rod whatever the
        // rod's fraction of a pixel; drawn once and stamped.
        const QRectF extent = stampExtent(QSizeF(2, 0), QSizeF(2, g.rodBottom));
        const QImage rod = renderStamp(extent, SoftShadow::deviceScaleOf(painter),
                                       [&](QPainter &p) { drawRod(p, 0); });
        for (const qreal x : g.rodCenters) painter.drawImage(QPointF(x, 0) + extent.topLeft(), rod);
    } else {
        for (const qreal x : g.rodCenters) drawRod(painter, x);
    }

    painter.fillRect(QRectF(0, M::beamTop, W, M::beamBottom - M::beamTop), beamGradient(M::beamTop, M::beamBottom));
    drawLine(painter, QPointF(0, M::beamTop), QPointF(W, M::beamTop), kBeamTopLine, 1.0);
    drawLine(painter, QPointF(0, M::beamBottom), QPointF(W, M::beamBottom), kBeamBottomLine, 1.2);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const SorobanMarker &marker : g.markers) {
        painter.setBrush(kMarkerOuter);
        painter.drawEllipse(marker.center, marker.outerRadius, marker.outerRadius);
        painter.setBrush(kMarkerInner);
        painter.drawEllipse(marker.center, marker.innerRadius, marker.innerRadius);
    }

    if (!g.beads.empty()) {
        BeadPainter beads(painter, g.beadWidth, kSorobanBead);
        // Centres given by the caller are used only if there is one for each bead, 45 for nine
        // rods. An empty or mismatched list puts the beads at their resting places; their colours
        // come from the state either way.
        const bool sliding = beadCentres.size() == g.beads.size();
        for (std::size_t i = 0; i < g.beads.size(); ++i)
            beads.draw(g.beads[i].active, sliding ? beadCentres[i] : g.beads[i].center);
    }
    painter.restore();
}

// Keeps the control's offset, so the result suits painting directly; the chip and ring rectangles
// below start from (0, 0) and must be translated by its top left corner.
QRectF sorobanDrawingArea(const QRectF &controlRect)
{
    const qreal b = M::frameBorder;
    return controlRect.adjusted(b, b, -b, -b);
}

QRectF sorobanLabelChipRect(int rod, int rodCount, QSizeF area)
{
    // Treating zero rods as one avoids a division by zero. The centre follows the same formula as
    // sorobanGeometry: with a width of 450 and nine rods, rod 2 is centred at 125, so chips line
    // up with their rods.
    const qreal pitch = area.width() / std::max(rodCount, 1);
    const qreal x = rod * pitch + pitch / 2;
    const qreal bottom = area.height() - M::chipBottomGap;
    return {x - M::chipWidth / 2, bottom - M::chipHeight, M::chipWidth, M::chipHeight};
}

QRectF sorobanFocusRingRect(int rod, int rodCount, QSizeF area)
{
    const qreal pitch = area.width() / std::max(rodCount, 1);
    // For the same 450 and nine rods, rod 2 spans 100 to 150 and its ring 103 to 147. The gap
    // leaves room for the pen, half of which falls outside this rectangle.
    return {rod * pitch + 3, 3, pitch - 6, area.height() - 6};
}

void paintFramedSoroban(QPainter &painter, const AbacusState &state, const QRectF &controlRect,
                        const SorobanPaintExtras &extras)
{
    const qreal b = M::frameBorder;
    // Taking the border's width off the outer radius keeps the frame equally thick around its
    // corners.
    const qreal innerRadius = M::frameRadius - b;
    const QRectF area = sorobanDrawingArea(controlRect);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::LeftToRight);

    // The abacus fills the whole box inside the border; the border, painted last, covers
    // the drawing area's corners outside the rounded shape, which clips the content to it
    // without the cost of a clip path.
    paintSoroban(painter, state, area, extras.beadCentres);

    QFont font = painter.font();
    font.setPixelSize(12);
    const int rodCount = static_cast<int>(state.rods.size());
    // Chips are stamped like beads; only their digits are drawn one by one.
    const QRectF chipShape(-M::chipWidth / 2, -M::chipHeight / 2, M::chipWidth, M::chipHeight);
    auto drawChip = [&chipShape](QPainter &p, QPointF center, bool units) {
        p.setPen(QPen(units ? QColor(0x16, 0xA3, 0x4A) : QColor(0xCB, 0xD5, 0xE1), 1.0));
        p.setBrush(units ? QColor(0xDC, 0xFC, 0xE7) : QColor(255, 255, 255, 217));
        // The inset of half the pen's width keeps the stroke inside the chip's rectangle, so a
        // stamp sized to the chip does not clip it.
        p.drawRoundedRect(chipShape.translated(center).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    };
    const bool stamp = canStamp(painter);
    const QRectF chipExtent = stampExtent(chipShape.size() / 2, chipShape.size() / 2);
    // One image for ordinary rods and one for the units rod, each made when first needed.
    std::optional<QImage> chipStamps[2];
    for (int i = 0; i < rodCount; ++i) {
        const bool units = i == state.unitRodIndex;
        const QRectF chip = sorobanLabelChipRect(i, rodCount, area.size()).translated(area.topLeft());
        if (stamp) {
            std::optional<QImage> &image = chipStamps[units ? 1 : 0];
            if (!image)
                image = renderStamp(chipExtent, SoftShadow::deviceScaleOf(painter),
                                    [&](QPainter &p) { drawChip(p, QPointF(0, 0), units); });
            painter.drawImage(chip.center() + chipExtent.topLeft(), *image);
        } else {
            drawChip(painter, chip.center(), units);
        }
        font.setWeight(units ? QFont::Black : QFont::Bold);
        painter.setFont(font);
        painter.setPen(units ? QColor(0x15, 0x80, 0x3D) : QColor(0x47, 0x55, 0x69));
        painter.drawText(chip, Qt::AlignCenter, QString::number(state.rods[static_cast<std::size_t>(i)].digit()));
    }

    // An index outside the rods, such as -1, means that no ring is drawn.
    if (extras.focusedRod >= 0 && extras.focusedRod < rodCount) {
        // A dark ring with a light one inside it shows on the light deck and on the beam.
        const QRectF ring = sorobanFocusRingRect(extras.focusedRod, rodCount, area.size()).translated(area.topLeft());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kFocusRing, 3.0));
        painter.drawRoundedRect(ring, 10, 10);
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
        // 2.25 is half the dark pen plus half the light one (1.5 + 0.75), so the two rings touch
        // without overlapping.
        painter.drawRoundedRect(ring.adjusted(2.25, 2.25, -2.25, -2.25), 8, 8);
    }

    QPainterPath border;
    // With odd-even filling the inner rounded rectangle becomes a hole, so only the band between
    // the two shapes is painted and the abacus stays visible.
    border.setFillRule(Qt::OddEvenFill);
    border.addRoundedRect(controlRect, M::frameRadius, M::frameRadius);
    border.addRoundedRect(area, innerRadius, innerRadius);
    painter.fillPath(border, kFrame);
    painter.restore();
}

// Picks the bead on `rod` that a point at height y belongs to. Above the beam that is the heaven
// bead at any height; below it only earth beads compete, and on the beam itself both kinds do. If
// the geometry has no beads for the rod, the answer is the heaven bead.
SorobanBeadRef sorobanBeadAt(const SorobanGeometry &geometry, int rod, qreal y)
{
    if (y < M::beamTop) return {true, 0};
    const bool onBeam = y < M::beamBottom;
    // Nearest by the distance from the bead's edge, so that a tap between two beads goes
    // to the closer one, and a tap inside a bead to that bead.
    SorobanBeadRef best{true, 0};
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (const SorobanBead &bead : geometry.beads) {
        if (bead.rod != rod || (bead.upper && !onBeam)) continue;
        const QRectF r = bead.rect();
        const qreal distance = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0.0);
        // On a tie (the very middle of the beam) the deck the point lies in wins.
        const bool tieGoesHere = bead.upper ? y < M::markerY : y >= M::markerY;
        // Below the beam's middle an equal distance goes to the later bead in the list, so a point
        // exactly halfway between two earth beads picks the lower one.
        if (distance < bestDistance || (distance == bestDistance && tieGoesHere)) {
            bestDistance = distance;
            best = {bead.upper, bead.upper ? 0 : bead.position};
        }
    }
    return best;
}

// A tap toggles. Earth beads with a position below lowerCount are at the beam, and a moving bead
// takes along those in its way: with 2 at the beam, tapping bead 0 gives 0, bead 1 gives 1 and
// bead 3 gives 4.
void applySorobanTap(RodState &rod, SorobanBeadRef bead)
{
    if (bead.upper) {
        rod.isUpperActive = !rod.isUpperActive;
        return;
    }
    const int position = std::clamp(bead.position, 0, 3);
    rod.lowerCount = position < rod.lowerCount ? position : position + 1;
}

// Unlike a tap, a push has a direction, so repeating it changes nothing more. Up takes the heaven
// bead away from the beam but earth beads toward it. With 1 at the beam, pushing bead 2 up gives
// 3, while pushing it down leaves 1.
void applySorobanPush(RodState &rod, SorobanBeadRef bead, bool up)
{
    if (bead.upper) {
        rod.isUpperActive = !up;
        return;
    }
    const int position = std::clamp(bead.position, 0, 3);
    rod.lowerCount = up ? std::max(rod.lowerCount, position + 1) : std::min(rod.lowerCount, position);
}

int sorobanRodAt(qreal x, qreal areaWidth, int rodCount)
{
    // The right edge is outside, so each x belongs to one rod at most: for 450 and nine rods, 125
    // gives rod 2 and 450 gives -1. The clamp below catches a quotient that rounds up to rodCount
    // just before that edge.
    if (rodCount <= 0 || areaWidth <= 0 || x < 0 || x >= areaWidth) return -1;
    return std::clamp(static_cast<int>(std::floor(x / (areaWidth / rodCount))), 0, rodCount - 1);
}

qreal singleRodBeamTop(QSizeF area) { return area.height() * 0.25; }

std::vector<SorobanBead> singleRodBeads(int digit, QSizeF area)
{
    // Digits out of range show the nearest one possible. For 7 the heaven bead is active and n is
    // 2, so earth beads 0 and 1 sit at the beam while 2 and 3 rest.
    const int d = std::clamp(digit, 0, 9);
    const qreal cx = area.width() / 2;
    const qreal H = area.height();
    const qreal yb = singleRodBeamTop(area);
    const qreal half = M::beadHeight / 2;
    const qreal width = SingleRodMetrics::beadWidth;
    const bool upper = d > 4;
    const int n = upper ? d - 5 : d;

    std::vector<SorobanBead> beads;
    // The order matches sorobanGeometry: heaven bead first, then earth beads 0 to 3 from the top,
    // all on rod 0. Only the beam follows the area's height in proportion; a resting heaven bead
    // keeps a fixed distance from the top edge.
    beads.push_back({0, true, upper, 0, QPointF(cx, upper ? yb - 27 + half : 17.5), width});
    for (int j = 0; j < n; ++j)
        beads.push_back({0, false, true, j, QPointF(cx, yb + SingleRodMetrics::beamHeight + 2 + j * M::beadPitch + half),
                         width});
    for (int k = 0; k <= 3 - n; ++k)
        beads.push_back({0, false, false, n + k, QPointF(cx, (H - 12) - (4 - n - k) * M::beadPitch + half), width});
    return beads;
}

// Paints in the same order as the full soroban, so the beam covers the rod and the beads cover
// both. The single rod is drawn directly, since an image used once would save nothing.
void paintSingleRod(QPainter &painter, int digit, const QRectF &area)
{
    const qreal W = area.width();
    const qreal H = area.height();
    const qreal cx = W / 2;
    const qreal yb = singleRodBeamTop(area.size());

    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(0, 0, W, H), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, W, H), kBackgroundEdge);
    drawLine(painter, QPointF(cx, 0), QPointF(cx, H), kRod, 3.5);
    painter.fillRect(QRectF(0, yb, W, SingleRodMetrics::beamHeight),
                     beamGradient(yb, yb + SingleRodMetrics::beamHeight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(cx, yb + SingleRodMetrics::beamHeight / 2), 3.5, 3.5);

    BeadPainter beads(painter, SingleRodMetrics::beadWidth, kSingleRodBead);
    for (const SorobanBead &bead : singleRodBeads(digit, area.size())) beads.draw(bead.active, bead.center);
    painter.restore();
}

}  // namespace tessaro
