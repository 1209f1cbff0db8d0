// What a screen reader finds on the soroban: one control with the whole number as its
// value, a named child per rod with its digit and actions, and announcements of changes.

#include "presentation/widgets/abacus/soroban_accessible.h"

#include <string>
#include <vector>

#include <QAccessible>
#include <QMouseEvent>
#include <QSignalSpy>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// The events the soroban hands to Qt for the platform's accessibility bridge.
struct Heard {
    QAccessible::Event type;
    QString name;  // of the object the event is about
    // Filled for ValueChanged only; other event types leave it empty.
    QString value;
};
// recordUpdate is a free function, so it reaches the running test's list through this pointer. It
// is null outside SetUp to TearDown, and updates are then dropped.
std::vector<Heard> *g_heard = nullptr;

// Copies type, name and value into a Heard while the event is being delivered, so the tests never
// hold on to the event pointer itself.
void recordUpdate(QAccessibleEvent *event)
{
    if (!g_heard) return;
    QAccessibleInterface *iface = event->accessibleInterface();
    // An event without an interface is still recorded, with an empty name.
    Heard heard{event->type(), iface ? iface->text(QAccessible::Name) : QString(), {}};
    // The cast is valid for this type alone: Qt uses QAccessibleValueChangeEvent for ValueChanged,
    // and other events have no value() to read.
    if (event->type() == QAccessible::ValueChanged)
        heard.value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    g_heard->push_back(heard);
}

// Puts an interactive soroban over `state` and routes its accessibility updates into `heard`. The
// widget works on the fixture's own state, so tests can change either side and look at the other.
class SorobanAccessibleTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        widget = std::make_unique<SorobanWidget>(state, true);
        // Leaves a drawing area of 700 × 247, which makes each of the seven columns 100 wide.
        widget->resize(713, 260);
        g_heard = &heard;
        setSorobanAnnouncementHookForTesting(recordUpdate);
    }
    void TearDown() override
    {
        // The hook goes first, then the pointer, then the widget, so nothing sent while the widget
        // is destroyed reaches the list. The base tear-down comes last, mirroring SetUp.
        setSorobanAnnouncementHookForTesting({});
        g_heard = nullptr;
        widget.reset();
        AppTest::TearDown();
    }

    QAccessibleInterface *iface() const { return QAccessible::queryAccessibleInterface(widget.get()); }

    // Clicks the heaven bead of a rod where it rests, 17.5 below the top of the drawing area. The
    // column centre is (rod + 0.5) sevenths of the width: rod 5 gives x = 550. Adding the area's
    // corner turns that into widget coordinates. The 7 must match the rod count of `state`.
    void tapUpperBead(int rod)
    {
        const QRectF area = sorobanDrawingArea(QRectF(widget->rect()));
        const QPointF point = area.topLeft() + QPointF(area.width() / 7 * (rod + 0.5), 17.5);
        QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(widget.get(), &press);
        // In Qt a release event's `buttons` gives the state after the release, hence NoButton here
        // but LeftButton in the press.
        QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(widget.get(), &release);
    }

    // Seven rods with the units at index 6, so the tens are rod 5 and the largest number is
    // 9999999. Declared before the widget, it is destroyed after it.
    AbacusState state{7, 6};
    std::unique_ptr<SorobanWidget> widget;
    std::vector<Heard> heard;
};

