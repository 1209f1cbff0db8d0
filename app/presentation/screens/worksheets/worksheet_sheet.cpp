/*
 * Turns the contents of a worksheet into positioned text, frames and lines, divides them into
 * pages and paints them. layoutSheet() stacks blocks in reading order: a header, one block per
 * line of drill boxes and, if asked for, the answer key. Pieces hold coordinates relative to their
 * own block, and a block gets its top only when paginate(), piecesOf() or the painter's caller
 * adds up gaps and heights. Measuring and painting build their fonts through the same
 * Builder::font(), so a sheet should be laid out against the device it will be painted on. Screen
 * and print share the drill boxes but have their own headers and keys, because print follows the
 * sheet's language and the screen mostly follows the direction passed in.
 */
#include "presentation/screens/worksheets/worksheet_sheet.h"

#include <algorithm>
#include <array>
#include <limits>

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

struct RuleNames {
    RuleType rule;
    const char *en;
    const char *ar;
};

// The count is written out and must grow with the list. A count larger than the list would leave
// zeroed entries at the end whose name pointers are null. A rule that is not listed gets an empty
// name from ruleDisplayName().
constexpr std::array<RuleNames, 11> kRuleNames{{
    {RuleType::foundation, "Foundation (Direct)", "الجمع والطرح البسيط (أساسي)"},
    {RuleType::directAddSub, "Direct Add/Sub", "الجمع والطرح المباشر"},
    {RuleType::smallFriendAdd, "Small Friends (+5)", "أصدقاء 5 الصغار (+5)"},
    {RuleType::smallFriendSub, "Small Friends (-5)", "أصدقاء 5 الصغار (-5)"},
    {RuleType::bigFriendAdd, "Big Friends (+10)", "أصدقاء 10 الكبار (+10)"},
    {RuleType::bigFriendSub, "Big Friends (-10)", "أصدقاء 10 الكبار (-10)"},
    {RuleType::mixedFriendAdd, "Mixed Friends Add", "العائلة المركبة جمع"},
    {RuleType::mixedFriendSub, "Mixed Friends Sub", "العائلة المركبة طرح"},
    {RuleType::speedMultiDigit, "Speed Multi-Digit", "السرعة وخانات متعددة"},
    {RuleType::mentalAnzan, "Mental Anzan", "الحساب الذهني التخيلي (أنزان)"},
    {RuleType::grandMastery, "Grand Championship", "المستوى الشامل للبطولة"},
}};

// The literals hold Arabic and emoji, so they have to be decoded as UTF-8; a Latin-1 conversion
// would split each such character into several wrong ones.
QString u(const char *text) { return QString::fromUtf8(text); }

// A text of the printed sheet in the sheet's own language.
QString inSheetLanguage(const WorksheetContent &content, const char *en, const char *ar)
{
    // Any language other than Arabic falls back to the English text.
    return u(content.language == SheetLanguage::arabic ? ar : en);
}

// The sizes, colours and texts in which the two media differ.
struct DrillStyle {
    // Indexed by the digit count less one, capped at the last entry, so 4 or 5 digits use the
    // width for 3.
    std::array<qreal, 3> widths;  // 1 digit, 2 digits, 3 or more
    qreal padding;
    // Space under the answer strip only; the sides and the top use padding.
    qreal bottomPadding;
    QColor border;
    qreal borderWidth;
    qreal radius;
    qreal labelSize;
    QColor labelColor;
    qreal labelGap;
    qreal numberSize;       // below 3 digits
    qreal smallNumberSize;  // 3 digits or more
    // Applies to the drill numbers alone; labels keep the proportional family.
    bool monospace;
    QColor numberColor;
    qreal ruleGap;
    qreal ruleBand;  // height of the band the answer rule sits in
    QColor ruleColor;
    qreal ruleWidth;
    // Empty height below the answer rule, where the learner writes the result.
    qreal answerStrip;
    qreal spacing;
};

// Both styles are filled by position. A field inserted in the middle of DrillStyle shifts the
// values after it, often without an error since most are plain numbers, so change the struct and
// both lists together.
const DrillStyle kScreenDrill{
    {52, 62, 72}, 5, 4, AppTheme::Paper::heading, 1.0, 6, 9, AppTheme::Paper::rule, 2, 13.5, 12, true,
    AppTheme::Paper::ink, 2, 2, AppTheme::Paper::inkBlue, 1.5, 14, 6};
const DrillStyle kPrintDrill{
    {62, 74, 86}, 4, 0, AppTheme::Paper::label, 1.1, 5, 8, AppTheme::Paper::caption, 2, 12, 10.5, false,
    Qt::black, 3, 16, Qt::black, 1.1, 12, 6};

// Measures text for the layout and makes the pieces. The static makers only fill in a piece, while
// font(), elided() and measure() depend on the device's resolution.
class Builder {
public:
    Builder(const SheetFonts &fonts, const QPaintDevice *device) : _fonts(fonts), _device(device) {}

    [[nodiscard]] QFont font(qreal size, bool bold, bool monospace) const
    {
        // An empty monospace family falls back to the ordinary one; the style hint below still
        // asks Qt for a fixed-width substitute if the family can't be found.
        QFont f(monospace && !_fonts.monospaceFamily.isEmpty() ? _fonts.monospaceFamily : _fonts.family);
        if (monospace) f.setStyleHint(QFont::Monospace);
        // Sizes are in layout units, one per device dot, while Qt wants points. At 96 dpi a size
        // of 12 becomes 9 points, which is drawn 12 dots high again, so text keeps its proportion
        // to the boxes at any resolution. Without a device 96 dpi is assumed, and the lower bound
        // of 1 prevents a division by zero.
        f.setPointSizeF(size * 72.0 / std::max(1, _device ? _device->logicalDpiY() : 96));
        f.setBold(bold);
        return f;
    }

