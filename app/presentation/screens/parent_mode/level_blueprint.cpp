/*
 * Builds the card that lays out one level for the adult teaching it: a banner, the list of
 * lessons, the worksheet advice and the closing exam. The constructor does all the work once: it
 * reads the language, fetches the level's advice from a fixed two-language table and adds the
 * widgets that the builder methods return, from top to bottom. At most one lesson is built
 * unfolded, chosen by an index that stays constant, so another open lesson or another language
 * takes a new card. Clicks change nothing in the card itself; they leave as signals, and the
 * screen around it has to connect them.
 */
#include "presentation/screens/parent_mode/level_blueprint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/lesson_score.h"
#include "domain/models/level_pass_marks.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/pressable.h"
#include "presentation/frame/text_label.h"
#include "data/curriculum_data.h"

namespace tessaro {

namespace {

// One level's advice in one language. The table fills it by position and every field has the same
// type, so two swapped texts would still compile and simply show in the wrong place. The pointers
// refer to UTF-8 string literals, which live as long as the program, so nothing here owns or frees
// them.
struct BlueprintRow {
    // Shown on the amber chip of the banner; the other four fields fill the worksheet box.
    const char *duration;
    // The arithmetic rule the worksheet drills, such as "Small Friends (+5)" for level 3.
    const char *rule;
    // A range in words, not a number: "30 to 40 Questions" is shown as it stands and nothing here
    // calculates with it.
    const char *count;
    // Digits per number and rows per question in one text, parted by a bar, as in "2 Digits | 4
    // Rows". It is displayed whole and never split.
    const char *digitsRows;
    // What the child should reach on paper. It is the longest text of the row, so the label that
    // shows it has to wrap.
    const char *goal;
};

// Levels 1 to 9, then the championship advice that every other number shares.
constexpr BlueprintRow kBlueprints[10][2] = {
    {{"1 - 2 Weeks", "Foundation (Direct)", "20 to 30 Questions", "1 Digit | 2 to 3 Rows", "Speed writing answers under 3 minutes."},
     {"أسبوع إلى أسبوعين", "الجمع والطرح المباشر (أساسي)", "20 إلى 30 مسألة", "1 خانة | 2 إلى 3 صفوف", "تدريب اليد على كتابة الناتج وحل 30 مسألة في أقل من 3 دقائق."}},
    {{"2 Weeks", "Direct Add/Sub", "30 to 40 Questions", "1 Digit | 3 to 4 Rows", "1 second per operation without looking at fingers."},
     {"أسبوعان", "الجمع والطرح المباشر", "30 إلى 40 مسألة", "1 خانة | 3 إلى 4 صفوف", "الوصول لزمن حل ثانية واحدة لكل عملية بدون النظر للأصابع."}},
    {{"2 - 3 Weeks", "Small Friends (+5)", "30 to 40 Questions", "1-2 Digits | 3-4 Rows", "Instant automatic trigger of +5 formula when lower beads fill."},
     {"أسبوعان إلى 3 أسابيع", "أصدقاء 5 الصغار (+5)", "30 إلى 40 مسألة", "1 إلى 2 خانة | 3 إلى 4 صفوف", "تطبيق قاعدة +5 تلقائياً بمجرد امتلاء الخرزات السفلية."}},
    {{"2 - 3 Weeks", "Small Friends (-5)", "30 to 40 Questions", "1-2 Digits | 4 Rows", "Seamless blend of +5 and -5 without hesitation."},
     {"أسبوعان إلى 3 أسابيع", "أصدقاء 5 الصغار (-5)", "30 إلى 40 مسألة", "1 إلى 2 خانة | 4 صفوف", "الدمج السلس بين جمع وطرح أصدقاء 5 دون تردد."}},
    {{"3 Weeks", "Big Friends (+10)", "40 Questions", "2 Digits | 4 Rows", "Mastering two-handed tens and units coordination."},
     {"3 أسابيع", "أصدقاء 10 الكبار (+10)", "40 مسألة", "2 خانة | 4 صفوف", "إتقان تحريك عمود العشرات باليد اليسرى/السبابة أثناء تصفية الآحاد."}},
    {{"3 Weeks", "Big Friends (-10)", "40 to 50 Questions", "2 Digits | 4 to 5 Rows", "Rapid tens borrowing and solving under 2s."},
     {"3 أسابيع", "أصدقاء 10 الكبار (-10)", "40 إلى 50 مسألة", "2 خانة | 4 إلى 5 صفوف", "الاستلاف السريع من العشرات وحساب الناتج في أقل من ثانيتين."}},
    {{"3 - 4 Weeks", "Mixed Friends Add", "40 to 50 Questions", "2 Digits | 5 Rows", "Solving complex multi-tier operations with zero latency."},
     {"3 إلى 4 أسابيع", "العائلة المركبة جمع", "40 إلى 50 مسألة", "2 خانة | 5 صفوف", "حل العمليات المركبة المعقدة بسلاسة وبدون أي بطء ذهني."}},
    {{"3 - 4 Weeks", "Mixed Friends Sub", "50 Questions", "2-3 Digits | 5 Rows", "Rule completion milestone and fading physical abacus."},
     {"3 إلى 4 أسابيع", "العائلة المركبة طرح", "50 مسألة", "2 إلى 3 خانات | 5 صفوف", "ختام جميع القواعد والبدء في تقليل الاعتماد على العداد الملموس."}},
    {{"1 Month", "Mental Anzan", "50 Questions", "2-3 Digits | 6 Rows", "Solving mental sums in air at <0.5s per digit flash."},
     {"شهر كامل", "الحساب الذهني التخيلي (أنزان)", "50 مسألة", "2 إلى 3 خانات | 6 صفوف", "حل المسائل ذهنياً في الهواء بسرعة أقل من 0.5 ثانية لكل رقم."}},
    {{"Continuous (Championship Mastery)", "Grand Championship", "50 Questions", "3-4 Digits | 6 Rows", "International championship speed benchmark readiness."},
     {"مستمر (مرحلة البطولة والاحتراف)", "المستوى الشامل للبطولة", "50 مسألة", "3 إلى 4 خانات | 6 صفوف", "المنافسة في بطولات الحساب الذهني الدولية وتحقيق مراكز متقدمة."}},
};


// Fixes wrapping to on unless a caller says otherwise, since most texts here are sentences that
// must fit a narrow page. The size is in pixels and the weight is on the 100 to 900 scale.
QLabel *styledLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap = true)
{
    return makeLabel(text, color, pixelSize, weight, wrap);
}


// A filled circle holding a number, for lesson and step numbers.
QLabel *numberCircle(int number, int diameter, const QColor &fill, const QColor &text, int pixelSize)
{
    // The size is fixed so that the badge stays round whatever number it holds; a longer number
    // does not widen it.
    auto *badge = new QLabel(formatNumber(number));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(diameter, diameter);
    // Half the diameter as the corner radius turns the square label into a circle: 32 gives 16, 24
    // gives 12. The fill may be translucent, so the text colour is judged against the fill blended
    // over primaryTint, the background of an open lesson tile, and not against the bare fill. The
    // two colours go in through one arg call and fill %1 and %2 together; the later calls then
    // take %3 and %4 in turn.
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-size: %4px; "
                                        "font-weight: 700; }")
                             .arg(AppTheme::css(fill),
                                  AppTheme::css(AppTheme::readableOn(text, AppTheme::blend(fill, fill.alphaF(), AppTheme::primaryTint))))
                             .arg(diameter / 2)
                             .arg(pixelSize));
    return badge;
}

