#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"

class QVariantAnimation;

namespace tessaro {

// The interactive soroban every learning, training and exam screen embeds. It draws the
// owner's AbacusState and moves its beads in place when the learner taps, drags or uses
// the keyboard; it keeps no value of its own, so whatever the owner writes into the state
// shows at the next repaint. Always laid out left to right: the leftmost rod is the
// highest place in both languages.
//
// Keyboard (once it has focus): Left/Right choose the rod, Up/Down add or take away one
// on it, a digit sets it, Backspace/Delete clears it, Home/End jump to the first or last
// rod, and Escape asks the owner to clear the whole soroban when the owner listens to
// resetRequested (otherwise Escape is left to the screen).
class SorobanWidget : public QWidget {
    Q_OBJECT
public:
    using ValueCallback = std::function<void(std::int64_t)>;

    // Whether beads slide to their new place (the stored setting) or jump there. Start-up
    // sets it from the store; it stays off where nothing sets it, as in tests.
    static inline bool animationEnabled = false;
    static constexpr int kSlideMs = 120;
    // How far the pointer must travel before a press becomes a drag.
    static constexpr qreal kDragThreshold = 8.0;

    // `state` must outlive the widget. `onValueChanged` (optional) hears the new total
    // after every accepted move, before valueChanged is emitted.
    SorobanWidget(AbacusState &state, bool isInteractive, ValueCallback onValueChanged = {},
                  QWidget *parent = nullptr);
    ~SorobanWidget() override;

    [[nodiscard]] AbacusState &abacusState() const { return _state; }
    [[nodiscard]] bool isInteractive() const { return _isInteractive; }
    void setInteractive(bool interactive);

    // The rod the keyboard works on; starts on the units rod.
    [[nodiscard]] int currentRod() const { return _currentRod; }
    void setCurrentRod(int rod);

    // Moves one rod to `target` the way the learner's finger would: the beads slide (when
    // animation is on), the click plays and the new total is reported at once. Rods out of
    // range are ignored. Also used to play demonstrations, so it works when the soroban
    // only displays.
    void moveRod(int rod, RodState target);
    // Shows the state as it is now, without a slide: for owners that rewrote it.
    void showStateAsIs();

    // True while beads are sliding.
    [[nodiscard]] bool isSliding() const;

    // The height for a width when the parent leaves the height open: w × 0.65 within 245..275.
    [[nodiscard]] static int preferredHeight(int width);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return preferredHeight(width); }

Q_SIGNALS:
    // After every accepted move, with the state's new totalValue.
    void valueChanged(qint64 total);
    // Escape on the focused soroban: the owner clears it as its reset button does.
    void resetRequested();
    void currentRodChanged(int rod);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A press on a bead that may still become a drag.
    struct Press {
        int rod = 0;
        SorobanBeadRef bead;
        RodState before;  // the rod as it was before the press moved it
        qreal y = 0;
        std::optional<bool> draggedUp;
    };

    [[nodiscard]] SorobanGeometry _geometry() const;
    [[nodiscard]] std::vector<QPointF> _shownCentres() const;
    // The bead under a point of the control, if it falls in a rod's column.
    [[nodiscard]] std::optional<std::pair<int, SorobanBeadRef>> _beadAt(QPointF pos) const;
    // Catches up with changes the owner wrote into the state behind the widget's back.
    void _syncWithState();
    void _announceValue();
    // The names assistive technology reads, in the current language.
    void _applyNames();

    AbacusState &_state;
    bool _isInteractive;
    ValueCallback _onValueChanged;
    int _currentRod = 0;
    std::optional<Press> _press;
    // The rods as the widget last showed or moved them.
    std::vector<RodState> _shownRods;
    std::int64_t _announcedTotal = 0;
    QVariantAnimation *const _slide;
    std::vector<QPointF> _slideFrom;
};

}  // namespace tessaro
