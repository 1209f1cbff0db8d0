#include "app_icon.h"

#include <cmath>

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#include "presentation/widgets/common/app_logo_widget.h"

namespace tessaro::tools {

QImage renderAppIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The tile fills most of the square and sits a little high, so its shadow shows
    // below it; what of the shadow falls outside the square is cut off.
    const qreal tile = std::round(0.875 * side);
    const qreal x = (side - tile) / 2;
    const qreal y = std::floor((side - tile) / 3);
    QPainter painter(&image);
    paintAppLogoTile(painter, QRectF(x, y, tile, tile));
    painter.end();
    return image;
}

namespace {

void appendLe16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof(le));
}

void appendLe32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof(le));
}

}  // namespace

QByteArray icoFileBytes(const QList<QImage> &images)
{
    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 16;
    if (images.isEmpty() || images.size() > 0xFFFF) return {};

    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return {};
        pngs.append(png);
    }

    QByteArray out;
    appendLe16(out, 0);  // reserved
    appendLe16(out, 1);  // an icon, not a cursor
    appendLe16(out, static_cast<quint16>(images.size()));
    quint32 offset = kHeaderSize + kEntrySize * static_cast<quint32>(images.size());
    for (int i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        const auto side = static_cast<char>(images[i].width() & 0xFF);
        out.append(side);
        out.append(side);
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        appendLe16(out, 1);   // colour planes
        appendLe16(out, 32);  // bits per pixel
        appendLe32(out, static_cast<quint32>(pngs[i].size()));
        appendLe32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray &png : pngs) out.append(png);
    return out;
}

}  // namespace tessaro::tools
