#pragma once

#include <QAbstractButton>
#include <QColor>

namespace tessaro {

// One tile of the dashboard's module grid: an icon in a small rounded square, a bold
// one-line title, a one-line description, the level hint in a chip and a chevron that
// points forward in the reading direction, all tinted with the module's accent colour.
// A press anywhere on the tile clicks it.
class ModuleTile : public QAbstractButton {
    Q_OBJECT
public:
    ModuleTile(const QString &glyph, const QColor &accent, const QString &title, const QString &description,
               const QString &levelHint, QWidget *parent = nullptr);

    [[nodiscard]] QColor accentColor() const { return _accent; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor _accent;
    bool _hovered = false;
};

}  // namespace tessaro
