#pragma once

#include <QImage>
#include <QPointF>

class QColor;
class QPainter;
class QPainterPath;

namespace tessaro {

// The Gaussian-blurred silhouette of a shape. QPainter has no blur, so the shape is
// rendered once into a small image, blurred, and stamped wherever it casts a shadow;
// a soroban paint blurs one bead shape and stamps it under all of its beads.
class SoftShadow {
public:
    // `shape` is in logical pixels around its own origin; `sigma` is the blur's standard
    // deviation in logical pixels; `deviceScale` is device pixels per logical pixel.
    SoftShadow(const QPainterPath &shape, qreal sigma, const QColor &color, qreal deviceScale = 1.0);

    // Draws the shadow of the shape with its origin at `origin`.
    void draw(QPainter &painter, QPointF origin) const;

    // Device pixels per logical pixel of what `painter` paints on, kept in 1..4 so that a
    // printer's resolution does not blow the image up.
    [[nodiscard]] static qreal deviceScaleOf(const QPainter &painter);

private:
    QImage _image;
    QPointF _offset;  // where the image's top-left sits relative to the shape's origin
};

}  // namespace tessaro
