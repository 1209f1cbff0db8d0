/*
 * Arranges tiles in rows of equal cells, with the column count worked out from the available
 * width. One routine, _arrange(), both measures and places, so the height reported by
 * heightForWidth() agrees with what setGeometry() then does. The outer widget forwards its calls
 * to the layout, which holds the settings, and each setter invalidates it so that Qt measures
 * again. The column count is recorded and signalled only while placing, never while measuring.
 */
#include "presentation/frame/responsive_grid.h"

#include <QLayout>
#include <QStyle>
#include <QWidgetItem>

#include <algorithm>
#include <vector>

namespace tessaro {

// A layout that puts its items in rows of equal-width cells. It answers
// heightForWidth, so a vertical scroll area or box layout gives it the right height.
class ResponsiveGrid::Layout : public QLayout {
public:
    Layout(ResponsiveGrid *grid, ColumnRule columns) : QLayout(grid), _grid(grid), _columns(std::move(columns))
    {
        setContentsMargins(0, 0, 0, 0);
    }

    // Deletes the layout items but not their widgets: the tiles are children of the grid and go
    // with it.
    ~Layout() override
    {
        while (QLayoutItem *item = takeAt(0)) delete item;
    }

    void addItem(QLayoutItem *item) override
    {
        _items.push_back(item);
        invalidate();
    }
    [[nodiscard]] int count() const override { return int(_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override
    {
        return index >= 0 && index < count() ? _items[std::size_t(index)] : nullptr;
    }
    QLayoutItem *takeAt(int index) override
    {
        if (index < 0 || index >= count()) return nullptr;
        QLayoutItem *item = _items[std::size_t(index)];
        _items.erase(_items.begin() + index);
        invalidate();
        return item;
    }

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return _arrange(QRect(0, 0, width, 0), false); }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Natural width: one column; the real width always comes from the parent.
        const QSize m = minimumSize();
        return {m.width(), heightForWidth(m.width())};
    }
    // Wide enough for the widest tile in a single column, so the grid can shrink that far. The
    // height stays 0 because the real one depends on the width and comes from heightForWidth().
    [[nodiscard]] QSize minimumSize() const override
    {
        int w = 0;
        for (const QLayoutItem *item : _items) w = std::max(w, item->minimumSize().width());
        const QMargins m = contentsMargins();
        return {w + m.left() + m.right(), 0};
    }

    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        _arrange(rect, true);
    }

    // A rule that answers 0 or less is raised to 1, since _arrange() divides by the result.
    [[nodiscard]] int columnsFor(int width) const { return std::max(1, _columns(width)); }

    int hSpacing = 12;
    int vSpacing = 12;
    AspectRule aspect;
    bool growToFit = false;
    // Stays 0 until the first placing; columnCount() asks the rule until then.
    int currentColumns = 0;

private:
    // Places the items when `apply`, and returns the height the arrangement needs.
    int _arrange(const QRect &rect, bool apply) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        const int columns = columnsFor(area.width());
        // The new count is stored before the signal, so a slot that calls columnCount() already
        // sees it. The visible items are collected only afterwards, so a slot may add or hide
        // tiles without leaving a stale list here.
        if (apply && columns != currentColumns) {
            const_cast<Layout *>(this)->currentColumns = columns;
            Q_EMIT _grid->columnCountChanged(columns);
        }
        std::vector<QLayoutItem *> visible;
        // Hidden tiles are left out, so the ones after them move up and no gap remains.
        for (QLayoutItem *item : _items)
            if (!item->isEmpty()) visible.push_back(item);
        if (visible.empty()) return 0;

