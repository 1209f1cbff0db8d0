#pragma once

// Drawing of the soroban: the geometry as pure functions that tests and the widget share,
// and painting as a function of an abacus state and a rectangle, so one call serves the
// widget, an image and a PDF page.

#include <span>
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
    int position = 0;     // earth beads: counted from the beam, 0 nearest it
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
    // Per rod: the upper bead, then the lower beads top to bottom. Always five per rod in
    // the same order, so the n-th bead is the same bead whatever the state.
    std::vector<SorobanBead> beads;
    std::vector<SorobanMarker> markers;
};

// Where everything of `state` goes in a drawing area of `area`.
[[nodiscard]] SorobanGeometry sorobanGeometry(const AbacusState &state, QSizeF area);

// What a paint shows besides the state itself.
struct SorobanPaintExtras {
    // Where the beads are while they slide, in the order of SorobanGeometry::beads, from
    // the top left of the drawing area; empty paints them where the state puts them.
    std::span<const QPointF> beadCentres;
    // The rod that has the keyboard, ringed; -1 for none.
    int focusedRod = -1;
};

// Paints the abacus (background, rods, beam, place markers, beads) into `area`.
void paintSoroban(QPainter &painter, const AbacusState &state, const QRectF &area,
                  std::span<const QPointF> beadCentres = {});

// The widget's face: the framed, clipped box with the abacus and the digit labels.
[[nodiscard]] QRectF sorobanDrawingArea(const QRectF &controlRect);
[[nodiscard]] QRectF sorobanLabelChipRect(int rod, int rodCount, QSizeF area);
// The keyboard's ring around rod `rod`'s column, in drawing-area coordinates.
[[nodiscard]] QRectF sorobanFocusRingRect(int rod, int rodCount, QSizeF area);
void paintFramedSoroban(QPainter &painter, const AbacusState &state, const QRectF &controlRect,
                        const SorobanPaintExtras &extras = {});

// One bead of a rod: the heaven bead, or an earth bead counted from the beam.
struct SorobanBeadRef {
    bool upper = false;
    int position = 0;  // earth beads only: 0 is the one nearest the beam, 3 the farthest

    bool operator==(const SorobanBeadRef &) const = default;
};
// The bead a finger at height `y` (from the top of the drawing area) touches on rod
// `rod`: above the beam the heaven bead; below it the nearest earth bead; on the beam
// the nearest bead of either deck. `geometry` is that of the state being tapped.
[[nodiscard]] SorobanBeadRef sorobanBeadAt(const SorobanGeometry &geometry, int rod, qreal y);
// A tap, as on the real instrument: the heaven bead toggles; a resting earth bead goes to
// the beam with every bead between it and the beam; an earth bead at the beam leaves it
// with every bead below it.
void applySorobanTap(RodState &rod, SorobanBeadRef bead);
// A finger pushing `bead` up (towards the top of the control) or down: the beads in its
// way move with it; a bead already pushed that way stays.
void applySorobanPush(RodState &rod, SorobanBeadRef bead, bool up);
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
