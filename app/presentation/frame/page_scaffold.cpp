/*
 * Rebuilds a screen by taking down its old parts and letting a callback describe the new ones.
 * rebuild() notes the scroll position and the focused control's name, clear() empties the frame,
 * the callback fills a Page, and the parts are laid out around one scroll area that is reused each
 * time. Focus then goes to a control with the same object name, if there is one.
 */
#include "presentation/frame/page_scaffold.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/frame/title_bar.h"

namespace tessaro {

namespace {

constexpr QMargins kPageMargins{20, 18, 20, 28};
constexpr int kColumnSpacing = 16;

}  // namespace

void Page::add(QWidget *widget) { _column->addWidget(widget); }

void Page::addSpacing(int pixels) { _column->addSpacing(pixels); }

PageScaffold::PageScaffold(ScreenWidget *screen, const QString &name, PageWidth width)
    : _screen(screen), _name(name), _width(width), _layout(new QVBoxLayout(screen)), _scroll(new QScrollArea(screen))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _scroll->setObjectName(name + QStringLiteral("_scroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _layout->addWidget(_scroll, 1);
}

void PageScaffold::keep(QWidget *widget) { _kept.append(widget); }

QWidget *PageScaffold::page() const { return _scroll->widget(); }

// The cast holds because Page::setTitleBar() takes only a TitleBar.
TitleBar *PageScaffold::titleBar() const { return static_cast<TitleBar *>(_titleBar.data()); }

void PageScaffold::clear()
{
    // Kept widgets leave the old page before it is discarded, or they would be destroyed with it;
    // one already destroyed elsewhere reads as null and is skipped.
    for (const QPointer<QWidget> &kept : _kept) {
        if (!kept) continue;
        kept->hide();
        kept->setParent(_screen);
    }
    discardLater(_titleBar);
    discardLater(_header);
    discardLater(_footer);
    discardLater(_body);
    discardLater(_scroll->takeWidget());
    _titleBar = nullptr;
    _header = nullptr;
    _footer = nullptr;
    _body = nullptr;
    _scroll->hide();
}

void PageScaffold::rebuild(const std::function<void(Page &)> &build)
{
    // Reading the flag also resets it, so startAtTop() affects one rebuild only.
    const bool fromTop = std::exchange(_startAtTop, false);
    const int scrollValue = fromTop ? 0 : _scroll->verticalScrollBar()->value();
    QWidget *focused = _screen->window()->focusWidget();
    const QString focusedName = focused && _screen->isAncestorOf(focused) ? focused->objectName() : QString();

    clear();

    auto *page = new QWidget;
    page->setObjectName(_name + QStringLiteral("_page"));
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(kPageMargins);
    auto *columnHolder = new QWidget(page);
    columnHolder->setObjectName(_name + QStringLiteral("_column"));
    auto *column = new QVBoxLayout(columnHolder);
    column->setObjectName(_name + QStringLiteral("_column"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kColumnSpacing);

    Page parts(column, _width);
    build(parts);

    Q_ASSERT(parts._titleBar);
    _titleBar = parts._titleBar;
    _header = parts._header;
    _footer = parts._footer;
    _body = parts._body;
    int row = 0;
    // The scroll area stays in the layout, so the bands go in above it: the bar at row 0, a header
    // at row 1, and a body at the next free row.
    for (QWidget *band : {_titleBar.data(), _header.data()}) {
        if (!band) continue;
        _layout->insertWidget(row++, band);
        band->show();
    }
    if (_body) {
        _layout->insertWidget(row, _body, 1);
        _body->show();
        // A body takes the page's place, so whatever the callback added to the column is deleted
        // here, kept widgets included.
        delete page;
    } else {
        // PageWidth::full is 0, which as a maximum would squeeze the column to nothing.
        if (parts._maxWidth != PageWidth::full) columnHolder->setMaximumWidth(static_cast<int>(parts._maxWidth));
        // The column takes the width up to its maximum; the two stretches share the rest.
        outer->addStretch(1);
        // With 1160 px to share and a limit of 900, about 130 is left on each side.
        outer->addWidget(columnHolder, 1000);
        outer->addStretch(1);
        page->ensurePolished();
        // The page takes a Tab stop, so that the keyboard can scroll a page of text; a
        // screen reader names it after the screen instead of an unnamed "scroll area".
        const QString title = parts._titleBar ? static_cast<TitleBar *>(parts._titleBar)->title() : QString();
        _scroll->setAccessibleName(title.isEmpty() ? pick("Page", "الصفحة") : title);
        _scroll->setAccessibleDescription(pick("Scroll with the arrow keys", "مرر بمفاتيح الأسهم"));
        _scroll->setWidget(page);
        _scroll->show();
        // setValue() clamps to the bar's current range, so a position beyond it is cut.
        _scroll->verticalScrollBar()->setValue(scrollValue);
    }
    if (_footer) {
        _layout->addWidget(_footer);
        _footer->show();
    }

    if (!focusedName.isEmpty())
        if (QWidget *again = _findByName(focusedName)) again->setFocus(Qt::OtherFocusReason);
}

QWidget *PageScaffold::_findByName(const QString &name) const
{
    // findChild() looks below each part, not at the part itself, and the first match wins, so a
    // control that should regain focus needs a name unique in its screen.
    for (QWidget *part : {_titleBar.data(), _header.data(), page(), _body.data(), _footer.data()}) {
        if (!part) continue;
        if (auto *found = part->findChild<QWidget *>(name)) return found;
    }
    return nullptr;
}

}  // namespace tessaro