    // `text` on one line of at most `width`, ending in "…" when it is longer. Only the
    // first characters that could ever fit are measured, whatever the stored text holds.
    [[nodiscard]] QString elided(const QString &text, qreal size, bool bold, qreal width) const
    {
        constexpr qsizetype kMostThatFit = 200;
        // A text of 500 characters is cut to 200 plus the ellipsis before measuring, so the cost
        // stays bounded. The added ellipsis shows that something was dropped even if the 200
        // characters fit.
        const QString head = text.size() > kMostThatFit ? text.left(kMostThatFit) + u'…' : text;
        return QFontMetricsF(font(size, bold, false), const_cast<QPaintDevice *>(_device))
            .elidedText(head, Qt::ElideRight, width);
    }

    // Natural size of a text, wrapped at maxWidth.
    [[nodiscard]] QSizeF measure(const QString &text, qreal size, bool bold, Qt::LayoutDirection direction,
                                 qreal maxWidth = 1e6, bool monospace = false) const
    {
        // Breaks the text into lines as the painter will and adds up their heights. The default
        // width of 1e6 is wide enough to keep the short labels on a single line.
        QTextLayout layout(text, font(size, bold, monospace), const_cast<QPaintDevice *>(_device));
        QTextOption option;
        option.setTextDirection(direction);
        // Matches the wrap flags in paintSheetPage(). If the two differed, painted text could need
        // more lines than the height reserved for it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        qreal width = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the height and natural width are read, since it decides
            // how much text the line takes.
            line.setLineWidth(maxWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
            width = std::max(width, line.naturalTextWidth());
        }
        layout.endLayout();
        // Rounded up with one unit to spare, so that painting into a rectangle of this size
        // doesn't wrap the last word through a rounding difference: 99.2 becomes 101. The result
        // can therefore slightly exceed maxWidth, which is why callers with a hard limit cap it.
        return {std::ceil(width) + 1, std::ceil(height)};
    }

    static SheetPiece text(const QRectF &rect, const QString &text, qreal size, bool bold, const QColor &color,
                           Qt::Alignment alignment, Qt::LayoutDirection direction, SheetRole role = SheetRole::decoration)
    {
        SheetPiece piece;
        piece.kind = SheetPiece::Kind::text;
        piece.role = role;
        piece.rect = rect;
        piece.text = text;
        piece.fontSize = size;
        piece.bold = bold;
        piece.color = color;
        piece.alignment = alignment;
        piece.direction = direction;
        return piece;
    }

    // An invalid border colour or a width of 0 gives no outline, and an invalid fill leaves the
    // background showing.
    static SheetPiece frame(const QRectF &rect, const QColor &border, qreal width, qreal radius, const QColor &fill,
                            SheetRole role = SheetRole::decoration)
    {
        SheetPiece piece;
        piece.kind = SheetPiece::Kind::frame;
        piece.role = role;
        piece.rect = rect;
        piece.color = border;
        piece.lineWidth = width;
        piece.radius = radius;
        piece.fill = fill;
        return piece;
    }

    static SheetPiece line(QPointF from, QPointF to, const QColor &color, qreal width, bool dashed = false)
    {
        SheetPiece piece;
        piece.kind = SheetPiece::Kind::line;
        // The rectangle only carries the two end points, as its top left and bottom right. A
        // horizontal line gives it zero height, which is fine because the painter reads the
        // corners back and never fills it.
        piece.rect = QRectF(from, to);
        piece.color = color;
        piece.lineWidth = width;
        piece.dashed = dashed;
        return piece;
    }

private:
    // Held by reference, so the fonts must outlive the builder. Both users pass the fonts stored
    // in the layout they work on.
    const SheetFonts &_fonts;
    // May be null; font() then assumes 96 dpi.
    const QPaintDevice *_device;
};

// Places items of given widths in lines of at most `width`, from the start of the
// reading direction. Returns the x of each item and its line number.
struct FlowSlot {
    qreal x;
    int line;
};
// The slots come back in the order of the widths, and their line numbers never decrease. Callers
// rely on both to group neighbouring items into one block. No widths give no slots.
std::vector<FlowSlot> flow(const std::vector<qreal> &widths, qreal width, qreal spacing, Qt::LayoutDirection direction)
{
    std::vector<FlowSlot> slots;
    qreal cursor = 0;
    int line = 0;
    for (qreal w : widths) {
        if (cursor > 0 && cursor + w > width + 0.01) {
            cursor = 0;
            ++line;
        }
        // Right to left, the cursor counts from the right edge: in a width of 300 the first item
        // of 62 lands at x 238 and the second, at cursor 68, at 170.
        const qreal x = direction == Qt::RightToLeft ? width - cursor - w : cursor;
        slots.push_back({x, line});
        cursor += w + spacing;
    }
    return slots;
}

QRectF mirrored(const QRectF &rect, qreal width, Qt::LayoutDirection direction)
{
    if (direction == Qt::LeftToRight) return rect;
    // The distance from the left edge becomes the distance from the right one. In a width of 300,
    // a rectangle from 10 to 60 moves to 240 to 290.
    return QRectF(width - rect.right(), rect.top(), rect.width(), rect.height());
}

