#include "presentation/frame/screen_widget.h"

namespace tessaro {

ScreenWidget::ScreenWidget(QWidget *parent) : QWidget(parent)
{
    // Paint the page colour from the style sheet behind the whole screen.
    setAttribute(Qt::WA_StyledBackground, true);
}

void discardLater(QWidget *old)
{
    if (!old) return;
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
}

}  // namespace tessaro