// Works on a copy, so a shared theme colour passed in keeps its own alpha. The alpha runs from 0
// (clear) to 1 (opaque).
QColor tinted(const QColor &color, qreal alpha)
{
    QColor c = color;
    c.setAlphaF(alpha);
    return c;
}

}  // namespace

// Turns a table row into a map with named entries. The keys are plain strings that the header and
// worksheet builders repeat; a key misspelt on either side compiles and shows an empty text,
// because QMap::value returns a default for a missing key.
QMap<QString, QString> levelBlueprintData(int levelNumber, bool isArabic)
{
    // Level 1 takes row 0 and level 9 takes row 8; 10, 0 and -3 all take row 9. The range is
    // tested before the cast, so a negative number never wraps round to a huge index.
    const std::size_t row = levelNumber >= 1 && levelNumber <= 9 ? static_cast<std::size_t>(levelNumber - 1) : 9;
    // The second index is the language: 0 for English, 1 for Arabic. Each new row of the table
    // must keep that order.
    const BlueprintRow &texts = kBlueprints[row][isArabic ? 1 : 0];
    // The literals hold Arabic as UTF-8, hence fromUtf8 for both languages. The map owns its
    // strings, so a caller may keep it freely.
    return {
        {QStringLiteral("recommendedDuration"), QString::fromUtf8(texts.duration)},
        {QStringLiteral("worksheetRule"), QString::fromUtf8(texts.rule)},
        {QStringLiteral("worksheetCount"), QString::fromUtf8(texts.count)},
        {QStringLiteral("worksheetDigitsRows"), QString::fromUtf8(texts.digitsRows)},
        {QStringLiteral("worksheetGoal"), QString::fromUtf8(texts.goal)},
    };
}

