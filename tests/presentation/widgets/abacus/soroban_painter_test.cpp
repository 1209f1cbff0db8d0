/*
 * Checks the soroban drawing first as numbers, then as pixels. The geometry functions turn a state
 * and a size into beads, markers and rod centres, which are compared with worked positions. The
 * paint tests draw the same kind of state through a widget or a painter and sample the image at
 * points taken from that geometry. Image and geometry must therefore use the same state and size,
 * or the samples land beside the beads.
 */
#include "presentation/widgets/abacus/soroban_painter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Asks how far green leads the other channels instead of matching one colour, so shading within a
// bead is allowed. The pale units chip (220, 252, 231) does not pass, as its green leads red by
// only 32.
bool isActiveGreen(const QColor &c) { return c.green() - c.red() > 60 && c.green() - c.blue() > 30; }
// Light in each channel, with blue no lower than red and green less than 30 above red. An
// unpainted transparent pixel reads as black and fails.
bool isRestingGrey(const QColor &c)
{
    return std::min({c.red(), c.green(), c.blue()}) > 150 && c.blue() >= c.red() && c.green() - c.red() < 30;
}

// Allows 3 steps per channel for rounding in the rendering; alpha is not compared.
bool closeTo(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

const QColor kUnitsChipFill(0xDC, 0xFC, 0xE7);

// Returns the vertical centres of one rod's beads in one deck and one state, in the order the
// geometry lists them. The expected lists run from top to bottom, so the geometry has to as well.
std::vector<qreal> centresOf(const std::vector<SorobanBead> &beads, int rod, bool upper, bool active)
{
    std::vector<qreal> ys;
    for (const SorobanBead &b : beads)
        if (b.rod == rod && b.upper == upper && b.active == active) ys.push_back(b.center.y());
    return ys;
}

// The size is asserted first because the loop indexes both lists. A failed assert leaves only this
// helper, and the calling test goes on.
void expectCentres(const std::vector<qreal> &actual, const std::vector<qreal> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "bead " << i;
}

// Beads are 25 high and stacked 26.2 apart. For 7 the heaven bead drops from 17.5 to 50.5, two
// earth beads sit at 93.5 and 119.7 under the beam, and the other two stay at 184.1 and 210.3,
// where they also rest for 0.
TEST(SorobanGeometryTest, PlacesBeadsAgainstTheBeamOrAtRest)
{
    struct Case {
        int digit;
        qreal upper;
        std::vector<qreal> activeLower;
        std::vector<qreal> restingLower;
    };
    // A drawing area 247 high: the resting stack ends at 247 − 24.2.
    const std::vector<Case> cases = {
        {0, 17.5, {}, {131.7, 157.9, 184.1, 210.3}},
        {4, 17.5, {93.5, 119.7, 145.9, 172.1}, {}},
        {5, 50.5, {}, {131.7, 157.9, 184.1, 210.3}},
        {7, 50.5, {93.5, 119.7}, {184.1, 210.3}},
        {9, 50.5, {93.5, 119.7, 145.9, 172.1}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("digit " + std::to_string(c.digit));
        AbacusState state(7, 6);
        state.setNumber(c.digit);
        const SorobanGeometry g = sorobanGeometry(state, QSizeF(700, 247));
        const bool upperActive = c.digit >= 5;
        expectCentres(centresOf(g.beads, 6, true, upperActive), {c.upper});
        // With the line above, this proves that the rod has exactly one heaven bead, and in the
        // right state.
        EXPECT_TRUE(centresOf(g.beads, 6, true, !upperActive).empty());
        expectCentres(centresOf(g.beads, 6, false, true), c.activeLower);
        expectCentres(centresOf(g.beads, 6, false, false), c.restingLower);
        // The other rods stay cleared: upper bead spanning 5..30, lowest bead ending at H − 24.2.
        for (const SorobanBead &b : g.beads) {
            if (b.rod == 6) continue;
            EXPECT_FALSE(b.active);
            if (b.upper) {
                EXPECT_EQ(b.rect().top(), 5.0);
            }
        }
        // Rod 0 stands for the cleared rods: its lowest bead edge is the largest bottom among its
        // beads, 210.3 + 12.5 = 222.8.
        qreal lowestBottom = 0;
        for (const SorobanBead &b : g.beads)
            if (b.rod == 0) lowestBottom = std::max(lowestBottom, b.rect().bottom());
        EXPECT_NEAR(lowestBottom, 247 - 24.2, 1e-9);
    }
}

// Marks follow the units rod, not the left edge. Units at 6 of seven rods give 0, 3 and 6; units
// at 2 of five rods give only 2, since -1 and 5 are off the frame.
TEST(SorobanGeometryTest, MarksTheUnitsRodAndEveryThirdRodFromIt)
{
    struct Case {
        int rodCount;
        int unitRodIndex;
        std::set<int> marked;
    };
    for (const Case &c : {Case{7, 6, {0, 3, 6}}, Case{9, 8, {2, 5, 8}}, Case{5, 2, {2}}, Case{5, 4, {1, 4}}}) {
        SCOPED_TRACE(std::to_string(c.rodCount) + "/" + std::to_string(c.unitRodIndex));
        const SorobanGeometry g = sorobanGeometry(AbacusState(c.rodCount, c.unitRodIndex), QSizeF(600, 247));
        std::set<int> marked;
        for (const SorobanMarker &m : g.markers) {
            marked.insert(m.rod);
            // 72 is the middle of the beam, halfway between the lower edge of a counting heaven
            // bead at 63 and the upper edge of the first counting earth bead at 81.
            EXPECT_EQ(m.center, QPointF(g.rodCenters[static_cast<std::size_t>(m.rod)], 72));
            EXPECT_EQ(m.outerRadius, m.rod == c.unitRodIndex ? 3.5 : 2.5);
            EXPECT_EQ(m.innerRadius, m.rod == c.unitRodIndex ? 2.0 : 1.5);
        }
        EXPECT_EQ(marked, c.marked);
    }
}

// A bead is 0.88 of the column width, at most 40. Seven rods on 300 give 42.86 × 0.88 = 37.71;
// nine on 409.5 give 45.5 × 0.88 = 40.04, just over the limit, so 40.
TEST(SorobanGeometryTest, BeadsGrowWithThePitchUpToForty)
{
    struct Case {
        int rodCount;
        qreal width;
        qreal beadWidth;
    };
    for (const Case c : {Case{7, 300, 300.0 / 7 * 0.88}, Case{9, 409.5, 40.04}, Case{9, 1267, 40}, Case{7, 600, 40}}) {
        SCOPED_TRACE(c.width);
        const SorobanGeometry g = sorobanGeometry(AbacusState(c.rodCount, c.rodCount - 1), QSizeF(c.width, 262));
        // The cases may hold the width before the limit, such as 40.04, so the limit is applied
        // here.
        EXPECT_NEAR(g.beadWidth, std::min(c.beadWidth, 40.0), 1e-9);
        EXPECT_NEAR(g.rodCenters.front(), c.width / c.rodCount / 2, 1e-9);
    }
}

// Renders a soroban widget of 713 × 260, whose drawing area is 700 × 247 at (6.5, 6.5).
class SorobanPaintTest : public testing::AppTest {
protected:
    static QImage render(SorobanWidget &widget)
    {
        widget.resize(713, 260);
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared before the widget draws on it.
        image.fill(Qt::transparent);
        widget.render(&image);
        return image;
    }

    // The pixel whose centre lies nearest the drawing-area point `p`.
    static QColor at(const QImage &image, QPointF p)
    {
        // Moves the point by the 6.5 margin and takes the pixel it falls in: x = 100 becomes
        // 106.5, the exact centre of pixel 106. Flooring before the cast keeps negative values
        // from rounding towards zero.
        return image.pixelColor(static_cast<int>(std::floor(p.x() + 6.5)), static_cast<int>(std::floor(p.y() + 6.5)));
    }
};

TEST_F(SorobanPaintTest, CountingBeadsAreGreenAndRestingBeadsGrey)
{
    AbacusState state(7, 6);
    state.setNumber(9050);  // rods: 0 0 0 9 0 5 0
    SorobanWidget widget(state, true);
    const QImage image = render(widget);

    const SorobanGeometry g = sorobanGeometry(state, QSizeF(700, 247));
    std::vector<int> green(7, 0);
    for (const SorobanBead &bead : g.beads) {
        SCOPED_TRACE("rod " + std::to_string(bead.rod) + " bead at " + std::to_string(bead.center.y()));
        // Six above and six below the centre stay well inside a bead 25 high and cover both halves
        // of its shading.
        const QColor upperHalf = at(image, bead.center - QPointF(0, 6));
        const QColor lowerHalf = at(image, bead.center + QPointF(0, 6));
        if (bead.active) {
            EXPECT_TRUE(isActiveGreen(upperHalf)) << upperHalf.name().toStdString();
            EXPECT_TRUE(isActiveGreen(lowerHalf)) << lowerHalf.name().toStdString();
            ++green[static_cast<std::size_t>(bead.rod)];
        } else {
            EXPECT_TRUE(isRestingGrey(upperHalf)) << upperHalf.name().toStdString();
            EXPECT_TRUE(isRestingGrey(lowerHalf)) << lowerHalf.name().toStdString();
        }
    }
    // 9 is the heaven bead and four earth beads, so five green; 5 is the heaven bead alone.
    EXPECT_EQ(green, (std::vector<int>{0, 0, 0, 5, 0, 1, 0}));
    // The beam between the decks is dark.
    EXPECT_LT(at(image, QPointF(100, 68)).lightness(), 60);
}

TEST_F(SorobanPaintTest, MarkerDotsOnlyOnRodsZeroThreeAndSix)
{
    AbacusState state(7, 6);
    SorobanWidget widget(state, true);
    const QImage image = render(widget);
    for (int rod = 0; rod < 7; ++rod) {
        SCOPED_TRACE(rod);
        // Seven columns on 700 are 100 wide, so the centres lie at 50, 150 and so on up to 650.
        const qreal x = 50 + 100 * rod;
        // Counting from the left works here because the units rod, 6, is itself a multiple of
        // three.
        const bool marked = rod % 3 == 0;
        EXPECT_EQ(at(image, QPointF(x, 72)).lightness() > 200, marked);
        // Unmarked rods must show the dark beam at this point, not merely something less bright
        // than a dot.
        EXPECT_EQ(at(image, QPointF(x, 72)).lightness() < 80, !marked);
        // Only the units dot reaches 3 from the centre.
        EXPECT_EQ(at(image, QPointF(x + 3, 72)).lightness() > 150, rod == 6);
    }
}

TEST_F(SorobanPaintTest, HighlightsTheUnitsChipWithRodsRightOfIt)
{
    AbacusState state(5, 2);
    state.setNumber(123);
    // 123 fills rods 0 to 2 and ends at the units. Rod 4 lies to the right of them, so its beads
    // are set directly.
    state.rods[4].lowerCount = 2;
    SorobanWidget widget(state, true);
    const QImage image = render(widget);
    for (int rod = 0; rod < 5; ++rod) {
        SCOPED_TRACE(rod);
        const QRectF chip = sorobanLabelChipRect(rod, 5, QSizeF(700, 247));
        EXPECT_EQ(chip.center().x(), 70 + 140 * rod);
        // Four in from the left edge reads the chip's background, away from the middle.
        const QColor fill = at(image, QPointF(chip.left() + 4, chip.center().y()));
        // Compares both ways: the units chip must have the fill, and the other chips must not.
        EXPECT_EQ(closeTo(fill, kUnitsChipFill), rod == 2) << fill.name().toStdString();
    }
}

// Place value runs the same way in both languages, so the two images must match pixel for pixel,
// even inside a right-to-left page.
TEST_F(SorobanPaintTest, ArabicDrawsTheSameUnmirroredSoroban)
{
    AbacusState state(7, 6);
    state.setNumber(1234);
    SorobanWidget english(state, false);
    const QImage left = render(english);

    setArabic();
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    // As a child of the page the widget inherits its right-to-left direction, and the page deletes
    // it.
    auto *arabic = new SorobanWidget(state, false, {}, &page);
    const QImage right = render(*arabic);

    EXPECT_EQ(left, right);
    // The units chip is still the rightmost one.
    const QRectF chip = sorobanLabelChipRect(6, 7, QSizeF(700, 247));
    EXPECT_TRUE(closeTo(at(right, QPointF(chip.left() + 4, chip.center().y())), kUnitsChipFill));
}

TEST_F(SorobanPaintTest, KeyboardRingCirclesOnlyTheCurrentRod)
{
    AbacusState state(7, 6);
    // Hands the focused rod straight to the painting function, so no widget needs real keyboard
    // focus. -1 stands for no rod.
    const auto paint = [&state](int focusedRod) {
        QImage image(713, 260, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintFramedSoroban(painter, state, QRectF(0, 0, 713, 260), {{}, focusedRod});
        return image;
    };
    // Strong blue, well ahead of red; black and transparent pixels fail on the first condition.
    const auto isRing = [](const QColor &c) { return c.blue() > 180 && c.blue() - c.red() > 120; };
    const QImage image = paint(4);
    for (int rod = 0; rod < 7; ++rod) {
        SCOPED_TRACE(rod);
        // The column's left edge, in the empty upper deck under the resting heaven bead.
        const QRectF ring = sorobanFocusRingRect(rod, 7, QSizeF(700, 247));
        // Both edges are probed on each rod, so the ring of rod 4 must also keep clear of the
        // facing edges of rods 3 and 5.
        EXPECT_EQ(isRing(at(image, QPointF(ring.left(), 45))), rod == 4);
        EXPECT_EQ(isRing(at(image, QPointF(ring.right(), 120))), rod == 4);
    }
    EXPECT_FALSE(isRing(at(paint(-1), QPointF(sorobanFocusRingRect(4, 7, QSizeF(700, 247)).left(), 45))));
}

TEST(SingleRodPainterTest, ShowsTheDigitOnOneRod)
{
    struct Case {
        int digit;
        bool upperActive;
        int activeLower;
    };
    const QSizeF area(108, 228);
    for (const Case c : {Case{0, false, 0}, Case{3, false, 3}, Case{5, true, 0}, Case{7, true, 2}, Case{9, true, 4}}) {
        SCOPED_TRACE(c.digit);
        QImage image(area.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter, so its drawing is finished before pixels are read
            // from the image.
            QPainter painter(&image);
            paintSingleRod(painter, c.digit, QRectF(QPointF(0, 0), area));
        }
        const std::vector<SorobanBead> beads = singleRodBeads(c.digit, area);
        ASSERT_EQ(beads.size(), 5u);
        int greenUpper = 0;
        int greenLower = 0;
        for (const SorobanBead &bead : beads) {
            EXPECT_EQ(bead.width, 48);
            // The rod is painted from the image's corner, so bead centres are pixel positions
            // without the margin that at() adds. The sample lies 6 above the centre, in the upper
            // half.
            const QColor colour =
                image.pixelColor(static_cast<int>(bead.center.x()), static_cast<int>(bead.center.y() - 6));
            EXPECT_EQ(isActiveGreen(colour), bead.active) << colour.name().toStdString();
            EXPECT_EQ(isRestingGrey(colour), !bead.active) << colour.name().toStdString();
            // Counts the decks separately: 7 must give one heaven bead and two earth beads, not
            // just three green ones.
            if (bead.active) (bead.upper ? greenUpper : greenLower) += 1;
        }
        EXPECT_EQ(greenUpper, c.upperActive ? 1 : 0);
        EXPECT_EQ(greenLower, c.activeLower);
    }
}

// Checks position and state together, heaven bead first and then the earth beads from the top. The
// counting pair at 83.5 and 109.7 and the resting pair at 176.1 and 202.3 are each 26.2 apart,
// with the open stretch of the rod between them.
TEST(SingleRodPainterTest, SevenSitsAgainstTheBeam)
{
    // Beam from 57 to 69 in a 108 × 228 rod.
    const std::vector<SorobanBead> beads = singleRodBeads(7, QSizeF(108, 228));
    std::vector<std::pair<qreal, bool>> centres;
    for (const SorobanBead &b : beads) centres.emplace_back(b.center.y(), b.active);
    const std::vector<std::pair<qreal, bool>> expected = {
        {42.5, true}, {83.5, true}, {109.7, true}, {176.1, false}, {202.3, false}};
    ASSERT_EQ(centres.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(centres[i].first, expected[i].first, 1e-9);
        EXPECT_EQ(centres[i].second, expected[i].second);
    }
}

}  // namespace
}  // namespace tessaro