        // With 600 pixels, 3 columns and a spacing of 12, a cell is (600 - 24) / 3 = 192 wide.
        // Pixels lost to the integer division stay empty at the end of the row.
        const int cellWidth = std::max(0, (area.width() - (columns - 1) * hSpacing) / columns);
        // No aspect rule, or one that answers 0 or less, leaves the row heights to the tiles.
        const qreal ratio = aspect ? aspect(columns) : 0.0;
        int y = area.top();
        for (std::size_t start = 0; start < visible.size(); start += std::size_t(columns)) {
            const std::size_t end = std::min(visible.size(), start + std::size_t(columns));
            int rowHeight = 0;
            if (ratio <= 0 || growToFit) {
                for (std::size_t i = start; i < end; ++i) {
                    QLayoutItem *item = visible[i];
                    rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(cellWidth)
                                                                             : item->sizeHint().height());
                }
            }
            // A cell 280 wide at ratio 2.8 gives a row of 100. If a tile needs 120, the row
            // becomes 120 with growToFit and stays 100 without it.
            if (ratio > 0) rowHeight = std::max(growToFit ? rowHeight : 0, qRound(cellWidth / ratio));
            if (apply) {
                for (std::size_t i = start; i < end; ++i) {
                    const int column = int(i - start);
                    const QRect cell(area.left() + column * (cellWidth + hSpacing), y, cellWidth, rowHeight);
                    // Cells are computed from the left and mirrored here for right-to-left. In an
                    // area 600 wide starting at 0, a first cell of 192 moves from x 0 to x 408.
                    visible[i]->setGeometry(QStyle::visualRect(_grid->layoutDirection(), area, cell));
                }
            }
            y += rowHeight + vSpacing;
        }
        // The loop adds a gap after the last row too. Two rows of 100 with a spacing of 12 reach
        // 224, and the height needed is 212.
        y -= vSpacing;
        const QMargins m = contentsMargins();
        return y - area.top() + m.top() + m.bottom();
    }

    ResponsiveGrid *const _grid;
    ColumnRule _columns;
    std::vector<QLayoutItem *> _items;
};

// Giving the layout the grid as its parent also installs it there, so Qt owns it and _layout is
// never deleted by hand.
ResponsiveGrid::ResponsiveGrid(ColumnRule columns, QWidget *parent)
    : QWidget(parent), _layout(new Layout(this, std::move(columns)))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ResponsiveGrid::ColumnRule ResponsiveGrid::columnsAbove(std::initializer_list<std::pair<int, int>> thresholds,
                                                        int otherwise)
{
    // Copied because the initializer list's elements do not outlive this call, while the returned
    // function does.
    std::vector<std::pair<int, int>> rules(thresholds);
    // Sorting lets the caller list the pairs in any order. With {950, 3}, {580, 2} and otherwise
    // 1, a width of 951 gives 3 columns, 950 gives 2 and 580 gives 1.
    std::sort(rules.begin(), rules.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    return [rules = std::move(rules), otherwise](int width) {
        for (const auto &[threshold, columns] : rules)
            if (width > threshold) return columns;
        return otherwise;
    };
}

// QLayout makes the tile a child of the grid and hands it back wrapped in an item, through
// addItem().
void ResponsiveGrid::addWidget(QWidget *tile) { _layout->addWidget(tile); }

void ResponsiveGrid::clear()
{
    // Each item is taken out before its tile is deleted, because a QLayout deletes the item of a
    // child widget that goes away, and it would then be deleted twice. The tiles go at once, so a
    // tile must not trigger this from its own event handler.
    while (QLayoutItem *item = _layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int ResponsiveGrid::count() const { return _layout->count(); }

QWidget *ResponsiveGrid::tileAt(int index) const
{
    QLayoutItem *item = _layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

void ResponsiveGrid::setSpacing(int horizontal, int vertical)
{
    _layout->hSpacing = horizontal;
    _layout->vSpacing = vertical;
    _layout->invalidate();
}

void ResponsiveGrid::setTileAspectRatio(AspectRule ratio)
{
    _layout->aspect = std::move(ratio);
    _layout->invalidate();
}

void ResponsiveGrid::setTilesGrowToFit(bool grow)
{
    _layout->growToFit = grow;
    _layout->invalidate();
}

int ResponsiveGrid::columnCount() const
{
    return _layout->currentColumns > 0 ? _layout->currentColumns : _layout->columnsFor(width());
}

int ResponsiveGrid::columnsForWidth(int width) const { return _layout->columnsFor(width); }

}  // namespace tessaro
