/*
 * Gives screens a styled background, a way off the navigation stack and their Escape handling, and
 * retires widgets that a rebuild replaces.
 */
#include "presentation/frame/screen_widget.h"

#include <QKeyEvent>

#include "presentation/frame/navigation_stack.h"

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

void ScreenWidget::keyPressEvent(QKeyEvent *event)
{
    // handleEscape() comes last in the test, so it runs only for Escape without modifiers; a
    // refused key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && handleEscape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void discardLater(QWidget *old)
{
    if (!old) return;
    // Hidden before it loses its parent, since a parentless widget counts as a window.
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
}

}  // namespace tessaro
