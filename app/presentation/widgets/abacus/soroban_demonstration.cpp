/*
 * Works out the finger movements that take a soroban from one number to another, then plays them
 * on a widget at a steady pace. The planner moves beads on a scratch abacus, so every movement
 * begins in the state its predecessor left. play() stores the plan and puts the start value on the
 * widget; from then on each timer tick makes one movement and signals it. The plan, the index of
 * the last movement and the timer belong together, so play() and stop() reset all three.
 */
#include "presentation/widgets/abacus/soroban_demonstration.h"

#include <algorithm>
#include <cstdlib>

#include <QTimer>

#include "core/localization/app_localizations.h"
#include "presentation/widgets/abacus/soroban_accessible.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro {

namespace {

DemoFinger fingerOf(FingerUsed finger)
{
    switch (finger) {
    case FingerUsed::thumbFinger: return DemoFinger::thumb;
    case FingerUsed::indexFinger: return DemoFinger::index;
    case FingerUsed::pinchIn: return DemoFinger::pinchIn;
    }
    return DemoFinger::index;
}

// The upper target counts as 0 because planDemonstration handles the heaven bead in its own branch
// and never asks for its number.
int beadsMoved(BeadTarget target)
{
    switch (target) {
    case BeadTarget::upper: return 0;
    case BeadTarget::lower1: return 1;
    case BeadTarget::lower2: return 2;
    case BeadTarget::lower3: return 3;
    }
    return 0;
}

// "two earth beads" and the like, with Arabic's dual and plural.
QString earthBeads(int count)
{
    // A rod has four earth beads, so after the singular and the dual only 3 and 4 remain, which
    // take the same Arabic plural.
    if (AppLocale::isArabic()) {
        if (count == 1) return QStringLiteral("خرزة سفلية واحدة");
        if (count == 2) return QStringLiteral("خرزتان سفليتان");
        return QStringLiteral("%1 خرزات سفلية").arg(formatNumber(count));
    }
    return count == 1 ? QStringLiteral("1 earth bead") : QStringLiteral("%1 earth beads").arg(formatNumber(count));
}

}  // namespace

std::vector<DemoMove> planDemonstration(const DemonstrationStep &step, int rodCount, int unitRodIndex)
{
    AbacusState now(rodCount, unitRodIndex);
    now.setNumber(step.startValue);
    AbacusState result(rodCount, unitRodIndex);
    result.setNumber(step.resultValue);

    std::vector<DemoMove> moves;
    // Records a movement and applies it to `now`, so later movements start from its outcome. A
    // movement that changes nothing is dropped, which keeps idle ticks out of the playback. `rod`
    // must already be in range.
    auto add = [&](int rod, RodState to, DemoFinger finger, const BeadMovementStep *own) {
        RodState &current = now.rods[static_cast<std::size_t>(rod)];
        if (to == current) return;
        DemoMove move{rod, current, to, finger, {}, {}};
        if (own) {
            move.instructionEn = own->instructionEn;
            move.instructionAr = own->instructionAr;
        }
        moves.push_back(std::move(move));
        current = to;
    };

    // The lesson's own movements, as the lesson words them.
    for (const BeadMovementStep &own : step.beadMovements) {
        if (own.rodIndex < 0 || own.rodIndex >= rodCount) continue;
        RodState to = now.rods[static_cast<std::size_t>(own.rodIndex)];
        if (own.target == BeadTarget::upper) {
            to.isUpperActive = own.towardBeam;
            // A pinch brings the earth beads the example needs on that rod along.
            if (own.finger == FingerUsed::pinchIn && own.towardBeam)
                to.lowerCount = std::max(to.lowerCount, result.rods[static_cast<std::size_t>(own.rodIndex)].lowerCount);
        } else {
            const int n = beadsMoved(own.target);
            // Lesson data may ask for more beads than the rod has: 3 at the beam plus lower3
            // toward it gives 6, held to 4.
            to.lowerCount = std::clamp(to.lowerCount + (own.towardBeam ? n : -n), 0, 4);
        }
        add(own.rodIndex, to, fingerOf(own.finger), &own);
    }

    // Then whatever is left, rod by rod.
    const bool carryLast = step.startValue != 0 && result.totalValue() > now.totalValue();
    // Rod 0 is the leftmost. For 8 + 5 with no lesson movements, carryLast is true: the units rod
    // first drops its 5-bead (8 to 3), then the tens rod gains 1.
    for (int k = 0; k < rodCount; ++k) {
        const int rod = carryLast ? rodCount - 1 - k : k;
        const RodState from = now.rods[static_cast<std::size_t>(rod)];
        const RodState to = result.rods[static_cast<std::size_t>(rod)];
        if (from == to) continue;
        const bool upperMoves = from.isUpperActive != to.isUpperActive;
        const int lowerDelta = to.lowerCount - from.lowerCount;
        // One pinch needs both kinds of bead going the same way. From 0 to 7 the 5-bead and two
        // earth beads all go to the beam; from 4 to 5 they part, so two movements follow.
        if (upperMoves && lowerDelta != 0 && to.isUpperActive == (lowerDelta > 0)) {
            add(rod, to, to.isUpperActive ? DemoFinger::pinchIn : DemoFinger::pinchOut, nullptr);
            continue;
        }
        // Keeps the old earth count, so 4 to 5 passes through 9. `from` is a copy, so add()
        // changing `now` leaves it intact.
        if (upperMoves) add(rod, {to.isUpperActive, from.lowerCount}, DemoFinger::index, nullptr);
        if (lowerDelta != 0) add(rod, to, lowerDelta > 0 ? DemoFinger::thumb : DemoFinger::index, nullptr);
    }
    return moves;
}

