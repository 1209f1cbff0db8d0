/*
 * Gives push buttons their look and arranges rows of them. The look is a dynamic property that the
 * theme's style sheet matches. A ButtonRow leaves its arrangement to a ButtonRowLayout, which
 * measures and places by the same test, fitsAcross(), so the height it reports for a width is the
 * height of the arrangement it then makes at that width. Hidden buttons count in neither.
 */
#include "presentation/frame/button_style.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLayout>
#include <QList>
#include <QPushButton>
#include <QStyle>


namespace tessaro {

// Can be called again to change a button's look, since the property is overwritten and the button
// polished afresh. The button must not be null.
void applyButtonStyle(QPushButton *button, ButtonStyle style)
{
    const char *variant = "";
    switch (style) {
    case ButtonStyle::filled: variant = ""; break;
    case ButtonStyle::outlined: variant = "outlined"; break;
    case ButtonStyle::text: variant = "text"; break;
    case ButtonStyle::danger: variant = "danger"; break;
    }
    // The look of every variant lives in the theme's style sheet.
    button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    // The style sheet reads the property only on a fresh polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton *makeButton(const QString &text, ButtonStyle style, QWidget *parent)
{
    // Qt draws "&&" as one "&" and takes a single one as a shortcut marker, so "Reset All &
    // Restart Setup" is stored as "Reset All && Restart Setup". The replacement works in place,
    // hence the copy of the text.
    auto *button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    applyButtonStyle(button, style);
    return button;
}

// Undoes the doubling of makeButton(). A lone "&" that other code set as a shortcut marker stays
// in the result.
QString shownText(const QPushButton *button) { return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")); }

namespace {

// Lays its items out across while their preferred widths fit, else one under the other at
// the full width. It is a layout rather than a widget's override because a parent layout
// asks a widget that has a layout for the layout's height-for-width, never the widget's.
class ButtonRowLayout : public QLayout {
public:
    explicit ButtonRowLayout(QWidget *parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(10);
    }
    // The items belong to the layout, the buttons in them to their parent widget, so deleting an
    // item leaves its button alive.
    ~ButtonRowLayout() override
    {
        while (QLayoutItem *item = takeAt(0)) delete item;
    }

    void addItem(QLayoutItem *item) override { _items.append(item); }
    [[nodiscard]] int count() const override { return static_cast<int>(_items.size()); }
    // value() gives null for an index out of range, which is how Qt's own walks over a layout's
    // items find the end.
    [[nodiscard]] QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        // QList::takeAt() must not be given a bad index; the null returned instead also ends the
        // destructor's loop.
        return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

    [[nodiscard]] int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        return _height(width - m.left() - m.right()) + m.top() + m.bottom();
    }

    // Describes the buttons side by side. A narrower row gets its real height from
    // heightForWidth().
    [[nodiscard]] QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        int height = 0;
        for (const QLayoutItem *item : _shown()) height = std::max(height, item->sizeHint().height());
        return {_acrossWidth() + m.left() + m.right(), height + m.top() + m.bottom()};
    }

    // The row may shrink to the largest minimum width among its buttons, so the height is the one
    // needed at that width.
    [[nodiscard]] QSize minimumSize() const override
    {
        const QMargins m = contentsMargins();
        int widest = 0;
        for (const QLayoutItem *item : _shown()) widest = std::max(widest, item->minimumSize().width());
        return {widest + m.left() + m.right(), _height(widest) + m.top() + m.bottom()};
    }

    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        const QRect inner = rect.marginsRemoved(contentsMargins());
        const QList<QLayoutItem *> shown = _shown();
        if (shown.isEmpty()) return;
        const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
        // Stacked buttons span the full width, so this branch needs no mirroring for
        // right-to-left.
        if (!fitsAcross(inner.width())) {
            int y = inner.top();
            for (QLayoutItem *item : shown) {
                const int h = item->sizeHint().height();
                item->setGeometry(QRect(inner.left(), y, inner.width(), h));
                y += h + spacing();
            }
            return;
        }
        // Equal shares, except that a button whose text needs more keeps its preferred width
        // and the others share what is left.
        QList<int> widths(shown.size(), -1);
        // With 300 pixels, spacing 10 and preferred widths 150, 60 and 50, room is 280 and the
        // share 93. The first button keeps 150, the share of the other two becomes 130 / 2 = 65,
        // and both fit in it.
        int room = inner.width() - spacing() * static_cast<int>(shown.size() - 1);
        int open = static_cast<int>(shown.size());
        // Each button that keeps its width lowers the share of the rest, which may put another one
        // over it, so passes repeat until one changes nothing. The preferred widths are known to
        // fit here, so at least one button stays open.
        for (bool settled = false; !settled && open > 0;) {
            settled = true;
            const int share = room / open;
            for (qsizetype i = 0; i < shown.size(); ++i)
                if (widths[i] < 0 && shown[i]->sizeHint().width() > share) {
                    widths[i] = shown[i]->sizeHint().width();
                    room -= widths[i];
                    --open;
                    settled = false;
                }
        }
        // What is left goes to the others in equal parts, the last one taking the odd pixels.
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (widths[i] < 0) {
                // Dividing anew each time loses no pixel: 100 among three gives 33, then 67 / 2 =
                // 33, then 34.
                widths[i] = open == 1 ? room : room / open;
                room -= widths[i];
                --open;
            }
        int height = 0;
        for (const QLayoutItem *item : shown) height = std::max(height, item->sizeHint().height());
        int x = inner.left();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QRect cell(x, inner.top(), widths[i], height);
            // The cells are reckoned from the left; visualRect() mirrors them within the row, so
            // the first button stands on the right in Arabic.
            shown[i]->setGeometry(QStyle::visualRect(direction, inner, cell));
            x += widths[i] + spacing();
        }
    }