// Builds the text as a list of lines joined by line breaks, with one empty entry that becomes the
// blank line between the stop half and the advance half. The percentage comes from the shared
// constant, so the text follows when that constant changes.
QString masteryGateText(int lessonIndex, int lessonCount, bool isArabic)
{
    // The gate the lesson player holds a lesson to.
    const QString gate = formatNumber(kLessonMasteryGatePercent) + QLatin1Char('%');
    // The English wording speaks of the "next lesson" in general, so the lesson index and count
    // have no effect on it.
    if (!isArabic) {
        return QStringList{QString::fromUtf8("🛑 Under ") + gate + QString::fromUtf8(" accuracy:"),
                           QString::fromUtf8("← STOP new lessons immediately!"),
                           QString::fromUtf8("← Open Practice Center for 20 extra drills + Fun Games."), QString(),
                           QString::fromUtf8("✅ ") + gate + QString::fromUtf8("+ accuracy reached:"),
                           QString::fromUtf8("← Advance immediately to next lesson!")}
            .join(QLatin1Char('\n'));
    }
    // The index counts from 0 and the text from 1, so the next lesson's number is the index plus
    // 2. In a level of 4 lessons, index 0 names lesson 2 and index 2 names lesson 4; index 3 fails
    // the test, 3 being not less than 3, and names the final exam.
    const QString next = lessonIndex < lessonCount - 1 ? QString::fromUtf8("الدرس ") + formatNumber(lessonIndex + 2)
                                                       : QString::fromUtf8("امتحان نهاية المستوى");
    // The fourth line, about games, has no English counterpart, so the two languages differ in
    // height. The destination found above goes inside the brackets of the last line.
    return QStringList{QString::fromUtf8("🛑 إذا حصل التلميذ على أقل من ") + gate + QString::fromUtf8(" في أسئلة التدريب:"),
                       QString::fromUtf8("← توقف فوراً عن شرح أي درس جديد!"),
                       QString::fromUtf8("← افتح شاشة «مركز التدريبات الشاملة» وحدد 20 مسألة لإعادة التدريب."),
                       QString::fromUtf8("← افتح شاشة «الأنشطة والألعاب» (لعبة الذاكرة وسرعة القراءة) لتجديد نشاطه."),
                       QString(),
                       QString::fromUtf8("✅ إذا حقق التلميذ ") + gate + QString::fromUtf8(" فأعلى بدقة وسرعة:"),
                       QString::fromUtf8("← تهانينا! انتقل فوراً إلى الدرس التالي (") + next + QString::fromUtf8(").")}
        .join(QLatin1Char('\n'));
}

