/*
 * Sets items one after another in lines and starts a new line when the next item would not fit.
 * _arrange() serves both measuring and placing: without apply it only works out the height and the
 * number of lines, with apply it also moves the items, so both follow the same breaks. Empty
 * items, such as hidden widgets, are passed over.
 */
#include "presentation/frame/flow_layout.h"

#include <algorithm>

#include <QStyle>
#include <QWidget>

namespace tessaro {

FlowLayout::FlowLayout(QWidget *parent, int spacing) : QLayout(parent), _spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
    // Sizes cached from before the new item no longer hold.
    invalidate();
}

int FlowLayout::count() const { return static_cast<int>(_items.size()); }

QLayoutItem *FlowLayout::itemAt(int index) const { return _items.value(index); }

QLayoutItem *FlowLayout::takeAt(int index) { return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr; }

// The height of 0 does no harm, as _arrange() uses only the rectangle's sides and top.
int FlowLayout::heightForWidth(int width) const { return _arrange(QRect(0, 0, width, 0), false); }

// The preferred size is all items on a single line.
QSize FlowLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : _items) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    return {width + std::max(0, shown - 1) * _spacing + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    int widest = 0;
    for (const QLayoutItem *item : _items)
        if (!item->isEmpty()) widest = std::max(widest, item->minimumSize().width());
    return {widest + m.left() + m.right(), heightForWidth(widest + m.left() + m.right())};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    _arrange(rect, true);
}

int FlowLayout::lineCount(int width) const
{
    int lines = 0;
    _arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

// With width 100, no margins, spacing 8 and items 40, 40 and 30 wide, all 20 high, the first two
// start at 0 and 48. The third would end at 96 + 30 = 126, so it opens a second line at y 28, and
// the result is 48.
int FlowLayout::_arrange(const QRect &rect, bool apply, int *lines) const
{
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = inner.left();
    int y = inner.top();
    int lineHeight = 0;
    int lineTotal = 0;
    QList<QPair<QLayoutItem *, QRect>> line;
    // Items wait in `line` until it is complete, since centring them needs the height of the
    // tallest.
    const auto placeLine = [&] {
        if (apply)
            for (const auto &[item, cell] : line) {
                // Items of a line share its height; a shorter one sits in its middle.
                const QRect centred(cell.x(), cell.y() + (lineHeight - cell.height()) / 2, cell.width(), cell.height());
                item->setGeometry(QStyle::visualRect(direction, inner, centred));
            }
        line.clear();
    };
    for (QLayoutItem *item : _items) {
        if (item->isEmpty()) continue;
        QSize size = item->sizeHint();
        // An item wider than the line is narrowed to it, and may then need more height, which is
        // asked next.
        size.setWidth(std::min(size.width(), inner.width()));
        if (item->hasHeightForWidth()) size.setHeight(item->heightForWidth(size.width()));
        // QRect::right() is the last pixel inside, so the + 1 lets an item end exactly at the
        // edge. The first item of a line never wraps, which avoids an empty line above it.
        if (!line.isEmpty() && x + size.width() > inner.right() + 1) {
            placeLine();
            x = inner.left();
            y += lineHeight + _spacing;
            lineHeight = 0;
        }
        if (line.isEmpty()) ++lineTotal;
        line.append({item, QRect(QPoint(x, y), size)});
        x += size.width() + _spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    // The last line has no wrap after it to place it.
    placeLine();
    if (lines) *lines = lineTotal;
    const QMargins m = contentsMargins();
    // Taking off rect.top() makes this a height wherever the rectangle stands.
    return lineTotal == 0 ? m.top() + m.bottom() : y + lineHeight - rect.top() + m.bottom();
}

}  // namespace tessaro
