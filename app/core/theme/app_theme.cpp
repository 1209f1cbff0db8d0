/*
 * Builds the application's palette and style sheet and offers the colour arithmetic that goes with
 * them. apply() takes both from lightTheme() and installs them on the QApplication; the other
 * functions work on the colours passed in and keep no state. readableOn() rests on contrast(),
 * which compares two luminance() values, and returns a colour that css() can write into a style
 * sheet.
 */
#include "core/theme/app_theme.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

namespace tessaro {

namespace {

// Drops the alpha channel, so only opaque theme colours belong here.
QString hex(const QColor &c) { return c.name(QColor::HexRgb); }

}  // namespace

// The palette calls name no colour group, so active, inactive and disabled widgets share their
// colours; the disabled look of buttons comes from the style sheet. There, `--` stands for the
// `::` of a C++ namespace. The variant rules come after the plain button rules and, being as
// specific as `:hover` or `:disabled`, win by position, so variants bring their own such rules.
// One arg() call fills %1 to %7 in argument order.
AppTheme::Theme AppTheme::lightTheme()
{
    Theme theme;
    QPalette &p = theme.palette;
    p.setColor(QPalette::Window, page);
    p.setColor(QPalette::WindowText, onSurface);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, page);
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, titleBarText);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::ToolTipBase, surface);
    p.setColor(QPalette::ToolTipText, titleBarText);
    p.setColor(QPalette::PlaceholderText, QColor(0x94, 0xA3, 0xB8));

    // Filled buttons are the default QPushButton; an outlined one sets the property
    // variant="outlined", a plain text button variant="text".
    theme.styleSheet = QStringLiteral(R"(
QWidget#page_background, tessaro--ScreenWidget { background: %1; }
tessaro--TitleBar {
    background: white;
    border-bottom: 1px solid %2;
}
tessaro--TitleBar QLabel#title_label { color: %3; font-size: 20px; font-weight: 600; }
tessaro--TitleBar QToolButton { color: %3; border: none; border-radius: 18px; padding: 6px; }
tessaro--TitleBar QToolButton:hover { background: #EEF2F6; }
tessaro--TitleBar QToolButton#back_button { font-size: 24px; font-weight: 600; }
QPushButton {
    background: %4;
    color: white;
    border: none;
    border-radius: 14px;
    padding: 10px 20px;
    font-size: 16px;
    font-weight: 700;
    border-bottom: 2px solid #1B5E20;
}
QPushButton:hover { background: #33893A; }
QPushButton:pressed { background: #256B29; border-bottom-width: 0px; }
QPushButton:disabled { background: #A5B4A7; border-bottom-color: #95A397; }
QPushButton[variant="outlined"] {
    background: transparent;
    color: %4;
    border: 1.5px solid %5;
    font-size: 15px;
    font-weight: 600;
}
QPushButton[variant="outlined"]:hover { background: #E8F5E9; }
QPushButton[variant="text"] {
    background: transparent;
    color: %4;
    border: none;
    font-weight: 600;
}
QPushButton[variant="text"]:hover { background: #E8F5E9; }
QPushButton[variant="danger"] { background: %6; border-bottom-color: #991B1B; }
QPushButton[variant="danger"]:hover { background: #E53E3E; }
QPushButton[variant="danger"]:pressed { background: #B91C1C; }
QPushButton[variant="outlined"]:disabled, QPushButton[variant="text"]:disabled {
    background: transparent;
    color: %7;
    border-color: %2;
}
QPushButton[variant="danger"]:disabled { background: #F3B4B4; border-bottom-color: #E8A0A0; }
QLineEdit {
    background: white;
    border: 1.2px solid %2;
    border-radius: 12px;
    padding: 8px 12px;
    font-size: 15px;
    selection-background-color: %4;
}
QLineEdit:focus { border: 1.5px solid %4; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: #CBD5E1; border-radius: 3px; min-height: 32px; min-width: 32px; }
QScrollBar::handle:hover { background: #94A3B8; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QToolTip { background: white; color: %3; border: 1px solid %2; padding: 4px; }
)")
                           .arg(hex(page), hex(cardBorder), hex(titleBarText), hex(primary), hex(secondary), hex(error), hex(locked));
    return theme;
}

QString AppTheme::css(const QColor &color)
{
    if (color.alpha() == 255) return color.name(QColor::HexRgb);
    return css(color, color.alpha());
}

// Uses `alpha` in place of the colour's own and writes rgba() even at 255; `shadow` with 18 gives
// "rgba(15, 23, 42, 18)".
QString AppTheme::css(const QColor &color, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

namespace {

// Undoes the sRGB curve of each channel before weighting. The weights add up to 1, so black gives
// 0 and white 1; alpha is ignored.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double AppTheme::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so argument order does not matter; black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::readableOn(const QColor &color, const QColor &background, double ratio)
{
    if (contrast(color, background) >= ratio) return color;
    // Around 0.18 both directions reach about the same contrast: white 1.05 / 0.23 = 4.57, black
    // 0.23 / 0.05 = 4.6. Below it, lightening has more room.
    const bool darkBackground = luminance(background) < 0.18;
    QColor c = color.toHsl();
    for (int step = 0; step < 100 && contrast(c, background) < ratio; ++step) {
        const float lightness = c.lightnessF();
        const float next = darkBackground ? std::min(1.0f, lightness + 0.02f) : std::max(0.0f, lightness - 0.02f);
        c.setHslF(c.hslHueF(), c.hslSaturationF(), next, c.alphaF());
        // Past pure black or white nothing can be gained, so an unreachable ratio ends at that
        // extreme.
        if (next == 0.0f || next == 1.0f) break;
    }
    // Whole 8-bit channels, as a style sheet writes them.
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue(), rgb.alpha()};
}

QColor AppTheme::blend(const QColor &color, double alpha, const QColor &base)
{
    // With `alpha` in 0-1 the result stays within 0-255: 0 over 255 at 0.5 is 127.5, rounded to
    // 128. The colours' own alpha is not read.
    auto mix = [alpha](int top, int bottom) { return int(std::lround(top * alpha + bottom * (1.0 - alpha))); };
    return {mix(color.red(), base.red()), mix(color.green(), base.green()), mix(color.blue(), base.blue())};
}

void AppTheme::apply(QApplication &app)
{
    const Theme theme = lightTheme();
    app.setPalette(theme.palette);
    app.setStyleSheet(theme.styleSheet);
}

}  // namespace tessaro