// Reads the level only while it runs: texts are copied into labels, and the one lesson a later
// click needs is copied too. The caller's level may therefore go away once the card exists. An
// expanded index that matches no lesson, such as -1, leaves all of them folded.
LevelBlueprint::LevelBlueprint(const LevelModel &level, int expandedLessonIndex, QWidget *parent)
    : Card(parent), _expandedLessonIndex(expandedLessonIndex)
{
    // Builders that choose between the Arabic and English fields of the model get this flag.
    // pick() takes no such flag, so the language must stay the same until the constructor ends, or
    // one card would mix the two.
    const bool isArabic = AppLocale::isArabic();
    // Looked up at every build, so a language change rewords it at once.
    const QMap<QString, QString> data = levelBlueprintData(level.levelNumber, isArabic);
    Card *card = this;
    card->setObjectName(QStringLiteral("level_blueprint"));
    card->body()->setSpacing(14);
    card->body()->addWidget(_buildBlueprintHeader(level, data, isArabic));

    card->body()->addWidget(_buildBlueprintSectionHeader(QStringLiteral("☰"), pick("🧭 Step-by-Step Lesson Execution Protocol:", "🧭 دليل الدروس التتابعي والإجراءات العملية خطوة بخطوة:")));
    // Only the English text has a %1 to fill, so arg is applied to it inside the call and not to
    // the result of pick(). The second percent sign is plain text and stays after the number.
    auto *hint = makeLabel(pick(QStringLiteral("Tap any lesson to see exact step-by-step app screens, exercises, and %1% mastery gate:").arg(kLessonMasteryGatePercent), QString::fromUtf8("اضغط على أي درس لمعرفة الخطوات الدقيقة التي تطبقها مع التلميذ، وأسماء الشاشات المطلوبة، وشرط الانتقال للدرس التالي:")), TextRole::caption);
    hint->setObjectName(QStringLiteral("lessons_hint"));
    card->body()->addWidget(hint);
    // The index is a signed int throughout, so it can be compared with the -1 that means no open
    // lesson; the size is cast to match. A level without lessons gives no tiles, while the rest of
    // the card is still built.
    for (int i = 0; i < static_cast<int>(level.lessons.size()); ++i)
        card->body()->addWidget(_buildLessonTile(level, i, isArabic));

    card->body()->addSpacing(4);
    card->body()->addWidget(_buildBlueprintSectionHeader(QStringLiteral("⎙"), pick("🖨️ Recommended Printable Worksheet Setup:", "🖨️ إعدادات ورقة العمل والتدريب الورقي لهذا المستوى:")));
    card->body()->addWidget(_buildWorksheetSetup(level, data));

    QPushButton *generator = makeButton(pick("Open Worksheet Generator & Export", "فتح مولد أوراق العمل وتصدير PDF / Word"), ButtonStyle::filled);
    generator->setObjectName(QStringLiteral("open_worksheet_generator_button"));
    GlyphIcon::setButtonIcon(generator, QStringLiteral("📄"), Qt::white, 16);
    generator->setFixedHeight(44);
    generator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Joined signal to signal, with no slot between. Step 4 of an open lesson raises the same
    // signal, and it carries no argument, so the receiver cannot tell which of the two was
    // pressed.
    connect(generator, &QPushButton::clicked, this, &LevelBlueprint::worksheetGeneratorRequested);
    card->body()->addWidget(generator);

    card->body()->addWidget(_buildGraduationBox(level, isArabic));
}

