/*
 * Lets the learner pick a digit and shows it in matching views: a painted rod, a large figure, a
 * short formula and a sentence about the beads. A click on a chip reaches setSelectedDigit()
 * through the button group, whose ids are the digits themselves; code may call the same method
 * directly. That method is the single place where all the views change together, so a new view has
 * to be updated there and given its state for 0 in the constructor. The formula and sentence come
 * from two free functions that split a digit into the bead worth 5 and the beads worth 1.
 */
#include "presentation/widgets/visual_learning/number_formation_illustration.h"

#include <algorithm>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "core/localization/app_localizations.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"

namespace tessaro {

using namespace illustration;

// The order of the tests does the splitting: 0 and 5 have texts of their own, 3 gives "3 Earth",
// and what is left has the upper bead in play, so 7 gives "5 + 2". The range is not checked here;
// setSelectedDigit() clamps before it calls.
QString digitFormula(int digit)
{
    const QString d = QString::number(digit);
    if (digit == 0) return pick("Zero (0)", "صفر (خامل)");
    if (digit < 5) return d + pick(" Earth", " سفلية");
    if (digit == 5) return pick("5 Heaven", "5 علوية");
    return QStringLiteral("5 + ") + QString::number(digit - 5);
}

// Follows the same four cases as digitFormula(), so the sentence and the formula describe the same
// beads; change them together.
QString digitExplanation(int digit)
{
    const QString d = QString::number(digit);
    if (digit == 0)
        return pick("Zero: All beads resting away from the beam (Clear neutral zero state with large gap around beam).",
                    "الصفر: جميع الخرزات بعيدة عن العارضة (العداد في وضع التصفير والراحة الكاملة مع فراغ واضح حول "
                    "العارضة).");
    if (digit < 5)
        return AppLocale::isArabic()
                   ? QStringLiteral("العدد ") + d + QStringLiteral(": تم رفع ") + d +
                         QStringLiteral(" خرزات سفلية بالإبهام لأعلى لتلمس العارضة، وباقي الخرزات مستقرة في الأسفل.")
                   : QStringLiteral("Number ") + d + QStringLiteral(": ") + d +
                         QStringLiteral(" lower bead(s) pushed UP to touch the beam with thumb; remaining beads rest "
                                        "down.");
    if (digit == 5)
        return pick("Number 5: Upper heaven bead pushed DOWN to touch the beam with index; lower beads rest down.",
                    "العدد 5: تم إنزال خرزة السماء العلوية بالسبابة لتلمس العارضة، وجميع الخرزات السفلية مستقرة في "
                    "الأسفل.");
    // For digits 0 to 9 only 6 to 9 get here, so this is 1 to 4: for 8 the text names the 5 bead
    // and 3 lower beads.
    const QString lower = QString::number(digit - 5);
    return AppLocale::isArabic()
               ? QStringLiteral("العدد ") + d + QStringLiteral(": خرزة السماء (5) + ") + lower +
                     QStringLiteral(" خرزات سفلية مضمومة معًا نحو العارضة بحركة القرص المتزامنة.")
               : QStringLiteral("Number ") + d + QStringLiteral(": Heaven bead (5) + ") + lower +
                     QStringLiteral(" lower bead(s) pinched together to touch the beam simultaneously.");
}

// The framed single rod showing the selected digit.
class NumberFormationIllustration::RodView : public QWidget {
public:
    explicit RodView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("formation_rod"));
        // Set explicitly so that the rod does not inherit the right-to-left direction of an Arabic
        // page.
        setLayoutDirection(Qt::LeftToRight);
        setFixedSize(120, 240);
    }

    void setDigit(int digit)
    {
        // Choosing the digit already shown costs no repaint.
        if (digit == _digit) return;
        _digit = digit;
        update();
    }

protected:
    // Paints the rod first and the frame second, as a ring around it.
    void paintEvent(QPaintEvent *) override
    {
        constexpr qreal frame = 6;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame takes 6 pixels on each side, which leaves 108 × 228 of the 120 × 240 widget
        // for the rod.
        const QRectF inner = QRectF(rect()).adjusted(frame, frame, -frame, -frame);
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(inner, 6, 6);
        // Keeps the rod's square corners from showing past the rounded inner edge of the frame.
        painter.setClipPath(clip);
        paintSingleRod(painter, _digit, inner);
        // Drops the clip before the frame is drawn; with it still set, the ring, which lies
        // outside `inner`, would not appear.
        painter.restore();
        QPainterPath border;
        // Points inside both rounded rectangles are crossed twice and count as outside, so the
        // fill covers only the band between them and leaves the rod visible.
        border.setFillRule(Qt::OddEvenFill);
        border.addRoundedRect(QRectF(rect()), 12, 12);
        border.addRoundedRect(inner, 6, 6);
        painter.fillPath(border, QColor(0x33, 0x41, 0x55));
    }

