/*
 * Paints two kinds of pill. The checkable one draws its ground, focus ring, icon and text itself
 * from its current state, and its size hint adds up the same icon, gap and text widths that the
 * painting uses. The read-only one paints its ground, lets ElidedLabel draw the text over it and
 * adds the icon last, with contents margins keeping the text clear of the icon.
 */
#include "presentation/frame/chip.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "core/theme/app_theme.h"
#include "presentation/frame/glyph_icon.h"

namespace tessaro {

namespace {

constexpr int kChipHeight = 36;
constexpr int kChipPadding = 16;

// The result is translucent, so what shows depends on the background behind the chip. Alpha runs
// from 0 to 1.
QColor tint(const QColor &color, qreal alpha)
{
    QColor c = color;
    c.setAlphaF(alpha);
    return c;
}

}  // namespace

ChoiceChip::ChoiceChip(const QString &label, QWidget *parent) : QAbstractButton(parent), _accent(AppTheme::primary)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Layouts keep the chip at its sizeHint(), which has room for the whole text, so nothing here
    // elides it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

void ChoiceChip::setAccentColor(const QColor &color)
{
    _accent = color;
    update();
}

namespace {

constexpr int kChipGlyphSize = 15;
constexpr int kChipGlyphGap = 6;

}  // namespace

void ChoiceChip::setGlyph(const QString &glyph)
{
    _glyph = glyph;
    // An icon widens the size hint, so the layout has to ask again; a new accent colour needs only
    // a repaint.
    updateGeometry();
    update();
}

QSize ChoiceChip::sizeHint() const
{
    const QFontMetrics fm(font());
    const int icon = _glyph.isEmpty() ? 0 : GlyphIcon::sideFor(kChipGlyphSize) + kChipGlyphGap;
    // A text 40 wide without an icon gives 40 + 2 * 16 = 72. The height is 36 until the font is
    // taller than 24; a font height of 30 gives 42.
    return {fm.horizontalAdvance(text()) + icon + 2 * kChipPadding, qMax(kChipHeight, fm.height() + 12)};
}

void ChoiceChip::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ChoiceChip::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the 1.5 wide border lies outside the path it follows, so the box is drawn in by 0.75 to
    // keep the stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const qreal radius = box.height() / 2;

    QColor fill;
    QColor border;
    QColor textColor;
    // Disabled is tested first, so a disabled chip looks the same whether or not it is checked.
    if (!isEnabled()) {
        fill = AppTheme::surfaceMuted;
        border = AppTheme::cardBorder;
        textColor = AppTheme::faint;
    } else if (isChecked()) {
        fill = _hovered ? _accent.lighter(110) : _accent;
        border = _accent;
        textColor = Qt::white;
    } else {
        fill = _hovered ? tint(_accent, 0.10) : AppTheme::surfaceSubtle;
        border = _hovered ? tint(_accent, 0.6) : AppTheme::cardBorder;
        textColor = AppTheme::titleBarText;
    }
    painter.setPen(QPen(border, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        // The focus ring runs inside the border, its radius reduced by the same 1.5 as its box so
        // that the two curves stay parallel.
        painter.setPen(QPen(tint(_accent, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
    }
    painter.setPen(textColor);
    if (_glyph.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    // Icon and text centred together, the icon first in reading order.
    const int side = GlyphIcon::sideFor(kChipGlyphSize);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int whole = side + kChipGlyphGap + textWidth;
    const QRect group((width() - whole) / 2, 0, whole, height());
    // Positions are reckoned left to right and mirrored over the whole chip. In a chip 100 wide
    // with an icon side of 18 and a text of 40, the group of 64 starts at 18: icon at 18, text at
    // 42. Right to left, the icon goes to 64 and the text to 18.
    const QRect iconBox = QStyle::visualRect(layoutDirection(), rect(),
                                             QRect(group.left(), (height() - side) / 2, side, side));
    const QRect textBox = QStyle::visualRect(layoutDirection(), rect(),
                                             QRect(group.left() + side + kChipGlyphGap, 0, textWidth, height()));
    GlyphIcon::paint(painter, iconBox.topLeft(), _glyph, textColor, kChipGlyphSize);
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, text());
}

namespace {

constexpr int kChipTextInset = 10;
constexpr int kChipIconSize = 13;

}  // namespace

// An invalid accent, which is what the default argument gives, falls back to the primary colour.
Chip::Chip(const QString &text, const QColor &accent, QWidget *parent)
    : ElidedLabel(text, parent), _accent(accent.isValid() ? accent : AppTheme::primary)
{
    setAlignment(Qt::AlignCenter);
    _updateMargins();
    // Maximum lets a layout squeeze the chip but not stretch it past its size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    setFont(f);
    // _accent is set already; the call is made for the text colour derived from it.
    setAccentColor(_accent);
}

void Chip::setAccentColor(const QColor &color)
{
    _accent = color;
    _updateTextColor();
}

void Chip::setFill(const QColor &fill)
{
    _fill = fill;
    _updateTextColor();
}

void Chip::_updateTextColor()
{
    // The accent darkened until it reads on what the chip is filled with.
    // Reckoned a shade darker than the chip's own tint, for chips on tinted cards.
    const QColor behind = _fill.isValid() ? _fill : AppTheme::blend(_accent, 0.22, AppTheme::surface);
    // The icon takes its colour from this palette entry too, so text and icon change together.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, AppTheme::readableOn(_accent, behind));
    setPalette(p);
    update();
}

void Chip::paintEvent(QPaintEvent *event)
{
    {
        // This painter has to end before ElidedLabel paints, because only one painter may be
        // active on a widget at a time; hence the block.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(tint(_accent, 0.35), 1));
        painter.setBrush(_fill.isValid() ? _fill : tint(_accent, 0.12));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    ElidedLabel::paintEvent(event);
    if (_glyph.isEmpty()) return;
    QPainter painter(this);
    const int side = GlyphIcon::sideFor(kChipIconSize);
    // Must agree with _updateMargins(), which leaves the room on the same side. With a width of 80
    // and a side of 16, the icon starts at 10, or at 80 - 10 - 16 = 54 right to left.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - kChipTextInset - side : kChipTextInset;
    GlyphIcon::paint(painter, QPoint(x, (height() - side) / 2), _glyph, palette().color(QPalette::WindowText),
                     kChipIconSize);
}

void Chip::setGlyph(const QString &glyph)
{
    _glyph = glyph;
    // The margins change first, so that the new ones are in place when the layout asks for the
    // size again.
    _updateMargins();
    updateGeometry();
    update();
}

void Chip::changeEvent(QEvent *event)
{
    // Margins stay where they are set; the icon's room follows the reading direction.
    if (event->type() == QEvent::LayoutDirectionChange) _updateMargins();
    ElidedLabel::changeEvent(event);
}

void Chip::_updateMargins()
{
    // The 4 is the gap between icon and text.
    const int icon = _glyph.isEmpty() ? 0 : GlyphIcon::sideFor(kChipIconSize) + 4;
    if (layoutDirection() == Qt::RightToLeft)
        setContentsMargins(kChipTextInset, 3, kChipTextInset + icon, 3);
    else
        setContentsMargins(kChipTextInset + icon, 3, kChipTextInset, 3);
}

}  // namespace tessaro
