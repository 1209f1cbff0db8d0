#pragma once

// A worked example played on the soroban one finger movement at a time, row by row in the
// order its text works them, each shown long enough for a child to follow.

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "domain/models/abacus_state.h"
#include "domain/models/curriculum_models.h"

class QTimer;

namespace tessaro {

class SorobanWidget;

enum class DemoFinger {
    thumb,     // earth beads up to the beam
    index,     // earth beads down, and the heaven bead either way
    pinchIn,   // heaven and earth beads to the beam together
    pinchOut,  // heaven and earth beads away from the beam together
};

// One finger movement on one rod.
struct DemoMove {
    int rod = 0;
    RodState from;
    RodState to;
    DemoFinger finger = DemoFinger::thumb;
    // The lesson's own words for this movement, when it is one of the lesson's.
    std::string instructionEn;
    std::string instructionAr;

    bool operator==(const DemoMove &) const = default;
};

// The movements that play `step` on an abacus of the given shape: from its start value,
// each of its rows in turn, rod by rod as the bead model plans it (tens rod first, a
// carry or borrow as a move of its own). The lesson's own words go with the movements
// they describe. Empty when the example does not fit the abacus.
[[nodiscard]] std::vector<DemoMove> planDemonstration(const DemonstrationStep &step, int rodCount, int unitRodIndex);

// The finger's name and what it moves, in the current language.
[[nodiscard]] QString demoFingerName(DemoFinger finger);
[[nodiscard]] QString demoMoveTarget(const DemoMove &move);

// Plays a plan on a soroban: play() shows the start value, then every tick makes the
// next movement. The screen owns it; its clock stops when the screen closes.
class SorobanDemonstration : public QObject {
    Q_OBJECT
public:
    // A child needs time to see which finger moves which beads.
    static constexpr int kStepMs = 1600;

    SorobanDemonstration(SorobanWidget *soroban, QObject *parent = nullptr);

    // Loads `step` and plays it from its start value; again from the start when replayed.
    void play(const DemonstrationStep &step);
    void stop();
    // The clock's tick handler: makes the next movement, or ends the playback.
    void tick();

    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool hasPlayed() const { return _loaded; }
    [[nodiscard]] const std::vector<DemoMove> &moves() const { return _moves; }
    // -1 while the start value is shown, else the index of the movement last made.
    [[nodiscard]] int shownMove() const { return _shownMove; }

Q_SIGNALS:
    // After the start value is shown and after each movement.
    void stepShown(int move);
    void finished();

private:
    SorobanWidget *const _soroban;
    QTimer *const _timer;
    std::vector<DemoMove> _moves;
    int _startValue = 0;
    int _shownMove = -1;
    bool _loaded = false;
};

}  // namespace tessaro
