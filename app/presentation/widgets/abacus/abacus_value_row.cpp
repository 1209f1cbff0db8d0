/*
 * Builds and refreshes the value label and reset button of a soroban. No state is kept between
 * calls, so after a language change the caller must write the value again and retext the button.
 */
#include "presentation/widgets/abacus/abacus_value_row.h"

#include <QLabel>
#include <QPushButton>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/glyph_icon.h"

namespace tessaro {

QString abacusValueLine(std::int64_t value)
{
    return AppLocale::tr(QStringLiteral("active_value")) + QStringLiteral(": ") + formatNumber(value);
}

void showAbacusValue(QLabel *label, std::int64_t value, bool large)
{
    if (!label) return;
    label->setTextFormat(Qt::PlainText);
    label->setText(abacusValueLine(value));
    // The style is rebuilt on each call, so a large label must be updated with `large` set again
    // or it drops from 24 to 20 pixels.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: 700; }")
                             .arg(AppTheme::primary.name())
                             .arg(large ? 24 : 20));
}

QLabel *makeAbacusValueLabel(const char *objectName, bool large)
{
    // Created without a parent, so the caller must place it in a layout or otherwise own it.
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    showAbacusValue(label, 0, large);
    return label;
}

QPushButton *makeAbacusResetButton(const char *objectName, QObject *context, std::function<void()> onReset)
{
    QPushButton *reset = makeButton(AppLocale::tr(QStringLiteral("reset_abacus")), ButtonStyle::text);
    reset->setObjectName(QString::fromLatin1(objectName));
    GlyphIcon::setButtonIcon(reset, QStringLiteral("🧹"), AppTheme::primary, 16);
    // With `context` as receiver, Qt drops the connection when that object is destroyed, so
    // `onReset` can't run on a screen already gone.
    QObject::connect(reset, &QPushButton::clicked, context, [onReset = std::move(onReset)] {
        if (onReset) onReset();
    });
    return reset;
}

void retextAbacusResetButton(QPushButton *button)
{
    if (button) button->setText(AppLocale::tr(QStringLiteral("reset_abacus")));
}

}  // namespace tessaro
