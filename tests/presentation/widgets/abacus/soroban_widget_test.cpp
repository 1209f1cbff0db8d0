/*
 * Drives a SorobanWidget with synthetic mouse and key events and checks what comes out: the digits
 * in the shared AbacusState, the totals passed to the owner's callback, and the clicks the
 * fixture's feedback device recorded. Pointer tests aim at rod columns and at heights inside the
 * drawing area, taken from the same geometry functions that place the painted beads. RealRod is a
 * separate small model of one rod, so expected digits do not come from the widget's own rules.
 * Later tests cover keyboard, focus ring, right-to-left pages, the slide animation and the height
 * chosen for a width.
 */
#include "presentation/widgets/abacus/soroban_widget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "domain/models/abacus_state.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// The real instrument, told bead by bead: the heaven bead and four earth beads, each at the
// beam or resting. Earth beads are numbered from the beam; a finger that moves one earth
// bead moves the beads that stand in its way.
struct RealRod {
    // True means the bead is at the beam and counts. Index 0 of the earth beads is the one nearest
    // the beam, so a valid rod has its true entries packed at the front.
    bool heaven = false;
    std::array<bool, 4> earth{};

    static RealRod showing(int digit)
    {
        RealRod rod;
        rod.heaven = digit >= 5;
        // For 7 the heaven bead is set and 7 % 5 = 2 earth beads follow, at indexes 0 and 1.
        for (int i = 0; i < digit % 5; ++i) rod.earth[static_cast<std::size_t>(i)] = true;
        return rod;
    }
    void tapHeaven() { heaven = !heaven; }
    // Takes a bead from 0 to 3. From 7, tapping bead 1 drops beads 1 to 3 and leaves 6; tapping
    // bead 3 raises all four and gives 9. Filling or clearing whole runs keeps the true entries
    // packed at the front.
    void tapEarth(int bead)
    {
        if (earth[static_cast<std::size_t>(bead)]) {
            for (int i = bead; i < 4; ++i) earth[static_cast<std::size_t>(i)] = false;  // it and those below it fall
        } else {
            for (int i = 0; i <= bead; ++i) earth[static_cast<std::size_t>(i)] = true;  // it and those above it rise
        }
    }
    [[nodiscard]] int digit() const
    {
        return (heaven ? 5 : 0) + static_cast<int>(std::count(earth.begin(), earth.end(), true));
    }
};

// The fixture plays the widget's owner. It holds the state the widget works on, so a test can read
// the result of a gesture from it or write to it behind the widget's back.
class SorobanWidgetTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        widget = std::make_unique<SorobanWidget>(state, true, [this](std::int64_t total) {
            // The model is changed before the owner hears of it.
            EXPECT_EQ(total, state.totalValue());
            reports.push_back(total);
        });
        // The literal y values in the tests belong to this height, which gives a drawing area 247
        // high. A test that changes the size has to restore it before using them.
        widget->resize(713, 260);
    }

    void TearDown() override
    {
        // The switch is static, so a test that turned it on would otherwise leave later widgets
        // sliding. TearDown also runs after a failed ASSERT.
        SorobanWidget::animationEnabled = false;
        AppTest::TearDown();
    }

    [[nodiscard]] QRectF area() const { return sorobanDrawingArea(QRectF(widget->rect())); }

    // The painted beads of one rod: the heaven bead, then the earth beads top to bottom.
    [[nodiscard]] std::vector<SorobanBead> paintedBeads(int rod) const
    {
        std::vector<SorobanBead> beads;
        // Geometry is computed from the state as it is now, so a list taken before a tap is a
        // snapshot. Bead centres are relative to the drawing area and can go to tap() unchanged.
        for (const SorobanBead &b : sorobanGeometry(state, area().size()).beads)
            if (b.rod == rod) beads.push_back(b);
        std::sort(beads.begin(), beads.end(), [](const SorobanBead &a, const SorobanBead &b) {
            // When the decks differ the upper bead comes first, otherwise the smaller y does.
            // Index 0 is therefore the heaven bead, and index n is RealRod's earth bead n - 1.
            return a.upper != b.upper ? a.upper : a.center.y() < b.center.y();
        });
        return beads;
    }

    [[nodiscard]] QPointF columnPoint(int rod, qreal y) const
    {
        const qreal pitch = area().width() / state.rodCount;
        // Halfway across the rod's column, in widget coordinates: with seven rods, rod 6 lies at
        // 6.5/7 of the area's width. Only y is counted from the top of the drawing area.
        return area().topLeft() + QPointF(pitch * (rod + 0.5), y);
    }

    // Follows Qt's rules for mouse events: a move names no button as its cause but lists those
    // held, and a release no longer lists the button let go. Delivery is synchronous, so the
    // results can be checked as soon as it returns.
    void send(QEvent::Type type, QPointF point, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, widget->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(widget.get(), &event);
    }

    // A pointer press and release, `y` below the top of the drawing area; fractional
    // points go in as plain mouse events, which QTest cannot send.
    void tap(int rod, qreal y)
    {
        const QPointF point = columnPoint(rod, y);
        send(QEvent::MouseButtonPress, point, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, point, Qt::NoButton);
    }

    void drag(int rod, qreal fromY, const std::vector<qreal> &throughY)
    {
        send(QEvent::MouseButtonPress, columnPoint(rod, fromY), Qt::LeftButton);
        for (const qreal y : throughY) send(QEvent::MouseMove, columnPoint(rod, y), Qt::LeftButton);
        // Releases where the last move ended, so the release adds no travel. The list of moves
        // must not be empty.
        send(QEvent::MouseButtonRelease, columnPoint(rod, throughY.back()), Qt::NoButton);
    }

    bool key(int keyCode, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, keyCode, Qt::NoModifier, text);
        QApplication::sendEvent(widget.get(), &event);
        // A new event starts out accepted and QWidget's default handler ignores it, so false means
        // the widget left the key to others.
        return event.isAccepted();
    }

    [[nodiscard]] int clicks() const
    {
        return static_cast<int>(std::count(feedback->events.begin(), feedback->events.end(), Event::click));
    }

    [[nodiscard]] std::vector<int> digits() const
    {
        std::vector<int> result;
        // Leftmost rod first, so the last entry is the ones.
        for (const RodState &rod : state.rods) result.push_back(rod.digit());
        return result;
    }

    // Seven rods: rod 0 counts millions and rod 6 ones. Declared before the widget because members
    // are destroyed in reverse order, which keeps the state alive as long as the widget that uses
    // it.
    AbacusState state{7, 6};
    std::unique_ptr<SorobanWidget> widget;
    std::vector<std::int64_t> reports;
};

