/*
 * Builds two stacked cards, a list of tools to prepare and a grid of soroban features, from
 * constant tables that hold each text in English and Arabic. One helper turns a table entry into a
 * row, another turns one into a tile, and the constructor loops over the tables to fill the cards.
 * The grid takes its column count and tile proportions from two static functions, so the
 * breakpoints can be read and changed apart from the layout. Texts are chosen while the widget is
 * built.
 */
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"

#include <QBoxLayout>
#include <QLabel>

#include "core/localization/app_localizations.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"

namespace tessaro {

using namespace illustration;

namespace {

// The strings are UTF-8 literals, and the glyph is decoded with fromUtf8 when the row is made. The
// colour serves both the icon and the tinted box behind it.
struct Tool {
    const char *glyph;
    const char *titleEn;
    const char *titleAr;
    const char *descriptionEn;
    const char *descriptionAr;
    QColor color;
};

// The titles carry their own numbers in both languages, so moving, adding or removing an entry
// means renumbering the texts by hand.
const Tool kTools[] = {
    {"🧮", "1. Standard Physical Soroban Abacus", "١. عداد سوروبان قياسي (Physical Soroban)",
     "Real 13 or 17-rod abacus with 1:4 Soroban system (1 upper + 4 lower beads).",
     "عداد حقيقي 13 أو 17 عمودًا بنظام 1:4 (خرزة علوية + 4 خرزات سفلية).", kGreen},
    {"✏️", "2. Short Wooden Pencil", "٢. قلم رصاص خفيف (Short Pencil)",
     "Held in the right palm between pinky and ring fingers to write answers instantly.",
     "يُفضل قلم قصير يُمسك في باطن اليد اليمنى بالخنصر والبنصر أثناء تحريك الخرزات.", kBlue},
    {"🪑", "3. Flat Desk & Proper Seating", "٣. طاولة مستوية ومقعد مريح (Ergonomic Setup)",
     "Placed parallel to desk edge (5-10 cm away), with left hand anchoring the frame.",
     "يوضع العداد موازيًا لحافة الطاولة على بعد 5-10 سم، مع تثبيت اليد اليسرى لطرف العداد.", kAmber},
    {"⏱️", "4. Stopwatch / Timer", "٤. مؤقت زمني للتدريبات (Timer)",
     "For timing sprints and tracking velocity (also integrated throughout the app).",
     "لحساب زمن حل المسائل وسرعة الإنجاز (مدمج أيضًا داخل كافة أنشطة التطبيق).", kPurple},
};

// Label, value and note become the three text lines of a tile, from top to bottom; the label
// shares its line with the icon.
struct AbacusFeature {
    const char *glyph;
    const char *labelEn;
    const char *labelAr;
    const char *valueEn;
    const char *valueAr;
    const char *noteEn;
    const char *noteAr;
    QColor color;
};

// Six entries fill two full rows at three columns and three at two, so another count would leave
// the last row short in at least one layout.
const AbacusFeature kFeatures[] = {
    {"☰", "Rod Count", "عدد الأعمدة (Rods)", "13 to 17 Rods", "13 إلى 17 عمودًا",
     "13 rods ideal for age 5-7. 17 rods is tournament standard.",
     "13 عمودًا مثالي لعمر 5-7 سنوات. 17 عمودًا هو القياسي للمسابقات.", kGreen},
    {"◆", "Bead Shape", "شكل الخرز (Bead Shape)", "Diamond / Bi-conical", "معيّن مشطوف (Bi-conical)",
     "Sharp center ridge prevents finger slip and enables crisp pinching.",
     "حواف حادة مدببة بالمنتصف تمنع انزلاق الأصابع وتسهل حركة القرص.", kBlue},
    {"⚖", "Deck Ratio", "نظام الخرز (Deck Ratio)", "1 : 4 Soroban Format", "نظام 1 : 4 (سوروبان)",
     "1 upper bead (=5) + 4 lower beads (=1 each) per rod.",
     "خرزة واحدة علوية (=5) و 4 خرزات سفلية (=1 كل واحدة) في كل عمود.", kBrightGreen},
    {"↔", "Dimensions", "الأبعاد والحجم (Dimensions)", "24-28 cm L x 6-7 cm W", "طول 24-28 سم × عرض 6-7 سم",
     "Ergonomic hand scale, lightweight with rubber anti-slip feet.",
     "حجم مريح ومناسب لحجم يد الطفل مع وزن خفيف ومانع انزلاق.", kAmber},
    {"•", "Unit Locator Dots", "نقاط العارضة (Unit Dots)", "Dots Every 3 Rods", "نقاط بيضاء كل 3 أعمدة",
     "Designate units, thousands, and millions columns clearly.",
     "تحدد عمود الآحاد، الآلاف، والملايين لقراءة الأرقام دون ارتباك.", kPurple},
    {"↺", "Reset Mechanism", "زر التصفير (Reset Button)", "One-Touch Button / Manual", "زر ميكانيكي أو تصفير يدوي",
     "One-touch button speeds up drills; manual pinch trains fingers.",
     "زر التصفير السريع مفيد بالمسابقات، والتصفير اليدوي يدرب الأصابع.", kRed},
};

// Puts an icon box beside a title and its description. The returned row belongs to `parent`, but
// the caller still has to add it to a layout.
QWidget *makeToolRow(const Tool &tool, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    Card *icon = makeTintedBox(tool.color, 0.12, 0.0, row);
    icon->setBorderWidth(0);
    icon->setCornerRadius(10);
    icon->setFixedSize(44, 44);
    // The box is only 44 wide and high, so the body's margins are cleared to let the glyph of size
    // 22 sit in the exact middle.
    icon->body()->setContentsMargins(0, 0, 0, 0);
    icon->body()->addWidget(new GlyphIcon(QString::fromUtf8(tool.glyph), tool.color, 22, icon), 0, Qt::AlignCenter);
    // Top alignment keeps the icon next to the title when the description runs over several lines.
    layout->addWidget(icon, 0, Qt::AlignTop);

    // Created without a parent; addLayout below hands it to the row's layout.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeText(pick(tool.titleEn, tool.titleAr), 14, QFont::Bold, kInk, true, row));
    texts->addWidget(makeText(pick(tool.descriptionEn, tool.descriptionAr), 12, QFont::Normal, kGrey, true, row));
    // The stretch gives the texts all the width that the fixed icon leaves.
    layout->addLayout(texts, 1);
    return row;
}

// Builds one tile for the grid. The height of a tile follows from the grid's aspect ratio and not
// from its text, so equal stretches above and below keep the content centred vertically.
QWidget *makeFeatureCard(const AbacusFeature &feature, QWidget *parent)
{
    Card *card = makeTintedBox(feature.color, 0.06, 0.25, parent);
    card->body()->setSpacing(4);
    card->body()->addStretch(1);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new RoundIcon(QString::fromUtf8(feature.glyph), feature.color, 24, card));
    // The stretch lets the label fill the line, which keeps the icon at the leading edge.
    head->addWidget(makeText(pick(feature.labelEn, feature.labelAr), 13, QFont::Bold, feature.color, true, card), 1);
    card->body()->addLayout(head);
    card->body()->addWidget(makeText(pick(feature.valueEn, feature.valueAr), 15, QFont::Bold, kInk, true, card));
    card->body()->addWidget(makeText(pick(feature.noteEn, feature.noteAr), 11, QFont::Normal, kGrey, true, card));
    card->body()->addStretch(1);
    return card;
}

}  // namespace