private:
    int _digit = 0;
};

NumberFormationIllustration::NumberFormationIllustration(QWidget *parent)
    : QWidget(parent), _chips(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("number_formation"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(this);
    outer->addWidget(card);
    outer->addStretch(1);
    card->body()->addWidget(makePanelHeader(
        QStringLiteral("🔢"), kGreen,
        pick("Number Formation Visualizer (0 to 9)", "المختبر البصري لتكوين الأرقام (0 إلى 9)"), card));

    auto *scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("digit_chips"));
    // Tab stops at each digit chip, which the strip scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Created without a parent; setWidget() below hands it to the scroll area.
    auto *chipRow = new QWidget;
    chipRow->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 2, 0, 2);
    chips->setSpacing(8);
    // The group keeps one chip checked at a time, so checking a new one clears the last.
    _chips->setExclusive(true);
    for (int d = 0; d <= 9; ++d) {
        auto *chip = new ChoiceChip(QString::number(d), chipRow);
        chip->setObjectName(QStringLiteral("digit_chip_%1").arg(d));
        chip->setChecked(d == 0);
        // The id is the digit, which lets idClicked feed setSelectedDigit() with no lookup.
        _chips->addButton(chip, d);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    // Called once the row has its layout and chips, as QScrollArea needs the layout to be there
    // first; the height below is also taken from the finished row.
    scroll->setWidget(chipRow);
    scroll->setFixedHeight(chipRow->sizeHint().height() + 4);
    card->body()->addWidget(scroll);
    // idClicked comes from clicks and not from setChecked(), so the check made inside
    // setSelectedDigit() does not call it again.
    connect(_chips, &QButtonGroup::idClicked, this, &NumberFormationIllustration::setSelectedDigit);

    Card *stage = makeTintedBox(kGreen, 0.06, 0.22, card);
    stage->body()->setContentsMargins(16, 16, 16, 16);
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    // Together with the stretch after the tile, this centres the rod and the figure as a pair.
    row->addStretch(1);
    _rod = new RodView(stage);
    row->addWidget(_rod);
    auto *tile = new QWidget(stage);
    // A fixed width keeps the rod from moving sideways when a longer or shorter formula is shown.
    tile->setFixedWidth(110);
    auto *tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(0, 0, 0, 0);
    tileColumn->setSpacing(8);
    tileColumn->addStretch(1);
    _bigDigit = makeText(QStringLiteral("0"), 84, QFont::Black, kGreen, false, tile);
    _bigDigit->setObjectName(QStringLiteral("formation_digit"));
    // Overrides the reading-side alignment that makeText() gives.
    _bigDigit->setAlignment(Qt::AlignCenter);
    tileColumn->addWidget(_bigDigit);
    _formula = new QLabel(tile);
    _formula->setObjectName(QStringLiteral("formation_formula"));
    _formula->setAlignment(Qt::AlignCenter);
    _formula->setStyleSheet(QStringLiteral("QLabel { background: #2E7D32; color: white; border-radius: 12px; "
                                           "padding: 4px 10px; font-size: 13px; font-weight: 700; }"));
    // Aligned rather than stretched, so the green pill is only as wide as its text.
    tileColumn->addWidget(_formula, 0, Qt::AlignHCenter);
    tileColumn->addStretch(1);
    row->addWidget(tile);
    row->addStretch(1);
    stage->body()->addLayout(row);
    card->body()->addWidget(stage);

    auto *info = new QHBoxLayout;
    info->setSpacing(8);
    info->addWidget(new GlyphIcon(QStringLiteral("ℹ"), kBlue, 16, card), 0, Qt::AlignTop);
    _explanation = makeText(QString(), 13, QFont::Normal, QColor(0x33, 0x41, 0x55), true, card);
    _explanation->setObjectName(QStringLiteral("formation_explanation"));
    info->addWidget(_explanation, 1);
    card->body()->addLayout(info);

    // The remaining views already stand at 0: `_digit`, the rod, the big figure and the checked
    // chip. These two lines complete that state without going through setSelectedDigit().
    _formula->setText(digitFormula(0));
    _explanation->setText(digitExplanation(0));
}

void NumberFormationIllustration::setSelectedDigit(int digit)
{
    // Values out of range go to the nearest end: 12 shows 9 and -3 shows 0.
    digit = std::clamp(digit, 0, 9);
    _digit = digit;
    // After a click the chip is already checked and this changes nothing; it matters when the
    // digit is set from code.
    if (QAbstractButton *chip = _chips->button(digit)) chip->setChecked(true);
    _rod->setDigit(digit);
    _bigDigit->setText(QString::number(digit));
    _formula->setText(digitFormula(digit));
    _explanation->setText(digitExplanation(digit));
}

}  // namespace tessaro
