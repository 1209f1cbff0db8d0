/*
 * Decides when a screen rebuilds itself: a profile change rebuilds the screen on top at once but
 * only marks a covered one stale, and rebuildIfStale() settles that mark later.
 */
#include "presentation/frame/screen_widget.h"

#include <QKeyEvent>

#include "presentation/frame/navigation_stack.h"
#include "session/learner_session.h"

namespace tessaro {

ScreenWidget::ScreenWidget(QWidget *parent) : QWidget(parent)
{
    // Paint the page colour from the style sheet behind the whole screen.
    setAttribute(Qt::WA_StyledBackground, true);
}

void ScreenWidget::leaveScreen()
{
    if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
}

void ScreenWidget::followProfile(const LearnerSession &session)
{
    connect(&session, &LearnerSession::profileChanged, this, &ScreenWidget::_onProfileChanged);
}

void ScreenWidget::_onProfileChanged()
{
    const NavigationStack *stack = NavigationStack::of(this);
    // A screen that is on no stack counts as visible and rebuilds at once.
    if (stack && stack->top() != this) {
        _stale = true;
        return;
    }
    _stale = false;
    rebuild();
}

void ScreenWidget::rebuildIfStale()
{
    if (!_stale) return;
    _stale = false;
    rebuild();
}

void ScreenWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape with a modifier, or one that handleEscape() turns down, takes the default path, which
    // lets it travel on to the parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && handleEscape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void discardLater(QWidget *old)
{
    if (!old) return;
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
}

}  // namespace tessaro
