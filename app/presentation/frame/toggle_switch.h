#pragma once

#include <QAbstractButton>
#include <QColor>

namespace tessaro {

// An on/off switch: a track with a round thumb that sits at the trailing end when on
// (right in English, left in Arabic). It is a checkable button: read isChecked(),
// react to toggled(bool).
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The whole widget is the hit area, not only the painted track.
    [[nodiscard]] bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

}  // namespace tessaro