// Tries every digit with every bead at three heights, 150 taps in all. With 7 showing, for
// example, a tap on the second earth bead (bead 2 here) must leave 6.
TEST_F(SorobanWidgetTest, TappingAPaintedBeadMovesItAsOnARealSoroban)
{
    for (const int height : {245, 260, 275}) {
        widget->resize(713, height);
        for (int start = 0; start <= 9; ++start) {
            for (int bead = 0; bead < 5; ++bead) {
                SCOPED_TRACE("height " + std::to_string(height) + ", start " + std::to_string(start) + ", bead " +
                             std::to_string(bead));
                state.reset();
                state.setNumber(start);
                // Taken before the tap, because both the aim and the later comparison need the
                // beads where they stood then.
                const std::vector<SorobanBead> before = paintedBeads(6);
                ASSERT_EQ(before.size(), 5U);
                RealRod real = RealRod::showing(start);
                if (bead == 0)
                    real.tapHeaven();
                else
                    real.tapEarth(bead - 1);
                // Cleared for each tap, so the size check below proves that one gesture reports
                // once.
                reports.clear();

                tap(6, before[static_cast<std::size_t>(bead)].center.y());

                EXPECT_EQ(state.rods[6].digit(), real.digit());
                ASSERT_EQ(reports.size(), 1U);
                EXPECT_EQ(reports.back(), real.digit());
                // The touched bead is the one that changed sides.
                EXPECT_NE(paintedBeads(6)[static_cast<std::size_t>(bead)].active,
                          before[static_cast<std::size_t>(bead)].active);
            }
        }
    }
}

