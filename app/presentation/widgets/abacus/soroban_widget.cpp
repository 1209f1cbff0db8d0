#include "presentation/widgets/abacus/soroban_widget.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "core/audio/sound_service.h"
#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"

namespace tessaro {

SorobanWidget::SorobanWidget(AbacusState &state, bool isInteractive, ValueCallback onValueChanged, QWidget *parent)
    : QWidget(parent), _state(state), _isInteractive(isInteractive), _onValueChanged(std::move(onValueChanged))
{
    setObjectName(QStringLiteral("soroban"));
    // Place value runs from the left in every language.
    setLayoutDirection(Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SorobanWidget::preferredHeight(int width) { return std::clamp(qRound(width * 0.65), 245, 275); }

QSize SorobanWidget::sizeHint() const
{
    const int width = std::max(_state.rodCount * 64, 320);
    return {width, preferredHeight(width)};
}

QSize SorobanWidget::minimumSizeHint() const { return {std::max(_state.rodCount * 28, 120), 245}; }

void SorobanWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFramedSoroban(painter, _state, QRectF(rect()));
}

void SorobanWidget::mousePressEvent(QMouseEvent *event)
{
    if (!_isInteractive || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Only the rod columns inside the frame catch taps; the frame itself does not.
    const QRectF area = sorobanDrawingArea(QRectF(rect()));
    const qreal radius = SorobanMetrics::frameRadius - SorobanMetrics::frameBorder;
    QPainterPath inner;
    inner.addRoundedRect(area, radius, radius);
    const QPointF pos = event->position();
    if (!inner.contains(pos)) {
        event->ignore();
        return;
    }
    const int rod = sorobanRodAt(pos.x() - area.left(), area.width(), static_cast<int>(_state.rods.size()));
    if (rod < 0) {
        event->ignore();
        return;
    }
    event->accept();
    _handleRodTap(rod, pos.y() - area.top(), height());
}

void SorobanWidget::_handleRodTap(int rodIndex, qreal y, qreal h)
{
    if (!_isInteractive) return;
    applySorobanTap(_state.rods[static_cast<std::size_t>(rodIndex)], sorobanTapAt(y, h));
    SoundService::play(SoundType::beadClick);
    update();
    const std::int64_t total = _state.totalValue();
    // An owner may rebuild itself from the callback and take this widget with it.
    const QPointer<SorobanWidget> alive(this);
    if (_onValueChanged) _onValueChanged(total);
    if (alive) Q_EMIT valueChanged(total);
}

}  // namespace tessaro
