/*
 * Checks the drawn application icon at each of its sizes and the ICO file packed from those
 * drawings. The drawings are judged by counting pixels rather than against stored pictures, so
 * small changes of shape are tolerated. The packed file is parsed byte by byte and its images
 * decoded again, and unsuitable input has to give an empty result.
 */
#include <QtEndian>

#include <gtest/gtest.h>

#include "app_icon.h"

namespace {

using tessaro::tools::icoFileBytes;
using tessaro::tools::kAppIconSides;
using tessaro::tools::renderAppIcon;

TEST(AppIconTest, EverySizeShowsTheGreenTileInsideATransparentSquare)
{
    for (const int side : kAppIconSides) {
        SCOPED_TRACE(side);
        const QImage image = renderAppIcon(side);
        ASSERT_EQ(image.size(), QSize(side, side));
        // The tile's rounded corner leaves the square's corner see-through.
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 64);
        EXPECT_LT(qAlpha(image.pixel(side - 1, 0)), 64);
        // Most of the square is the opaque green tile.
        int green = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = image.pixel(x, y);
                // Counts only fully opaque pixels whose green leads red and blue by more than 40,
                // so blended edges and the white mark are left out.
                if (qAlpha(p) == 255 && qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40) ++green;
            }
        EXPECT_GT(green, side * side / 2);
        // From 32 pixels on, the white mark shows in the middle third.
        if (side >= 32) {
            // One nearly white pixel in the middle is enough; the shape of the mark is not tested.
            bool white = false;
            for (int y = side / 3; y < 2 * side / 3; ++y)
                for (int x = side / 3; x < 2 * side / 3; ++x) {
                    const QRgb p = image.pixel(x, y);
                    white = white || (qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230);
                }
            EXPECT_TRUE(white);
        }
    }
}

TEST(AppIconTest, IcoFileReadsBackAsTheSameImages)
{
    QList<QImage> images;
    for (const int side : kAppIconSides) images.append(renderAppIcon(side));
    QByteArray ico = icoFileBytes(images);
    // Empty bytes are the packer's sign of refusal, so stop before reading them.
    ASSERT_FALSE(ico.isEmpty());

    // The directory: an icon with one entry per size, 256 written as 0, each pointing at
    // a PNG inside the file.
    ASSERT_GE(ico.size(), 6 + 16 * images.size());
    const auto *bytes = reinterpret_cast<const uchar *>(ico.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 2), 1);
    ASSERT_EQ(qFromLittleEndian<quint16>(bytes + 4), images.size());
    for (int i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].width());
        const uchar *entry = bytes + 6 + 16 * i;
        // A single byte ends at 255, so a stored 0 has to be read as 256.
        EXPECT_EQ(entry[0] == 0 ? 256 : entry[0], images[i].width());
        EXPECT_EQ(entry[1] == 0 ? 256 : entry[1], images[i].height());
        const quint32 size = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // The sum is done in 64 bits, because two large 32-bit values could wrap around and seem
        // to fit.
        ASSERT_LE(qint64(offset) + size, ico.size());
        EXPECT_EQ(ico.mid(offset, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        const QImage png = QImage::fromData(ico.mid(offset, size), "PNG");
        // Both sides are converted to one format, so a different storage format after decoding
        // does not count as a difference.
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), images[i].convertToFormat(QImage::Format_ARGB32));
    }

}

TEST(AppIconTest, ImagesAnIconCannotHoldAreRefused)
{
    const struct {
        const char *name;
        // Each list breaks one rule: at least one image, square, at most 256 pixels a side, and
        // not null.
        QList<QImage> images;
    } cases[] = {
        {"none", {}},
        {"not square", {QImage(32, 16, QImage::Format_ARGB32)}},
        {"larger than 256", {QImage(512, 512, QImage::Format_ARGB32)}},
        {"empty image", {QImage()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(icoFileBytes(c.images).isEmpty());
    }
}

}  // namespace
