#include "presentation/frame/navigation_stack.h"

#include "presentation/frame/screen_widget.h"

namespace tessaro {

NavigationStack::NavigationStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigation_stack"));
}

NavigationStack *NavigationStack::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *stack = qobject_cast<NavigationStack *>(w)) return stack;
    return nullptr;
}

void NavigationStack::push(ScreenWidget *screen)
{
    addWidget(screen);
    setCurrentWidget(screen);
    // A screen that put the focus on one of its controls when it was shown keeps it.
    if (!screen->isAncestorOf(screen->window()->focusWidget())) screen->setFocus(Qt::OtherFocusReason);
    Q_EMIT screenPushed(screen);
}

void NavigationStack::pop()
{
    if (count() <= 1) return;
    popScreen(top());
}

void NavigationStack::popScreen(ScreenWidget *screen)
{
    const int index = indexOf(screen);
    if (index <= 0) return;  // the home screen stays
    for (int i = count() - 1; i >= index; --i) {
        auto *s = screenAt(i);
        removeWidget(s);
        s->aboutToClose();
        s->hide();
        s->deleteLater();
    }
    setCurrentIndex(count() - 1);
    // Screens above may have changed the learner (stars, a name, the level); the screen
    // that comes back shows it as it is now, and is not built again when nothing changed.
    if (ScreenWidget *back = top()) back->rebuildIfStale();
    // The keyboard carries on from the screen underneath (Escape and Tab keep working).
    if (ScreenWidget *now = top(); now && !now->isAncestorOf(now->window()->focusWidget()))
        now->setFocus(Qt::OtherFocusReason);
    Q_EMIT screenPopped();
}

ScreenWidget *NavigationStack::top() const { return screenAt(count() - 1); }

ScreenWidget *NavigationStack::screenAt(int index) const { return qobject_cast<ScreenWidget *>(widget(index)); }

void NavigationStack::rebuildAll()
{
    for (int i = 0; i < count(); ++i)
        if (auto *s = screenAt(i)) s->rebuild();
}

}  // namespace tessaro
