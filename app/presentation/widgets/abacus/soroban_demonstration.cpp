/*
 * Turns a worked example into single-rod bead movements and plays them on a SorobanWidget by
 * timer. planDemonstration works on a scratch AbacusState, so planning leaves the widget's beads
 * alone. play() stores the plan, puts the start value into the widget's state and starts the
 * clock; each tick then applies one movement through moveRod and reports it with stepShown, and
 * finished follows the last one. demoFingerName and demoMoveTarget put a movement into words.
 */
#include "presentation/widgets/abacus/soroban_demonstration.h"

#include <algorithm>
#include <cstdlib>

#include <QTimer>

#include "core/localization/app_localizations.h"
#include "engines/worked_example.h"
#include "presentation/widgets/abacus/soroban_accessible.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro {

namespace {

// The finger a bead change is made with: the thumb brings earth beads up, the index takes
// them down and moves the 5-bead either way, a pinch moves both decks together.
DemoFinger fingerFor(int beads)
{
    // The sign is the direction and the size tells which decks move: 6 to 9 needs the 5-bead plus
    // at least one earth bead. So +7 is a pinch in, -3 the index finger, and +5 and -5 both fall
    // through to the index finger.
    if (beads >= 6) return DemoFinger::pinchIn;
    if (beads <= -6) return DemoFinger::pinchOut;
    if (beads >= 1 && beads <= 4) return DemoFinger::thumb;
    return DemoFinger::index;
}

// "two earth beads" and the like, with Arabic's dual and plural.
QString earthBeads(int count)
{
    if (AppLocale::isArabic()) {
        if (count == 1) return QStringLiteral("خرزة سفلية واحدة");
        if (count == 2) return QStringLiteral("خرزتان سفليتان");
        // This Arabic plural form suits 3 to 10, and a rod has four earth beads.
        return QStringLiteral("%1 خرزات سفلية").arg(formatNumber(count));
    }
    return count == 1 ? QStringLiteral("1 earth bead") : QStringLiteral("%1 earth beads").arg(formatNumber(count));
}

}  // namespace

std::vector<DemoMove> planDemonstration(const DemonstrationStep &step, int rodCount, int unitRodIndex)
{
    // A copy, because a missing row may be filled in: start 3 and result 10 give the single row 7.
    // With equal values the rows stay empty.
    DemonstrationStep worked = step;
    // An example that names no rows goes from its start to its result in one.
    if (worked.rows.empty() && worked.resultValue != worked.startValue)
        worked.rows = {worked.resultValue - worked.startValue};
    const auto fingers = planWorkedExample(worked);
    if (!fingers) return {};

    // Follows the beads through the plan, so each movement starts where the previous one on its
    // rod ended.
    AbacusState now(rodCount, unitRodIndex);
    now.setNumber(step.startValue);
    std::vector<DemoMove> moves;
    for (const FingerStep &finger : *fingers) {
        // The planner counts rods leftwards from the units, the frame from its left edge. With the
        // units at index 6, planner rod 1 is frame rod 5.
        const int rod = unitRodIndex - finger.rod;
        // A number wider than the frame cannot be shown move by move.
        if (rod < 0 || rod >= rodCount) return {};
        RodState &current = now.rods[static_cast<std::size_t>(rod)];
        const RodState to = RodState::forDigit(finger.after);
        moves.push_back(DemoMove{rod, current, to, fingerFor(finger.beads), {}, {}});
        // Writes through the reference into the scratch abacus; without it a second movement on
        // this rod would start from outdated beads.
        current = to;
    }

    // The lesson's own words go with the first movement they describe.
    std::vector<bool> worded(moves.size(), false);
    // Each instruction goes to the first unworded movement with the same rod, deck and direction,
    // so two alike land on two movements. A movement of both decks, such as 2 to 8, matches an
    // upper instruction but not a lower one. An instruction without a match is dropped.
    for (const BeadMovementStep &own : step.beadMovements) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            DemoMove &move = moves[i];
            if (worded[i] || move.rod != own.rodIndex) continue;
            const bool upperMoves = move.from.isUpperActive != move.to.isUpperActive;
            const int lowerDelta = move.to.lowerCount - move.from.lowerCount;
            const bool matches = own.target == BeadTarget::upper
                                     ? upperMoves && move.to.isUpperActive == own.towardBeam
                                     : !upperMoves && lowerDelta != 0 && (lowerDelta > 0) == own.towardBeam;
            if (!matches) continue;
            move.instructionEn = own.instructionEn;
            move.instructionAr = own.instructionAr;
            worded[i] = true;
            break;
        }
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
    // When the 5-bead moves, it sets the direction for the whole phrase. Going from 1 to 8 reads
    // "The 5-bead and 2 earth beads together to the beam".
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
    // Needed on a replay: if the new plan is empty, play() returns early and the old clock would
    // still be running.
    _timer->stop();
    AbacusState &state = _soroban->abacusState();
    _moves = planDemonstration(step, state.rodCount, state.unitRodIndex);
    _startValue = step.startValue;
    _loaded = true;
    _shownMove = -1;
    state.setNumber(_startValue);
    // The start value was written straight into the state, not through moveRod, so the widget has
    // to be told. Listeners to stepShown(-1) then find it already reset.
    _soroban->showStateAsIs();
    Q_EMIT stepShown(_shownMove);
    if (_moves.empty()) {
        Q_EMIT finished();
        return;
    }
    _timer->start();
}

void SorobanDemonstration::stop()
{
    // The beads stay where they are and no signal is sent, but hasPlayed() becomes false.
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
    // A copy stays valid if a listener replaces or clears _moves.
    const DemoMove move = _moves[static_cast<std::size_t>(_shownMove)];
    const bool last = _shownMove + 1 == static_cast<int>(_moves.size());
    // Stopped before the last movement is made, so isPlaying() is already false when its signals
    // arrive.
    if (last) _timer->stop();
    _soroban->moveRod(move.rod, move.to);
    Q_EMIT stepShown(_shownMove);
    if (last) Q_EMIT finished();
}

bool SorobanDemonstration::isPlaying() const { return _timer->isActive(); }

}  // namespace tessaro