QString learnerName(const WorksheetContent &content, SheetMedium medium)
{
    const QString name = content.studentName.trimmed();
    if (!name.isEmpty()) return name;
    // A nameless printed sheet gets a dotted line to write on, while the screen shows a
    // placeholder word instead.
    if (medium == SheetMedium::print) return QStringLiteral(".......................");
    return pick("Student", "دارس جديد");
}

// The header for the screen: brand, title, three pills and the score box, then a line
// with the learner, the date and a blank for the time.
SheetBlock screenHeader(const WorksheetContent &content, const Builder &b, qreal width, Qt::LayoutDirection dir)
{
    SheetBlock block;
    const Qt::Alignment start = dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    constexpr qreal pad = 12;
    const qreal inner = width - 2 * pad;

    const QSizeF scoreTitle = b.measure(pick("Score", "الدرجة"), 11, false, dir);
    const QSizeF scoreValue = b.measure(QStringLiteral("___ / 100"), 14, true, Qt::LeftToRight);
    const qreal scoreWidth = std::max(scoreTitle.width(), scoreValue.width()) + 20;
    // Six units above and below the two texts and two between them. The text rectangles placed
    // further down use the same offsets, so change them together.
    const qreal scoreHeight = scoreTitle.height() + 2 + scoreValue.height() + 12;
    // The text column takes what the score box and a gap of 12 leave. For a sheet 360 wide with a
    // score box of 90 that is 336 - 90 - 12 = 234. The floor of 40 keeps the wrap width positive
    // on very narrow screens.
    const qreal columnWidth = std::max<qreal>(40, inner - scoreWidth - 12);

    // The column is built from y 0 at its own origin, because its height has to be known before it
    // can be centred against the score box.
    std::vector<SheetPiece> column;
    qreal y = 0;
    const QString brand = QStringLiteral("TESSARO LUMORA");
    const QSizeF brandSize = b.measure(brand, 18, true, dir, columnWidth);
    column.push_back(Builder::text(QRectF(0, y, columnWidth, brandSize.height()), brand, 18, true,
                                   AppTheme::primary, start | Qt::AlignTop, dir));
    y += brandSize.height() + 2;
    const QString title = pick("Mental Math & Soroban Drill", "ورقة تدريب الحساب الذهني والسوروبان");
    const QSizeF titleSize = b.measure(title, 13, false, dir, columnWidth);
    column.push_back(Builder::text(QRectF(0, y, columnWidth, titleSize.height()), title, 13, false,
                                   AppTheme::Paper::label, start | Qt::AlignTop, dir));
    y += titleSize.height() + 6;

    // The level and the rule are in the sheet's language whatever the interface language.
    const std::array<QString, 3> pills{
        inSheetLanguage(content, "Level ", "المستوى ") + formatNumber(content.level),
        ruleDisplayName(content.rule, content.language == SheetLanguage::arabic),
        formatNumber(content.digits) + QLatin1Char(' ') + pick("Digit", "خانة") + QStringLiteral(" | ") +
            formatNumber(content.rows) + QLatin1Char(' ') + pick("Rows", "صفوف"),
    };
    std::vector<qreal> pillWidths;
    qreal pillHeight = 0;
    for (const QString &pill : pills) {
        const QSizeF size = b.measure(pill, 11, false, sheetDirection(content.language));
        // The 16 leaves 8 units at each end of the text. A pill is never wider than the column, so
        // a long rule name can't push it out.
        pillWidths.push_back(std::min(columnWidth, size.width() + 16));
        pillHeight = std::max(pillHeight, size.height() + 6);
    }
    const auto slots = flow(pillWidths, columnWidth, 6, dir);
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const QRectF rect(slots[i].x, y + slots[i].line * (pillHeight + 6), pillWidths[i], pillHeight);
        // A radius of half the height makes the ends round. The frame goes in before its text
        // because pieces are painted in order.
        column.push_back(Builder::frame(rect, AppTheme::Paper::pillBorder, 1, pillHeight / 2, AppTheme::Paper::pillFill));
        // The sheet's pills keep its direction so that "(+5)" sits where its reader expects it.
        column.push_back(Builder::text(rect, pills[i], 11, false, AppTheme::Paper::pill, Qt::AlignCenter,
                                       i < 2 ? sheetDirection(content.language) : dir));
    }
    // Every line adds a pill and a gap, and the gap after the last line is taken off again: two
    // lines of height 20 take 2 * 26 - 6 = 46. There is always a last slot because the pills are a
    // fixed set of three.
    y += (slots.back().line + 1) * (pillHeight + 6) - 6;
    const qreal columnHeight = y;

    // The taller of the two sets the row's height, and the other is centred in it.
    const qreal rowHeight = std::max(columnHeight, scoreHeight);
    const qreal top = pad;
    // The column sits at the start, the score box at the end of the reading direction.
    const qreal columnX = dir == Qt::RightToLeft ? pad + inner - columnWidth : pad;
    // Copied on purpose, so that each piece can be shifted from the column's origin to its place
    // in the header.
    for (SheetPiece piece : column) {
        piece.rect.translate(columnX, top + (rowHeight - columnHeight) / 2);
        block.pieces.push_back(piece);
    }
    const qreal scoreX = dir == Qt::RightToLeft ? pad : pad + inner - scoreWidth;
    const QRectF scoreBox(scoreX, top + (rowHeight - scoreHeight) / 2, scoreWidth, scoreHeight);
    block.pieces.push_back(Builder::frame(scoreBox, AppTheme::Paper::heading, 1.2, 6, Qt::white));
    block.pieces.push_back(Builder::text(QRectF(scoreBox.left(), scoreBox.top() + 6, scoreWidth, scoreTitle.height()),
                                         pick("Score", "الدرجة"), 11, false, AppTheme::Paper::caption,
                                         Qt::AlignCenter, dir));
    block.pieces.push_back(Builder::text(
        QRectF(scoreBox.left(), scoreBox.top() + 8 + scoreTitle.height(), scoreWidth, scoreValue.height()),
        QStringLiteral("___ / 100"), 14, true, AppTheme::Paper::ink, Qt::AlignCenter, Qt::LeftToRight));

    y = top + rowHeight;
    block.pieces.push_back(
        Builder::line(QPointF(pad, y + 8), QPointF(width - pad, y + 8), AppTheme::Paper::divider, 1));
    // The divider lies halfway through these 16 units.
    y += 16;

    // The name gets a third of the width less the icon in front of it, so a long name ends in an
    // ellipsis and can't crowd out the date and the time.
    const std::array<QString, 3> infos{
        u("👤 ") + b.elided(learnerName(content, SheetMedium::screen), 12.5, true,
                            inner / 3 - b.measure(u("👤 "), 12.5, true, dir).width()),
        u("📅 ") + content.date,
        u("⏱️ ______"),
    };
    std::vector<QSizeF> sizes;
    qreal total = 0;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        sizes.push_back(b.measure(infos[i], 12.5, i == 0, dir, inner / 3));
        total += sizes.back().width();
    }
    // Shares the free width between the two gaps, which puts the last item at the far edge. With
    // 336 available and items of 120, 90 and 66, each gap is 30. The lower bound keeps neighbours
    // apart when the items nearly fill the line.
    const qreal gap = std::max<qreal>(8, (inner - total) / 2);
    qreal cursor = 0;
    qreal infoHeight = 0;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        QRectF rect(cursor, y, sizes[i].width(), sizes[i].height());
        // Mirrored within the inner width first and then moved by the padding, so both sides keep
        // the same margin.
        rect = mirrored(rect, inner, dir).translated(pad, 0);
        block.pieces.push_back(Builder::text(rect, infos[i], 12.5, i == 0, AppTheme::Paper::heading,
                                             start | Qt::AlignTop, dir,
                                             i == 0 ? SheetRole::learnerLine : SheetRole::decoration));
        cursor += sizes[i].width() + gap;
        infoHeight = std::max(infoHeight, sizes[i].height());
    }
    y += infoHeight + pad;
    // The panel's height is known only now, yet it must be painted first or its fill would cover
    // the texts; hence the insertion at the front.
    block.pieces.insert(block.pieces.begin(),
                        Builder::frame(QRectF(0, 0, width, y), AppTheme::Paper::border, 1.2, 10,
                                       AppTheme::Paper::panel));
    block.height = y;
    return block;
}

