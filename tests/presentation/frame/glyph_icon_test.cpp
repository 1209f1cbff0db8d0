// Icons drawn for glyphs: each glyph of the table has a readable icon of the set, a drawn
// icon takes the colour it is given and no other, a glyph without an icon still draws,
// and no screen shows a glyph the set does not cover.

#include <memory>
#include <set>

#include <QAbstractButton>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gallery.h"
#include "gallery_support.h"
#include "main.h"
#include "presentation/frame/glyph_icon.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// The icon widget drawn on a transparent image at a device pixel ratio.
QImage drawn(GlyphIcon &icon, qreal dpr = 1.0)
{
    icon.resize(icon.sizeHint());
    QPixmap pixmap(icon.size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    icon.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

struct Ink {
    int inked = 0;       // pixels with any coverage
    int solid = 0;       // pixels fully covered
    int offColour = 0;   // solid pixels of another colour than the one given
    int maxAlpha = 0;
};

Ink inkOf(const QImage &image, const QColor &colour)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.maxAlpha = std::max(ink.maxAlpha, c.alpha());
            if (c.alpha() == 0) continue;
            ++ink.inked;
            if (c.alpha() < 250) continue;
            ++ink.solid;
            const int distance = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue());
            if (distance > 6) ++ink.offColour;
        }
    return ink;
}

TEST(GlyphIconTest, EveryGlyphOfTheTableHasAReadableIconOfTheSet)
{
    std::set<QString> glyphs;
    for (const GlyphIcon::SetIcon &icon : GlyphIcon::iconTable()) {
        const QString glyph = QString::fromUtf8(icon.glyph);
        SCOPED_TRACE(glyph.toStdString() + " -> " + icon.name);
        EXPECT_TRUE(glyphs.insert(glyph).second) << "listed twice";
        const QString path = GlyphIcon::iconPath(glyph);
        ASSERT_EQ(path, QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon.name)));
        EXPECT_TRUE(QFile::exists(path));
        QSvgRenderer svg(path);
        EXPECT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, 24, 24));
        // The emoji form of a symbol ("⏱️") is the same icon.
        EXPECT_EQ(GlyphIcon::iconPath(glyph + QChar(0xFE0F)), path);
    }
    // The crossed-out cloud is the set's own drawing.
    EXPECT_TRUE(QSvgRenderer(QStringLiteral(":/icons/cloud-off.svg")).isValid());
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/LICENSE")));
    EXPECT_TRUE(GlyphIcon::iconPath(QStringLiteral("☂")).isEmpty());
}

TEST(GlyphIconTest, AnIconIsDrawnInTheColourGivenAtEveryPixelRatio)
{
    struct Case {
        const char *glyph;  // "🏆" has colours of its own as an emoji; "☂" has no icon of the set
        QColor colour;
        int pixelSize;
        qreal dpr;
    };
    const Case cases[] = {
        {"🏆", QColor(0xF5, 0x9E, 0x0B), 22, 1.0}, {"🏆", QColor(0x2E, 0x7D, 0x32), 22, 2.0},
        {"⚙", QColor(0x63, 0x66, 0xF1), 14, 1.5},  {"✕", Qt::white, 20, 1.0},
        {"☂", QColor(0xDC, 0x26, 0x26), 26, 1.0},  {"☂", QColor(0x02, 0x84, 0xC7), 26, 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.glyph << " at " << c.dpr);
        GlyphIcon icon(QString::fromUtf8(c.glyph), c.colour, c.pixelSize);
        const QImage image = drawn(icon, c.dpr);
        const Ink ink = inkOf(image, c.colour);
        // Something is drawn, not a blank square and not a filled one.
        EXPECT_GT(ink.solid, int(c.pixelSize * c.dpr)) << "too little ink";
        EXPECT_LT(ink.inked, image.width() * image.height() / 2) << "too much ink";
        EXPECT_EQ(ink.offColour, 0);
    }
}

// Drawn for a denser screen, an icon's lines keep edges a pixel wide: a picture drawn at
// the normal density and enlarged would have edges twice as wide, in proportion to its lines.
TEST(GlyphIconTest, AnIconIsDrawnAnewForADenserScreenNotEnlarged)
{
    for (const char *glyph : {"🏆", "⚙", "↻"}) {
        SCOPED_TRACE(glyph);
        GlyphIcon icon(QString::fromUtf8(glyph), Qt::black, 22);
        const auto edgePerSolid = [&](qreal dpr) {
            const QImage image = drawn(icon, dpr);
            int edge = 0, solid = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int alpha = image.pixelColor(x, y).alpha();
                    solid += alpha >= 250;
                    edge += alpha > 0 && alpha < 250;
                }
            return solid > 0 ? double(edge) / solid : 1e9;
        };
        EXPECT_LT(edgePerSolid(2.0), 0.75 * edgePerSolid(1.0));
    }
}

