/*
 * Turns a table of finger moves into cards and lays them out in a grid whose column count follows
 * its width. The constructor walks kTechniques in order and hands each row to makeTechniqueCard(),
 * which stacks a heading, a formula, a description and a before/action/after strip. Texts are
 * chosen for the interface's language while the cards are built, so cards already on screen keep
 * the language they were made in. The two static functions are passed to the grid as callbacks,
 * which ties the cards' proportions to the number of columns.
 */
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLabel>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/text_label.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"

namespace tessaro {

using namespace illustration;

namespace {

// Every text in the interface's language. Sums and ranges ("+1..4", "+1, +2, +3, +4") are
// written left to right inside Arabic text too (see ltr()), as they are on the sheet.
struct Technique {
    // The texts are UTF-8 literals, so they need QString::fromUtf8() or pick() on their way to a
    // label.
    const char *emoji;
    // Title, tag and description go through pick() rather than ltr(), so a %1 marker written into
    // one of them would not become an isolate.
    const char *titleEn;
    const char *titleAr;
    const char *tagEn;
    const char *tagAr;
    const char *formulaEn;
    const char *formulaAr;
    const char *descriptionEn;
    const char *descriptionAr;
    // These three pairs fill the strip at the foot of the card and pass through ltr(), as the
    // formula does; their Arabic texts may carry the %1 … %2 markers.
    const char *beforeEn;
    const char *beforeAr;
    const char *actionEn;
    const char *actionAr;
    const char *afterEn;
    const char *afterAr;
    // One colour drives the whole card: the tints of its box and icon, the title, the tag, the
    // arrow and the action's text.
    QColor color;
};

// %1 marks a sum that must keep its left-to-right order in an Arabic line.
const Technique kTechniques[] = {
    {"👍", "Thumb (Upward Hero)", "الإبهام (البطل الصاعد)", "UP ONLY (+)", "للأعلى فقط (+)", "+1, +2, +3, +4",
     "%1+1, +2, +3, +4%2", "Pushes lower beads UP to beam", "يرفع الخرزات السفلية نحو العارضة", "0 (resting)",
     "0 (نائمة)", "Thumb up 👍", "رفع بالإبهام 👍", "+1..4 (awake)", "%1+1..4%2 (تصحو)", kBlue},
    {"☝️", "Index (Downward)", "السبابة (المنقار المنقذ)", "DOWN (-)", "للأسفل (-)", "-1, -2, -3, -4",
     "%1-1, -2, -3, -4%2", "Pulls lower beads DOWN from beam", "ينزل الخرزات السفلية بعيدًا عن العارضة",
     "4 (at the beam)", "4 (على العارضة)", "Index down ☝️", "إنزال بالسبابة ☝️", "0 (cleared)", "0 (تصفير)",
     kBrightGreen},
    {"🖐️", "Heaven Bead (5)", "خرزة السماء (العدد 5)", "UP & DOWN (±5)", "صعود ونزول (±5)", "± 5 (index only)",
     "%1± 5%2 (السبابة حصراً)", "Operates heaven bead 5 strictly", "تتحرك نزولاً وصعوداً بالسبابة فقط", "0 (up)",
     "0 (أعلى)", "Index touch ☝️", "لمس بالسبابة ☝️", "5 (at the beam)", "5 (على العارضة)", kAmber},
    {"🤏", "Pinch In", "حركة القرص للداخل", "Add 6, 7, 8, 9", "إضافة 6، 7، 8، 9", "+6, +7, +8, +9",
     "%1+6, +7, +8, +9%2", "Close 5 and lower beads together", "ضم الـ 5 مع السفلية معًا في نفس اللحظة", "0 (open)",
     "0 (مفتوح)", "Pinch in 🤏", "قرص للداخل 🤏", "7, 8 or 9", "7 أو 8 أو 9", kPurple},
    {"👐", "Pinch Out", "حركة القرص للخارج", "Sub 6, 7, 8, 9", "طرح 6، 7، 8، 9", "-6, -7, -8, -9",
     "%1-6, -7, -8, -9%2", "Push 5 and lower beads apart", "إبعاد الـ 5 مع السفلية معًا بالسبابة", "9 (closed)",
     "9 (مضمومة)", "Pinch out 👐", "قرص للخارج 👐", "0 (open)", "0 (مفتوحة)", kRed},
    {"✏️", "Pencil Grip", "مسك القلم باليد", "Pinky & Ring Grip", "بين الخنصر والبنصر", "100% free fingers",
     "أصابع حرة 100%", "Keeps thumb & index fully free", "الإبهام والسبابة حران طوال الوقت", "Pencil held",
     "قلم مثبت", "Free movement ✋", "حركة حرة ✋", "Writes the answer fast", "كتابة الحل سريعاً", kSlate},
};

// The text for the interface's language, a marked sum kept left to right with Unicode's
// isolates (LRI … PDI), so that "+1..4" does not come out as "4..1+" in an Arabic line.
QString ltr(const char *en, const char *ar)
{
    // The English texts hold no markers and are returned as they are.
    if (!AppLocale::isArabic()) return QString::fromUtf8(en);
    QString text = QString::fromUtf8(ar);
    // Both markers are filled in one call: "%1+1..4%2 (تصحو)" gets LRI before "+1..4" and PDI
    // after it. Texts without markers skip arg(), which would otherwise warn about arguments it
    // cannot place.
    if (text.contains(QLatin1String("%1"))) text = text.arg(QChar(0x2066), QChar(0x2069));
    return text;
}

// Builds one card from top to bottom and returns it owned by `parent`. The index serves only the
// object name, so the first row of the table becomes "technique_0".
QWidget *makeTechniqueCard(const Technique &t, int index, QWidget *parent)
{
    Card *card = makeTintedBox(t.color, 0.06, 0.28, parent);
    card->setObjectName(QStringLiteral("technique_%1").arg(index));
    card->body()->setContentsMargins(10, 8, 10, 8);
    card->body()->setSpacing(4);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    Card *emoji = makeTintedBox(t.color, 0.14, 0.0, card);
    emoji->setBorderWidth(0);
    emoji->setCornerRadius(8);
    emoji->setFixedSize(30, 30);
    // The default side margins of makeTintedBox(), 12 on each side, would leave 6 of the 30 pixels
    // for a 17-pixel emoji, so they are removed here.
    emoji->body()->setContentsMargins(0, 0, 0, 0);
    emoji->body()->addWidget(makeEmoji(QString::fromUtf8(t.emoji), 17, emoji), 0, Qt::AlignCenter);
    head->addWidget(emoji);
    // The title is what tells two moves apart ("Pinch In", "Pinch Out"): it wraps, never
    // cuts, and has the card's width beside the icon; the tag goes under it.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    QLabel *title = makeLabel(pick(t.titleEn, t.titleAr), t.color, 14, 700, true);
    // makeLabel() is called without a parent, so the card takes ownership here; the layout that
    // receives the label next is not attached to a widget yet.
    title->setParent(card);
    title->setObjectName(QStringLiteral("technique_title"));
    texts->addWidget(title);
    auto *tag = new Chip(pick(t.tagEn, t.tagAr), t.color, card);
    tag->setObjectName(QStringLiteral("technique_tag"));
    texts->addWidget(tag, 0, Qt::AlignLeading);
    // The stretch factor gives the title and tag all the width the icon leaves, which is what the
    // title wraps within.
    head->addLayout(texts, 1);
    card->body()->addLayout(head);

    QLabel *formula = makeText(ltr(t.formulaEn, t.formulaAr), 15, QFont::Bold, kInk, false, card);
    formula->setObjectName(QStringLiteral("technique_formula"));
    card->body()->addWidget(formula);
    QLabel *description = makeText(pick(t.descriptionEn, t.descriptionAr), 12, QFont::Normal, kGrey, true, card);
    description->setObjectName(QStringLiteral("technique_description"));
    card->body()->addWidget(description);
    // Spare height gathers here, so the strip stays at the bottom edge when the card is taller
    // than its contents.
    card->body()->addStretch(1);

    // Before, the action, after; read along the page's direction. In a narrow card a part
    // that no longer fits moves to a line of its own; the text keeps its size.
    Card *strip = makeTintedBox(Qt::white, 0.75, 0.0, card);
    strip->setBorderWidth(0);
    strip->setCornerRadius(8);
    strip->body()->setContentsMargins(8, 4, 8, 4);
    auto *parts = new QWidget(strip);
    auto *row = new FlowLayout(parts, 6);
    // Makes one text of the strip. Its colour is first adjusted by readableOn() against a blend of
    // that same colour with the surface. The `parent` parameter hides the function's own: the
    // action's label belongs to the `action` widget, the other two to `parts`.
    auto part = [&](const QString &text, const char *name, int weight, const QColor &color, QWidget *parent) {
        auto *label = new ElidedLabel(text, parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 11px; font-weight: %2; }")
                                 .arg(AppTheme::css(AppTheme::readableOn(color, AppTheme::blend(color, 0.1, AppTheme::surface))))
                                 .arg(weight));
        return label;
    };
    QLabel *before = part(ltr(t.beforeEn, t.beforeAr), "strip_before", 400, kSlate, parts);
    row->addWidget(before);
    // The arrow stays with the action it leads to.
    auto *action = new QWidget(parts);
    auto *actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    // The row is mirrored for Arabic but the character is not, so the arrow is chosen by language
    // to keep pointing from "before" to "after".
    const QString arrow = AppLocale::isArabic() ? QStringLiteral("←") : QStringLiteral("→");
    actionRow->addWidget(new GlyphIcon(arrow, t.color, 13, action));
    actionRow->addWidget(part(ltr(t.actionEn, t.actionAr), "strip_action", 700, t.color, action));
    row->addWidget(action);
    QLabel *after = part(ltr(t.afterEn, t.afterAr), "strip_after", 400, kSlate, parts);
    row->addWidget(after);
    // One line height for all three, so their texts share a baseline.
    for (QLabel *label : {before, after}) {
        // Read after the arrow and its text are in place, because the hint depends on both; the
        // 13-pixel arrow can make the action taller than the 11-pixel texts beside it.
        label->setMinimumHeight(action->sizeHint().height());
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    strip->body()->addWidget(parts);
    card->body()->addWidget(strip);
    return card;
}

}  // namespace

// The limits are exclusive: 701 gives three columns, 700 and 461 give two, 460 gives one.
int FingerTechniqueIllustration::columnsForWidth(int width) { return width > 700 ? 3 : width > 460 ? 2 : 1; }

// Width divided by height, so a larger value means a flatter card: a card 210 wide in three
// columns is 120 high at 1.75, and a single one 440 wide is 200 high at 2.2.
qreal FingerTechniqueIllustration::aspectRatio(int columns) { return columns == 3 ? 1.75 : columns == 2 ? 1.85 : 2.2; }

// The grid is created in the initializer list without a parent and has no owner until setParent()
// below.
FingerTechniqueIllustration::FingerTechniqueIllustration(QWidget *parent)
    : QWidget(parent), _grid(new ResponsiveGrid(&FingerTechniqueIllustration::columnsForWidth))
{
    setObjectName(QStringLiteral("finger_technique"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(this);
    outer->addWidget(card);
    // Takes the height left over, so the panel stays at the top instead of stretching.
    outer->addStretch(1);

    card->body()->addWidget(makePanelHeader(
        QStringLiteral("✋"), kBlue,
        pick("Finger Mechanics Visual Reference", "القواعد الحركية الكبرى للأصابع (Finger Mechanics)"), card));
    card->body()->addWidget(makeText(pick("Strict Soroban rule: Thumb pushes UP (+), Index pulls DOWN & handles 5 (±).",
                                          "القاعدة الصارمة: الإبهام للأعلى دائمًا (+) والسبابة للأسفل والـ 5 (±)."),
                                     13, QFont::DemiBold, kGrey, true, card));

    _grid->setParent(card);
    _grid->setObjectName(QStringLiteral("techniques_grid"));
    _grid->setSpacing(12, 12);
    // The function itself is passed, not a value, so the ratio can change with the column count
    // when the panel is resized.
    _grid->setTileAspectRatio(&FingerTechniqueIllustration::aspectRatio);
    _grid->setTilesGrowToFit(true);
    int index = 0;
    // The cards enter the grid in table order, named "technique_0" to "technique_5".
    for (const Technique &technique : kTechniques) _grid->addWidget(makeTechniqueCard(technique, index++, _grid));
    card->body()->addWidget(_grid);
}

}  // namespace tessaro
