#include "presentation/widgets/abacus/soroban_widget.h"

#include <cmath>
#include <string>
#include <vector>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// A 7-rod soroban, units rod rightmost, 713 × 260: the drawing area inside the 6.5 frame
// is 700 × 247, so rod i's column is centred at x = 56.5 + 100·i, and the lower bands are
// (260 − 22 − 79) / 4 = 39.75 high.
class SorobanTapTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        widget = std::make_unique<SorobanWidget>(state, true, [this](std::int64_t total) {
            // The model is changed before the owner hears of it.
            EXPECT_EQ(total, state.totalValue());
            reports.push_back(total);
        });
        widget->resize(713, 260);
    }

    // A pointer-down in rod `rod`'s column, `y` below the top of the drawing area.
    // QTest only knows whole pixels, and the frame puts the drawing area at 6.5, so
    // fractional points go in as plain mouse events.
    void tap(int rod, qreal y)
    {
        const QPointF point(56 + 100 * rod, y + SorobanMetrics::frameBorder);
        if (point.y() == std::floor(point.y())) {
            QTest::mouseClick(widget.get(), Qt::LeftButton, {}, point.toPoint());
            return;
        }
        QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(widget.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(widget.get(), &release);
    }

    [[nodiscard]] int clicks() const
    {
        return static_cast<int>(std::count(feedback->events.begin(), feedback->events.end(), Event::click));
    }

    AbacusState state{7, 6};
    std::unique_ptr<SorobanWidget> widget;
    std::vector<std::int64_t> reports;
};

struct TapCase {
    std::string name;
    int rod;
    RodState start;
    std::vector<qreal> taps;  // y of each tap, from the top of the drawing area
    RodState expected;
};

TEST_F(SorobanTapTest, MovesBeadsByWhereTheRodIsTapped)
{
    const std::vector<TapCase> cases = {
        {"just above the beam toggles the upper bead on", 6, {false, 0}, {64.9}, {true, 0}},
        {"upper deck toggles the upper bead off", 6, {true, 3}, {20}, {false, 3}},
        {"the beam moves nothing", 6, {true, 2}, {70}, {true, 2}},
        {"the beam's top edge belongs to the beam", 6, {false, 1}, {65}, {false, 1}},
        {"the beam's lower edge is the first band", 6, {false, 0}, {79}, {false, 1}},
        {"last point of the first band", 6, {false, 3}, {118.7}, {false, 1}},
        {"first point of the second band", 6, {false, 0}, {118.75}, {false, 2}},
        {"label strip acts on the fourth band", 6, {false, 0}, {240}, {false, 4}},
        {"band 2 raises three beads", 6, {false, 0}, {170}, {false, 3}},
        {"lowest bead at the beam drops", 6, {false, 3}, {170}, {false, 2}},
        {"bottom of the label strip", 6, {false, 0}, {246.5}, {false, 4}},
        {"leftmost rod is the highest place", 0, {false, 0}, {79}, {false, 1}},
    };
    for (const TapCase &c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        state.rods[static_cast<std::size_t>(c.rod)] = c.start;
        reports.clear();
        feedback->events.clear();
        QSignalSpy spy(widget.get(), &SorobanWidget::valueChanged);

        for (const qreal y : c.taps) tap(c.rod, y);

        EXPECT_EQ(state.rods[static_cast<std::size_t>(c.rod)], c.expected);
        for (int i = 0; i < state.rodCount; ++i)
            if (i != c.rod) {
                EXPECT_EQ(state.rods[static_cast<std::size_t>(i)], RodState{}) << "rod " << i;
            }
        // Every tap clicks and reports, even one that moves nothing.
        EXPECT_EQ(clicks(), static_cast<int>(c.taps.size()));
        ASSERT_EQ(reports.size(), c.taps.size());
        EXPECT_EQ(reports.back(), state.totalValue());
        EXPECT_EQ(spy.count(), static_cast<int>(c.taps.size()));
    }
}

TEST_F(SorobanTapTest, StepsThroughTheBandExample)
{
    const std::vector<std::pair<qreal, int>> steps = {{170, 3}, {170, 2}, {90, 1}, {90, 0}};
    for (const auto &[y, lowerCount] : steps) {
        tap(6, y);
        EXPECT_EQ(state.rods[6].lowerCount, lowerCount);
    }
    EXPECT_EQ(reports, (std::vector<std::int64_t>{3, 2, 1, 0}));
}

TEST_F(SorobanTapTest, DisplayOnlySorobanIgnoresTaps)
{
    widget->setInteractive(false);
    state.setNumber(42);
    QSignalSpy spy(widget.get(), &SorobanWidget::valueChanged);
    for (const qreal y : {20.0, 70.0, 79.0, 240.0}) tap(6, y);
    EXPECT_EQ(state.totalValue(), 42);
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SorobanTapTest, FrameIsNotPartOfAnyRod)
{
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(3, 130));
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(400, 258));
    EXPECT_EQ(state.totalValue(), 0);
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SorobanTapTest, ArabicKeepsTheHighestPlaceOnTheLeft)
{
    setArabic();
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    widget->setParent(&page);
    widget->resize(713, 260);
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight);
    tap(0, 79);
    tap(6, 20);
    EXPECT_EQ(state.totalValue(), 1000005);
    widget->setParent(nullptr);
}

TEST_F(SorobanTapTest, ShowsWhatTheOwnerWritesWithoutBeingRecreated)
{
    SorobanWidget *const before = widget.get();
    tap(6, 20);
    state.setNumber(81);  // the owner reveals an answer
    tap(6, 170);
    EXPECT_EQ(widget.get(), before);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{5, 83}));
}

TEST(SorobanHeightTest, FollowsTheWidthWhenTheParentLeavesHeightOpen)
{
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{300, 245}, Case{376, 245}, Case{400, 260}, Case{420, 273}, Case{1280, 275}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SorobanWidget::preferredHeight(c.width), c.height);

        AbacusState state(7, 6);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *soroban = new SorobanWidget(state, true);
        layout->addWidget(soroban);
        layout->addStretch(1);
        page.resize(c.width, 2000);
        page.show();
        layout->activate();
        EXPECT_EQ(soroban->height(), c.height);
    }
}

}  // namespace
}  // namespace tessaro
