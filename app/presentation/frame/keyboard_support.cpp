/*
 * Keeps a ring around the focused control while the keyboard is in use, lets Enter press buttons,
 * and names the parts Qt builds into other controls. One filter on the application turns a flag on
 * at a key press and off at a mouse press, and points the ring of the focused widget's window at
 * that widget or at nothing. The ring then looks after itself: it filters the events of its target
 * and the target's ancestors, works out its place and clip in window coordinates, and paints from
 * these. handFocusTo() stands apart and reaches the ring through the focus change it causes.
 */
#include "presentation/frame/keyboard_support.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

// Room between the control and the ring, and the ring's own width.
constexpr int kGap = 2;
constexpr qreal kWidth = 3.0;
// Whole pixels for QRect: the gap of 2 plus the ring's width of 3, so a 40 by 30 control gets a 50
// by 40 ring. It must grow with kWidth, or the ring's outer edge is cut off.
constexpr int kOutset = kGap + 3;

// The ring is drawn for the eye only; a screen reader already follows focus itself.
class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface *hiddenRingFactory(const QString &className, QObject *object)
{
    // Qt passes the class name from the meta-object, namespace included, so renaming FocusRing or
    // its namespace has to change this string too. Null leaves other classes to Qt's remaining
    // factories.
    if (className == QLatin1String("tessaro::FocusRing") && object && object->isWidgetType())
        return new HiddenAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

bool wantsRing(const QWidget *widget)
{
    // StrongFocus and WheelFocus contain the TabFocus bit, so they pass; a widget that takes focus
    // by click alone gets no ring. An unset "ownFocusRing" property reads as false.
    return widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->property("ownFocusRing").toBool();
}

constexpr const char *kGivenNameProperty = "givenAccessibleName";

// Parts Qt makes inside other controls, which no screen names itself: scroll bars and a
// text field's clear button. They get a spoken name in the current language, unless
// someone gave them one.
void nameBuiltInPart(QWidget *widget)
{
    QString name;
    if (auto *bar = qobject_cast<QScrollBar *>(widget))
        name = bar->orientation() == Qt::Vertical ? pick("Vertical scroll bar", "شريط التمرير العمودي")
                                                  : pick("Horizontal scroll bar", "شريط التمرير الأفقي");
    else if (qobject_cast<QToolButton *>(widget) && qobject_cast<QLineEdit *>(widget->parentWidget()))
        name = pick("Clear", "مسح");
    if (name.isEmpty()) return;
    // The property marks a name set here, which a language change may replace. A name found
    // without the mark came from elsewhere and stays.
    if (!widget->accessibleName().isEmpty() && !widget->property(kGivenNameProperty).toBool()) return;
    widget->setProperty(kGivenNameProperty, true);
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

class KeyboardFilter : public QObject {
public:
    explicit KeyboardFilter(QApplication &app) : QObject(&app)
    {
        setObjectName(QStringLiteral("keyboard_support"));
        connect(&app, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            // Within one window the next line moves the same ring, so the old one needs clearing
            // just when focus goes to another window or to nothing.
            if (old && (!now || old->window() != now->window())) _ringFor(old)->track(nullptr);
            if (now) _ringFor(now)->track(_keyboardInUse && wantsRing(now) ? now : nullptr);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LanguageChange:
            if (watched->isWidgetType()) nameBuiltInPart(static_cast<QWidget *>(watched));
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // The focus does not change at this key press, so focusChanged would not bring the
            // ring up; it is put on the current focus here.
            if (!_keyboardInUse) {
                _keyboardInUse = true;
                if (QWidget *focus = QApplication::focusWidget())
                    _ringFor(focus)->track(wantsRing(focus) ? focus : nullptr);
            }
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            auto *button = qobject_cast<QAbstractButton *>(watched);
            // An ignored key travels on to parent widgets, so the button must hold the focus
            // itself. The keypad's Enter carries KeypadModifier and passes, while Ctrl+Enter does
            // not.
            if (enter && button && button->window()->focusWidget() == button && button->isEnabled() &&
                button->isVisible() && !(key->modifiers() & ~Qt::KeypadModifier)) {
                // One press, one click: holding Enter down does not repeat the action.
                if (!key->isAutoRepeat()) button->click();
                // Repeats are swallowed as well, or a held Enter would go on to the button's
                // parents, where a dialog could press its default button.
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (_keyboardInUse) {
                _keyboardInUse = false;
                if (QWidget *focus = QApplication::focusWidget()) _ringFor(focus)->track(nullptr);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static FocusRing *_ringFor(QWidget *widget) { return FocusRing::of(widget->window()); }

    bool _keyboardInUse = false;
};

}  // namespace

void installKeyboardSupport(QApplication &app)
{
    // The filter is a child of the application under this name, so a second call finds it and
    // installs nothing twice.
    if (app.findChild<QObject *>(QStringLiteral("keyboard_support"), Qt::FindDirectChildrenOnly)) return;
    QAccessible::installFactory(hiddenRingFactory);
    app.installEventFilter(new KeyboardFilter(app));
}

FocusRing::FocusRing(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("focus_ring"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, since Qt otherwise shows a child along with its parent; _follow() decides
    // when the ring appears.
    hide();
}

FocusRing *FocusRing::of(QWidget *window)
{
    if (auto *ring = window->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly)) return ring;
    return new FocusRing(window);
}

void FocusRing::track(QWidget *target)
{
    if (target == _target) {
        _follow();
        return;
    }
    // _watch() walks up from _target, so the old chain has to be released before the pointer
    // changes and the new one watched after it.
    _watch(false);
    _target = target;
    _watch(true);
    _follow();
}

QRect FocusRing::ringRect() const
{
    if (!_target || isHidden()) return {};
    return geometry();
}

void FocusRing::_watch(bool on)
{
    if (!_target) return;
    // The control moves when any of its ancestors moves: scrolling moves the scrolled page.
    for (QWidget *w = _target; w && w != parentWidget(); w = w->parentWidget()) {
        if (on)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

void FocusRing::_follow()
{
    QWidget *window = parentWidget();
    // isVisibleTo() also holds in a window not shown yet. The ancestor test keeps mapTo() below
    // from being asked about a window the target is not in.
    if (!_target || !window || !_target->isVisibleTo(window) || !window->isAncestorOf(_target)) {
        hide();
        return;
    }
    const QRect control(_target->mapTo(window, QPoint(0, 0)), _target->size());
    QRect clip = window->rect();
    // Nested scroll areas narrow the clip one after another, so a control shows its ring just
    // where all their viewports overlap.
    for (QWidget *w = _target->parentWidget(); w && w != window; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w) clip &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    const QRect outer = control.adjusted(-kOutset, -kOutset, kOutset, kOutset) & window->rect();
    // The control itself is tested, not the outset rectangle: once it is scrolled out of view, no
    // sliver of its ring stays at the viewport's edge.
    if (!clip.intersects(control) || outer.isEmpty()) {
        hide();
        return;
    }
    _clip = clip;
    setGeometry(outer);
    raise();
    show();
    // After scrolling, the clip can differ while the geometry is the same, and setGeometry() alone
    // would then repaint nothing.
    update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        _follow();
        break;
    case QEvent::ParentChange:
        // Moved to another page: stop following the old chain of parents.
        track(nullptr);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!_target) return;
    QWidget *window = parentWidget();
    // The ring's rectangle may be cut at the window's edge, so the offset is computed, not taken
    // as kOutset: a control at x = 0 has its ring at x = 0 too.
    const QRect control(_target->mapTo(window, QPoint(0, 0)) - pos(), _target->size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(_clip.translated(-pos()));
    const qreal radius = std::min<qreal>(control.height() / 2.0, 16.0);
    // A white halo inside the dark ring keeps it visible on green buttons and white cards.
    const QRectF halo = QRectF(control).adjusted(-kGap / 2.0, -kGap / 2.0, kGap / 2.0, kGap / 2.0);
    // Centred 1 pixel outside the control and 2.5 wide, the halo reaches 2.25 pixels out and runs
    // under the ring, which starts at 2, so no seam shows between them.
    painter.setPen(QPen(Qt::white, kGap + 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(halo, radius + 1, radius + 1);
    // The pen's centre line: 2 + 1.5 = 3.5, so the ring covers 2 to 5 pixels outside the control
    // and ends exactly at kOutset.
    const qreal d = kGap + kWidth / 2.0;
    const QRectF ring = QRectF(control).adjusted(-d, -d, d, d);
    painter.setPen(QPen(AppTheme::focusRing, kWidth));
    painter.drawRoundedRect(ring, radius + d, radius + d);
}

void handFocusTo(QWidget *target, const QWidget *scope)
{
    if (!target || !scope) return;
    const QWidget *focus = QApplication::focusWidget();
    // A visible control elsewhere in the same window keeps the focus. With no focus at all, or
    // with it on a hidden widget of this window, the hand-over goes ahead.
    if (focus && focus != scope && !scope->isAncestorOf(focus) && focus->window() == scope->window() &&
        focus->isVisible())
        return;
    if (focus && focus->window() != scope->window()) return;
    // A widget just put into a shown layout is shown by a queued call; the focus cannot wait.
    QWidget *unshown = nullptr;
    for (QWidget *w = target; w && w != scope; w = w->parentWidget()) {
        // A widget not yet shown counts as hidden too; only one hidden on purpose stays so.
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return;
        if (!w->isVisible()) unshown = w;
    }
    // The loop ends with the outermost unshown widget, and showing that one shows the children
    // inside it. If `scope` is itself not visible, the target stays invisible and gets no focus.
    if (unshown) unshown->show();
    if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

}  // namespace tessaro
