#pragma once

// Drawing of the soroban: the geometry as pure functions that tests and the widget share,
// and painting as a function of an abacus state and a rectangle, so one call serves the
// widget, an image and a PDF page.

#include <vector>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tessaro {

class AbacusState;
struct RodState;

// The fixed measures of the drawing, in logical pixels from the top of the drawing area.
struct SorobanMetrics {
    static constexpr qreal beamTop = 65.0;
    static constexpr qreal beamBottom = 79.0;
    // The rods stop this far above the bottom; the digit labels live below them.
    static constexpr qreal labelStrip = 22.0;
    static constexpr qreal beadHeight = 25.0;
    static constexpr qreal beadPitch = 26.2;
    static constexpr qreal maxBeadWidth = 40.0;
    static constexpr qreal markerY = 72.0;
    // The widget's frame.
    static constexpr qreal frameBorder = 6.5;
    static constexpr qreal frameRadius = 16.0;
    // The digit label chips sit this far above the bottom of the drawing area.
    static constexpr qreal chipBottomGap = 3.0;
    static constexpr qreal chipWidth = 24.0;
    static constexpr qreal chipHeight = 18.0;
};

struct SorobanBead {
    int rod = 0;
    bool upper = false;   // the heaven bead, worth 5; otherwise an earth bead worth 1
    bool active = false;  // touching the beam, so it counts
    QPointF center;
    qreal width = 0;
    qreal height = SorobanMetrics::beadHeight;

    [[nodiscard]] QRectF rect() const { return {center.x() - width / 2, center.y() - height / 2, width, height}; }
};

struct SorobanMarker {
    int rod = 0;
    QPointF center;
    qreal outerRadius = 0;
    qreal innerRadius = 0;
};

struct SorobanGeometry {
    qreal rodPitch = 0;
    qreal beadWidth = 0;
    qreal rodBottom = 0;
    std::vector<qreal> rodCenters;
    std::vector<SorobanBead> beads;  // per rod: the upper bead, then the lower beads top to bottom
    std::vector<SorobanMarker> markers;
};

// Where everything of `state` goes in a drawing area of `area`.
[[nodiscard]] SorobanGeometry sorobanGeometry(const AbacusState &state, QSizeF area);

// Paints the abacus (background, rods, beam, place markers, beads) into `area`.
void paintSoroban(QPainter &painter, const AbacusState &state, const QRectF &area);

// The widget's face: the framed, clipped box with the abacus and the digit labels.
[[nodiscard]] QRectF sorobanDrawingArea(const QRectF &controlRect);
[[nodiscard]] QRectF sorobanLabelChipRect(int rod, int rodCount, QSizeF area);
void paintFramedSoroban(QPainter &painter, const AbacusState &state, const QRectF &controlRect);

// Taps. `y` is measured from the top of the drawing area; `controlHeight` is the height of
// the whole control, frame included, which sets the four lower bands.
enum class SorobanDeck { upper, beam, lower };
struct SorobanTap {
    SorobanDeck deck = SorobanDeck::beam;
    int band = 0;  // lower deck only: 0 touches the beam, 3 is the lowest

    bool operator==(const SorobanTap &) const = default;
};
[[nodiscard]] SorobanTap sorobanTapAt(qreal y, qreal controlHeight);
// Moves beads the way a finger would: the upper bead toggles; a lower band raises the
// tapped bead with every bead between it and the beam, or drops it when it is the lowest
// bead already at the beam.
void applySorobanTap(RodState &rod, SorobanTap tap);
// The rod whose column holds `x` (from the left of the drawing area), or -1 outside.
[[nodiscard]] int sorobanRodAt(qreal x, qreal areaWidth, int rodCount);

// One rod showing one digit, for the number-formation illustration.
struct SingleRodMetrics {
    static constexpr qreal beadWidth = 48.0;
    static constexpr qreal beamHeight = 12.0;
};
[[nodiscard]] qreal singleRodBeamTop(QSizeF area);
[[nodiscard]] std::vector<SorobanBead> singleRodBeads(int digit, QSizeF area);
void paintSingleRod(QPainter &painter, int digit, const QRectF &area);

}  // namespace tessaro
