#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;

namespace tessaro {

// A small icon drawn from a symbol character ("⚙", "⚠", "↻") in a colour of its own,
// or from an emoji ("🌐"), which keeps its own colours. The glyph's inked shape, not
// its line box, is centred in a square, so symbols of any font line up in a row.
// Symbol fonts are preferred so that a symbol is not swapped for its colour-emoji form
// and can still be tinted.
class GlyphIcon : public QWidget {
    Q_OBJECT
public:
    GlyphIcon(const QString &glyph, const QColor &color, int pixelSize, QWidget *parent = nullptr);

    // Gives a push or tool button the same drawing as its icon, with the same room
    // around the glyph as the widget has, so the icon does not crowd the text.
    static void setButtonIcon(QAbstractButton *button, const QString &glyph, const QColor &color, int pixelSize);

    // Draws a diagonal stroke across the glyph (a "cloud off", a "muted speaker").
    void setStruckThrough(bool struck);

    [[nodiscard]] QString glyph() const { return _glyph; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _glyph;
    QColor _color;
    int _pixelSize;
    bool _struck = false;
};

}  // namespace tessaro
