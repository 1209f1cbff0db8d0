/*
 * Lays out a column of signed numbers as a sum on paper, inside a painted card. The numbers first
 * become rows of sign and magnitude, and each row then becomes two labels in a two-column grid,
 * followed by the rule and possibly the answer. All spacing is derived from the font size. The
 * labels are built once in the constructor, so showing another problem takes a new widget.
 */
#include "presentation/widgets/common/vertical_math_problem_widget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "presentation/widgets/common/soft_shadow.h"

namespace tessaro {

namespace {

// Signs take their colour from the first two, the digits use the third, and the rule and the
// answer share the last.
const QColor kMinus(0xDC, 0x26, 0x26);
const QColor kPlus(0x16, 0xA3, 0x4A);
const QColor kDigits(0x1F, 0x29, 0x33);
const QColor kGreen(0x2E, 0x7D, 0x32);

// The card's faint shadow needs a little room around it.
constexpr int kShadowRoom = 6;
constexpr int kShadowDrop = 2;

// Negating in unsigned arithmetic wraps instead of overflowing: -7 becomes 2^64 - 7, and 0 minus
// that is 7. The lowest 64-bit value gives 9223372036854775808, which the signed type cannot hold.
QString magnitude(std::int64_t n)
{
    // Written through the unsigned type so that the most negative value has a magnitude too.
    const auto value = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return QString::number(value);
}

QLabel *makeLabel(const QString &text, const char *name, int index, qreal pixelSize, const QColor &color,
                  qreal letterSpacing, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // A negative index marks a label that exists once and keeps the bare name; otherwise the row
    // number is appended, as in problem_sign_0.
    label->setObjectName(index < 0 ? QString::fromLatin1(name) : QString::fromLatin1(name) + QString::number(index));
    QFont font = label->font();
    // QFont accepts only pixel sizes above zero, so tiny font sizes are raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// An empty sign also gets the plus colour, which does not show because its label has no text.
QColor ProblemRow::signColor() const { return sign == QLatin1String("-") ? kMinus : kPlus; }

// Keeps the order of the input, one row per number. {12, -5, 3} becomes ("", "12"), ("-", "5"),
// ("+", "3"); a leading negative keeps its sign, and a zero after the first row counts as
// positive.
std::vector<ProblemRow> verticalProblemRows(const std::vector<std::int64_t> &numbers)
{
    std::vector<ProblemRow> rows;
    rows.reserve(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int64_t n = numbers[i];
        const QString sign = n < 0 ? QStringLiteral("-") : i == 0 ? QString() : QStringLiteral("+");
        rows.push_back({sign, magnitude(n)});
    }
    return rows;
}

// The light card behind the rows, with its faint shadow.
class VerticalMathProblemWidget::Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The shadow is painted first so that the opaque card covers all of it but the rim. The path
    // starts at (0, 0) because the shadow is placed by the shape's origin, here the box corner
    // moved down by the drop.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), box.size()), 18, 18);
        SoftShadow(shape, 3.0, QColor(15, 23, 42, 18), SoftShadow::deviceScaleOf(painter))
            .draw(painter, box.topLeft() + QPointF(0, kShadowDrop));
        painter.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 1.2));
        painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
        // Insetting by half of the 1.2 pen keeps the outer edge of the stroke on the box.
        painter.drawRoundedRect(box.adjusted(0.6, 0.6, -0.6, -0.6), 18, 18);
    }
};

// The green rule under the rows.
class VerticalMathProblemWidget::Rule : public QWidget {
public:
    explicit Rule(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("problem_rule"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGreen);
        // A bar of 3.5 in a height of 4 leaves 0.25 above and below.
        painter.drawRoundedRect(QRectF(0, 0.25, width(), 3.5), 1.5, 1.5);
    }
};

VerticalMathProblemWidget::VerticalMathProblemWidget(std::vector<std::int64_t> numbers, qreal fontSize,
                                                     bool showAnswer, std::optional<std::int64_t> answer,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vertical_problem"));
    // Units under units in both languages: the column never mirrors.
    setLayoutDirection(Qt::LeftToRight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (numbers.empty()) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // A child hidden explicitly stays hidden when its parent is shown, and layouts skip it.
        setVisible(false);
        return;
    }

    auto *card = new Card(this);
    card->setObjectName(QStringLiteral("problem_card"));
    auto *grid = new QGridLayout(card);
    const int padH = qRound(fontSize * 0.6);
    const int padV = qRound(fontSize * 0.35);
    // The layout has to clear the shadow room as well as the padding, since the card is painted
    // inset. A font size of 40 gives margins of 30 at the sides and 20 above and below.
    grid->setContentsMargins(kShadowRoom + padH, kShadowRoom + padV, kShadowRoom + padH, kShadowRoom + padV);
    grid->setHorizontalSpacing(qRound(fontSize * 0.2));
    grid->setVerticalSpacing(0);

    // One width for all signs keeps the sign column steady even where the first row has none.
    const int signSlot = qRound(0.9 * fontSize);
    grid->setColumnMinimumWidth(0, signSlot);
    const std::vector<ProblemRow> rows = verticalProblemRows(numbers);
    // Counts grid rows through to the answer: three numbers take rows 0 to 2, the gap 3, the rule
    // 4, the second gap 5 and the answer 6.
    int r = 0;
    for (const ProblemRow &row : rows) {
        auto *sign = makeLabel(row.sign, "problem_sign_", r, 0.9 * fontSize, row.signColor(), 0, card);
        sign->setFixedWidth(signSlot);
        sign->setAlignment(Qt::AlignCenter);
        grid->addWidget(sign, r, 0);
        auto *digits = makeLabel(row.digits, "problem_number_", r, fontSize, kDigits, 1.5, card);
        digits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(digits, r, 1);
        ++r;
    }
    grid->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), r++, 0, 1, 2);
    grid->addWidget(new Rule(card), r++, 0, 1, 2);
    // Tests whether an answer is present, not its value, so an answer of 0 is shown.
    if (showAnswer && answer) {
        grid->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), r++, 0, 1, 2);
        // A negative answer carries its minus in the same label, unlike the rows, and spans both
        // columns.
        auto *line = makeLabel(QString::number(*answer), "problem_answer", -1, 1.1 * fontSize, kGreen, 1.5, card);
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(line, r++, 0, 1, 2);
    }
    // Holds the card at its size hint, so the stretches on both sides take the spare width and
    // centre it.
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    outer->addStretch(1);
    outer->addWidget(card);
    outer->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace tessaro
