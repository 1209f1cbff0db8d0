#include "presentation/frame/button_style.h"

#include <QPushButton>
#include <QStyle>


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
    // The look of every variant lives in the theme's style sheet.
    button->setProperty("variant", QString::fromLatin1(variant));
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
