/*
 * Shows two tinted boxes side by side in one card, green for the right way and red for the
 * mistake. The constructor picks the language of each text and calls makeSide once for each box,
 * which puts a MarkCircle and a title over the explanation. The texts are fixed at construction:
 * there is no method to change them or their language afterwards, so a change means building a new
 * widget.
 */
#include "presentation/widgets/visual_learning/correct_vs_wrong_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/localization/app_localizations.h"
#include "presentation/frame/card.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"

namespace tessaro {

using namespace illustration;

namespace {

// A filled circle with a white tick or cross.
class MarkCircle : public QWidget {
public:
    MarkCircle(bool correct, const QColor &color, QWidget *parent) : QWidget(parent), _correct(correct), _color(color)
    {
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_color);
        painter.drawEllipse(QRectF(rect()));
        // The brush still holds the accent colour, but polylines and lines use the pen alone, so
        // the mark stays an open white stroke.
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Points are fractions of the width, so the mark scales with the circle; at 26 pixels the
        // tick runs from about (7.3, 13.5) down to (11.4, 17.7) and up to (19.0, 9.4).
        const qreal s = width();
        if (_correct) {
            const QPointF tick[] = {{0.28 * s, 0.52 * s}, {0.44 * s, 0.68 * s}, {0.73 * s, 0.36 * s}};
            painter.drawPolyline(tick, 3);
        } else {
            painter.drawLine(QPointF(0.33 * s, 0.33 * s), QPointF(0.67 * s, 0.67 * s));
            painter.drawLine(QPointF(0.67 * s, 0.33 * s), QPointF(0.33 * s, 0.67 * s));
        }
    }

private:
    bool _correct;
    QColor _color;
};

QWidget *makeSide(bool correct, const QString &title, const QString &explanation, QWidget *parent)
{
    const QColor accent = correct ? QColor(0x16, 0xA3, 0x4A) : QColor(0xDC, 0x26, 0x26);
    auto *box = new Card(parent);
    box->setObjectName(correct ? QStringLiteral("correct_box") : QStringLiteral("wrong_box"));
    box->setColors(correct ? QColor(0xDC, 0xFC, 0xE7) : QColor(0xFE, 0xE2, 0xE2), accent);
    box->setCornerRadius(12);
    // The two boxes share the width equally, whatever their texts.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    box->body()->setContentsMargins(12, 12, 12, 12);
    box->body()->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new MarkCircle(correct, accent, box), 0, Qt::AlignTop);
    // darker(115) divides the accent's brightness by 1.15; makeText then passes the result through
    // readableTextColor, so the painted shade may differ.
    QLabel *titleLabel = makeText(title, 14, QFont::Bold, accent.darker(115), true, box);
    titleLabel->setObjectName(QStringLiteral("title"));
    head->addWidget(titleLabel, 1);
    box->body()->addLayout(head);
    QLabel *text = makeText(explanation, 13, QFont::Normal, QColor(0x33, 0x41, 0x55), true, box);
    text->setObjectName(QStringLiteral("explanation"));
    box->body()->addWidget(text);
    // The row gives both boxes the same height; the stretch takes what the shorter text leaves
    // over, so its lines stay at the top instead of spreading out.
    box->body()->addStretch(1);
    return box;
}

}  // namespace

// The parameters take Arabic before English, while pick() takes English first, so each pair is
// swapped when passed on. All the texts are QStrings, so the compiler will not catch a mix-up.
CorrectVsWrongWidget::CorrectVsWrongWidget(const QString &correctTitleAr, const QString &correctTitleEn,
                                           const QString &correctExplanationAr, const QString &correctExplanationEn,
                                           const QString &wrongTitleAr, const QString &wrongTitleEn,
                                           const QString &wrongExplanationAr, const QString &wrongExplanationEn,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("correct_vs_wrong"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(this);
    outer->addWidget(card);
    outer->addStretch(1);
    card->body()->addWidget(makePanelHeader(QStringLiteral("⇄"), kSlate,
                                            pick("Visual Comparison: Correct vs. Common Mistake",
                                                 "مقارنة بصرية: الحركة الصحيحة مقابل الخطأ الشائع"),
                                            card));
    // Side by side, the correct one on the reading side.
    auto *sides = new QHBoxLayout;
    sides->setSpacing(12);
    sides->addWidget(makeSide(true, pick(correctTitleEn, correctTitleAr),
                              pick(correctExplanationEn, correctExplanationAr), card),
                     1);
    sides->addWidget(makeSide(false, pick(wrongTitleEn, wrongTitleAr), pick(wrongExplanationEn, wrongExplanationAr),
                              card),
                     1);
    card->body()->addLayout(sides);
}

}  // namespace tessaro
