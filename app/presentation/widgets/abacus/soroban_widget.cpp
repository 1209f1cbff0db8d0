/*
 * Turns presses, drags and keys into new rod states, writes them into the owner's AbacusState and
 * paints that state with the beads sliding from their old places. Pointer and digit input both end
 * in moveRod, which updates the state, starts the slide, plays the click and reports the total.
 * Since the owner may write the state directly too, _shownRods holds the rods last seen, and
 * _syncWithState compares against it before a paint, a press or a key is handled. A slide is the
 * list of starting points in _slideFrom plus one animation from 0 to 1.
 */
#include "presentation/widgets/abacus/soroban_widget.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "presentation/widgets/abacus/soroban_accessible.h"

namespace tessaro {

// The inner max keeps the clamp's upper bound at 0 when there are no rods. _shownRods and
// _announcedTotal start from the state as given, so the first paint finds no change and announces
// nothing.
SorobanWidget::SorobanWidget(AbacusState &state, bool isInteractive, ValueCallback onValueChanged, QWidget *parent)
    : QWidget(parent),
      _state(state),
      _isInteractive(isInteractive),
      _onValueChanged(std::move(onValueChanged)),
      _currentRod(std::clamp(state.unitRodIndex, 0, std::max(state.rodCount - 1, 0))),
      _shownRods(state.rods),
      _announcedTotal(state.totalValue()),
      _slide(new QVariantAnimation(this))
{
    installSorobanAccessibility();
    setObjectName(QStringLiteral("soroban"));
    // Place value runs from the left in every language.
    setLayoutDirection(Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(isInteractive ? Qt::StrongFocus : Qt::NoFocus);
    // It rings the current rod itself; a second ring round the whole frame would only
    // hide which rod the keys act on.
    setProperty("ownFocusRing", true);

    _slide->setObjectName(QStringLiteral("bead_slide"));
    _slide->setDuration(kSlideMs);
    // The animated value is the fraction of the way travelled, not a position, so one animation
    // serves all beads; _shownCentres does the mixing.
    _slide->setStartValue(0.0);
    _slide->setEndValue(1.0);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Stopping a slide midway does not emit finished, so code that stops it must clear or replace
    // _slideFrom itself.
    connect(_slide, &QVariantAnimation::finished, this, [this] {
        _slideFrom.clear();
        update();
    });

    _applyNames();
    connect(AppLocale::notifier(), &AppLocaleNotifier::localeChanged, this, &SorobanWidget::_applyNames);
}

void SorobanWidget::_applyNames()
{
    setAccessibleName(AppLocale::tr(QStringLiteral("soroban_name")));
    // Key help is given only while keys act, which is why setInteractive calls this again.
    setAccessibleDescription(_isInteractive ? AppLocale::tr(QStringLiteral("soroban_keys_help")) : QString());
}

SorobanWidget::~SorobanWidget() = default;

void SorobanWidget::setInteractive(bool interactive)
{
    _isInteractive = interactive;
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    _applyNames();
    // A press held across the switch is forgotten, so turning interaction back on does not resume
    // its drag.
    if (!interactive) _press.reset();
    update();
}

void SorobanWidget::setCurrentRod(int rod)
{
    // Without rods the clamp below would get an upper bound of -1, under its lower bound.
    if (_state.rodCount <= 0) return;
    rod = std::clamp(rod, 0, _state.rodCount - 1);
    // Stepping left from rod 0 clamps back to 0 and ends here, with no repaint and no signal.
    if (rod == _currentRod) return;
    _currentRod = rod;
    update();
    if (hasFocus()) announceSorobanFocus(this, rod);
    Q_EMIT currentRodChanged(rod);
}

// A width of 400 gives 260; 320 would give 208 and is raised to 245; 500 would give 325 and is cut
// to 275.
int SorobanWidget::preferredHeight(int width) { return std::clamp(qRound(width * 0.65), 245, 275); }

QSize SorobanWidget::sizeHint() const
{
    const int width = std::max(_state.rodCount * 64, 320);
    return {width, preferredHeight(width)};
}

QSize SorobanWidget::minimumSizeHint() const { return {std::max(_state.rodCount * 28, 120), 245}; }

bool SorobanWidget::isSliding() const
{
    return _slide->state() == QAbstractAnimation::Running && !_slideFrom.empty();
}

SorobanGeometry SorobanWidget::_geometry() const
{
    // The geometry is measured from the drawing area's corner, not the widget's, so pointer
    // positions must be shifted before they are compared with it.
    return sorobanGeometry(_state, sorobanDrawingArea(QRectF(rect())).size());
}

std::vector<QPointF> SorobanWidget::_shownCentres() const
{
    const SorobanGeometry g = _geometry();
    std::vector<QPointF> centres;
    centres.reserve(g.beads.size());
    // If the number of beads has changed since the slide began, the starting points no longer pair
    // up by index, and the beads are shown at their final places.
    const bool sliding = isSliding() && _slideFrom.size() == g.beads.size();
    const qreal t = sliding ? _slide->currentValue().toReal() : 1.0;
    for (std::size_t i = 0; i < g.beads.size(); ++i) {
        const QPointF to = g.beads[i].center;
        // A bead going from y 40 to y 66.2 is at 53.1 when t is 0.5.
        centres.push_back(sliding ? _slideFrom[i] + (to - _slideFrom[i]) * t : to);
    }
    return centres;
}

void SorobanWidget::_syncWithState()
{
    if (_state.rods == _shownRods) return;
    // The owner rewrote the state (a reset, a shown answer): show it as it is.
    _slide->stop();
    _slideFrom.clear();
    // The new rods are stored before anything is announced, while the old ones are kept so the
    // announcement can tell what changed.
    const std::vector<RodState> before = std::exchange(_shownRods, _state.rods);
    announceSorobanRods(this, before);
    _announceValue();
}

void SorobanWidget::showStateAsIs()
{
    _syncWithState();
    update();
}

void SorobanWidget::_announceValue()
{
    const std::int64_t total = _state.totalValue();
    // A change that leaves the total as it was is not announced as a new value.
    if (total == _announcedTotal) return;
    _announcedTotal = total;
    announceSorobanValue(this, total);
}

void SorobanWidget::moveRod(int rod, RodState target)
{
    // Must come first: _shownRods is overwritten below, and changes the owner made to other rods
    // would then go unannounced.
    _syncWithState();
    if (rod < 0 || rod >= static_cast<int>(_state.rods.size())) return;
    // Taken before the state is written, because _shownCentres blends towards the places the
    // current state gives.
    const std::vector<QPointF> from = _shownCentres();
    const std::vector<RodState> before = _state.rods;
    _state.rods[static_cast<std::size_t>(rod)] = target;
    _shownRods = _state.rods;
    // Setting a rod to what it already shows starts no slide, but it still clicks and reports;
    // callers that want silence compare first.
    if (animationEnabled && before != _state.rods && isVisible()) {
        // From wherever the beads are now, also halfway through an earlier slide.
        _slide->stop();
        _slideFrom = from;
        _slide->start();
    }
    SoundService::play(SoundType::beadClick);
    update();
    announceSorobanRods(this, before);
    _announceValue();

    // Kept in a local so that the callback and the signal carry the same total, even if the
    // callback rewrites the state.
    const std::int64_t total = _state.totalValue();
    // An owner may rebuild itself from the callback and take this widget with it.
    const QPointer<SorobanWidget> alive(this);
    if (_onValueChanged) _onValueChanged(total);
    if (alive) Q_EMIT valueChanged(total);
}

void SorobanWidget::paintEvent(QPaintEvent *)
{
    // Owners that only call update() are caught here: a slide towards the old state is dropped
    // before anything is drawn.
    _syncWithState();
    std::vector<QPointF> centres;
    // Left empty when nothing slides, which makes the painter use the places from the state.
    if (isSliding()) centres = _shownCentres();
    QPainter painter(this);
    paintFramedSoroban(painter, _state, QRectF(rect()),
                       {centres, hasFocus() && _isInteractive ? _currentRod : -1});
}

std::optional<std::pair<int, SorobanBeadRef>> SorobanWidget::_beadAt(QPointF pos) const
{
    // Only the rod columns inside the frame catch the pointer; the frame itself does not.
    const QRectF area = sorobanDrawingArea(QRectF(rect()));
    // The frame's outer radius less its border, 16 - 6.5 = 9.5, so the hit area follows the inner
    // edge of the rounded frame.
    const qreal radius = SorobanMetrics::frameRadius - SorobanMetrics::frameBorder;
    QPainterPath inner;
    inner.addRoundedRect(area, radius, radius);
    if (!inner.contains(pos)) return std::nullopt;
    const int rod = sorobanRodAt(pos.x() - area.left(), area.width(), static_cast<int>(_state.rods.size()));
    if (rod < 0) return std::nullopt;
    // Tested against the beads' resting places, so a tap during a slide acts on where a bead is
    // going, not where it is drawn.
    return std::make_pair(rod, sorobanBeadAt(_geometry(), rod, pos.y() - area.top()));
}

void SorobanWidget::mousePressEvent(QMouseEvent *event)
{
    if (!_isInteractive || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _syncWithState();
    const auto hit = _beadAt(event->position());
    if (!hit) {
        event->ignore();
        return;
    }
    event->accept();
    const auto [rod, bead] = *hit;
    setCurrentRod(rod);
    RodState after = _state.rods[static_cast<std::size_t>(rod)];
    // The rod is saved before the tap changes it, because a later drag starts again from this
    // state. The empty draggedUp means no direction has been taken yet.
    _press = Press{rod, bead, after, event->position().y(), std::nullopt};
    applySorobanTap(after, bead);
    // Last on purpose: the owner's callback may delete this widget, so no member may be touched
    // afterwards.
    moveRod(rod, after);
}

void SorobanWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!_press || !_isInteractive || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const qreal dy = event->position().y() - _press->y;
    // Distance is measured from the press point: after a press at y 150, a pointer at 143 does
    // nothing and one at 142 pushes up.
    if (std::abs(dy) < kDragThreshold) return;
    const bool up = dy < 0;
    // Only a first or reversed direction acts; moving on the same way does nothing more. An empty
    // draggedUp equals neither direction, so the first drag passes.
    if (_press->draggedUp == up) return;
    _press->draggedUp = up;
    // The finger pushes the pressed bead, and every bead in its way, from where the rod
    // stood before the press: along the tap's own direction that is what the press did
    // already; the other way it pulls the bead back.
    RodState pushed = _press->before;
    applySorobanPush(pushed, _press->bead, up);
    // A drag along the tap's own direction usually changes nothing, and skipping it avoids a
    // second click and report.
    if (_state.rods[static_cast<std::size_t>(_press->rod)] != pushed) moveRod(_press->rod, pushed);
}

void SorobanWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The bead moved on the press already, so a release only ends the drag.
    if (_press && event->button() == Qt::LeftButton) {
        _press.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SorobanWidget::keyPressEvent(QKeyEvent *event)
{
    if (!_isInteractive || _state.rods.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    _syncWithState();
    const RodState current = _state.rods[static_cast<std::size_t>(_currentRod)];
    const int digit = current.digit();
    // Keys that leave the rod as it is, such as Up at 9 or the digit already shown, make no click
    // and no report.
    auto setDigit = [this, &current](int d) {
        const RodState target = RodState::forDigit(d);
        if (target != current) moveRod(_currentRod, target);
    };
    // Shortcuts pass on to the parent. The keypad modifier is not in this mask, so number pad
    // digits still work.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: setCurrentRod(_currentRod - 1); break;
    case Qt::Key_Right: setCurrentRod(_currentRod + 1); break;
    case Qt::Key_Home: setCurrentRod(0); break;
    case Qt::Key_End: setCurrentRod(_state.rodCount - 1); break;
    // Up and Down stop at 9 and 0; nothing is carried to or borrowed from the next rod.
    case Qt::Key_Up: setDigit(std::min(digit + 1, 9)); break;
    case Qt::Key_Down: setDigit(std::max(digit - 1, 0)); break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: setDigit(0); break;
    case Qt::Key_Escape:
        // Only where the screen offers a reset; elsewhere Escape belongs to the screen.
        if (!isSignalConnected(QMetaMethod::fromSignal(&SorobanWidget::resetRequested))) {
            event->ignore();
            return;
        }
        Q_EMIT resetRequested();
        break;
    default: {
        // Digits from either keyboard layout, Arabic-Indic ones included.
        const QString text = event->text();
        // digitValue maps any Unicode decimal digit to its number and gives -1 for other
        // characters, so empty or longer text and letters all fall through to the base class.
        const int value = text.size() == 1 ? text.front().digitValue() : -1;
        if (value < 0 || value > 9) {
            QWidget::keyPressEvent(event);
            return;
        }
        setDigit(value);
        break;
    }
    }
    event->accept();
}

void SorobanWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    announceSorobanFocus(this, _currentRod);
}

void SorobanWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Losing focus ends a drag: further moves with the button still held find no press and move no
    // bead.
    _press.reset();
    update();
}

void SorobanWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The slide's starting points belong to the old size.
    _slide->stop();
    _slideFrom.clear();
}

}  // namespace tessaro
