// The modules grid and every later tile grid choose their columns from the width they
// get, with exact thresholds: these tests pin the boundaries and the re-layout.

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/frame/responsive_grid.h"

namespace tessaro {
namespace {

// One column up to 580, two above that and three above 950, with gaps of 12 both ways. The labels
// are numbered in insertion order, which is the order tileAt() is expected to follow.
ResponsiveGrid *makeDashboardGrid(QWidget *parent, int tiles)
{
    auto *grid = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{580, 2}, {950, 3}}, 1), parent);
    grid->setSpacing(12, 12);
    for (int i = 0; i < tiles; ++i) {
        auto *tile = new QLabel(QString::number(i));
        tile->setMinimumHeight(40);
        grid->addWidget(tile);
    }
    return grid;
}

// Calls the rule directly, without a widget. The comparison is strict: 580 still gives one column
// and 581 gives two, while a width of 0 falls back to the last argument.
TEST(ResponsiveGridTest, ColumnsChangeExactlyWhenTheWidthIsMoreThanAThreshold)
{
    const ResponsiveGrid::ColumnRule rule = ResponsiveGrid::columnsAbove({{580, 2}, {950, 3}}, 1);
    const struct {
        int width;
        int columns;
    } cases[] = {{0, 1}, {580, 1}, {581, 2}, {950, 2}, {951, 3}, {4000, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(rule(c.width), c.columns);
    }
}

// Ten tiles fill 4, 5 or 10 rows at 3, 2 or 1 columns, the last row being partly empty at three.
// Zero margins make the grid as wide as the page, and the stretch under it takes the spare height,
// so the grid can be held to exactly the height it asks for.
TEST(ResponsiveGridTest, ResizingReLaysTheTilesOutInReadingOrder)
{
    struct Case {
        int width;
        Qt::LayoutDirection direction;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {951, Qt::LeftToRight, 3, 4}, {950, Qt::LeftToRight, 2, 5}, {580, Qt::LeftToRight, 1, 10},
        {951, Qt::RightToLeft, 3, 4}, {700, Qt::RightToLeft, 2, 5},
    };
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    ResponsiveGrid *grid = makeDashboardGrid(&page, 10);
    layout->addWidget(grid);
    layout->addStretch();
    QSignalSpy changed(grid, &ResponsiveGrid::columnCountChanged);
    page.resize(1200, 2000);
    page.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        page.setLayoutDirection(c.direction);
        page.resize(c.width, 2000);
        QCoreApplication::sendPostedEvents();
        layout->activate();
        ASSERT_EQ(grid->width(), c.width);
        EXPECT_EQ(grid->columnCount(), c.columns);
        ASSERT_FALSE(changed.isEmpty());
        // The spy is never cleared: going from 1200 to 951 stays at three columns and need not
        // signal, so the latest record is what counts.
        EXPECT_EQ(changed.last().at(0).toInt(), c.columns);

        const QRect first = grid->tileAt(0)->geometry();
        const QRect second = grid->tileAt(1)->geometry();
        const QRect last = grid->tileAt(9)->geometry();
        // Gaps come off first, then whole pixels are shared out: at 951 this is (951 - 24) / 3 =
        // 309, at 950 it is (950 - 12) / 2 = 469.
        const int cellWidth = (c.width - (c.columns - 1) * 12) / c.columns;
        EXPECT_EQ(first.width(), cellWidth);
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(first.left(), 0);
        else
            EXPECT_EQ(first.right(), c.width - 1) << "the first tile starts at the right in Arabic";
        if (c.columns > 1) {
            EXPECT_EQ(second.top(), first.top());
            EXPECT_EQ(std::abs(second.left() - first.left()), cellWidth + 12);
        } else {
            // QRect::bottom() is the last pixel inside the tile, so 1 leads to the first free row
            // and 12 crosses the gap.
            EXPECT_EQ(second.top(), first.bottom() + 1 + 12);
        }
        EXPECT_EQ(last.top(), (c.rows - 1) * (first.height() + 12));
        EXPECT_EQ(grid->height(), grid->heightForWidth(c.width)) << "the grid asks for exactly its rows";
    }
}

TEST(ResponsiveGridTest, AspectRatioPerColumnCountFixesTheTileHeight)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    ResponsiveGrid *grid = makeDashboardGrid(&page, 4);
    // The ratio is width over height. At 800 there are two columns of 394, and 394 / 2.8 rounds to
    // 141; at 1200 three columns of 392 with 3.3 give 119.
    grid->setTileAspectRatio([](int columns) { return columns == 2 ? 2.8 : 3.3; });
    layout->addWidget(grid);
    layout->addStretch();
    const struct {
        int width;
        double ratio;
    } cases[] = {{1200, 3.3}, {800, 2.8}, {500, 3.3}};
    page.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        page.resize(c.width, 3000);
        QCoreApplication::sendPostedEvents();
        layout->activate();
        const QRect tile = grid->tileAt(0)->geometry();
        EXPECT_EQ(tile.height(), qRound(tile.width() / c.ratio));
    }
}

}  // namespace
}  // namespace tessaro
