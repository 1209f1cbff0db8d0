#pragma once

#include <QString>

class QColor;
class QLabel;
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

}  // namespace tessaro
