#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <span>

class QAbstractButton;
class QPainter;

namespace tessaro {

// A small icon for a symbol or emoji character ("⚙", "⚠", "🏆"). Glyphs the program
// uses as icons are drawn from the bundled line-icon set (SVG, compiled in as resources
// under ":/icons/"), tinted with the colour given and rendered at the screen's pixel
// density, so an icon is as sharp at 150 % as at 100 % and needs no emoji font. Any
// other glyph is still drawn from a symbol font in that colour, its inked shape centred
// in the square.
class GlyphIcon : public QWidget {
    Q_OBJECT
public:
    GlyphIcon(const QString &glyph, const QColor &color, int pixelSize, QWidget *parent = nullptr);

    // Gives a push or tool button the same drawing as its icon, with the same room
    // around the glyph as the widget has, so the icon does not crowd the text. The icon
    // is drawn afresh for each size and density it is shown at.
    static void setButtonIcon(QAbstractButton *button, const QString &glyph, const QColor &color, int pixelSize);

    // Draws the icon struck through (a "cloud off", a "muted speaker"): the set's own
    // crossed-out drawing where it has one, otherwise a diagonal stroke across it.
    void setStruckThrough(bool struck);

    struct SetIcon {
        const char *glyph;  // UTF-8, without an emoji variation selector
        const char *name;   // the file ":/icons/<name>.svg"
    };
    // Every glyph the program draws from the icon set.
    [[nodiscard]] static std::span<const SetIcon> iconTable();
    // The resource of the set's icon for a glyph (a trailing variation selector does not
    // matter), or an empty string when the glyph is drawn from a font.
    [[nodiscard]] static QString iconPath(const QString &glyph);

    // Paints the icon into `painter` in a square of sideFor(pixelSize) at `topLeft`, sharp at
    // the painter's density; for widgets that draw an icon beside their own text.
    static void paint(QPainter &painter, QPoint topLeft, const QString &glyph, const QColor &color, int pixelSize);
    // The side of the square an icon of this size takes.
    [[nodiscard]] static int sideFor(int pixelSize);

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