// The printed header: brand, title and the settings line beside the score box, a rule,
// then the learner, the date and the time taken, in the sheet's language and direction.
SheetBlock printHeader(const WorksheetContent &content, const Builder &b, qreal width)
{
    // Taken from the sheet and not from the caller, so the printed page reads the same whatever
    // language the interface uses.
    const Qt::LayoutDirection dir = sheetDirection(content.language);
    const bool arabic = content.language == SheetLanguage::arabic;
    SheetBlock block;
    constexpr qreal pad = 10;
    const qreal inner = width - 2 * pad;

    const QString scoreTitle = inSheetLanguage(content, "Score", "الدرجة");
    const QString scoreValue = QStringLiteral("___ / 100");
    const QSizeF scoreTitleSize = b.measure(scoreTitle, 8, false, dir);
    const QSizeF scoreValueSize = b.measure(scoreValue, 11, true, Qt::LeftToRight);
    // Ten units of space on each side of the wider text. The height below allows six above, six
    // under and two between the lines, as the rectangles further down expect.
    const qreal scoreWidth = std::max(scoreTitleSize.width(), scoreValueSize.width()) + 20;
    const qreal scoreHeight = scoreTitleSize.height() + 2 + scoreValueSize.height() + 12;
    const qreal columnWidth = std::max<qreal>(40, inner - scoreWidth - 10);

    const QString brand = QStringLiteral("TESSARO LUMORA");
    const QString title = inSheetLanguage(content, "Mental Math & Soroban Drill", "ورقة تدريب الحساب الذهني والسوروبان");
    // Kept as a single text so that it wraps as a whole when the column is too narrow; its
    // measured height then enlarges the header.
    const QString settings =
        inSheetLanguage(content, "Level: ", "المستوى: ") + formatNumber(content.level) +
        inSheetLanguage(content, "  |  Rule: ", "  |  القاعدة: ") + ruleDisplayName(content.rule, arabic) +
        inSheetLanguage(content, "  |  Digits: ", "  |  الخانات: ") + formatNumber(content.digits) +
        inSheetLanguage(content, "  |  Rows: ", "  |  الصفوف: ") + formatNumber(content.rows) +
        inSheetLanguage(content, "  |  Questions: ", "  |  المسائل: ") + formatNumber(content.questionCount);
    const QSizeF brandSize = b.measure(brand, 14, true, dir, columnWidth);
    const QSizeF titleSize = b.measure(title, 10, false, dir, columnWidth);
    const QSizeF settingsSize = b.measure(settings, 9, false, dir, columnWidth);
    const qreal columnHeight = brandSize.height() + 2 + titleSize.height() + 4 + settingsSize.height();
    const qreal rowHeight = std::max(columnHeight, scoreHeight);

    // The column stands at the start of the reading direction, the score box at its end.
    const qreal columnX = arabic ? pad + inner - columnWidth : pad;
    // Starts lower when the score box is the taller part, which centres the column beside it.
    qreal y = pad + (rowHeight - columnHeight) / 2;
    const Qt::Alignment wrapStart = (arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    block.pieces.push_back(Builder::text(QRectF(columnX, y, columnWidth, brandSize.height()), brand, 14, true,
                                         AppTheme::primary, wrapStart, dir));
    y += brandSize.height() + 2;
    block.pieces.push_back(Builder::text(QRectF(columnX, y, columnWidth, titleSize.height()), title, 10, false,
                                         AppTheme::Paper::label, wrapStart, dir));
    y += titleSize.height() + 4;
    block.pieces.push_back(Builder::text(QRectF(columnX, y, columnWidth, settingsSize.height()), settings, 9, false,
                                         AppTheme::Paper::note, wrapStart, dir));

    const QRectF scoreBox(arabic ? pad : pad + inner - scoreWidth, pad + (rowHeight - scoreHeight) / 2, scoreWidth,
                          scoreHeight);
    // No fill: the paper itself is the background in print.
    block.pieces.push_back(Builder::frame(scoreBox, Qt::black, 1.2, 6, QColor()));
    block.pieces.push_back(Builder::text(QRectF(scoreBox.left(), scoreBox.top() + 6, scoreWidth, scoreTitleSize.height()),
                                         scoreTitle, 8, false, Qt::black, Qt::AlignCenter, dir));
    block.pieces.push_back(Builder::text(
        QRectF(scoreBox.left(), scoreBox.top() + 8 + scoreTitleSize.height(), scoreWidth, scoreValueSize.height()),
        scoreValue, 11, true, Qt::black, Qt::AlignCenter, Qt::LeftToRight));

    y = pad + rowHeight + 6;
    block.pieces.push_back(Builder::line(QPointF(pad, y + 8), QPointF(width - pad, y + 8), AppTheme::Paper::lightRule, 0.8));
    y += 16 + 4;

    const QString learnerLabel = inSheetLanguage(content, "Student: ", "اسم الطالب: ");
    // The label's width is taken off the third before the name is shortened, so label and name
    // together fit their share.
    const std::array<QString, 3> infos{
        learnerLabel + b.elided(learnerName(content, SheetMedium::print), 9.5, true,
                                inner / 3 - b.measure(learnerLabel, 9.5, true, dir).width()),
        // The mark keeps the date reading year-month-day after the Arabic label.
        inSheetLanguage(content, "Date: ", "التاريخ: \u200E") + content.date,
        inSheetLanguage(content, "Time taken: ________ min", "الوقت المستغرق: ________ دقيقة"),
    };
    std::vector<QSizeF> sizes;
    qreal total = 0;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        sizes.push_back(b.measure(infos[i], 9.5, i == 0, dir, inner / 3));
        total += sizes.back().width();
    }
    // As on screen, the free width is split between the two gaps, here with a minimum of 6.
    const qreal gap = std::max<qreal>(6, (inner - total) / 2);
    qreal cursor = 0;
    qreal infoHeight = 0;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const QRectF rect = mirrored(QRectF(cursor, y, sizes[i].width(), sizes[i].height()), inner, dir).translated(pad, 0);
        block.pieces.push_back(Builder::text(rect, infos[i], 9.5, i == 0, AppTheme::Paper::inkBlue, wrapStart, dir,
                                             i == 0 ? SheetRole::learnerLine : SheetRole::decoration));
        cursor += sizes[i].width() + gap;
        infoHeight = std::max(infoHeight, sizes[i].height());
    }
    y += infoHeight + pad;
    // Inset by half of the 1.5 line width, so the whole stroke stays inside the block and isn't
    // cut off at the edge of the page. It is inserted first so the border lies beneath the texts.
    block.pieces.insert(block.pieces.begin(), Builder::frame(QRectF(0.75, 0.75, width - 1.5, y - 1.5),
                                                             AppTheme::Paper::heading, 1.5, 8, QColor()));
    block.height = y;
    return block;
}

