/*
 * Supplies the building blocks of the teaching panels: factory functions that return ready-styled
 * widgets, and two small widgets that paint themselves. The factories hand ownership to the parent
 * they are given, and callers adjust the result afterwards where a panel needs other margins or
 * alignment. FittedLabel works out its font and its cut text afresh from the current width
 * whenever it paints, so it keeps no state that a resize could make stale.
 */
#include "presentation/widgets/visual_learning/illustration_parts.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/text_label.h"

namespace tessaro::illustration {

// Replaces the colour's alpha instead of multiplying it, and works on a copy, so the shared colour
// constants stay as they are. Alpha runs from 0 to 1.
QColor tinted(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QLabel *makeText(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color, bool wrap,
                 QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                             .arg(AppTheme::css(readableTextColor(color))));
    label->setWordWrap(wrap);
    // Bold text mixing Arabic and Latin can paint a little wider than Qt measures it.
    if (!wrap) label->setContentsMargins(2, 0, 2, 0);
    // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout, which would
    // send the Arabic text back to the left. The language is read once, so an existing label keeps
    // its side after a change of language.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

QLabel *makeEmoji(const QString &emoji, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(emoji, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // Tried in order, so the list covers the usual emoji fonts of Linux, Windows and macOS.
    font.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                      QStringLiteral("Apple Color Emoji")});
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    return label;
}

QWidget *makePanelHeader(const QString &glyph, const QColor &glyphColor, const QString &title, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new GlyphIcon(glyph, glyphColor, 22, header), 0, Qt::AlignVCenter);
    QLabel *label = makeText(title, 17, QFont::Bold, kInk, true, header);
    label->setObjectName(QStringLiteral("panel_title"));
    row->addWidget(label, 1);
    return header;
}

// Radius, margins and spacing are defaults that callers may override on the returned card. A
// border alpha of 0 makes the outline transparent but does not set its width.
Card *makeTintedBox(const QColor &color, qreal fillAlpha, qreal borderAlpha, QWidget *parent)
{
    auto *box = new Card(parent);
    box->setColors(tinted(color, fillAlpha), tinted(color, borderAlpha));
    box->setCornerRadius(12);
    box->body()->setContentsMargins(12, 10, 12, 10);
    box->body()->setSpacing(6);
    return box;
}

FittedLabel::FittedLabel(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color,
                         QWidget *parent)
    : QWidget(parent), _text(text), _color(color), _minimumPixelSize(pixelSize)
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    setFont(f);
    // Ignored lets a layout squeeze the label below its hint, so a long text cannot force its
    // panel wider; the tooltip still gives the whole text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setToolTip(text);
}

// Measured at the full font size even when the text is shown smaller, so the height does not
// change as the text shrinks.
QSize FittedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(_text), fm.height()};
}

QSize FittedLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void FittedLabel::setMinimumPixelSize(int pixelSize)
{
    // Capped at the label's own size, so a larger value simply means no shrinking. The size hints
    // do not depend on it, so a repaint is enough.
    _minimumPixelSize = std::min(pixelSize, font().pixelSize());
    update();
}

QFont FittedLabel::shownFont() const
{
    // Measured the way the text is cut, so that a size that keeps it whole really does.
    QFont f = font();
    // Goes down one pixel at a time and stops at the first size that needs no cut. From 20 with a
    // minimum of 14 it tries 20, 19 and so on; at 14 it stops even if the text is still too wide,
    // and shownText() then cuts it.
    while (f.pixelSize() > _minimumPixelSize && QFontMetrics(f).elidedText(_text, Qt::ElideRight, width()) != _text)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

QString FittedLabel::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(_text, Qt::ElideRight, width());
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(_color);
    painter.setFont(shownFont());
    // Turns left into right when the widget's layout runs right to left.
    painter.drawText(rect(), QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
                     shownText());
}

RoundIcon::RoundIcon(const QString &glyph, const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent), _color(color)
{
    setFixedSize(diameter, diameter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The glyph takes 9/20 of the disc but at least 8 pixels: a diameter of 40 gives 18, while 16
    // would give 7 and is raised to 8.
    layout->addWidget(new GlyphIcon(glyph, color, std::max(8, diameter * 9 / 20), this), 0, Qt::AlignCenter);
}

// Paints only the disc; the glyph is a child widget, which Qt paints on top.
void RoundIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tinted(_color, 0.16));
    painter.drawEllipse(QRectF(rect()));
}

}  // namespace tessaro::illustration
