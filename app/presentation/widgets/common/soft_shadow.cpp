#include "presentation/widgets/common/soft_shadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace tessaro {

namespace {

std::vector<float> gaussianKernel(qreal sigma, int radius)
{
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const float v = static_cast<float>(std::exp(-(i * i) / (2.0 * sigma * sigma)));
        kernel[static_cast<std::size_t>(i + radius)] = v;
        sum += v;
    }
    for (float &v : kernel) v /= sum;
    return kernel;
}

// One pass of a separable blur over a coverage buffer, along rows (step 1) or columns.
void blurPass(const std::vector<float> &in, std::vector<float> &out, int width, int height, bool alongRows,
              const std::vector<float> &kernel)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float acc = 0;
            const int from = std::max(0, i - radius);
            const int to = std::min(length - 1, i + radius);
            for (int j = from; j <= to; ++j) {
                const int index = alongRows ? line * width + j : j * width + line;
                acc += in[static_cast<std::size_t>(index)] * kernel[static_cast<std::size_t>(j - i + radius)];
            }
            out[static_cast<std::size_t>(alongRows ? line * width + i : i * width + line)] = acc;
        }
    }
}

}  // namespace

SoftShadow::SoftShadow(const QPainterPath &shape, qreal sigma, const QColor &color, qreal deviceScale)
{
    const qreal scale = std::clamp(deviceScale, 1.0, 4.0);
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
    const qreal deviceSigma = sigma * scale;
    if (deviceSigma > 0.1) {
        const auto kernel = gaussianKernel(deviceSigma, static_cast<int>(std::ceil(3 * deviceSigma)));
        std::vector<float> temp(count);
        blurPass(coverage, temp, width, height, true, kernel);
        blurPass(temp, coverage, width, height, false, kernel);
    }

    _image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const float opacity = static_cast<float>(color.alphaF());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(_image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = std::clamp(coverage[static_cast<std::size_t>(y * width + x)] * opacity, 0.0f, 1.0f);
            line[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a),
                            qRound(255 * a));
        }
    }
    _image.setDevicePixelRatio(scale);
    _offset = bounds.topLeft();
}

void SoftShadow::draw(QPainter &painter, QPointF origin) const { painter.drawImage(origin + _offset, _image); }

qreal SoftShadow::deviceScaleOf(const QPainter &painter)
{
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal worldScale = std::sqrt(std::abs(painter.worldTransform().determinant()));
    return std::clamp(deviceRatio * worldScale, 1.0, 4.0);
}

}  // namespace tessaro