// One block per line of drill boxes. The boxes follow the page's reading direction, as
// the answer key does, so question 1 stands where a reader of the page begins; the
// numbers inside a box always run left to right, like the soroban.
void addDrillBoxes(SheetLayout &layout, const WorksheetContent &content, const Builder &b, const DrillStyle &s,
                   Qt::LayoutDirection dir)
{
    // Zero or negative digits count as 1, which keeps the index into the widths in range: 0 digits
    // gives index 0, 2 gives 1 and 5 gives 2.
    const int digits = std::max(1, content.digits);
    const qreal boxWidth = s.widths[static_cast<std::size_t>(std::min(digits, 3) - 1)];
    const qreal numberSize = digits < 3 ? s.numberSize : s.smallNumberSize;
    const qreal innerWidth = boxWidth - 2 * s.padding;
    // Sample texts supply the row heights. Every label and every number shares one font and size,
    // so a single height serves them all and the rows line up across neighbouring boxes.
    const qreal labelHeight = b.measure(QStringLiteral("#0"), s.labelSize, false, Qt::LeftToRight).height();
    const qreal numberHeight =
        b.measure(QStringLiteral("-0"), numberSize, true, Qt::LeftToRight, 1e6, s.monospace).height();

    std::vector<qreal> widths(content.questions.size(), boxWidth);
    // All boxes are equally wide, so this only decides how many fit. On a screen sheet 400 wide,
    // boxes of 62 with a spacing of 6 go five to a line, since six would need 402.
    const auto slots = flow(widths, layout.width, s.spacing, dir);
    std::size_t i = 0;
    bool first = true;
    // Each pass takes the questions from i up to end, which share a line, and turns them into one
    // block. The first question always matches its own line, so i moves forward every time.
    // Without questions no block is added.
    while (i < content.questions.size()) {
        SheetBlock block;
        block.gapBefore = first ? 12 : s.spacing;
        first = false;
        const int line = slots[i].line;
        std::size_t end = i;
        // The longest question on the line sets the height for all its boxes, which keeps their
        // answer rules level. A shorter question leaves blank rows above its rule.
        std::size_t mostRows = 0;
        while (end < content.questions.size() && slots[end].line == line) {
            mostRows = std::max(mostRows, content.questions[end].numbers.size());
            ++end;
        }
        const qreal numbersHeight = static_cast<qreal>(mostRows) * numberHeight;
        // The rule runs through the middle of its band. On screen, with a label height of 12, a
        // number height of 17 and three rows, it lies at 5 + 12 + 2 + 51 + 2 + 1 = 73, and the box
        // ends at 73 + 1 + 14 + 4 = 92.
        const qreal ruleY = s.padding + labelHeight + s.labelGap + numbersHeight + s.ruleGap + s.ruleBand / 2;
        const qreal boxHeight = ruleY + s.ruleBand / 2 + s.answerStrip + s.bottomPadding;
        for (std::size_t q = i; q < end; ++q) {
            const QuestionModel &question = content.questions[q];
            const qreal x = slots[q].x;
            // Drawn in by half a unit, so that the outline, about one unit thick, stays within the
            // width that flow() reserved.
            block.pieces.push_back(Builder::frame(QRectF(x, 0, boxWidth, boxHeight).adjusted(0.5, 0.5, -0.5, -0.5),
                                                  s.border, s.borderWidth, s.radius, Qt::white,
                                                  SheetRole::questionBox));
            // Numbered from 1 across the whole sheet, not per line. Both answer keys count the
            // same way, so a number leads to its answer.
            block.pieces.push_back(Builder::text(QRectF(x + s.padding, s.padding, innerWidth, labelHeight),
                                                 QLatin1Char('#') + formatNumber(static_cast<long long>(q + 1)),
                                                 s.labelSize, false, s.labelColor, Qt::AlignLeft | Qt::AlignTop,
                                                 Qt::LeftToRight, SheetRole::questionLabel));
            qreal y = s.padding + labelHeight + s.labelGap;
            for (std::int64_t number : question.numbers) {
                // Right alignment puts units under units, even when the numbers differ in length.
                SheetPiece piece = Builder::text(QRectF(x + s.padding, y, innerWidth, numberHeight),
                                                 drillNumberText(number), numberSize, true, s.numberColor,
                                                 Qt::AlignRight | Qt::AlignTop, Qt::LeftToRight,
                                                 SheetRole::questionNumber);
                // Set afterwards because the text maker has no parameter for it. It must agree
                // with the flag used to measure numberHeight, or the rows would not match the
                // painted font.
                piece.monospace = s.monospace;
                block.pieces.push_back(piece);
                y += numberHeight;
            }
            block.pieces.push_back(Builder::line(QPointF(x + s.padding, ruleY), QPointF(x + boxWidth - s.padding, ruleY),
                                                 s.ruleColor, s.ruleWidth));
        }
        block.height = boxHeight;
        // One block per line means a page can break between lines of boxes but never through a
        // box.
        layout.blocks.push_back(std::move(block));
        i = end;
    }
}

