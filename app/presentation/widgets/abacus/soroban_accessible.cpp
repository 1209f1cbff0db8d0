/*
 * Makes a soroban readable and operable through Qt accessibility, as a group whose children are
 * one spin box per rod. Once the factory is installed, a query for the widget yields the group
 * interface, which creates rod interfaces on demand and keeps them by id. Neither level stores
 * digits: reads come from the widget's abacus state, and writes go back through moveRod. In the
 * other direction, the announce functions turn a new total, changed rods or a moved focus into
 * accessibility events, which all leave through one helper that a test hook can observe.
 */
#include "presentation/widgets/abacus/soroban_accessible.h"

#include <algorithm>
#include <mutex>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include "core/localization/app_localizations.h"
#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro {

namespace {

// Place names as far as the widest soroban of the program reaches (nine rods).
constexpr int kNamedPlaces = 9;

// Splits the drawing area into equal columns, one per rod, and returns the rod's column in global
// coordinates.
QRect rodScreenRect(const SorobanWidget *soroban, int rod)
{
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    // At least 1, so that an empty abacus cannot cause a division by zero.
    const int rodCount = std::max(soroban->abacusState().rodCount, 1);
    const qreal pitch = area.width() / rodCount;
    const QRectF column(area.left() + rod * pitch, area.top(), pitch, area.height());
    // Rounds outwards, so neighbours can share a pixel: with an area 300 wide starting at 0 and 7
    // rods, rod 0 covers x 0 to 42 and rod 1 starts at 42.
    const QRect local = column.toAlignedRect();
    return QRect(soroban->mapToGlobal(local.topLeft()), local.size());
}

// A rod has no QObject of its own, so Qt cannot find this interface through an object; it is
// reached as a child of the group and known to Qt by its registered id.
class RodAccessible : public QAccessibleInterface,
                      public QAccessibleValueInterface,
                      public QAccessibleActionInterface {
public:
    RodAccessible(SorobanWidget *soroban, int rod) : _soroban(soroban), _rod(rod) {}

    // Fails once the widget is destroyed or the abacus has shrunk below this rod. Methods that
    // read the rod's digit check this first, because digit() indexes without a bounds check.
    bool isValid() const override { return _soroban && _rod < static_cast<int>(rods().size()); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return _soroban ? _soroban->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(_soroban.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: return sorobanRodName(_soroban->abacusState(), _rod);
        case QAccessible::Value: return QString::number(digit());
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return isValid() ? rodScreenRect(_soroban, _rod) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::SpinBox; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !_soroban->isVisible();
        s.disabled = !_soroban->isInteractive() || !_soroban->isEnabled();
        s.focusable = _soroban->isInteractive();
        // The widget holds the keyboard focus for all its rods, so a rod counts as focused only
        // while it is also the current one.
        s.focused = _soroban->hasFocus() && _soroban->currentRod() == _rod;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to come before the conversion to void*: with several base classes each base
        // sits at its own address, and the caller converts the pointer straight back to the
        // requested interface.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // The digit, 0..9.
    QVariant currentValue() const override { return isValid() ? digit() : 0; }
    void setCurrentValue(const QVariant &value) override
    {
        if (!isValid() || !_soroban->isInteractive()) return;
        const RodState target = RodState::forDigit(value.toInt());
        // A request for the digit already shown makes no move. This also covers increase at 9,
        // which doAction clamps from 10 back to 9.
        if (target != rods()[static_cast<std::size_t>(_rod)]) _soroban->moveRod(_rod, target);
    }
    QVariant maximumValue() const override { return 9; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        if (!isValid() || !_soroban->isInteractive()) return {};
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        if (!isValid() || !_soroban->isInteractive()) return;
        if (name == increaseAction()) setCurrentValue(std::min(digit() + 1, 9));
        else if (name == decreaseAction()) setCurrentValue(std::max(digit() - 1, 0));
        else if (name == setFocusAction()) {
            // Both calls are needed for state() to report this rod as focused.
            _soroban->setFocus(Qt::OtherFocusReason);
            _soroban->setCurrentRod(_rod);
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == increaseAction()) return {QStringLiteral("Up")};
        if (name == decreaseAction()) return {QStringLiteral("Down")};
        return {};
    }

private:
    const std::vector<RodState> &rods() const { return _soroban->abacusState().rods; }
    int digit() const { return rods()[static_cast<std::size_t>(_rod)].digit(); }

    // Turns null when the widget is destroyed, which isValid() relies on.
    QPointer<SorobanWidget> _soroban;
    int _rod;
};

class SorobanAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SorobanAccessible(SorobanWidget *soroban) : QAccessibleWidget(soroban, QAccessible::Grouping) {}

    // Registration handed the rod interfaces to Qt's cache, so they are removed there by id; slots
    // still at 0 were never created.
    ~SorobanAccessible() override
    {
        for (const QAccessible::Id id : _rodIds)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    SorobanWidget *soroban() const { return static_cast<SorobanWidget *>(widget()); }

    int childCount() const override { return soroban()->abacusState().rodCount; }

    // Creates the rod's interface on first request and returns the same one afterwards, which lets
    // indexOfChild() compare pointers. An index outside the current rods gives null, even if an
    // interface was made for it earlier.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        if (_rodIds.size() < static_cast<std::size_t>(childCount())) _rodIds.resize(childCount(), 0);
        QAccessible::Id &id = _rodIds[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new RodAccessible(soroban(), index));
        return QAccessible::accessibleInterface(id);
    }

    // Searches only the interfaces already created; a foreign one gives -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < _rodIds.size(); ++i)
            if (_rodIds[i] && QAccessible::accessibleInterface(_rodIds[i]) == child) return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // On a pixel shared by two columns the lower rod index wins.
        for (int i = 0; i < childCount(); ++i)
            if (rodScreenRect(soroban(), i).contains(x, y)) return child(i);
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return soroban()->hasFocus() ? child(soroban()->currentRod()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Value: return formatNumber(soroban()->abacusState().totalValue());
        default: return QAccessibleWidget::text(t);
        }
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return static_cast<qlonglong>(soroban()->abacusState().totalValue()); }
    // Works out the wanted rods on a separate AbacusState and moves only those that differ, so the
    // live state changes through moveRod alone. Rods to the right of the unit rod are left as they
    // are.
    void setCurrentValue(const QVariant &value) override
    {
        if (!soroban()->isInteractive()) return;
        // Rod by rod, as a learner would set them, so each change is heard and reported.
        AbacusState target(soroban()->abacusState().rodCount, soroban()->abacusState().unitRodIndex);
        target.setNumber(value.toLongLong());
        for (int i = 0; i <= soroban()->abacusState().unitRodIndex && i < childCount(); ++i) {
            const RodState &want = target.rods[static_cast<std::size_t>(i)];
            if (soroban()->abacusState().rods[static_cast<std::size_t>(i)] != want) soroban()->moveRod(i, want);
        }
    }
    QVariant maximumValue() const override
    {
        qlonglong max = 0;
        // One 9 for each rod up to and including the unit rod: a unitRodIndex of 2 gives 9, 99,
        // then 999. Eighteen such rods still fit in 64 bits, nineteen would not.
        for (int i = 0; i <= soroban()->abacusState().unitRodIndex; ++i) max = max * 10 + 9;
        return max;
    }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Indexed by rod, 0 meaning not created yet. It only grows, so a rod that disappears and
    // returns keeps its id; mutable because child() is const.
    mutable std::vector<QAccessible::Id> _rodIds;
};

// Returned by reference so that the setter can replace the stored function.
std::function<void(QAccessibleEvent *)> &announcementHook()
{
    static std::function<void(QAccessibleEvent *)> hook;
    return hook;
}

// The hook runs before Qt is told. Callers build the event on the stack, so a hook must not keep
// the pointer.
void announce(QAccessibleEvent *event)
{
    if (announcementHook()) announcementHook()(event);
    QAccessible::updateAccessibility(event);
}

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface *sorobanFactory(const QString &, QObject *object)
{
    if (auto *soroban = qobject_cast<SorobanWidget *>(object)) return new SorobanAccessible(soroban);
    return nullptr;
}

}  // namespace

