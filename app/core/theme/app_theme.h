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

    struct Theme {
        QPalette palette;
        QString styleSheet;
    };

    [[nodiscard]] static Theme lightTheme();
    // Installs the palette and style sheet on the application.
    static void apply(QApplication &app);
};

}  // namespace tessaro