// The key's heading; the Arabic one names it in English too, as teachers know it.
QString answerKeyHeading(const WorksheetContent &content)
{
    return inSheetLanguage(content, "🔑 Answer Key:", "🔑 نموذج إجابة المعلم (Answer Key):");
}

// The answer key on screen: one green box with a pill per question.
void addScreenAnswerKey(SheetLayout &layout, const WorksheetContent &content, const Builder &b,
                        Qt::LayoutDirection dir)
{
    SheetBlock block;
    block.gapBefore = 14;
    constexpr qreal pad = 12;
    // The heading's text runs in the sheet's direction, while its alignment and the order of the
    // pills follow the direction passed in, like the boxes above.
    const qreal inner = layout.width - 2 * pad;
    const QString heading = answerKeyHeading(content);
    const QSizeF headingSize = b.measure(heading, 12.5, true, sheetDirection(content.language), inner);
    block.pieces.push_back(Builder::text(QRectF(pad, pad, inner, headingSize.height()), heading, 12.5, true,
                                         AppTheme::primaryDark,
                                         (dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                                         sheetDirection(content.language), SheetRole::answerKeyHeading));
    qreal y = pad + headingSize.height() + 8;

    std::vector<QString> texts;
    std::vector<qreal> widths;
    qreal pillHeight = 0;
    for (std::size_t q = 0; q < content.questions.size(); ++q) {
        texts.push_back(QLatin1Char('#') + formatNumber(static_cast<long long>(q + 1)) + QStringLiteral(" = ") +
                        formatNumber(content.questions[q].answer));
        const QSizeF size = b.measure(texts.back(), 11, true, Qt::LeftToRight);
        // Limited to the inner width, so a very long answer can't make a pill reach past the green
        // box.
        widths.push_back(std::min(inner, size.width() + 14));
        pillHeight = std::max(pillHeight, size.height() + 6);
    }
    const auto slots = flow(widths, inner, 6, dir);
    int lines = 0;
    for (std::size_t q = 0; q < texts.size(); ++q) {
        const QRectF rect(pad + slots[q].x, y + slots[q].line * (pillHeight + 5), widths[q], pillHeight);
        block.pieces.push_back(Builder::frame(rect, AppTheme::Paper::keyBorder, 1, pillHeight / 2, Qt::white));
        block.pieces.push_back(Builder::text(rect, texts[q], 11, true, AppTheme::primaryDark, Qt::AlignCenter,
                                             Qt::LeftToRight, SheetRole::answerChip));
        // Line numbers never decrease, so after the loop this holds the number of lines.
        lines = slots[q].line + 1;
    }
    // Takes off the gap after the last line: three lines of 20 need 3 * 25 - 5 = 70. Without
    // questions only the heading and its spacing remain.
    if (lines > 0) y += lines * (pillHeight + 5) - 5;
    y += pad;
    // The green background goes to the front of the list once the height is known, as it would
    // otherwise paint over the heading and the pills.
    block.pieces.insert(block.pieces.begin(), Builder::frame(QRectF(0.5, 0.5, layout.width - 1, y - 1),
                                                             AppTheme::Paper::keyFrame, 1, 10,
                                                             AppTheme::primaryPale));
    block.height = y;
    layout.blocks.push_back(std::move(block));
}

// The printed answer key: its heading, kept with the first line of chips, then one block
// per line of chips, all on pages after the questions' so that the sheet can go to the
// learner without them. The heading names the level, since the page may travel apart from
// the sheet.
void addPrintAnswerKey(SheetLayout &layout, const WorksheetContent &content, const Builder &b)
{
    const Qt::LayoutDirection dir = sheetDirection(content.language);
    const Qt::Alignment start = dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    SheetBlock head;
    // Makes paginate() count the first line of chips along with the heading, so the heading isn't
    // left alone at the foot of a page.
    head.keepWithNext = true;
    head.pageBreakBefore = true;
    const QString heading = answerKeyPageHeading(content);
    const QSizeF headingSize = b.measure(heading, 10.5, true, dir, layout.width);
    head.pieces.push_back(Builder::text(QRectF(0, 0, layout.width, headingSize.height()), heading, 10.5, true,
                                        AppTheme::primaryDark, start | Qt::AlignTop, dir,
                                        SheetRole::answerKeyHeading));
    head.height = headingSize.height();
    // Added even when there are no questions; the heading is then the last block, a case
    // paginate() allows for.
    layout.blocks.push_back(std::move(head));

    std::vector<QString> texts;
    std::vector<qreal> widths;
    qreal chipHeight = 0;
    for (std::size_t q = 0; q < content.questions.size(); ++q) {
        texts.push_back(QLatin1Char('(') + formatNumber(static_cast<long long>(q + 1)) + QStringLiteral(") = ") +
                        formatNumber(content.questions[q].answer));
        const QSizeF size = b.measure(texts.back(), 8.5, true, dir);
        // Five units on each side of the text, and never wider than the page.
        widths.push_back(std::min(layout.width, size.width() + 10));
        chipHeight = std::max(chipHeight, size.height() + 4);
    }
    const auto slots = flow(widths, layout.width, 6, dir);
    std::size_t q = 0;
    bool first = true;
    while (q < texts.size()) {
        SheetBlock block;
        block.gapBefore = first ? 6 : 4;
        first = false;
        const int line = slots[q].line;
        // Moves q to the first chip of the next line, which also drives the outer loop. The first
        // chip always belongs to the line just read, so every pass makes progress.
        for (; q < texts.size() && slots[q].line == line; ++q) {
            const QRectF rect(slots[q].x, 0, widths[q], chipHeight);
            // Without a border colour only the shaded background is drawn.
            block.pieces.push_back(Builder::frame(rect, QColor(), 0, 3, AppTheme::Paper::shade));
            block.pieces.push_back(Builder::text(rect, texts[q], 8.5, true, Qt::black, Qt::AlignCenter, dir,
                                                 SheetRole::answerChip));
        }
        block.height = chipHeight;
        layout.blocks.push_back(std::move(block));
    }
}

}  // namespace

