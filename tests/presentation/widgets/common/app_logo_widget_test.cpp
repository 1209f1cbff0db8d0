/*
 * Paints the logo tile into an image and samples colours at points given as fractions of its side,
 * then measures the laid-out logo widget with and without its wordmark. The two colour helpers
 * turn samples into yes or no answers with some tolerance, so the checks concern shape and place,
 * not exact shades. Layout tests settle the geometry first and read positions afterwards.
 */
#include "presentation/widgets/common/app_logo_widget.h"

#include <cmath>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using AppLogoTest = testing::AppTest;

// Judged by the darkest channel, so the yellow spark, with its low blue, does not pass as white.
bool isWhite(const QColor &c) { return std::min({c.red(), c.green(), c.blue()}) > 225; }
// Needs full opacity and a clear lead of green over both other channels, which rules out white
// parts as well as bare or half-covered pixels.
bool isTileGreen(const QColor &c) { return c.alpha() == 255 && c.green() > c.red() + 50 && c.green() > c.blue() + 40; }

TEST_F(AppLogoTest, MarkKeepsItsProportionsAtEverySize)
{
    // The same fractions must hit the same parts at each size, so a detail drawn with fixed pixel
    // sizes would miss at one of them.
    for (const qreal s : {34.0, 64.0, 84.0}) {
        SCOPED_TRACE(s);
        const QMarginsF m = appLogoShadowMargins(s);
        // The margins add room around the tile for its shadow; without them the check below the
        // tile would fall outside the image.
        QImage image(qCeil(m.left() + s + m.right()), qCeil(m.top() + s + m.bottom()),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the alpha checks need a bare background.
        image.fill(Qt::transparent);
        {
            // The painter ends with this block, before the image is read.
            QPainter painter(&image);
            paintAppLogoTile(painter, QRectF(m.left(), m.top(), s, s));
        }
        // The colour at a point of the tile given as fractions of its side.
        auto at = [&](qreal fx, qreal fy) {
            // For a side of 64, the point (0.50, 0.34) lies 32 across and 21.76 down from the
            // tile's corner; the cast picks the pixel containing it.
            return image.pixelColor(static_cast<int>(m.left() + fx * s), static_cast<int>(m.top() + fy * s));
        };

        EXPECT_TRUE(isWhite(at(0.30, 0.42))) << "beam";
        EXPECT_TRUE(isWhite(at(0.50, 0.34))) << "upper bead";
        EXPECT_TRUE(isWhite(at(0.65, 0.50))) << "lower bead";
        const QColor spark = at(0.76, 0.24);
        EXPECT_TRUE(spark.red() > 200 && spark.green() > 190 && spark.blue() < 140) << spark.name().toStdString();

        const QColor topLeft = at(0.10, 0.10);
        const QColor bottomRight = at(0.90, 0.90);
        EXPECT_TRUE(isTileGreen(topLeft)) << topLeft.name().toStdString();
        EXPECT_TRUE(isTileGreen(bottomRight)) << bottomRight.name().toStdString();
        EXPECT_GT(bottomRight.lightness(), topLeft.lightness()) << "lighter towards the bottom right";
        EXPECT_TRUE(isTileGreen(at(0.43, 0.65))) << "nothing drawn between the rods below the beads";

        // The shadow falls below the tile, and the rounded corner leaves the corner bare.
        EXPECT_GT(image.pixelColor(static_cast<int>(m.left() + s / 2), static_cast<int>(m.top() + s + 1)).alpha(), 0);
        // The limit is above zero because shadow may show in the corner. A square tile would be
        // opaque there, at 255.
        EXPECT_LT(image.pixelColor(static_cast<int>(m.left()), static_cast<int>(m.top())).alpha(), 160);
    }
}

TEST_F(AppLogoTest, WordmarkStandsAQuarterOfTheTileAwayOnTheReadingSide)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        // English runs first because the switch to Arabic is not undone within the test.
        if (arabic) setArabic();
        QWidget page;
        page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto *logo = new AppLogoWidget(64, true, &page);
        page.show();
        logo->adjustSize();
        // Applies the layout now, so the positions read below are final.
        logo->layout()->activate();
        const auto *title = logo->findChild<QLabel *>(QStringLiteral("logo_title"));
        const auto *subtitle = logo->findChild<QLabel *>(QStringLiteral("logo_subtitle"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("TESSARO"));
        EXPECT_EQ(subtitle->text(), QStringLiteral("Lumora"));
        EXPECT_EQ(title->font().pixelSize(), 26);
        EXPECT_EQ(subtitle->font().pixelSize(), 20);

        const QRectF tile = logo->tileRect();
        // A label's geometry is relative to its parent widget; adding that widget's position makes
        // it comparable with tileRect().
        const QRect text = title->geometry().translated(title->parentWidget()->pos());
        // QRect::right() is the last pixel inside, hence the + 1; QRectF::right() is the true
        // edge. The expected gap is 64 / 4 = 16.
        const qreal gap = arabic ? tile.left() - (text.right() + 1) : text.left() - tile.right();
        EXPECT_NEAR(gap, 16, 1.0);
        // Both lines start at the same edge: the reading side's.
        const QRect second = subtitle->geometry();
        if (arabic)
            EXPECT_EQ(second.right(), title->geometry().right());
        else
            EXPECT_EQ(second.left(), title->geometry().left());
    }
}

TEST_F(AppLogoTest, TileAloneWithoutWordmark)
{
    AppLogoWidget logo(34, false);
    EXPECT_FALSE(logo.showsWordmark());
    // The labels are absent, not merely hidden.
    EXPECT_TRUE(logo.findChildren<QLabel *>().isEmpty());
    // The tile keeps the side asked for; shadow margins are not part of it.
    EXPECT_EQ(logo.tileRect().size(), QSizeF(34, 34));
}

}  // namespace
}  // namespace tessaro
