#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

namespace tessaro {

// The one light theme. Screens set object names and properties; the style sheet below
// turns them into the look. Colours are written inline only where an element has a
// fixed colour of its own.
struct AppTheme {
    // Colour scheme.
    static inline const QColor primary{0x2E, 0x7D, 0x32};
    static inline const QColor onPrimary{Qt::white};
    static inline const QColor secondary{0x43, 0xA0, 0x47};
    static inline const QColor onSecondary{Qt::black};
    static inline const QColor error{0xDC, 0x26, 0x26};
    static inline const QColor onError{Qt::white};
    static inline const QColor surface{Qt::white};
    static inline const QColor onSurface{Qt::black};
    // Page colour behind all content.
    static inline const QColor page{0xF6, 0xFA, 0xF7};
    static inline const QColor cardBorder{0xE2, 0xE8, 0xF0};
    static inline const QColor titleBarText{0x1F, 0x29, 0x33};
    // The keyboard focus ring: a dark blue that stands out from the greens of the theme.
    static inline const QColor focusRing{0x15, 0x65, 0xC0};

    // Text, darkest to lightest. `faint` is for rules, placeholders and decoration, never
    // for text a reader needs (it is below 4.5:1 on white).
    static inline const QColor ink{0x1F, 0x29, 0x33};
    static inline const QColor inkSoft{0x52, 0x60, 0x6D};
    static inline const QColor body{0x33, 0x41, 0x55};
    static inline const QColor slate{0x47, 0x55, 0x69};
    static inline const QColor muted{0x64, 0x74, 0x8B};
    static inline const QColor faint{0x94, 0xA3, 0xB8};
    static inline const QColor locked{0x9A, 0xA5, 0xB1};

    // Quiet surfaces and lines.
    static inline const QColor surfaceMuted{0xF1, 0xF5, 0xF9};
    static inline const QColor surfaceSubtle{0xF8, 0xFA, 0xFC};
    static inline const QColor lineStrong{0xCB, 0xD5, 0xE1};
    static inline const QColor hoverTint{0xEE, 0xF2, 0xF6};
    static inline const QColor shadow{0x0F, 0x17, 0x2A, 18};
    // Secondary text on the brand's green gradients.
    static inline const QColor onGradientSoft{0xFF, 0xFF, 0xFF, 230};

    // The greens of the brand around `primary`.
    static inline const QColor primaryDark{0x1B, 0x5E, 0x20};
    static inline const QColor primaryLight{0x66, 0xBB, 0x6A};
    static inline const QColor primaryPale{0xE8, 0xF5, 0xE9};
    static inline const QColor primaryBorder{0xC8, 0xE6, 0xC9};
    static inline const QColor primaryTint{0xF1, 0xF8, 0xF2};

    // Feedback accents: right, wrong, careful.
    static inline const QColor success{0x16, 0xA3, 0x4A};
    static inline const QColor successPale{0xDC, 0xFC, 0xE7};
    static inline const QColor successBorder{0xBB, 0xF7, 0xD0};
    static inline const QColor danger{0xDC, 0x26, 0x26};
    static inline const QColor dangerBright{0xEF, 0x44, 0x44};
    static inline const QColor dangerPale{0xFE, 0xF2, 0xF2};
    static inline const QColor amber{0xF5, 0x9E, 0x0B};
    static inline const QColor amberDeep{0xD9, 0x77, 0x06};
    static inline const QColor amberText{0xB4, 0x53, 0x09};
    static inline const QColor amberPale{0xFF, 0xF8, 0xE1};
    static inline const QColor amberTint{0xFF, 0xFB, 0xEB};
    static inline const QColor amberBorder{0xFD, 0xE6, 0x8A};
    static inline const QColor amberEdge{0xF5, 0xC2, 0x6B};