// The nearest bead is judged by its present place, not by a fixed zone. With 2 showing, y = 168 is
// 15.9 from the third bead resting at 184.1 and 48.3 from the second at 119.7, so the third rises
// and gives 3. At y = 134 the second is nearer, at 14.3, and drops to leave 1.
TEST_F(SorobanWidgetTest, TapsOnTheBeamOrBetweenBeadsGoToTheNearestBead)
{
    // The drawing area is 247 high: resting earth beads are centred at 131.7, 157.9,
    // 184.1 and 210.3; beads at the beam at 93.5, 119.7, 145.9 and 172.1.
    struct Case {
        std::string name;
        int start;
        qreal y;
        int expected;
    };
    const std::vector<Case> cases = {
        {"upper deck above a resting heaven bead", 0, 60, 5},
        {"beam's top half next to an active heaven bead", 7, 66, 2},
        {"beam's lower half next to an active earth bead", 7, 78, 5},
        {"beam with both decks away: the heaven bead is nearer", 0, 72, 5},
        {"empty space under the beam raises the top resting bead", 0, 85, 1},
        {"gap above the resting stack goes to its top bead", 2, 168, 3},
        {"gap under the beads at the beam drops the lowest of them", 2, 134, 1},
        {"label strip acts on the bottom bead", 0, 240, 4},
        {"label strip below a full deck drops the lowest bead", 4, 240, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the start digit straight into the state; the widget must pick it up without being
        // told.
        state.setNumber(c.start);
        tap(6, c.y);
        EXPECT_EQ(state.rods[6].digit(), c.expected);
    }
}

// The tap at 20 sets rod 0's heaven bead, worth 5,000,000. The tap at 240 raises the four earth
// beads of rod 3, worth 4,000, and the report carries the whole total rather than the rod's digit.
TEST_F(SorobanWidgetTest, EveryTapClicksAndReportsAndLeavesOtherRodsAlone)
{
    tap(0, 20);
    tap(3, 240);
    EXPECT_EQ(digits(), (std::vector<int>{5, 0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{5000000, 5004000}));
}

TEST_F(SorobanWidgetTest, DisplayOnlySorobanIgnoresPointerAndKeys)
{
    widget->setInteractive(false);
    state.setNumber(42);
    // Watches the signal as well as the callback, since the owner can hear of a change either way.
    QSignalSpy spy(widget.get(), &SorobanWidget::valueChanged);
    // These heights cover the heaven bead, the beam and the label strip, places that move beads
    // when the widget is interactive.
    for (const qreal y : {20.0, 70.0, 79.0, 240.0}) tap(6, y);
    EXPECT_FALSE(key(Qt::Key_Up));
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(state.totalValue(), 42);
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SorobanWidgetTest, FrameIsNotPartOfAnyRod)
{
    // These points are in widget coordinates, unlike those of tap(): one on the left frame, one
    // near the bottom edge of the 260 high widget.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(3, 130));
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(400, 258));
    EXPECT_EQ(state.totalValue(), 0);
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SorobanWidgetTest, ArabicKeepsTheHighestPlaceOnTheLeft)
{
    setArabic();
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    widget->setParent(&page);
    widget->resize(713, 260);
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight);
    // Raises the bottom bead of rod 0, and with it the whole deck, for 4,000,000; the next tap
    // adds 5 on rod 6. A mirrored abacus would give 5,000,004.
    tap(0, 210.3);
    tap(6, 20);
    EXPECT_EQ(state.totalValue(), 4000005);
    // The page would delete its child when it goes out of scope, and the fixture's unique_ptr
    // would then delete it again. Detaching leaves one owner.
    widget->setParent(nullptr);
}

TEST_F(SorobanWidgetTest, ShowsWhatTheOwnerWritesWithoutBeingRecreated)
{
    tap(6, 20);
    // 81 leaves a 1 on the ones rod with its heaven bead off, so the next tap adds 5 and reports
    // 86. A widget that remembered its own earlier tap would take the bead away instead. Writing
    // to the state makes no report.
    state.setNumber(81);  // the owner reveals an answer
    tap(6, 20);           // the heaven bead as the owner left it: off
    EXPECT_EQ(reports, (std::vector<std::int64_t>{5, 86}));
}

// The click count reveals moves that the final digit hides. Pressing the second earth bead at 0
// and dragging it down ends at 0 again, but two clicks show that it rose to 2 and fell back.
// Starting at 1 and going down and up gives 2, 1, 2, hence three clicks.
TEST_F(SorobanWidgetTest, DraggingPushesBeadsLikeAFinger)
{
    struct Case {
        std::string name;
        int start;
        qreal pressY;
        std::vector<qreal> moves;
        int expected;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"bottom bead pushed up takes the whole deck", 0, 210.3, {200, 150, 100}, 4, 1},
        {"top bead at the beam pulled down takes those below", 3, 93.5, {110, 180}, 0, 1},
        {"heaven bead pushed down to the beam", 2, 17.5, {40, 50}, 7, 1},
        {"a wobble under the drag distance stays a tap", 0, 157.9, {153, 162}, 2, 1},
        {"pushing a resting bead further down pulls it back", 0, 157.9, {175}, 0, 2},
        {"down and up again", 1, 157.9, {175, 140}, 2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.setNumber(c.start);
        feedback->events.clear();
        reports.clear();
        // The wobble case stays within 5 of the press at 157.9, while 175 is 17.1 away and counts
        // as a drag.
        drag(6, c.pressY, c.moves);
        EXPECT_EQ(state.rods[6].digit(), c.expected);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(reports.back(), c.expected);
    }
}