QString answerKeyPageHeading(const WorksheetContent &content)
{
    // Both texts end just before the level, because the number is appended in either language.
    return inSheetLanguage(content, "🔑 Answer Key — Level ", "🔑 نموذج إجابة المعلم (Answer Key) — المستوى ") +
           formatNumber(content.level);
}

QString ruleDisplayName(RuleType rule, bool isArabic)
{
    // A linear search that stops at the first match. An unlisted rule gives an empty string and no
    // error.
    for (const RuleNames &names : kRuleNames)
        if (names.rule == rule) return u(isArabic ? names.ar : names.en);
    return {};
}

QString drillNumberText(std::int64_t number)
{
    const QString digits = formatNumber(static_cast<long long>(number));
    // A number without a minus gets a leading space in the sign's place, so 7 becomes " 7" and
    // zero becomes " 0". Negative numbers keep the text from formatNumber().
    return number < 0 ? digits : QLatin1Char(' ') + digits;
}

// The height of the sheet as one continuous strip. The gap before the first block counts here,
// whereas paginate() drops it at the top of a page.
qreal SheetLayout::totalHeight() const
{
    qreal height = 0;
    for (const SheetBlock &block : blocks) height += block.gapBefore + block.height;
    return height;
}

// Fills pages from the top and returns block indices with their tops. The indices refer to this
// layout's blocks, so the pages are valid only as long as that list stays unchanged.
std::vector<SheetPage> SheetLayout::paginate(qreal pageHeight) const
{
    // Starting with one page means the result is never empty, even for a layout without blocks.
    std::vector<SheetPage> pages(1);
    qreal y = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A heading that keeps with the next block needs room for both.
        qreal needed = blocks[i].height;
        // Follows a chain of blocks that keep together and stops at the last block. A heading of
        // 14, a gap of 6 and a line of 16 need 36, so at y 670 on a page of 700 the heading moves
        // on although it would fit alone.
        for (std::size_t k = i; k + 1 < blocks.size() && blocks[k].keepWithNext; ++k)
            needed += blocks[k + 1].gapBefore + blocks[k + 1].height;
        const bool pageEmpty = pages.back().placed.empty();
        const qreal gap = pageEmpty ? 0 : blocks[i].gapBefore;
        // An empty page always accepts the block. A forced break therefore never leaves a blank
        // page, and a block taller than the page is placed once and runs over instead of opening
        // page after page.
        if (!pageEmpty && (blocks[i].pageBreakBefore || y + gap + needed > pageHeight + 0.01)) {
            pages.emplace_back();
            y = 0;
            // The gap is left out at the top of a new page, so the block starts at 0.
            pages.back().placed.emplace_back(static_cast<int>(i), 0);
            y = blocks[i].height;
            continue;
        }
        pages.back().placed.emplace_back(static_cast<int>(i), y + gap);
        // y is always the bottom edge of the last block placed.
        y += gap + blocks[i].height;
    }
    return pages;
}