QString demoFingerName(DemoFinger finger)
{
    switch (finger) {
    case DemoFinger::thumb: return pick("Thumb", "الإبهام");
    case DemoFinger::index: return pick("Index finger", "السبابة");
    case DemoFinger::pinchIn: return pick("Pinch in", "القرص للداخل");
    case DemoFinger::pinchOut: return pick("Pinch out", "القرص للخارج");
    }
    return {};
}

QString demoMoveTarget(const DemoMove &move)
{
    const bool upperMoves = move.from.isUpperActive != move.to.isUpperActive;
    const int lowerDelta = move.to.lowerCount - move.from.lowerCount;
    const int lowerCount = std::abs(lowerDelta);
    // When both kinds move, the heaven bead's direction speaks for both, since planned movements
    // combine them only when they go the same way.
    const bool toward = upperMoves ? move.to.isUpperActive : lowerDelta > 0;
    const QString where = toward ? pick("to the beam", "نحو العارضة") : pick("away from the beam", "بعيدًا عن العارضة");
    QString beads;
    if (upperMoves && lowerCount > 0)
        beads = pick("The 5-bead and %1 together", "خرزة الخمسة و%1 معًا").arg(earthBeads(lowerCount));
    else if (upperMoves)
        beads = pick("The 5-bead", "خرزة الخمسة");
    else
        beads = earthBeads(lowerCount);
    return beads + QLatin1Char(' ') + where;
}

SorobanDemonstration::SorobanDemonstration(SorobanWidget *soroban, QObject *parent)
    : QObject(parent), _soroban(soroban), _timer(new QTimer(this))
{
    setObjectName(QStringLiteral("soroban_demonstration"));
    _timer->setObjectName(QStringLiteral("demonstration_timer"));
    _timer->setInterval(kStepMs);
    connect(_timer, &QTimer::timeout, this, &SorobanDemonstration::tick);
}

void SorobanDemonstration::play(const DemonstrationStep &step)
{
    _timer->stop();
    AbacusState &state = _soroban->abacusState();
    _moves = planDemonstration(step, state.rodCount, state.unitRodIndex);
    _startValue = step.startValue;
    _loaded = true;
    // Set before the signal, so a slot that asks for shownMove() or moves() already sees the new
    // plan at its start value.
    _shownMove = -1;
    state.setNumber(_startValue);
    _soroban->showStateAsIs();
    Q_EMIT stepShown(_shownMove);
    if (_moves.empty()) {
        Q_EMIT finished();
        return;
    }
    _timer->start();
}

// Forgets the plan but leaves the beads where they are, and does not emit finished().
void SorobanDemonstration::stop()
{
    _timer->stop();
    _loaded = false;
    _moves.clear();
    _shownMove = -1;
}

void SorobanDemonstration::tick()
{
    if (!_loaded || _shownMove + 1 >= static_cast<int>(_moves.size())) {
        _timer->stop();
        return;
    }
    ++_shownMove;
    // A copy, so it stays valid if a call made from here replaces _moves.
    const DemoMove move = _moves[static_cast<std::size_t>(_shownMove)];
    const bool last = _shownMove + 1 == static_cast<int>(_moves.size());
    // Stopped before the signals go out: isPlaying() is then already false in their slots, and a
    // replay started from finished() keeps its timer running.
    if (last) _timer->stop();
    _soroban->moveRod(move.rod, move.to);
    Q_EMIT stepShown(_shownMove);
    if (last) Q_EMIT finished();
}

bool SorobanDemonstration::isPlaying() const { return _timer->isActive(); }

}  // namespace tessaro
