/*
 * Turns a vector shape into a blurred, tinted image once, then stamps that image at any origin.
 * The constructor rasterises the shape, copies its alpha into floats, blurs them along rows and
 * then columns, and stores premultiplied pixels with their offset from the shape's origin. Drawing
 * only reads those two members, so one object can be stamped many times. The resolution to build
 * at can be taken from the target painter beforehand.
 */
#include "presentation/widgets/common/soft_shadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace tessaro {

namespace {

// One box blur along rows or columns with a running sum: `size` taps, the window
// starting `size / 2 + shift` before each pixel. Outside the image counts as empty, so
// each line is copied between zeros first and the sum needs no bounds checks.
void boxPass(const std::vector<float> &in, std::vector<float> &out, int width, int height, bool alongRows, int size,
             int shift)
{
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    const std::size_t stride = alongRows ? 1 : static_cast<std::size_t>(width);
    const int before = size / 2 + shift;
    const float scale = 1.0f / static_cast<float>(size);
    std::vector<float> padded(static_cast<std::size_t>(length + 2 * size), 0.0f);
    // Index 0 sits `size` entries in, so the window can hang over either end of the line and still
    // read zeros.
    float *const line = padded.data() + size;
    for (int l = 0; l < lines; ++l) {
        const std::size_t base = alongRows ? static_cast<std::size_t>(l) * static_cast<std::size_t>(width)
                                           : static_cast<std::size_t>(l);
        for (int i = 0; i < length; ++i) line[i] = in[base + static_cast<std::size_t>(i) * stride];
        float sum = 0;
        for (int j = -before; j < size - before; ++j) sum += line[j];
        for (int i = 0; i < length; ++i) {
            out[base + static_cast<std::size_t>(i) * stride] = sum * scale;
            // With size 4 and shift 0 the window covers i-2 to i+1, so moving on one pixel adds
            // line[i+2] and drops line[i-2].
            sum += line[i + size - before] - line[i - before];
        }
    }
}

// Three box blurs stand in for the Gaussian, as browsers and Skia do: sizes per the
// CSS filter definition, d = round(sigma * 3 * sqrt(2 pi) / 4).
void gaussianBlur(std::vector<float> &coverage, int width, int height, qreal sigma)
{
    const int d = static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
    // A box of one pixel changes nothing and a size of 0 would divide by zero, so a sigma below
    // about 0.8 device pixels leaves the mask sharp.
    if (d < 2) return;
    std::vector<float> temp(coverage.size());
    for (const bool alongRows : {true, false}) {
        if (d % 2 == 1) {
            boxPass(coverage, temp, width, height, alongRows, d, 0);
            boxPass(temp, coverage, width, height, alongRows, d, 0);
            boxPass(coverage, temp, width, height, alongRows, d, 0);
        } else {
            // An even box has no centre: one leans left, one right, and a wider one centres.
            boxPass(coverage, temp, width, height, alongRows, d, 0);
            boxPass(temp, coverage, width, height, alongRows, d, -1);
            boxPass(coverage, temp, width, height, alongRows, d + 1, 0);
        }
        // Three passes end in `temp`; the swap brings the result back to `coverage`, where the
        // column round and the caller read it.
        coverage.swap(temp);
    }
}

}  // namespace

SoftShadow::SoftShadow(const QPainterPath &shape, qreal sigma, const QColor &color, qreal deviceScale)
{
    const qreal scale = std::clamp(deviceScale, 1.0, 4.0);
    // Must exceed the reach of the three boxes, or the shadow is cut off at the image edge. Sigma
    // 3 gives a margin of 10, while at scale 1 its boxes of 6, 6 and 7 reach 8 pixels.
    const qreal margin = std::ceil(3 * sigma) + 1;
    const QRectF bounds = shape.boundingRect().adjusted(-margin, -margin, margin, margin);
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.height() * scale)));

    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // The call made last acts on the coordinates first, so this shift is in logical pixels and
        // the scaling follows it.
        p.translate(-bounds.topLeft());
        p.fillPath(shape, Qt::black);
    }

    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> coverage(count);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            coverage[static_cast<std::size_t>(y * width + x)] = static_cast<float>(qAlpha(line[x])) / 255.0f;
    }
    gaussianBlur(coverage, width, height, sigma * scale);

    _image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const float opacity = static_cast<float>(color.alphaF());
    const float red = static_cast<float>(color.red());
    const float green = static_cast<float>(color.green());
    const float blue = static_cast<float>(color.blue());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(_image.scanLine(y));
        const float *row = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            // Premultiplied pixels need each channel multiplied by alpha. For colour (15, 23, 42)
            // with alpha 18, full coverage gives a = 0.0706 and the stored pixel (1, 2, 3, 18).
            const float a = std::clamp(row[x] * opacity, 0.0f, 1.0f);
            line[x] = qRgba(static_cast<int>(red * a + 0.5f), static_cast<int>(green * a + 0.5f),
                            static_cast<int>(blue * a + 0.5f), static_cast<int>(255 * a + 0.5f));
        }
    }
    // Makes drawImage lay the enlarged image out at its logical size.
    _image.setDevicePixelRatio(scale);
    _offset = bounds.topLeft();
}

void SoftShadow::draw(QPainter &painter, QPointF origin) const { painter.drawImage(origin + _offset, _image); }

// The determinant is the factor by which the transform scales area, so its root is the mean length
// scale and rotation does not affect it. A device ratio of 2 under a 1.5 zoom gives 3.
qreal SoftShadow::deviceScaleOf(const QPainter &painter)
{
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal worldScale = std::sqrt(std::abs(painter.worldTransform().determinant()));
    return std::clamp(deviceRatio * worldScale, 1.0, 4.0);
}

}  // namespace tessaro
