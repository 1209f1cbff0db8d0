#include "presentation/frame/button_style.h"

#include <QPushButton>
#include <QStyle>

#include "core/theme/app_theme.h"

namespace tessaro {

void applyButtonStyle(QPushButton *button, ButtonStyle style)
{
    const char *variant = "";
    switch (style) {
    case ButtonStyle::filled: variant = ""; break;
    case ButtonStyle::outlined: variant = "outlined"; break;
    case ButtonStyle::text: variant = "text"; break;
    case ButtonStyle::danger: variant = "danger"; break;
    }
    button->setProperty("variant", QString::fromLatin1(variant));
    // The red fill is the one colour of its own; everything else (shape, font,
    // padding) comes from the theme's QPushButton rule.
    button->setStyleSheet(style == ButtonStyle::danger
                              ? QStringLiteral("QPushButton { background: %1; border-bottom-color: #991B1B; }"
                                               "QPushButton:hover { background: #E53E3E; }"
                                               "QPushButton:pressed { background: #B91C1C; }")
                                    .arg(AppTheme::error.name())
                              : QString());
    button->setCursor(Qt::PointingHandCursor);
    // The style sheet reads the property only on a fresh polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton *makeButton(const QString &text, ButtonStyle style, QWidget *parent)
{
    auto *button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    applyButtonStyle(button, style);
    return button;
}

QString shownText(const QPushButton *button) { return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")); }

}  // namespace tessaro
