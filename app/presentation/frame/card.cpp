/*
 * Paints two kinds of rounded panel by hand: one with a flat fill and an optional stroke, whose
 * content goes into a vertical layout made in the constructor, and one filled with a diagonal
 * gradient. The setters of the first only store a value and ask for a repaint, and paintEvent
 * reads all of them afresh.
 */
#include "presentation/frame/card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"

namespace tessaro {

Card::Card(QWidget *parent)
    : QFrame(parent), _body(new QVBoxLayout(this)), _background(AppTheme::surface), _border(AppTheme::cardBorder)
{
    _body->setContentsMargins(16, 16, 16, 16);
    _body->setSpacing(12);
}

void Card::setColors(const QColor &background, const QColor &border)
{
    _background = background;
    _border = border;
    update();
}

void Card::setBorderWidth(qreal width)
{
    _borderWidth = width;
    update();
}

void Card::setCornerRadius(qreal radius)
{
    _radius = radius;
    update();
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path, so inset by half of it to keep it whole.
    const qreal half = _borderWidth / 2;
    // With the default width of 1.2, a 100 by 50 widget gets a path of 98.8 by 48.8.
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    // Qt still draws a one-pixel line for a pen of width 0, so a width of zero or less needs
    // NoPen.
    painter.setPen(_borderWidth > 0 ? QPen(_border, _borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(_background);
    painter.drawRoundedRect(box, _radius, _radius);
}

GradientPanel::GradientPanel(qreal cornerRadius, QWidget *parent) : QFrame(parent), _radius(cornerRadius) {}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, AppTheme::primaryDark);
    gradient.setColorAt(1, AppTheme::primary);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

}  // namespace tessaro