    // Further accents: the modules' own colours and the information blues.
    static inline const QColor blue{0x25, 0x63, 0xEB};
    static inline const QColor blueBright{0x3B, 0x82, 0xF6};
    static inline const QColor blueDeep{0x1E, 0x40, 0xAF};
    static inline const QColor bluePale{0xEF, 0xF6, 0xFF};
    static inline const QColor blueHover{0xE3, 0xF2, 0xFD};
    static inline const QColor sky{0x38, 0xBD, 0xF8};
    static inline const QColor skyDeep{0x02, 0x84, 0xC7};
    static inline const QColor violet{0x8B, 0x5C, 0xF6};
    static inline const QColor violetDeep{0x7C, 0x3A, 0xED};
    static inline const QColor purple{0x93, 0x33, 0xEA};
    static inline const QColor indigo{0x63, 0x66, 0xF1};
    static inline const QColor emerald{0x10, 0xB9, 0x81};
    static inline const QColor emeraldDeep{0x05, 0x96, 0x69};
    static inline const QColor teal{0x0D, 0x94, 0x88};
    static inline const QColor orange{0xEA, 0x58, 0x0C};
    static inline const QColor pink{0xDB, 0x27, 0x77};

    // Ink and paper of a printed sheet: greys that copy well on a black-and-white printer.
    struct Paper {
        static inline const QColor ink{0x21, 0x21, 0x21};
        static inline const QColor inkBlue{0x26, 0x32, 0x38};
        static inline const QColor frame{0x33, 0x41, 0x55};
        static inline const QColor heading{0x37, 0x47, 0x4F};
        static inline const QColor label{0x45, 0x5A, 0x64};
        static inline const QColor note{0x54, 0x6E, 0x7A};
        static inline const QColor pill{0x42, 0x42, 0x42};
        static inline const QColor caption{0x61, 0x61, 0x61};
        static inline const QColor cut{0x75, 0x75, 0x75};
        static inline const QColor rule{0x9E, 0x9E, 0x9E};
        static inline const QColor lightRule{0xBD, 0xBD, 0xBD};
        static inline const QColor border{0xB0, 0xBE, 0xC5};
        static inline const QColor divider{0xCF, 0xD8, 0xDC};
        static inline const QColor pillBorder{0xE0, 0xE0, 0xE0};
        static inline const QColor shade{0xEE, 0xEE, 0xEE};
        static inline const QColor pillFill{0xF1, 0xF3, 0xF4};
        static inline const QColor panel{0xFA, 0xFB, 0xFC};
        static inline const QColor keyBorder{0xA5, 0xD6, 0xA7};
        static inline const QColor keyFrame{0x81, 0xC7, 0x84};
        static inline const QColor hint{0x94, 0xA3, 0xB8};
    };

    // "#RRGGBB" (or "rgba(r, g, b, a)" with an alpha of 0-255) for use inside a style sheet.
    [[nodiscard]] static QString css(const QColor &color);
    [[nodiscard]] static QString css(const QColor &color, int alpha);
    // Contrast ratio of two colours as the web's accessibility guidelines define it (1-21).
    [[nodiscard]] static double contrast(const QColor &a, const QColor &b);
    // `color` darkened (or, on a dark background, lightened) just enough to reach `ratio`
    // against `background`: an accent stays recognisable and its text stays readable.
    [[nodiscard]] static QColor readableOn(const QColor &color, const QColor &background, double ratio = 4.5);
    // `color` laid with `alpha` (0-1) over an opaque `base`.
    [[nodiscard]] static QColor blend(const QColor &color, double alpha, const QColor &base);
    [[nodiscard]] static QColor withAlpha(QColor color, int alpha)
    {
        color.setAlpha(alpha);
        return color;
    }

    struct Theme {
        QPalette palette;
        QString styleSheet;
    };

    [[nodiscard]] static Theme lightTheme();
    // Installs the palette and style sheet on the application.
    static void apply(QApplication &app);
};

}  // namespace tessaro