// Returns the panel without a parent; adding it to the card's layout gives it one, and with it an
// owner. The other builders here rely on the same rule, so a widget that is built but never added
// would leak.
QWidget *LevelBlueprint::_buildBlueprintHeader(const LevelModel &level, const QMap<QString, QString> &data,
                                                      bool isArabic)
{
    // The title and description below are white or near white, which reads only on this gradient;
    // the chips get a pale fill of their own for the same reason.
    auto *panel = new GradientPanel(16);
    panel->setObjectName(QStringLiteral("blueprint_header"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(8);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Level codes on the blueprint read in Arabic in both languages, as on the printed sheets.
    auto *levelChip = new Chip(QString::fromUtf8("المستوى ") + formatNumber(level.levelNumber) +
                                   QString::fromUtf8(" / 10"),
                               AppTheme::primary);
    levelChip->setObjectName(QStringLiteral("blueprint_level_chip"));
    levelChip->setFill(AppTheme::surface);
    chips->addWidget(levelChip, 0, Qt::AlignVCenter);
    // The stretch pushes the two chips to opposite ends. Because this is a layout and not fixed
    // positions, the ends swap in a right-to-left page.
    chips->addStretch(1);
    auto *duration = new Chip(QString::fromUtf8("⏱️ ") + data.value(QStringLiteral("recommendedDuration")),
                              AppTheme::amber);
    duration->setObjectName(QStringLiteral("blueprint_duration_chip"));
    duration->setFill(AppTheme::amberPale);
    chips->addWidget(duration, 0, Qt::AlignVCenter);
    layout->addLayout(chips);

    // The model keeps its texts as std::string, which fromStdString reads as UTF-8.
    auto *title = styledLabel(QString::fromStdString(isArabic ? level.titleAr : level.titleEn), Qt::white, 22, 800);
    title->setObjectName(QStringLiteral("blueprint_title"));
    layout->addWidget(title);
    auto *description = styledLabel(QString::fromStdString(isArabic ? level.descriptionAr : level.descriptionEn),
                                    AppTheme::onGradientSoft, 14, 400);
    description->setObjectName(QStringLiteral("blueprint_description"));
    layout->addWidget(description);
    return panel;
}

// Pairs a drawn glyph with a title. The title takes the remaining width through its stretch of 1,
// so a long one wraps beside the glyph and not under it.
QWidget *LevelBlueprint::_buildBlueprintSectionHeader(const QString &glyph, const QString &text)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("blueprint_section_header"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlyphIcon(glyph, AppTheme::primary, 18), 0, Qt::AlignVCenter);
    auto *label = styledLabel(text, AppTheme::primary, 15, 700);
    label->setObjectName(QStringLiteral("section_title"));
    row->addWidget(label, 1);
    return header;
}

// Builds a folded tile (the head alone) or an open one (head, divider, four steps and the gate).
// The index must lie within the level's lessons, as it is used without a check; the constructor's
// loop keeps to that.
QWidget *LevelBlueprint::_buildLessonTile(const LevelModel &level, int lessonIndex, bool isArabic)
{
    const LessonModel &lesson = level.lessons[static_cast<std::size_t>(lessonIndex)];
    const bool open = lessonIndex == _expandedLessonIndex;
    auto *tile = new Card;
    tile->setObjectName(QStringLiteral("lesson_tile_%1").arg(lessonIndex));
    // Records the state on the widget itself, so it can be read by property name without knowing
    // the open index.
    tile->setProperty("expanded", open);
    tile->setCornerRadius(12);
    if (open) {
        // An open tile is painted in primaryTint. numberCircle judges its text colour against that
        // same tint, so the two have to change together.
        tile->setColors(AppTheme::primaryTint, AppTheme::primary);
        tile->setBorderWidth(1.6);
    } else {
        tile->setColors(Qt::white, AppTheme::cardBorder);
    }
    tile->body()->setContentsMargins(12, 10, 12, open ? 14 : 10);

    // Only the head reacts, so the buttons and texts of an open tile never fold it.
    auto *head = new QWidget;
    // The tap only reports the index; the tile does not fold or unfold by itself. An open lesson
    // sends its own index too, so the receiver decides whether a second tap means folding, and
    // shows the result by making a new card. The index is captured by value, as the parameter is
    // gone by the time of the tap.
    makePressable(head, [this, lessonIndex] { Q_EMIT lessonTileTapped(lessonIndex); });
    head->setObjectName(QStringLiteral("lesson_tile_head"));
    // The head is a bare widget with no text of its own, so a screen reader needs the lesson title
    // given here.
    head->setAccessibleName(QString::fromStdString(isArabic ? lesson.titleAr : lesson.titleEn));
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Shown from 1: index 0 reads as lesson 1.
    auto *badge = numberCircle(lessonIndex + 1, 32, open ? AppTheme::primary : AppTheme::cardBorder,
                               open ? QColor(Qt::white) : AppTheme::ink, 14);
    badge->setObjectName(QStringLiteral("lesson_number"));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = makeLabel(QString::fromStdString(isArabic ? lesson.titleAr : lesson.titleEn), TextRole::title);
    title->setObjectName(QStringLiteral("lesson_title"));
    texts->addWidget(title);
    auto *subtitle = makeLabel(QString::fromStdString(isArabic ? lesson.subtitleAr : lesson.subtitleEn),
                               TextRole::caption);
    subtitle->setObjectName(QStringLiteral("lesson_subtitle"));
    texts->addWidget(subtitle);
    // The stretch of 1 gives the texts all spare width and keeps the arrow at the far edge.
    row->addLayout(texts, 1);
    auto *arrow = new GlyphIcon(open ? QStringLiteral("▲") : QStringLiteral("▼"), open ? AppTheme::primary : AppTheme::muted, 14);
    arrow->setObjectName(QStringLiteral("lesson_arrow"));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    tile->body()->addWidget(head);
    // A folded tile ends here, so its steps and gate are never created. Code that looks up their
    // object names finds them only under the open lesson.
    if (!open) return tile;

    auto *divider = new QFrame;
    divider->setObjectName(QStringLiteral("lesson_divider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(AppTheme::css(AppTheme::primaryBorder)));
    tile->body()->addWidget(divider);

    // The click comes long after this method returns, when the level that `lesson` refers into may
    // no longer exist. The lambda below therefore keeps a whole copy and sends that.
    const LessonModel lessonCopy = lesson;
    // The four rows follow the order of teaching, and the last argument gives both the number
    // shown and the number in the object names, so it must differ from row to row. Only this first
    // step passes on which lesson it belongs to; the others ask for a screen and nothing more.
    tile->body()->addWidget(_buildLessonStepRow(
        pick("Start Lesson", "بدء الدرس الآن"), pick("Start interactive lesson, demonstrate bead movements, solve 10 guided questions.", "ابدأ بشرح الدرس التفاعلي خطوة بخطوة ومشاهدة حركة الخرزات وحل 10 مسائل تدريبية مدمجة."), QStringLiteral("▶"), AppTheme::primary,
        [this, lessonCopy] { Q_EMIT lessonRequested(lessonCopy); }, pick("Interactive Lesson Player", "الدروس التفاعلية (Lesson Player)"), 1));
    tile->body()->addWidget(_buildLessonStepRow(
        pick("Open Sandbox", "فتح العداد الحر"), pick("Open Free Abacus for 3 mins to demonstrate finger mechanics freely.", "افتح العداد الحر لمدة 3 دقائق للشرح العملي للطفل وتجربة تمثيل الأرقام وحركات الأصابع بحرية."), QStringLiteral("🧮"), AppTheme::skyDeep,
        [this] { Q_EMIT freeAbacusRequested(); }, pick("Free Abacus Sandbox", "العداد الحر (Free Abacus)"), 2));
    tile->body()->addWidget(_buildLessonStepRow(
        pick("Daily Training", "بدء تدريب اليوم"), pick("Solve 30 daily questions across 6 adaptive phases to cement the rule in memory.", "انتقل إلى تدريب اليوم لحل 30 مسألة يومية مقسمة على 6 مراحل تكيّفية لتثبيت القاعدة في الذاكرة."), QStringLiteral("⚡"), AppTheme::success,
        [this] { Q_EMIT dailyTrainingRequested(); }, pick("Daily Training Screen", "تدريب اليوم (Daily Training)"), 3));
    tile->body()->addWidget(_buildLessonStepRow(
        pick("Print Worksheet", "تجهيز ورقة العمل"), pick("Print 30-question paper drill using recommended settings below.", "اطبع ورقة عمل (30 مسألة) بالإعدادات الموصى بها أدناه واجعل الطفل يحلها بالقلم ومؤقت زمني لربط اليد بالعقل."), QStringLiteral("⎙"), AppTheme::orange,
        [this] { Q_EMIT worksheetGeneratorRequested(); }, pick("Printable Worksheets", "أوراق العمل والطباعة (Worksheets)"), 4));
    // Comes last, after the steps whose outcome it judges.
    tile->body()->addWidget(_buildMasteryGate(level, lessonIndex, isArabic));
    return tile;
}

// Lays out one teaching step: number, glyph, screen name and button on one line, the description
// beneath. The action must not be empty, since calling an empty std::function throws; the callers
// here all pass a lambda that emits a signal.
QWidget *LevelBlueprint::_buildLessonStepRow(const QString &actionLabel, const QString &description,
                                                    const QString &glyph, const QColor &color,
                                                    std::function<void()> action, const QString &screenLabel,
                                                    int stepNumber)
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("lesson_step_%1").arg(stepNumber));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    // Has no parent yet. Widgets put into it get theirs when addLayout hangs it into the step's
    // layout further down.
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // The circle is filled with the step's colour at 15 percent and its number drawn from the full
    // colour, so the steps stay distinct without heavy blocks.
    auto *number = numberCircle(stepNumber, 24, tinted(color, 0.15), color, 12);
    number->setObjectName(QStringLiteral("step_number"));
    line->addWidget(number, 0, Qt::AlignVCenter);
    line->addWidget(new GlyphIcon(glyph, color, 16), 0, Qt::AlignVCenter);
    auto *screen = styledLabel(screenLabel, AppTheme::ink, 14, 700);
    screen->setObjectName(QStringLiteral("step_screen_label"));
    line->addWidget(screen, 1);
    QPushButton *button = makeButton(actionLabel, ButtonStyle::text);
    button->setObjectName(QStringLiteral("step_action_%1").arg(stepNumber));
    // Overrides the usual padding and minimum height so that the button fits a line of small text
    // and does not stretch the row.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 700; padding: 4px 10px; min-height: 0; }")
                              .arg(AppTheme::css(readableTextColor(color))));
    // The action is moved into the connection and lives as long as it does; the parameter is empty
    // afterwards and must not be used again. Naming `this` as context ends the connection when the
    // card is destroyed, which matters because the actions emit through the card.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    line->addWidget(button, 0, Qt::AlignVCenter);
    layout->addLayout(line);
    auto *text = makeLabel(description, TextRole::caption);
    text->setObjectName(QStringLiteral("step_description"));
    // Indented under the screen label; a layout, so the indent follows the reading direction.
    auto *under = new QHBoxLayout;
    under->setContentsMargins(0, 0, 0, 0);
    // 32 is the 24 of the number circle plus the 8 of spacing after it, so the description starts
    // past the number.
    under->addSpacing(32);
    under->addWidget(text, 1);
    layout->addLayout(under);
    return step;
}