// Both limits are exclusive: 651 gives three columns, 650 and 421 give two, and 420 gives one. The
// result is never below 1, even for a width of 0.
int AbacusSpecsAndToolsWidget::featureColumnsForWidth(int width) { return width > 650 ? 3 : width > 420 ? 2 : 1; }

// Expects a count from featureColumnsForWidth; one and two columns share the same ratio.
qreal AbacusSpecsAndToolsWidget::featureAspectRatio(int columns) { return columns == 3 ? 1.6 : 1.7; }

AbacusSpecsAndToolsWidget::AbacusSpecsAndToolsWidget(QWidget *parent)
    : QWidget(parent), _featuresGrid(new ResponsiveGrid(&AbacusSpecsAndToolsWidget::featureColumnsForWidth))
{
    setObjectName(QStringLiteral("abacus_specs_tools"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Separates the two cards; spacing inside each card is set on its own body.
    outer->setSpacing(16);

    auto *tools = new Card(this);
    tools->setObjectName(QStringLiteral("tools_card"));
    tools->body()->addWidget(makePanelHeader(
        QStringLiteral("🎒"), kGreen,
        pick("Required Tools Kit Before Starting", "حقيبة الأدوات المطلوبة قبل بدء الدراسة"), tools));
    tools->body()->addWidget(makeText(pick("Preparing these essential tools ensures student focus, rapid response, and "
                                           "seamless mental math transition:",
                                           "تجهيز هذه الأدوات البسيطة يضمن تركيز الطفل وسرعة استجابته وانتقاله "
                                           "السلس من العداد إلى الحساب الذهني:"),
                                      13, QFont::Normal, kGrey, true, tools));
    // Rows follow the table, which keeps the numbers in the titles ascending.
    for (const Tool &tool : kTools) tools->body()->addWidget(makeToolRow(tool, tools));
    outer->addWidget(tools);

    auto *features = new Card(this);
    features->setObjectName(QStringLiteral("features_card"));
    features->body()->addWidget(makePanelHeader(
        QStringLiteral("📏"), kBlue,
        pick("Physical Abacus Specifications Guide", "المواصفات القياسية للعداد المثالي للطفل"), features));
    // From here the features card owns the grid and deletes it with its other children.
    _featuresGrid->setParent(features);
    _featuresGrid->setObjectName(QStringLiteral("features_grid"));
    _featuresGrid->setSpacing(12, 12);
    // Passed as a function, like the column rule in the initialiser, so that the ratio can depend
    // on the number of columns in use.
    _featuresGrid->setTileAspectRatio(&AbacusSpecsAndToolsWidget::featureAspectRatio);
    // Each tile is created as a child of the grid and then registered with it, so the grid has to
    // exist before this loop.
    for (const AbacusFeature &feature : kFeatures) _featuresGrid->addWidget(makeFeatureCard(feature, _featuresGrid));
    features->body()->addWidget(_featuresGrid);
    outer->addWidget(features);
    // Absorbs spare height below the cards, so that they are not stretched in a tall window.
    outer->addStretch(1);
}

}  // namespace tessaro
