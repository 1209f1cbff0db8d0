#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include <QWidget>

namespace tessaro {

// Lays its tiles out in rows whose column count follows the width available to the
// grid, re-laying them out whenever that width changes. The caller gives the exact
// rule as a function from width to columns, usually built with columnsAbove():
//
//   auto *grid = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{950, 3}, {580, 2}}, 1));
//   grid->setTileAspectRatio([](int columns) { return columns == 2 ? 2.8 : 3.3; });
//   grid->addWidget(tile);
//
// Tiles are placed in reading order: from the right in Arabic. A row is as tall as
// its tallest tile for the column width, unless an aspect ratio fixes the tile height.
class ResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    using ColumnRule = std::function<int(int width)>;
    using AspectRule = std::function<qreal(int columns)>;

    explicit ResponsiveGrid(ColumnRule columns, QWidget *parent = nullptr);

    // A rule from (threshold, columns) pairs, largest threshold first: the first pair
    // whose threshold the width is *more than* decides; `otherwise` when none does.
    [[nodiscard]] static ColumnRule columnsAbove(std::initializer_list<std::pair<int, int>> thresholds, int otherwise);

    void addWidget(QWidget *tile);
    // Removes and deletes every tile.
    void clear();
    [[nodiscard]] int count() const;
    [[nodiscard]] QWidget *tileAt(int index) const;

    void setSpacing(int horizontal, int vertical);
    // Width divided by height of every tile, per column count; unset, tiles keep the
    // height they ask for.
    void setTileAspectRatio(AspectRule ratio);
    // With an aspect ratio, a row still grows when one of its tiles needs more height for
    // its width (a text that wraps in a narrow column); off by default.
    void setTilesGrowToFit(bool grow);

    // The column count of the current layout, and the one a given width would get.
    [[nodiscard]] int columnCount() const;
    [[nodiscard]] int columnsForWidth(int width) const;

Q_SIGNALS:
    void columnCountChanged(int columns);

private:
    class Layout;
    Layout *const _layout;
};

}  // namespace tessaro