// Needs the lesson count along with the index, because the text names the final exam in place of a
// next lesson after the last one.
QWidget *LevelBlueprint::_buildMasteryGate(const LevelModel &level, int lessonIndex, bool isArabic)
{
    auto *box = new Card;
    box->setObjectName(QStringLiteral("mastery_gate"));
    box->setColors(AppTheme::amberPale, AppTheme::amber);
    box->setCornerRadius(12);
    box->body()->setContentsMargins(14, 12, 14, 12);
    box->body()->setSpacing(6);
    // Here both languages contain %1, so arg is applied once to whichever text pick() returns.
    auto *heading = styledLabel(pick(QStringLiteral("The %1% Mastery Gate (Stop or Advance):"), QString::fromUtf8("قاعدة الـ %1% الذهبية (شرط التوقف أو الانتقال):")).arg(kLessonMasteryGatePercent), AppTheme::amberText, 14, 700);
    heading->setObjectName(QStringLiteral("mastery_gate_heading"));
    box->body()->addWidget(heading);
    auto *text = styledLabel(masteryGateText(lessonIndex, static_cast<int>(level.lessons.size()), isArabic), AppTheme::ink, 13,
                             500);
    text->setObjectName(QStringLiteral("mastery_gate_text"));
    box->body()->addWidget(text);
    return box;
}

