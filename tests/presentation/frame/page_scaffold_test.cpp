// Every screen's page goes through one scaffold; a redraw must not lose the reader's
// place, the keyboard focus or what is being typed, and the column must sit centred.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/frame/title_bar.h"

namespace tessaro {
namespace {

// A screen with a long list of buttons, a field that outlives its pages and optional bands.
class SampleScreen : public ScreenWidget {
public:
    // The field is a child of the screen, not of a page, and is registered with keep() before the
    // first build so that no page ever holds it unregistered. That build runs here, which leaves
    // the counter at 1 and the title at "Sample 1" before a test does anything.
    explicit SampleScreen(PageWidth width = PageWidth::form)
        : _page(this, QStringLiteral("sample"), width), _field(new QLineEdit(this))
    {
        _field->setObjectName(QStringLiteral("kept_field"));
        _page.keep(_field);
        rebuild();
    }

    // Counts first, so the title carries the number of the build being made. The flags are read
    // while building: a test that sets one must call rebuild() again, as the constructor has
    // already built with both off.
    void rebuild() override
    {
        ++builds;
        _page.rebuild([this](Page &page) {
            page.setTitleBar(new TitleBar(QStringLiteral("Sample %1").arg(builds)));
            if (withBands) {
                auto *header = new QWidget;
                header->setObjectName(QStringLiteral("band_header"));
                header->setFixedHeight(30);
                page.setHeader(header);
                auto *footer = new QWidget;
                footer->setObjectName(QStringLiteral("band_footer"));
                footer->setFixedHeight(30);
                page.setFooter(footer);
            }
            if (asBody) {
                auto *body = new QWidget;
                body->setObjectName(QStringLiteral("own_body"));
                page.setBody(body);
                // A page with its own body gets neither the field nor the rows.
                return;
            }
            page.add(_field);
            // Qt hides a widget when it is given a new parent, so a field moved into the new page
            // has to be shown explicitly.
            _field->show();
            // Forty rows of at least 40 pixels make 1600, well past the 700 pixel test window, so
            // there is always something to scroll. The names repeat from build to build, which
            // lets a test find the counterpart of an old row.
            for (int i = 0; i < 40; ++i) {
                auto *button = new QPushButton(QStringLiteral("Row %1").arg(i));
                button->setObjectName(QStringLiteral("row_%1").arg(i));
                button->setMinimumHeight(40);
                page.add(button);
            }
        });
    }

    PageScaffold &scaffold() { return _page; }
    QLineEdit *field() const { return _field; }

