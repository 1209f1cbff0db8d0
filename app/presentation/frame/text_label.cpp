#include "presentation/frame/text_label.h"

#include <QColor>
#include <QLabel>

#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

struct RoleStyle {
    int pixelSize;
    int weight;
    QColor color;
    bool wrap;
};

RoleStyle styleOf(TextRole role)
{
    switch (role) {
    case TextRole::headline: return {22, 700, AppTheme::titleBarText, false};
    case TextRole::title: return {16, 700, AppTheme::titleBarText, true};
    case TextRole::body: return {14, 400, QColor(0x33, 0x41, 0x55), true};
    case TextRole::caption: return {13, 400, QColor(0x64, 0x74, 0x8B), true};
    }
    return {14, 400, AppTheme::titleBarText, true};
}

}  // namespace

QLabel *makeLabel(const QString &text, TextRole role, QWidget *parent)
{
    return makeLabel(text, role, styleOf(role).color, parent);
}

QLabel *makeLabel(const QString &text, TextRole role, const QColor &color, QWidget *parent)
{
    const RoleStyle style = styleOf(role);
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(style.wrap);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; background: transparent; }")
                             .arg(color.name())
                             .arg(style.pixelSize)
                             .arg(style.weight));
    return label;
}

}  // namespace tessaro