// Shows the level's number and the four worksheet entries of the map. The duration entry is left
// out, as the banner already shows it.
QWidget *LevelBlueprint::_buildWorksheetSetup(const LevelModel &level, const QMap<QString, QString> &data)
{
    auto *box = new Card;
    box->setObjectName(QStringLiteral("worksheet_setup"));
    box->setColors(AppTheme::surfaceSubtle, AppTheme::cardBorder);
    box->setCornerRadius(12);
    box->body()->setSpacing(8);
    // The target level reads in Arabic in both languages, like the blueprint's level chip.
    box->body()->addWidget(_buildWorksheetSpecRow(QStringLiteral("target_level"), pick("Target Level", "المستوى المطلوب"),
                                                  QString::fromUtf8("المستوى ") + formatNumber(level.levelNumber)));
    box->body()->addWidget(_buildWorksheetSpecRow(QStringLiteral("rule"), pick("Rule / Topic", "القاعدة / المهارة"),
                                                  data.value(QStringLiteral("worksheetRule"))));
    box->body()->addWidget(_buildWorksheetSpecRow(QStringLiteral("count"), pick("Question Count", "عدد المسائل الموصى به"),
                                                  data.value(QStringLiteral("worksheetCount"))));
    box->body()->addWidget(_buildWorksheetSpecRow(QStringLiteral("digits_rows"), pick("Digits & Rows", "الخانات والصفوف"),
                                                  data.value(QStringLiteral("worksheetDigitsRows"))));
    box->body()->addWidget(_buildWorksheetSpecRow(QStringLiteral("goal"), pick("Paper Goal", "الهدف الورقي"),
                                                  data.value(QStringLiteral("worksheetGoal"))));
    return box;
}

// `name` only completes the object name and is never shown, so it stays the same in both
// languages. In the value's alignment below, AlignAbsolute keeps Qt from swapping left and right
// in a right-to-left layout, so the side chosen there is the side used.
QWidget *LevelBlueprint::_buildWorksheetSpecRow(const QString &name, const QString &label, const QString &value)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("worksheet_spec_") + name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *labelWidget = styledLabel(label, AppTheme::muted, 13, 700);
    labelWidget->setObjectName(QStringLiteral("spec_label"));
    // One width for every label makes the values of the separate rows start in the same column. A
    // label too long for it wraps.
    labelWidget->setFixedWidth(140);
    // AlignLeading follows the layout direction, and the top alignment keeps the label level with
    // the first line of a value that wraps.
    labelWidget->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(labelWidget, 0, Qt::AlignTop);
    auto *valueWidget = styledLabel(value, AppTheme::ink, 13, 700);
    valueWidget->setObjectName(QStringLiteral("spec_value"));
    // Pinned to the page's reading side: the Arabic target level in an English page would
    // otherwise start from the far edge.
    valueWidget->setAlignment(Qt::AlignAbsolute | Qt::AlignTop |
                              (AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft));
    layout->addWidget(valueWidget, 1);
    return row;
}

