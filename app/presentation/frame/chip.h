#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>

#include "presentation/frame/text_label.h"

namespace tessaro {

// A pill that stands for one choice among a few (a level, a role, a digit count). It is
// checkable; put the chips of one choice in an exclusive QButtonGroup and react to
// toggled(bool) or the group's idClicked(int). A selected chip is filled with its
// accent colour, an unselected one is pale with a thin border.
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString &label, QWidget *parent = nullptr);

    // Green by default.
    void setAccentColor(const QColor &color);
    [[nodiscard]] QColor accentColor() const { return _accent; }
    // An icon before the text, drawn in the text's colour.
    void setGlyph(const QString &glyph);
    [[nodiscard]] QString glyph() const { return _glyph; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor _accent;
    QString _glyph;
    bool _hovered = false;
};

// A small read-only pill that labels something ("5 Yrs", "Level 3"), tinted with its
// accent colour. Squeezed, it ends its text with "…" after the last whole word that fits.
class Chip : public ElidedLabel {
    Q_OBJECT
public:
    explicit Chip(const QString &text, const QColor &accent = {}, QWidget *parent = nullptr);

    void setAccentColor(const QColor &color);
    // An opaque fill instead of the pale accent tint, for a chip on a coloured banner;
    // the text keeps to the accent, darkened until it reads on the fill.
    void setFill(const QColor &fill);
    // An icon of the set before the text, drawn in the text's colour (the exam clock).
    void setGlyph(const QString &glyph);
    [[nodiscard]] QString glyph() const { return _glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _updateTextColor();
    void _updateMargins();

    QColor _accent;
    QColor _fill;
    QString _glyph;
};

}  // namespace tessaro
