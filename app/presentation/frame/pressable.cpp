/*
 * Turns an existing widget into a button without subclassing it. An event filter parented to the
 * widget holds the callback and reads mouse and key events, while a property on the widget tells
 * an accessibility factory to describe it as a button. A click, a key, a screen reader's action
 * and the free press() function all end in the handler's press(), so they run the same callback.
 * The handler is found again by its object name, so no separate table of widgets is kept.
 */
#include "presentation/frame/pressable.h"

#include <utility>

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tessaro {

namespace {

constexpr const char *kPressableProperty = "pressable";

class PressHandler : public QObject {
public:
    PressHandler(QWidget *widget, std::function<void()> onPress) : QObject(widget), _onPress(std::move(onPress))
    {
        // handlerOf() searches for this name. If the two differed, a second makePressable() would
        // add a handler instead of replacing the first, and one click would call both.
        setObjectName(QStringLiteral("press_handler"));
    }

    void press()
    {
        // A copy: the call may delete the widget, and this handler with it.
        const std::function<void()> onPress = _onPress;
        if (onPress) onPress();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // Taken, so that the release comes back to this widget.
                event->accept();
                _pressed = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // The pressed widget gets the release even when the pointer has left it, so sliding
            // off before letting go cancels the click.
            const bool inside = widget->rect().contains(mouse->position().toPoint());
            // Cleared before press(), because the callback may delete this handler and no member
            // can be touched afterwards.
            const bool wasPressed = std::exchange(_pressed, false);
            event->accept();
            if (inside && wasPressed) press();
            return true;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            const int k = key->key();
            if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
                event->accept();
                // A held key's repeats are consumed but do not press again, so holding Space runs
                // the callback once.
                if (!key->isAutoRepeat()) press();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _onPress;
    bool _pressed = false;
};

// Looks at direct children only, so a pressable widget nested inside this one is not mistaken for
// it.
PressHandler *handlerOf(QWidget *widget)
{
    // Found by name: the handler is a plain QObject subclass without meta-object of its own.
    return widget ? static_cast<PressHandler *>(
                        widget->findChild<QObject *>(QStringLiteral("press_handler"), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

// A button to assistive technology: named, pressable, focusable.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        QString value = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !value.isEmpty()) return value;
        // Without a name of its own, the button says what it shows.
        QStringList shown;
        // Labels reading "Addition" and "Level 2" give "Addition, Level 2". Visibility is judged
        // relative to the widget, so the name is complete even while the widget itself is off
        // screen.
        for (const QLabel *label : widget()->findChildren<QLabel *>())
            if (label->isVisibleTo(widget()) && !label->text().isEmpty()) shown << label->text();
        return shown.join(QStringLiteral(", "));
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            // Nothing follows the press but the return, since the callback may have deleted the
            // widget.
            if (PressHandler *handler = handlerOf(widget())) handler->press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *pressableFactory(const QString &, QObject *object)
{
    // Null tells Qt that this factory does not handle the object, so it goes on to the others.
    if (!object || !object->isWidgetType() || !object->property(kPressableProperty).toBool()) return nullptr;
    return new PressableAccessible(static_cast<QWidget *>(object));
}

}  // namespace

void makePressable(QWidget *widget, std::function<void()> onPress)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // On a repeated call the old handler goes first, so that a press runs only the newest
    // callback.
    if (PressHandler *old = handlerOf(widget)) {
        widget->removeEventFilter(old);
        delete old;
    }
    // Must be set before an interface is next created, because pressableFactory() reads it to
    // decide.
    widget->setProperty(kPressableProperty, true);
    // An interface made before (when the widget was shown) would still say "panel".
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    widget->setCursor(Qt::PointingHandCursor);
    // Key events reach the filter only while the widget has the focus, so Space and Enter depend
    // on this policy.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(new PressHandler(widget, std::move(onPress)));
}

bool press(QWidget *widget)
{
    PressHandler *handler = handlerOf(widget);
    if (!handler) return false;
    handler->press();
    return true;
}

}  // namespace tessaro