// Finds pieces by role and returns copies in the coordinates of the unpaginated sheet, summed as
// in totalHeight(). The layout itself stays unchanged.
std::vector<SheetPiece> SheetLayout::piecesOf(SheetRole role) const
{
    std::vector<SheetPiece> found;
    qreal y = 0;
    for (const SheetBlock &block : blocks) {
        y += block.gapBefore;
        for (SheetPiece piece : block.pieces) {
            if (piece.role != role) continue;
            piece.rect.translate(0, y);
            found.push_back(piece);
        }
        y += block.height;
    }
    return found;
}

// The direction applies to the screen medium only; print takes its direction from the sheet's
// language. The device supplies the resolution and the font metrics for every measurement.
SheetLayout layoutSheet(const WorksheetContent &content, SheetMedium medium, Qt::LayoutDirection direction,
                        const SheetFonts &fonts, qreal width, const QPaintDevice *device)
{
    SheetLayout layout;
    layout.width = width;
    layout.fonts = fonts;
    // Refers to the copy of the fonts inside the layout, which the line before has to fill first.
    const Builder builder(layout.fonts, device);
    if (medium == SheetMedium::screen) {
        layout.blocks.push_back(screenHeader(content, builder, width, direction));
        addDrillBoxes(layout, content, builder, kScreenDrill, direction);
        if (content.includeAnswerKey) addScreenAnswerKey(layout, content, builder, direction);
    } else {
        layout.blocks.push_back(printHeader(content, builder, width));
        // The printed sheet follows its own language whatever the interface speaks.
        addDrillBoxes(layout, content, builder, kPrintDrill, sheetDirection(content.language));
        // Added last, so the forced page break in its heading separates the key from all the
        // questions.
        if (content.includeAnswerKey) addPrintAnswerKey(layout, content, builder);
    }
    return layout;
}

void paintSheetPage(QPainter &painter, const SheetLayout &layout, const SheetPage &page)
{
    // Paired with the restore at the end, so the caller gets its own pen, brush, font and hints
    // back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The fonts are rebuilt for the painter's own device. If its resolution differs from the one
    // used in layoutSheet(), the texts may no longer fit their measured rectangles.
    const Builder builder(layout.fonts, painter.device());
    for (const auto &[index, top] : page.placed) {
        const SheetBlock &block = layout.blocks[static_cast<std::size_t>(index)];
        // Painted in list order, later pieces over earlier ones; this is why backgrounds stand
        // first in each block.
        for (const SheetPiece &piece : block.pieces) {
            const QRectF rect = piece.rect.translated(0, top);
            switch (piece.kind) {
            case SheetPiece::Kind::frame: {
                // Pen and brush are both set for each frame, since either could otherwise carry
                // over from the piece before.
                painter.setPen(piece.color.isValid() && piece.lineWidth > 0 ? QPen(piece.color, piece.lineWidth)
                                                                           : QPen(Qt::NoPen));
                painter.setBrush(piece.fill.isValid() ? QBrush(piece.fill) : QBrush(Qt::NoBrush));
                painter.drawRoundedRect(rect, piece.radius, piece.radius);
                break;
            }
            case SheetPiece::Kind::line: {
                QPen pen(piece.color, piece.lineWidth);
                // Qt's default square cap would lengthen each dash by half the line width at both
                // ends and narrow the gaps.
                pen.setCapStyle(Qt::FlatCap);
                // Dashes of 3 on and 3 off, whatever the line's weight.
                if (piece.dashed) pen.setDashPattern({3.0 / piece.lineWidth, 3.0 / piece.lineWidth});
                painter.setPen(pen);
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                break;
            }
            case SheetPiece::Kind::text: {
                painter.setPen(piece.color);
                painter.setFont(builder.font(piece.fontSize, piece.bold, piece.monospace));
                // Pieces say left or right as they are seen, whatever the text's direction;
                // the direction is forced so that "-7" never turns into "7-" on an
                // right-to-left page.
                const int flags = static_cast<int>(piece.alignment | Qt::AlignAbsolute) | Qt::TextWordWrap |
                                  Qt::TextWrapAnywhere |
                                  (piece.direction == Qt::RightToLeft ? Qt::TextForceRightToLeft
                                                                      : Qt::TextForceLeftToRight);
                // The two wrap flags break lines the way measure() does, so the text takes the
                // number of lines its rectangle was sized for.
                painter.drawText(rect, flags, piece.text);
                break;
            }
            }
        }
    }
    painter.restore();
}

}  // namespace tessaro