// The steps build on each other, so each row lists the whole abacus after its key. A fresh widget
// starts on the ones rod, as the first step shows. Keys that change nothing, such as Up on a 9 or
// Left on rod 0, must still be accepted.
TEST_F(SorobanWidgetTest, KeyboardChoosesRodsAndSetsDigits)
{
    struct Step {
        int key;
        QString text;
        int currentRod;
        std::vector<int> digits;
    };
    const std::vector<Step> steps = {
        {Qt::Key_Up, {}, 6, {0, 0, 0, 0, 0, 0, 1}},
        {Qt::Key_7, QStringLiteral("7"), 6, {0, 0, 0, 0, 0, 0, 7}},
        {Qt::Key_Up, {}, 6, {0, 0, 0, 0, 0, 0, 8}},
        {Qt::Key_Left, {}, 5, {0, 0, 0, 0, 0, 0, 8}},
        {Qt::Key_Down, {}, 5, {0, 0, 0, 0, 0, 0, 8}},  // nothing to take away
        {Qt::Key_5, QStringLiteral("5"), 5, {0, 0, 0, 0, 0, 5, 8}},
        {Qt::Key_Down, {}, 5, {0, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_Home, {}, 0, {0, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_Left, {}, 0, {0, 0, 0, 0, 0, 4, 8}},  // already the leftmost rod
        {Qt::Key_9, QStringLiteral("9"), 0, {9, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_Up, {}, 0, {9, 0, 0, 0, 0, 4, 8}},  // no carry beyond the rod
        {Qt::Key_Backspace, {}, 0, {0, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_End, {}, 6, {0, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_Right, {}, 6, {0, 0, 0, 0, 0, 4, 8}},
        {Qt::Key_Delete, {}, 6, {0, 0, 0, 0, 0, 4, 0}},
        {0, QString::fromUtf8("٣"), 6, {0, 0, 0, 0, 0, 4, 3}},  // an Arabic keyboard's digit
    };
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_TRUE(key(steps[i].key, steps[i].text));
        EXPECT_EQ(widget->currentRod(), steps[i].currentRod);
        EXPECT_EQ(digits(), steps[i].digits);
    }
    // Only keys that moved beads clicked and reported.
    EXPECT_EQ(reports, (std::vector<std::int64_t>{1, 7, 8, 58, 48, 9000048, 48, 40, 43}));
    EXPECT_EQ(clicks(), 9);
}

TEST_F(SorobanWidgetTest, KeyboardFocusShowsOnlyTheRingAroundTheCurrentRod)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    AbacusState own(7, 6);
    auto *soroban = new SorobanWidget(own, true);
    layout->addWidget(soroban);
    window.resize(713, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    // The ring's rectangle is relative to the drawing area; the translation brings it into the
    // widget's coordinates, which the grabbed picture uses.
    const QRectF rodRing = sorobanFocusRingRect(6, 7, area.size()).translated(area.topLeft());
    // A point on the rod ring's left edge, half way down, where nothing else is blue.
    const QPoint onRing(qRound(rodRing.left()), qRound(rodRing.center().y()));
    const auto isBlue = [](QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 140; };
    before->setFocus();
    // With the focus elsewhere the point must not be blue, otherwise the last check would prove
    // nothing about the ring.
    ASSERT_FALSE(isBlue(soroban->grab().toImage().pixelColor(onRing)));

    // Focus by the keyboard, as the program-wide ring wants it.
    soroban->setFocus(Qt::TabFocusReason);
    // Shift is a key press that moves no bead and changes no rod, so it marks the focus as the
    // keyboard's and leaves the picture otherwise alone.
    QTest::keyClick(soroban, Qt::Key_Shift);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FocusRing::of(&window)->ringRect().isEmpty()) << "no second ring round the whole frame";
    EXPECT_TRUE(isBlue(soroban->grab().toImage().pixelColor(onRing))) << "the current rod is ringed";
}

TEST_F(SorobanWidgetTest, ArrowsFollowTheScreenAlsoInArabic)
{
    setArabic();
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    widget->setParent(&page);
    // From rod 6 the current rod goes to 5, then 4, then back to 5. The 2 typed there is worth 20,
    // so rod 5 is still the tens in a right-to-left page.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    EXPECT_EQ(widget->currentRod(), 5);
    key(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(state.totalValue(), 20);
    widget->setParent(nullptr);
}

TEST_F(SorobanWidgetTest, EscapeClearsOnlyWhereTheOwnerOffersAReset)
{
    state.setNumber(123);
    EXPECT_FALSE(key(Qt::Key_Escape)) << "left to the screen";
    EXPECT_EQ(state.totalValue(), 123);

    // This connection is all that differs between the two Escape presses. The widget only asks;
    // clearing the state and telling the widget to show it stay with the owner.
    QObject::connect(widget.get(), &SorobanWidget::resetRequested, widget.get(), [this] {
        state.reset();
        widget->showStateAsIs();
    });
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(state.totalValue(), 0);
}

TEST_F(SorobanWidgetTest, SlideEndsOnTodaysPictureWhileTheValueIsReportedAtOnce)
{
    widget->show();
    // The expected picture is painted directly from a state showing 4, without the widget. It is
    // as large as the widget in logical units, so the comparison needs a device pixel ratio of 1.
    QImage still(widget->size(), QImage::Format_ARGB32_Premultiplied);
    {
        AbacusState four(7, 6);
        four.setNumber(4);
        still.fill(Qt::transparent);
        QPainter painter(&still);
        paintFramedSoroban(painter, four, QRectF(widget->rect()));
    }

    // Switched on just before the tap, which raises all four earth beads from 0.
    SorobanWidget::animationEnabled = true;
    tap(6, 210.3);
    EXPECT_EQ(reports, std::vector<std::int64_t>{4}) << "reported before the beads arrive";
    EXPECT_TRUE(widget->isSliding());
    auto *slide = widget->findChild<QVariantAnimation *>(QStringLiteral("bead_slide"));
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration(), SorobanWidget::kSlideMs);
    EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::OutCubic);

    // Inside the frame, where the widget paints every pixel itself.
    const QRect inside = area().toAlignedRect().adjusted(2, 2, -2, -2);
    // Grabs afresh at each call. Both pictures end up in the same format without alpha, because
    // QImage equality also depends on the format.
    const auto shown = [&] { return widget->grab().toImage().copy(inside).convertToFormat(QImage::Format_RGB32); };
    const QImage expected = still.copy(inside).convertToFormat(QImage::Format_RGB32);

    // Halfway, the beads are somewhere between their resting place and the beam.
    slide->setCurrentTime(SorobanWidget::kSlideMs / 2);
    EXPECT_TRUE(widget->isSliding());
    EXPECT_NE(shown(), expected);

    // Reaching the full duration stops the animation, which is what ends the sliding state.
    slide->setCurrentTime(SorobanWidget::kSlideMs);
    EXPECT_FALSE(widget->isSliding());
    EXPECT_EQ(shown(), expected);
}

TEST_F(SorobanWidgetTest, NoSlideWhenTheSwitchIsOff)
{
    // Shown just as in the slide tests, so the switch is the only reason for the missing slide.
    widget->show();
    tap(6, 20);
    EXPECT_FALSE(widget->isSliding());
    EXPECT_EQ(state.totalValue(), 5);
}

TEST_F(SorobanWidgetTest, OwnerChangeDuringASlideShowsTheNewStateAtOnce)
{
    widget->show();
    SorobanWidget::animationEnabled = true;
    tap(6, 20);
    ASSERT_TRUE(widget->isSliding());
    // Changing the state alone does not tell the widget; showStateAsIs() is the call that ends the
    // slide.
    state.reset();
    widget->showStateAsIs();
    EXPECT_FALSE(widget->isSliding());
}

TEST(SorobanHeightTest, FollowsTheWidthWhenTheParentLeavesHeightOpen)
{
    struct Case {
        int width;
        int height;
    };
    // The heights fit 0.65 of the width, held between 245 and 275: 400 gives 260 and 420 gives
    // 273, while 376 would give 244.4 and is raised to 245, and 1280 is cut to 275.
    for (const Case c : {Case{300, 245}, Case{376, 245}, Case{400, 260}, Case{420, 273}, Case{1280, 275}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SorobanWidget::preferredHeight(c.width), c.height);

        AbacusState state(7, 6);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        // Without margins the soroban gets the page's full width, so the same number can be
        // compared in both checks.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *soroban = new SorobanWidget(state, true);
        layout->addWidget(soroban);
        // Takes up the rest of the 2000 high page, so the soroban's height comes from its own wish
        // and not from spare room.
        layout->addStretch(1);
        page.resize(c.width, 2000);
        page.show();
        layout->activate();
        EXPECT_EQ(soroban->height(), c.height);
    }
}

}  // namespace
}  // namespace tessaro