// Takes its numbers from levelPassMarks and not from the advice table, so the text follows the
// marks of the given level.
QWidget *LevelBlueprint::_buildGraduationBox(const LevelModel &level, bool isArabic)
{
    // The final exam's count and mark, and the lesson it follows, as they decide.
    const LevelPassMarks marks = levelPassMarks(level);
    // Decides the Arabic noun form below: 1 and 2 have forms of their own without a digit, 4 takes
    // the plural, 12 the singular used from 11 on. The test uses the last two digits, so 103
    // counts like 3 and takes the plural again; 0 falls to the last form.
    const int lessons = marks.lessonCount;
    // Number and noun together, for the Arabic text alone. The English sentence has its own fixed
    // wording around the bare number.
    const QString questions = countedText(marks.finalExamQuestions, kQuestionForms);
    // Already carries the percent sign, so the English line adds only a plus: a mark of 80 would
    // read "80%+".
    const QString passMark = formatNumber(marks.finalExamPassPercent) + QLatin1Char('%');
    auto *box = new Card;
    box->setObjectName(QStringLiteral("graduation_box"));
    box->setColors(AppTheme::bluePale, AppTheme::blue);
    box->setCornerRadius(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new GlyphIcon(QStringLiteral("🏅"), AppTheme::blue, 20), 0, Qt::AlignVCenter);
    // "the 4 lessons" counts in Arabic: the lesson, the two lessons, the 3 to 10 lessons, the 11 and more.
    const QString afterLessons = lessons == 1   ? QString::fromUtf8("بعد إنهاء الدرس")
                                 : lessons == 2 ? QString::fromUtf8("بعد إنهاء الدرسين")
                                                : QString::fromUtf8("بعد إنهاء الـ ") + formatNumber(lessons) +
                                                      (lessons % 100 >= 3 && lessons % 100 <= 10
                                                           ? QString::fromUtf8(" دروس")
                                                           : QString::fromUtf8(" درسًا"));
    auto *title = styledLabel(isArabic ? QString::fromUtf8("ختام المستوى والاعتماد الرسمي (") + afterLessons +
                                             QString::fromUtf8("):")
                                       : QStringLiteral("Level Graduation Protocol (After Lesson %1):").arg(lessons),
                              AppTheme::blueDeep, 15, 700);
    title->setObjectName(QStringLiteral("graduation_title"));
    heading->addWidget(title, 1);
    box->body()->addLayout(heading);
    // Only the list of the current language is built. Its lines are joined into a single label, so
    // the numbering is part of the text and must be kept in order by hand.
    const QStringList lines =
        isArabic ? QStringList{QString::fromUtf8("1. افتح شاشة «مركز الامتحانات الرسمية» وأجرِ اختبار المستوى (") +
                                   questions + QString::fromUtf8(" بمؤقت زمني)."),
                               QString::fromUtf8("2. شرط اعتماد الشهادة وفتح المستوى التالي: تحقيق ") + passMark +
                                   QString::fromUtf8(" فأعلى."),
                               QString::fromUtf8("3. افتح شاشة «التدريب الخارق» (عاصفة الأنزان وسباق السرعة) و«بطولة الحساب الذهني» لكسر الأرقام القياسية والتنافس.")}
                 : QStringList{QStringLiteral("1. Open Official Exams Hub and take the %1-question timed exam.")
                                   .arg(marks.finalExamQuestions),
                               QStringLiteral("2. Pass mark: %1+ to earn official diploma and unlock next level.").arg(passMark),
                               QStringLiteral("3. Enter Super Training & Championship Arena to break world records.")};
    auto *text = styledLabel(lines.join(QLatin1Char('\n')), AppTheme::ink, 13, 500);
    text->setObjectName(QStringLiteral("graduation_text"));
    box->body()->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    QPushButton *exams = makeButton(pick("Exams Hub", "مركز الامتحانات"), ButtonStyle::outlined);
    exams->setObjectName(QStringLiteral("exams_hub_button"));
    GlyphIcon::setButtonIcon(exams, QStringLiteral("☑"), AppTheme::primary, 16);
    connect(exams, &QPushButton::clicked, this, &LevelBlueprint::examsHubRequested);
    // Both buttons get a stretch of 1, so they share the width evenly whatever the length of their
    // texts.
    buttons->addWidget(exams, 1);
    QPushButton *championship = makeButton(pick("Championship", "بطولة الحساب"), ButtonStyle::outlined);
    championship->setObjectName(QStringLiteral("championship_button"));
    GlyphIcon::setButtonIcon(championship, QStringLiteral("🏆"), AppTheme::primary, 16);
    connect(championship, &QPushButton::clicked, this, &LevelBlueprint::championshipRequested);
    buttons->addWidget(championship, 1);
    box->body()->addLayout(buttons);
    return box;
}

}  // namespace tessaro