TEST(GlyphIconTest, AStruckIconIsCrossedOut)
{
    for (const char *glyph : {"☁", "☂"}) {
        SCOPED_TRACE(glyph);
        GlyphIcon plain(QString::fromUtf8(glyph), Qt::black, 26);
        GlyphIcon struck(QString::fromUtf8(glyph), Qt::black, 26);
        struck.setStruckThrough(true);
        const QImage a = drawn(plain);
        const QImage b = drawn(struck);
        // The top left and bottom right corners' quarter, where the cross goes, gain ink.
        const auto corners = [](const QImage &image) {
            int inked = 0;
            const int q = image.width() / 3;
            for (int y = 0; y < q; ++y)
                for (int x = 0; x < q; ++x) {
                    inked += image.pixelColor(x + q / 4, y + q / 4).alpha() > 0;
                    inked += image.pixelColor(image.width() - 1 - x - q / 4, image.height() - 1 - y - q / 4).alpha() > 0;
                }
            return inked;
        };
        EXPECT_GT(corners(b), corners(a));
    }
}

TEST(GlyphIconTest, AButtonIconIsDrawnForTheDensityAskedAndFadesWhenDisabled)
{
    QToolButton button;
    GlyphIcon::setButtonIcon(&button, QStringLiteral("↻"), QColor(0x2E, 0x7D, 0x32), 16);
    const QSize side = button.iconSize();
    EXPECT_EQ(side, QSize(21, 21));
    EXPECT_EQ(button.property("iconGlyph").toString(), QStringLiteral("↻"));
    for (const qreal dpr : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(dpr);
        const QPixmap normal = button.icon().pixmap(side, dpr);
        EXPECT_EQ(normal.size(), (QSizeF(side) * dpr).toSize());
        const QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        const Ink ink = inkOf(image, QColor(0x2E, 0x7D, 0x32));
        EXPECT_GT(ink.solid, int(16 * dpr));
        EXPECT_EQ(ink.offColour, 0);
        const Ink faded =
            inkOf(button.icon().pixmap(side, dpr, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
                  QColor(0x2E, 0x7D, 0x32));
        EXPECT_GT(faded.inked, 0);
        EXPECT_LT(faded.maxAlpha, 128);
    }
}

// Every screen of the gallery, in both languages: each glyph drawn as an icon (in an icon
// widget or on a button) comes from the icon set, none from an emoji or symbol font.
class GlyphIconGalleryTest : public testing::AppTest {
protected:
    void TearDown() override
    {
        clock::setNowForTesting({});
        AppLocale::setLocale(QStringLiteral("en"));
        applyApplicationLocale();
        testing::AppTest::TearDown();
    }
};

TEST_F(GlyphIconGalleryTest, EveryScreenDrawsItsIconsFromTheSet)
{
    std::set<std::string> missing;
    for (const char *language : {"en", "ar"}) {
        AppLocale::setLocale(QString::fromLatin1(language));
        applyApplicationLocale();
        for (const gallery::Entry &entry : gallery::entries()) {
            gallery::resetDeterminism();
            const auto session = gallery::demoSession();
            gallery::Context context{*session};
            std::unique_ptr<QWidget> window(gallery::showEntry(entry, context, QSize(1280, 800)));
            for (const GlyphIcon *icon : window->findChildren<GlyphIcon *>())
                if (GlyphIcon::iconPath(icon->glyph()).isEmpty())
                    missing.insert(entry.name.toStdString() + ": \"" + icon->glyph().toStdString() + "\"");
            for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                const QString glyph = button->property("iconGlyph").toString();
                if (!glyph.isEmpty() && GlyphIcon::iconPath(glyph).isEmpty())
                    missing.insert(entry.name.toStdString() + ": \"" + glyph.toStdString() + "\" on " +
                                   button->objectName().toStdString());
            }
            window.reset();
            gallery::settle();
        }
    }
    std::string list;
    for (const std::string &m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "glyphs drawn from a font:" << list;
}

}  // namespace
}  // namespace tessaro