    [[nodiscard]] bool fitsAcross(int width) const { return _acrossWidth() <= width; }

private:
    // A widget's item is empty while the widget is explicitly hidden, so a hidden button takes
    // neither width nor spacing.
    [[nodiscard]] QList<QLayoutItem *> _shown() const
    {
        QList<QLayoutItem *> shown;
        for (QLayoutItem *item : _items)
            if (!item->isEmpty()) shown.append(item);
        return shown;
    }

    [[nodiscard]] int _acrossWidth() const
    {
        const QList<QLayoutItem *> shown = _shown();
        int wide = 0;
        for (const QLayoutItem *item : shown) wide += item->sizeHint().width();
        // The max keeps an empty row from counting minus one gap.
        return wide + std::max<int>(0, static_cast<int>(shown.size()) - 1) * spacing();
    }

    // Takes the width without margins. Two buttons 36 high with spacing 10 need 36 side by side
    // and 36 + 36 + 10 = 82 stacked.
    [[nodiscard]] int _height(int width) const
    {
        const QList<QLayoutItem *> shown = _shown();
        const bool across = fitsAcross(width);
        int height = 0;
        for (const QLayoutItem *item : shown)
            height = across ? std::max(height, item->sizeHint().height()) : height + item->sizeHint().height();
        return across ? height : height + std::max<int>(0, static_cast<int>(shown.size()) - 1) * spacing();
    }

    QList<QLayoutItem *> _items;
};

}  // namespace

ButtonRow::ButtonRow(QWidget *parent) : QWidget(parent), _row(new ButtonRowLayout(this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ButtonRow::addButton(QWidget *button)
{
    // A widget whose policy cannot grow would stay at its preferred width inside a wider cell.
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    _row->addWidget(button);
}

// Nested layouts and spacers have no widget and add nothing, and the row's margins are left out.
// The test is isHidden() because isVisible() is false for every widget until the window is shown.
int ButtonRow::sideBySideWidth(const QBoxLayout *row)
{
    int wide = 0;
    int widgets = 0;
    for (int i = 0; i < row->count(); ++i)
        if (const QWidget *w = row->itemAt(i)->widget(); w && !w->isHidden()) {
            wide += w->sizeHint().width();
            ++widgets;
        }
    return wide + std::max(0, widgets - 1) * row->spacing();
}

bool ButtonRow::isSideBySide() const
{
    // The cast holds because the constructor puts a ButtonRowLayout in _row and the pointer is
    // const.
    return static_cast<const ButtonRowLayout *>(_row)->fitsAcross(contentsRect().width());
}

}  // namespace tessaro