    int builds = 0;
    bool withBands = false;
    bool asBody = false;

private:
    PageScaffold _page;
    // Owned by the screen as its Qt child; the pointer stays valid across rebuilds.
    QLineEdit *_field;
};

class PageScaffoldTest : public ::testing::Test {
protected:
    // The layout direction belongs to the whole application, so a right-to-left case would
    // otherwise carry over into later tests.
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // Sizes the widget before showing it and then runs pending events, so that scroll ranges and
    // geometry are settled when the caller reads them.
    static void show(QWidget &w, int width, int height = 700)
    {
        w.resize(width, height);
        w.show();
        QApplication::processEvents();
    }
};

TEST_F(PageScaffoldTest, ARedrawKeepsTheScrollPlaceAndTheFocusedControl)
{
    SampleScreen screen;
    show(screen, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.activateWindow();
    QScrollBar *bar = screen.scaffold().scrollArea()->verticalScrollBar();
    // Without this much range setValue(300) would be clamped, and the comparison after the redraw
    // would prove less.
    ASSERT_GT(bar->maximum(), 300);
    bar->setValue(300);
    auto *row = screen.findChild<QPushButton *>(QStringLiteral("row_12"));
    row->setFocus(Qt::OtherFocusReason);

    screen.rebuild();
    QApplication::processEvents();

    // The bar was fetched before the redraw, so this also requires the scroll area itself to be
    // reused and not replaced with the page.
    EXPECT_EQ(bar->value(), 300);
    auto *again = screen.findChild<QPushButton *>(QStringLiteral("row_12"));
    ASSERT_NE(again, nullptr);
    // The old pointer is compared and not dereferenced, since its row may already be gone.
    EXPECT_NE(again, row) << "the row must be a new widget of the new page";
    EXPECT_EQ(QApplication::focusWidget(), again);
}

// One build in the constructor and two here give "Sample 3". The searches go through all
// descendants, so a leftover from an earlier page would be counted at whatever depth it sat.
TEST_F(PageScaffoldTest, ARedrawLeavesOnlyTheNewTitleBarAndPage)
{
    SampleScreen screen;
    show(screen, 900);
    screen.rebuild();
    screen.rebuild();
    QApplication::processEvents();

    const QList<TitleBar *> bars = screen.findChildren<TitleBar *>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->title(), QStringLiteral("Sample 3"));
    EXPECT_EQ(screen.findChildren<QWidget *>(QStringLiteral("sample_page")).size(), 1);
    EXPECT_EQ(screen.findChildren<QPushButton *>(QStringLiteral("row_0")).size(), 1);
}

// The text lives in the widget, so keeping it means moving the same instance into the new page.
// Checking the ancestor as well shows the field was really placed there and not just left on the
// screen.
TEST_F(PageScaffoldTest, AKeptFieldSurvivesWithItsTextAndFocus)
{
    SampleScreen screen;
    show(screen, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.activateWindow();
    QLineEdit *field = screen.field();
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, QStringLiteral("Layla"));

    screen.rebuild();
    QApplication::processEvents();

    EXPECT_EQ(screen.field(), field);
    EXPECT_EQ(field->text(), QStringLiteral("Layla"));
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(screen.scaffold().page()->isAncestorOf(field));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(PageScaffoldTest, ANewViewStartsAtTheTop)
{
    SampleScreen screen;
    show(screen, 900);
    QScrollBar *bar = screen.scaffold().scrollArea()->verticalScrollBar();
    bar->setValue(250);
    // Must come before the rebuild it is meant for: it overrides the remembered place of 250 once.
    screen.scaffold().startAtTop();
    screen.rebuild();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);

    // Only the next rebuild: the one after keeps its place again.
    bar->setValue(250);
    screen.rebuild();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 250);
}

TEST_F(PageScaffoldTest, TheColumnIsCentredAndNoWiderThanItsMaximum)
{
    struct Case {
        int windowWidth;
        PageWidth width;
        Qt::LayoutDirection direction;
        int expectedColumn;  // 0: fills the window but for the margins
    };
    const Case cases[] = {
        {1600, PageWidth::form, Qt::LeftToRight, 820},   {1600, PageWidth::form, Qt::RightToLeft, 820},
        {1920, PageWidth::lesson, Qt::LeftToRight, 1180}, {600, PageWidth::form, Qt::LeftToRight, 0},
        {700, PageWidth::standard, Qt::RightToLeft, 0},   {1600, PageWidth::full, Qt::LeftToRight, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        // Set before the screen is constructed, so that its very first layout runs in the
        // direction under test.
        QApplication::setLayoutDirection(c.direction);
        SampleScreen screen(c.width);
        show(screen, c.windowWidth);
        QWidget *page = screen.scaffold().page();
        auto *column = page->findChild<QWidget *>(QStringLiteral("sample_column"));
        ASSERT_NE(column, nullptr);
        const QRect box = column->geometry();
        if (c.expectedColumn > 0) {
            EXPECT_EQ(box.width(), c.expectedColumn);
        } else {
            // Allows less than 50 pixels for both margins together: on a page 600 wide the column
            // must be wider than 550.
            EXPECT_GT(box.width(), page->width() - 50);
        }
        const int before = box.left();
        // QRect::right() is the last pixel inside, hence the extra 1. On a page 1600 wide, a
        // column of 820 starting at 390 ends at 1209, and 1600 - 1209 - 1 gives 390 again. The
        // tolerance of one pixel below covers an odd remainder, such as 765 split into 382 and
        // 383.
        const int after = page->width() - box.right() - 1;
        EXPECT_LE(std::abs(before - after), 1) << before << " against " << after;
    }
}

TEST_F(PageScaffoldTest, BandsStackAroundThePageAndABodyTakesItsPlace)
{
    SampleScreen screen;
    screen.withBands = true;
    screen.rebuild();
    show(screen, 900);
    // Looks the widget up by name on each call, so the same helper works after the second rebuild
    // has replaced the bands. Mapping to the screen makes positions comparable between widgets
    // with different parents.
    auto y = [&screen](const char *name) {
        QWidget *w = screen.findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(&screen, QPoint(0, 0)).y() : -1;
    };
    const int title = screen.scaffold().titleBar()->mapTo(&screen, QPoint(0, 0)).y();
    EXPECT_LT(title, y("band_header"));
    EXPECT_LT(y("band_header"), y("sample_scroll"));
    EXPECT_LT(y("sample_scroll"), y("band_footer"));
    // The footer is fixed at 30 pixels, so its top plus 30 equals the screen height when it sits
    // flush with the bottom edge.
    EXPECT_EQ(y("band_footer") + 30, screen.height());

    screen.asBody = true;
    screen.rebuild();
    QApplication::processEvents();
    auto *body = screen.findChild<QWidget *>(QStringLiteral("own_body"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isVisible());
    // The scroll area still exists beside a custom body and is merely hidden, so it can be asked
    // for here.
    EXPECT_FALSE(screen.scaffold().scrollArea()->isVisible());
    EXPECT_LT(y("band_header"), y("own_body"));
    EXPECT_LT(y("own_body"), y("band_footer"));
}

}  // namespace
}  // namespace tessaro