TEST_F(SorobanAccessibleTest, ValueIsTheWholeNumberAndRodsAreNamedByPlace)
{
    state.setNumber(1205);
    QAccessibleInterface *soroban = iface();
    ASSERT_NE(soroban, nullptr);
    EXPECT_EQ(soroban->text(QAccessible::Name), QStringLiteral("Soroban"));
    EXPECT_EQ(soroban->text(QAccessible::Value), QStringLiteral("1205"));
    ASSERT_NE(soroban->valueInterface(), nullptr);
    EXPECT_EQ(soroban->valueInterface()->currentValue().toLongLong(), 1205);
    EXPECT_EQ(soroban->valueInterface()->maximumValue().toLongLong(), 9999999);
    EXPECT_FALSE(soroban->text(QAccessible::Description).isEmpty()) << "the keys are explained";
    ASSERT_EQ(soroban->childCount(), 7);

    struct Case {
        int rod;
        const char *en;
        const char *ar;
        int digit;
    };
    // 1205 stands on rods 0 to 6 as 0 0 0 1 2 0 5, so the thousands digit 1 is on rod 3 and a
    // cleared rod reports 0.
    const std::vector<Case> cases = {
        {6, "Units rod", "عمود الآحاد", 5},
        {5, "Tens rod", "عمود العشرات", 0},
        {4, "Hundreds rod", "عمود المئات", 2},
        {3, "Thousands rod", "عمود الآلاف", 1},
        {0, "Millions rod", "عمود الملايين", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.en);
        QAccessibleInterface *rod = soroban->child(c.rod);
        ASSERT_NE(rod, nullptr);
        EXPECT_EQ(rod->parent(), soroban);
        EXPECT_EQ(soroban->indexOfChild(rod), c.rod);
        EXPECT_EQ(rod->role(), QAccessible::SpinBox);
        EXPECT_EQ(rod->text(QAccessible::Name), QString::fromUtf8(c.en));
        EXPECT_EQ(rod->text(QAccessible::Value), QString::number(c.digit));
        ASSERT_NE(rod->valueInterface(), nullptr);
        EXPECT_EQ(rod->valueInterface()->maximumValue().toInt(), 9);
        EXPECT_TRUE(rod->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        EXPECT_TRUE(rod->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
        // The rod's place on screen, for a reader that follows the pointer.
        const QRect r = rod->rect();
        // rect() and childAt() both use screen coordinates, so the centre can be handed back
        // without mapping.
        EXPECT_EQ(soroban->childAt(r.center().x(), r.center().y()), rod);
    }

    setArabic();
    // The interface was fetched before the language changed, so the name has to be worked out when
    // it is asked for.
    EXPECT_EQ(soroban->text(QAccessible::Name), QStringLiteral("العداد"));
    for (const Case &c : cases) EXPECT_EQ(soroban->child(c.rod)->text(QAccessible::Name), QString::fromUtf8(c.ar));
}

// With five rods and the units at index 2, rods 3 and 4 have no whole-number place. Their names
// count positions from 1, so index 3 reads "Rod 4".
TEST_F(SorobanAccessibleTest, RodsRightOfTheUnitsRodAreNamedByPosition)
{
    AbacusState guide(5, 2);
    EXPECT_EQ(sorobanRodName(guide, 2), QStringLiteral("Units rod"));
    EXPECT_EQ(sorobanRodName(guide, 3), QStringLiteral("Rod 4"));
    EXPECT_EQ(sorobanRodName(guide, 4), QStringLiteral("Rod 5"));
    setArabic();
    EXPECT_EQ(sorobanRodName(guide, 4), QStringLiteral("العمود 5"));
}

TEST_F(SorobanAccessibleTest, IncreaseAndDecreaseActionsMoveBeadsAndReport)
{
    QSignalSpy spy(widget.get(), &SorobanWidget::valueChanged);
    QAccessibleInterface *tens = iface()->child(5);
    for (int i = 0; i < 6; ++i) tens->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    tens->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // Six increases and one decrease leave 5 on the tens rod, which is 50, and each of the seven
    // actions emits valueChanged once.
    EXPECT_EQ(state.totalValue(), 50);
    EXPECT_EQ(spy.count(), 7);
    tens->valueInterface()->setCurrentValue(12);  // beyond a rod: the most it shows
    EXPECT_EQ(state.totalValue(), 90);

    // The soroban's own value replaces the whole number: the 90 from the tens rod is gone, not
    // added to.
    iface()->valueInterface()->setCurrentValue(3021);
    EXPECT_EQ(state.totalValue(), 3021);

    widget->setInteractive(false);
    tens->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(state.totalValue(), 3021) << "a display-only soroban is not changed from outside either";
    // The rod interface fetched earlier follows the switch to display-only and stops offering
    // actions.
    EXPECT_TRUE(tens->actionInterface()->actionNames().isEmpty());
}

// Pins content and order of the announcements: changed rods from left to right, then the whole
// number. Rods whose digit stays the same say nothing.
TEST_F(SorobanAccessibleTest, ChangesAreAnnouncedForTheRodAndTheWholeNumber)
{
    tapUpperBead(5);
    std::vector<std::pair<QString, QString>> values;
    // Other event types may be recorded as well; only the value changes are compared.
    for (const Heard &h : heard)
        if (h.type == QAccessible::ValueChanged) values.emplace_back(h.name, h.value);
    EXPECT_EQ(values, (std::vector<std::pair<QString, QString>>{{QStringLiteral("Tens rod"), QStringLiteral("5")},
                                                                 {QStringLiteral("Soroban"), QStringLiteral("50")}}));

    // A change the owner writes is announced when the soroban next shows it.
    heard.clear();
    state.setNumber(7);
    widget->showStateAsIs();
    values.clear();
    for (const Heard &h : heard)
        if (h.type == QAccessible::ValueChanged) values.emplace_back(h.name, h.value);
    // From 50 to 7 the tens rod drops from 5 to 0 and the units rod goes from 0 to 7, so two rods
    // speak before the soroban.
    EXPECT_EQ(values, (std::vector<std::pair<QString, QString>>{{QStringLiteral("Tens rod"), QStringLiteral("0")},
                                                                 {QStringLiteral("Units rod"), QStringLiteral("7")},
                                                                 {QStringLiteral("Soroban"), QStringLiteral("7")}}));
}

}  // namespace
}  // namespace tessaro
