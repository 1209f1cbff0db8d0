#pragma once

// Small pieces the teaching panels share: text labels of a fixed look, the panel header,
// tinted boxes, a one-line label that ellipsises, a round icon and a wrapping layout.

#include <vector>

#include <QColor>
#include <QFont>
#include <QLayout>
#include <QWidget>

class QLabel;

namespace tessaro {

class Card;

namespace illustration {

inline const QColor kGreen{0x2E, 0x7D, 0x32};
inline const QColor kBrightGreen{0x16, 0xA3, 0x4A};
inline const QColor kBlue{0x25, 0x63, 0xEB};
inline const QColor kAmber{0xD9, 0x77, 0x06};
inline const QColor kPurple{0x93, 0x33, 0xEA};
inline const QColor kRed{0xDC, 0x26, 0x26};
inline const QColor kSlate{0x47, 0x55, 0x69};
inline const QColor kInk{0x1F, 0x29, 0x33};
inline const QColor kGrey{0x64, 0x74, 0x8B};

[[nodiscard]] QColor tinted(QColor color, qreal alpha);

// A label with a fixed size, weight and colour; wrapping labels grow downwards. It keeps
// to the page's reading side whatever script its text is in.
QLabel *makeText(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color, bool wrap,
                 QWidget *parent = nullptr);

// An emoji in its own colours.
QLabel *makeEmoji(const QString &emoji, int pixelSize, QWidget *parent = nullptr);

// The heading row of a panel: an icon and a bold title (object name "panel_title").
QWidget *makePanelHeader(const QString &glyph, const QColor &glyphColor, const QString &title,
                         QWidget *parent = nullptr);

// A box filled and outlined in tints of `color`.
Card *makeTintedBox(const QColor &color, qreal fillAlpha, qreal borderAlpha, QWidget *parent = nullptr);

// One line of text that ends in "…" when it does not fit. It may first shrink its font,
// down to a given size, to keep the text whole.
class FittedLabel : public QWidget {
    Q_OBJECT
public:
    FittedLabel(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color,
                QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    // The smallest pixel size the text may shrink to before it is cut; by default it never shrinks.
    void setMinimumPixelSize(int pixelSize);
    // The font and the text as painted at the current width.
    [[nodiscard]] QFont shownFont() const;
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QColor _color;
    int _minimumPixelSize;
};

// A glyph's icon on a disc tinted in its colour.
class RoundIcon : public QWidget {
    Q_OBJECT
public:
    RoundIcon(const QString &glyph, const QColor &color, int diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

}  // namespace illustration
}  // namespace tessaro
