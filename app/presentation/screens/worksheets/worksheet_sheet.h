#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>

#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"

class QPainter;
class QPaintDevice;

namespace tessaro {

// The language a printed sheet is written in, whatever the interface speaks. Arabic
// sheets read right to left, English ones left to right.
enum class SheetLanguage { arabic, english };

[[nodiscard]] inline Qt::LayoutDirection sheetDirection(SheetLanguage language)
{
    return language == SheetLanguage::arabic ? Qt::RightToLeft : Qt::LeftToRight;
}

// Everything a drill sheet prints, taken from the generator's settings and the profile
// when the preview or an export is built.
struct WorksheetContent {
    int level = 1;
    RuleType rule = RuleType::directAddSub;
    int questionCount = 30;
    int digits = 1;
    int rows = 3;
    // A printed key always starts a page of its own, so the sheet can go to the
    // learner without it.
    bool includeAnswerKey = false;
    SheetLanguage language = SheetLanguage::arabic;
    std::vector<QuestionModel> questions;
    // As stored in the profile; surrounding blanks are dropped when printed.
    QString studentName;
    // Today as year-month-day.
    QString date;
};

// The rule family's name as the menus show it. The Arabic name is also what every sheet
// prints, in both interface languages.
[[nodiscard]] QString ruleDisplayName(RuleType rule, bool isArabic);

// The heading of a printed answer key, which names the level since its page may travel
// apart from its sheet.
[[nodiscard]] QString answerKeyPageHeading(const WorksheetContent &content);

// A row of a drill box: a leading blank for zero or more keeps the digits under those
// of negative rows, which carry their minus sign.
[[nodiscard]] QString drillNumberText(std::int64_t number);

// The on-screen preview and the printed page lay the same sheet out with different
// sizes and texts; the printed one is in the sheet's language whatever the interface
// language.
enum class SheetMedium { screen, print };

// What a drawn piece stands for, so that the preview can be inspected piece by piece.
enum class SheetRole { decoration, questionBox, questionLabel, questionNumber, answerChip, answerKeyHeading, learnerLine };

// One drawing instruction, in sheet units (logical pixels on screen, points on paper),
// relative to the top of its block.
struct SheetPiece {
    enum class Kind { text, frame, line };
    Kind kind = Kind::text;
    SheetRole role = SheetRole::decoration;
    // The text's box, the frame's rectangle, or a line from topLeft to bottomRight.
    QRectF rect;
    QString text;
    qreal fontSize = 10;
    bool bold = false;
    bool monospace = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Text colour, border colour or line colour.
    QColor color = Qt::black;
    // Fill of a frame; invalid for none.
    QColor fill;
    qreal lineWidth = 1;
    qreal radius = 0;
    bool dashed = false;
};

// A strip of the sheet that is never split across pages: the header, one line of drill
// boxes, one line of answer chips.
struct SheetBlock {
    qreal gapBefore = 0;
    qreal height = 0;
    // The next block goes on the same page (a heading with its first line).
    bool keepWithNext = false;
    // The block opens a new page (an answer key printed apart from the questions).
    bool pageBreakBefore = false;
    std::vector<SheetPiece> pieces;
};

struct SheetPage {
    // Block index and its top on the page.
    std::vector<std::pair<int, qreal>> placed;
};

struct SheetFonts {
    QString family;
    QString monospaceFamily;
};

struct SheetLayout {
    qreal width = 0;
    SheetFonts fonts;
    std::vector<SheetBlock> blocks;

    // Height of the whole sheet as one strip (the screen preview).
    [[nodiscard]] qreal totalHeight() const;
    // Breaks the blocks onto pages of the given height; a gap that would open a page is
    // dropped. A block taller than a page gets a page of its own, and a block that asks
    // for a new page starts one.
    [[nodiscard]] std::vector<SheetPage> paginate(qreal pageHeight) const;
    // Every piece of a role with its rectangle in whole-sheet coordinates, in order.
    [[nodiscard]] std::vector<SheetPiece> piecesOf(SheetRole role) const;
};

// Lays the sheet out for a given width. Text is measured on `device`; the header
// follows `direction` (the drill boxes always run left to right).
[[nodiscard]] SheetLayout layoutSheet(const WorksheetContent &content, SheetMedium medium,
                                      Qt::LayoutDirection direction, const SheetFonts &fonts, qreal width,
                                      const QPaintDevice *device);

// Paints one page of the layout with its top-left corner at the painter's origin. The
// preview widget, the printed pages and test images all draw through here.
void paintSheetPage(QPainter &painter, const SheetLayout &layout, const SheetPage &page);

}  // namespace tessaro
