#pragma once

#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tessaro {

class ScreenWidget;
class TitleBar;

// How wide a page's column may grow before the rest of the window is left as margin.
enum class PageWidth {
    form = 820,      // a few cards and fields
    standard = 900,  // lists of cards
    wide = 1040,     // forms beside previews, grids of tiles
    lesson = 1180,   // a lesson step beside its soroban
    full = 0,        // no limit: the column fills the window
};

// What a screen's rebuild declares: its title bar, an optional band above and below the
// scrolling page, and the widgets of its column. Handed to the screen's build function by
// PageScaffold::rebuild.
class Page {
public:
    // The bar at the top of the screen. Required.
    void setTitleBar(TitleBar *titleBar) { _titleBar = titleBar; }
    // A band between the title bar and the scrolling page (a step indicator).
    void setHeader(QWidget *header) { _header = header; }
    // A band under the scrolling page (a row of buttons that stays in sight).
    void setFooter(QWidget *footer) { _footer = footer; }
    // Replaces the scrolling page with a widget that lays out and scrolls itself.
    void setBody(QWidget *body) { _body = body; }
    void setMaxWidth(PageWidth width) { _maxWidth = width; }

    // The centred column of the scrolling page; its items go from top to bottom.
    [[nodiscard]] QVBoxLayout *column() const { return _column; }
    void add(QWidget *widget);
    void addSpacing(int pixels);

private:
    friend class PageScaffold;
    Page(QVBoxLayout *column, PageWidth width) : _column(column), _maxWidth(width) {}

    QVBoxLayout *_column;
    PageWidth _maxWidth;
    TitleBar *_titleBar = nullptr;
    QWidget *_header = nullptr;
    QWidget *_footer = nullptr;
    QWidget *_body = nullptr;
};

// The frame every screen's content sits in: a title bar over a vertically scrolling page
// whose column is centred and no wider than the screen's width. A rebuild replaces the
// bar and the page at once and keeps how far the page was scrolled and which control had
// the keyboard, so a screen's rebuild() only says what it shows.
class PageScaffold {
public:
    // Sets up `screen`'s layout. The scroll area is named "<name>_scroll" and each new
    // page "<name>_page".
    PageScaffold(ScreenWidget *screen, const QString &name, PageWidth width = PageWidth::standard);

    // A widget that outlives every rebuild (a text field being edited, a soroban). Before a
    // rebuild it steps out of the old page, hidden, so the build can place it again.
    void keep(QWidget *widget);
    // The next rebuild shows its page from the top (a new step or view, not a redraw of
    // the same one).
    void startAtTop() { _startAtTop = true; }

    void rebuild(const std::function<void(Page &)> &build);
    // Takes everything down, leaving the screen free for something else (a first-run flow).
    void clear();

    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] TitleBar *titleBar() const;
    [[nodiscard]] QWidget *page() const;

private:
    [[nodiscard]] QWidget *_findByName(const QString &name) const;

    ScreenWidget *const _screen;
    const QString _name;
    const PageWidth _width;
    QVBoxLayout *const _layout;
    QScrollArea *const _scroll;
    QVector<QPointer<QWidget>> _kept;
    QPointer<QWidget> _titleBar;
    QPointer<QWidget> _header;
    QPointer<QWidget> _footer;
    QPointer<QWidget> _body;
    bool _startAtTop = false;
};

}  // namespace tessaro