// Repeated calls install the factory once. Call it before a soroban is first queried, since Qt
// caches the interface it finds for an object.
void installSorobanAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(sorobanFactory); });
}

// Names a rod by its distance to the left of the unit rod. With unitRodIndex 4, rod 2 uses
// rod_place_2, while rod 5 lies at place -1 and is called by its number from the left, 6.
QString sorobanRodName(const AbacusState &state, int rod)
{
    const int place = state.unitRodIndex - rod;
    if (place >= 0 && place < kNamedPlaces) return AppLocale::tr(QStringLiteral("rod_place_%1").arg(place));
    return AppLocale::tr(QStringLiteral("rod_numbered")).arg(formatNumber(rod + 1));
}

void announceSorobanValue(SorobanWidget *soroban, std::int64_t total)
{
    QAccessibleValueChangeEvent event(soroban, static_cast<qlonglong>(total));
    announce(&event);
}

// Compares the current rods with a copy the caller took before the change, and sends one event per
// differing rod. Rods beyond the end of the old list count as changed; rods that have gone are not
// reported.
void announceSorobanRods(SorobanWidget *soroban, const std::vector<RodState> &before)
{
    const std::vector<RodState> &now = soroban->abacusState().rods;
    QAccessibleInterface *iface = nullptr;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i < before.size() && before[i] == now[i]) continue;
        // Looked up at the first difference only, so an unchanged abacus needs no interface.
        if (!iface) iface = QAccessible::queryAccessibleInterface(soroban);
        QAccessibleInterface *rod = iface ? iface->child(static_cast<int>(i)) : nullptr;
        if (!rod) return;
        QAccessibleValueChangeEvent event(rod, now[i].digit());
        announce(&event);
    }
}

// Sends the focus event for the rod's interface, not the widget's, because moving between rods
// leaves the widget's own focus unchanged.
void announceSorobanFocus(SorobanWidget *soroban, int rod)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(soroban);
    QAccessibleInterface *child = iface ? iface->child(rod) : nullptr;
    if (!child) return;
    QAccessibleEvent event(child, QAccessible::Focus);
    announce(&event);
}

}  // namespace tessaro

namespace tessaro {

// The hook stays in place until replaced; an empty function turns it off.
void setSorobanAnnouncementHookForTesting(std::function<void(QAccessibleEvent *)> hook)
{
    announcementHook() = std::move(hook);
}

}  // namespace tessaro
