#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

namespace tessaro {

class AbacusState;

// The interactive soroban every learning, training and exam screen embeds. It draws the
// owner's AbacusState and moves its beads in place on each tap; it keeps no value of its
// own, so whatever the owner writes into the state shows at the next repaint. Always laid
// out left to right: the leftmost rod is the highest place in both languages.
class SorobanWidget : public QWidget {
    Q_OBJECT
public:
    using ValueCallback = std::function<void(std::int64_t)>;

    // `state` must outlive the widget. `onValueChanged` (optional) hears the new total
    // after every accepted tap, before valueChanged is emitted.
    SorobanWidget(AbacusState &state, bool isInteractive, ValueCallback onValueChanged = {},
                  QWidget *parent = nullptr);

    [[nodiscard]] AbacusState &abacusState() const { return _state; }
    [[nodiscard]] bool isInteractive() const { return _isInteractive; }
    void setInteractive(bool interactive) { _isInteractive = interactive; }

    // The height for a width when the parent leaves the height open: w × 0.65 within 245..275.
    [[nodiscard]] static int preferredHeight(int width);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return preferredHeight(width); }

Q_SIGNALS:
    // After every accepted tap, with the state's new totalValue.
    void valueChanged(qint64 total);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // `y` from the top of the drawing area, `h` the height of the whole control.
    void _handleRodTap(int rodIndex, qreal y, qreal h);

    AbacusState &_state;
    bool _isInteractive;
    ValueCallback _onValueChanged;
};

}  // namespace tessaro
