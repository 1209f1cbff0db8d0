/*
 * Shows an accuracy percentage as a pill whose colour and icon follow one of three bands.
 * setCounts works out the percentage, rewrites the label and has _showBand replace the icon and
 * text colour when the band changes. Only _percent is stored; the band, the text and the painted
 * colours are derived from it on demand.
 */
#include "presentation/widgets/common/accuracy_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/glyph_icon.h"

namespace tessaro {

namespace {

struct BandLook {
    QColor color;
    const char *glyph;
};

BandLook lookOf(AccuracyBadge::Band band)
{
    switch (band) {
    case AccuracyBadge::Band::green: return {AppTheme::primary, "✔"};
    case AccuracyBadge::Band::amber: return {AppTheme::amberDeep, "◔"};
    case AccuracyBadge::Band::red: return {AppTheme::danger, "⚠"};
    }
    // Reached only by a value outside the enum, since each named band returns above.
    return {AppTheme::primary, "✔"};
}

}  // namespace

AccuracyBadge::AccuracyBadge(int correct, int answered, bool compact, QWidget *parent, Formula formula)
    : QWidget(parent), _compact(compact), _formula(formula), _layout(new QHBoxLayout(this)), _label(new QLabel(this))
{
    setObjectName(QStringLiteral("accuracy_badge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _layout->setContentsMargins(compact ? 8 : 12, compact ? 3 : 6, compact ? 10 : 14, compact ? 3 : 6);
    _layout->setSpacing(compact ? 4 : 6);
    _label->setObjectName(QStringLiteral("accuracy_text"));
    _label->setTextFormat(Qt::PlainText);
    _layout->addWidget(_label, 0, Qt::AlignVCenter);
    // Runs last because it fills the label and layout set up above. With _icon still null it
    // builds the first icon, whatever the percentage.
    setCounts(correct, answered);
}

int AccuracyBadge::accuracyPercent(int correct, int answered, Formula formula)
{
    // Also keeps both formulas below from dividing by zero.
    if (answered <= 0) return 100;
    if (formula == Formula::multiplicationFirst) {
        const long long hundredfold = 100LL * correct;
        // Adding half the divisor before the truncating division rounds halves up: 23 of 40 gives
        // (4600 + 40) / 80 = 58. The 64-bit factors keep large counts from overflowing.
        return static_cast<int>((2 * hundredfold + answered) / (2LL * answered));
    }
    const double ratio = static_cast<double>(correct) / static_cast<double>(answered);
    return static_cast<int>(std::floor(ratio * 100.0 + 0.5));
}

AccuracyBadge::Band AccuracyBadge::bandFor(int percent)
{
    // Bands are chosen from the rounded percentage: 199 of 250 is 79.6, becomes 80 and is green.
    // 79 and 50 are amber, 49 is red.
    if (percent >= 80) return Band::green;
    if (percent < 50) return Band::red;
    return Band::amber;
}

QColor AccuracyBadge::colorOf(Band band) { return lookOf(band).color; }

void AccuracyBadge::setCounts(int correct, int answered)
{
    const int percent = accuracyPercent(correct, answered, _formula);
    // Compared before _percent is overwritten, as the old band is derived from it.
    const bool bandChanged = !_icon || bandFor(percent) != bandFor(_percent);
    _percent = percent;
    _label->setText(text());
    if (bandChanged) _showBand();
    update();
}

QString AccuracyBadge::text() const
{
    const QString n = formatNumber(_percent);
    return AppLocale::isArabic() ? QStringLiteral("نسبة الحل: ") + n + QStringLiteral("% صح")
                                 : QStringLiteral("Accuracy: ") + n + QStringLiteral("%");
}

void AccuracyBadge::_showBand()
{
    const BandLook look = lookOf(band());
    // A glyph icon is drawn once in its colour, so a new band gets a new icon.
    if (_icon) {
        _layout->removeWidget(_icon);
        delete _icon;
    }
    _icon = new GlyphIcon(QString::fromUtf8(look.glyph), look.color, _compact ? 12 : 16, this);
    _icon->setObjectName(QStringLiteral("accuracy_icon"));
    // Index 0 puts the replacement ahead of the label, where the old icon stood.
    _layout->insertWidget(0, _icon, 0, Qt::AlignVCenter);
    _label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: 700; background: transparent; }")
            .arg(AppTheme::css(AppTheme::readableOn(look.color, AppTheme::blend(look.color, 0.16, AppTheme::surface))))
            .arg(_compact ? 12 : 15));
}

void AccuracyBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = colorOf(band());
    QColor fill = color;
    fill.setAlphaF(0.12);
    QColor border = color;
    border.setAlphaF(0.45);
    // The inset is half the full form's 1.5 pen, so the stroke, centred on the box's edge, is not
    // cut off by the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(border, _compact ? 1.0 : 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

}  // namespace tessaro
