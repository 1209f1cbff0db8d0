#include "presentation/screens/dashboard/module_tile.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/text_label.h"

namespace tessaro {

namespace {

// A range in brackets, "(1 to 10)", "(1 إلى 10)", stays on one line when the hint wraps.
QString keepRangesTogether(QString text)
{
    bool inside = false;
    for (QChar &c : text) {
        if (c == QLatin1Char('(')) inside = true;
        else if (c == QLatin1Char(')')) inside = false;
        else if (inside && c == QLatin1Char(' ')) c = QChar(0x00A0);
    }
    return text;
}

// The tile's level hint: a pill in the accent colour that wraps onto a second line when
// the tile is narrow (a long Arabic hint) instead of cutting its words.
class HintPill : public QLabel {
public:
    HintPill(const QString &text, const QColor &accent, QWidget *parent) : QLabel(keepRangesTogether(text), parent), _accent(accent)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setContentsMargins(10, 3, 10, 3);
        QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::Bold);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, AppTheme::readableOn(_accent, AppTheme::blend(_accent, 0.22, AppTheme::surface)));
        setPalette(p);
    }

    // One line when there is room for it; the layout narrows it and asks the height.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + m.left() + m.right() + 2, metrics.height() + m.top() + m.bottom()};
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            const qreal radius = std::min<qreal>(box.height() / 2, 10);
            painter.setPen(QPen(AppTheme::blend(_accent, 0.35, AppTheme::surface), 1));
            painter.setBrush(AppTheme::blend(_accent, 0.12, AppTheme::surface));
            painter.drawRoundedRect(box, radius, radius);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor _accent;
};

// The icon's rounded square, pale in the accent colour.
class IconSquare : public QWidget {
public:
    IconSquare(const QString &glyph, const QColor &accent, QWidget *parent) : QWidget(parent), _accent(accent)
    {
        setFixedSize(46, 46);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GlyphIcon(glyph, accent, 24, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = _accent;
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor _accent;
};

}  // namespace

ModuleTile::ModuleTile(const QString &glyph, const QColor &accent, const QString &title, const QString &description,
                       const QString &levelHint, QWidget *parent)
    : QAbstractButton(parent), _accent(accent)
{
    setCursor(Qt::PointingHandCursor);
    // The grid gives every tile the height of its aspect ratio.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The title is shown by its own eliding label; the button itself carries it only for
    // the screen reader.
    setAccessibleName(title);
    setAccessibleDescription(description);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(new IconSquare(glyph, accent, this), 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *titleLabel = new ElidedLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("tile_title"));
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: %1;").arg(AppTheme::css(AppTheme::ink)));
    auto *descriptionLabel = new ElidedLabel(description, this);
    descriptionLabel->setObjectName(QStringLiteral("tile_description"));
    descriptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    descriptionLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(AppTheme::css(AppTheme::inkSoft)));
    auto *hint = new HintPill(levelHint, accent, this);
    hint->setObjectName(QStringLiteral("tile_level_hint"));
    // Centred as a block when the grid makes the tile taller than its content.
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    texts->addWidget(hint, 0, Qt::AlignLeading);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    // Forward is right in English and left in Arabic.
    auto *chevron = new GlyphIcon(layoutDirection() == Qt::RightToLeft ? QStringLiteral("‹") : QStringLiteral("›"),
                                  accent, 22, this);
    chevron->setObjectName(QStringLiteral("tile_chevron"));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

QSize ModuleTile::sizeHint() const { return {320, 104}; }

QSize ModuleTile::minimumSizeHint() const { return {200, 96}; }

void ModuleTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    QColor fill = _accent;
    fill.setAlphaF(_hovered || isDown() ? 0.12 : 0.06);
    QColor border = _accent;
    border.setAlphaF(hasFocus() ? 0.8 : 0.28);
    painter.setPen(QPen(border, 1.2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 16, 16);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 16, 16);
}

void ModuleTile::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ModuleTile::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace tessaro
