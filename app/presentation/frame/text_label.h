#pragma once

#include <QLabel>
#include <QString>

class QColor;
class QFontMetrics;
class QWidget;

namespace tessaro {

// The few text roles every screen uses, so that titles and captions look the same
// everywhere. Labels are plain text (a learner's name is never read as markup), aligned
// to the reading direction's start, and wrap except for headlines.
enum class TextRole {
    headline,  // 22, bold: the big line of a page or a result
    title,     // 16, bold: the title of a card
    body,      // 14, regular
    caption,   // 13, grey: subtitles and secondary lines
};

[[nodiscard]] QLabel *makeLabel(const QString &text, TextRole role, QWidget *parent = nullptr);
// The same with a text colour of its own (a red warning title).
[[nodiscard]] QLabel *makeLabel(const QString &text, TextRole role, const QColor &color, QWidget *parent = nullptr);
// A plain-text label of any size and weight.
[[nodiscard]] QLabel *makeLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap = true);

// The colour to write text in when `color` is asked for on the program's light surfaces:
// an accent is darkened just enough to be read on white and the pale tints (4.5:1); a
// light colour, meant for a dark banner, is left as it is.
[[nodiscard]] QColor readableTextColor(const QColor &color);

// `text` as it fits in `width` pixels: whole, or cut after its last whole word that fits
// and ended with "…". Only a first word too long for the width on its own is cut inside.
[[nodiscard]] QString elideAtWord(const QFontMetrics &metrics, const QString &text, int width);

// A one-line label that shows as many whole words of its text as its width allows and
// ends with "…" when it must cut; text() stays the whole text, which is also its tool tip
// and spoken name. It gives up width to its neighbours rather than push them out of
// their box.
class ElidedLabel : public QLabel {
    Q_OBJECT
    // What is painted at the current width.
    Q_PROPERTY(QString shownText READ shownText)
public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // Hides QLabel::setText so the tool tip and spoken name follow the text.
    void setText(const QString &text);
    [[nodiscard]] QString shownText() const;

    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace tessaro
