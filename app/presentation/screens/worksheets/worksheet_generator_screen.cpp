/*
 * Lets an adult set up a sheet of arithmetic questions, see it as a page and save it as a PDF or a
 * Word document. The members hold the state and the widgets only mirror it: a control writes its
 * member, then either new questions are generated or the page is just rebuilt around the old ones.
 * _sheet() packs the members into one value that the preview and both exports take, so all three
 * show the same questions. The PDF export spans two turns of the event loop to make room for a
 * busy button, while the Word export runs within the click. Results are reported only while the
 * screen is open.
 */
#include "presentation/screens/worksheets/worksheet_generator_screen.h"

#include <array>
#include <optional>

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/local_date_time.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "platform/file_opener.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/screens/worksheets/worksheet_paper_view.h"
#include "presentation/screens/worksheets/saved_file_bar.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// The choices of the count menu. _questionCount has to be one of them, or selectData finds no item
// and the menu shows no choice.
constexpr std::array<int, 5> kCounts{10, 20, 30, 40, 50};

// What a level sets when it is chosen. Digits and rows must stay within what the menus in
// _buildSettingsCard offer, 1 to 4 and 2 to 8, or those menus would have no item to select.
struct LevelDefaults {
    RuleType rule;
    int digits;
    int rows;
};

// Levels 1 to 10; any other level takes the last row.
constexpr std::array<LevelDefaults, 10> kLevelDefaults{{
    {RuleType::foundation, 1, 3},
    {RuleType::directAddSub, 1, 3},
    {RuleType::smallFriendAdd, 1, 3},
    {RuleType::smallFriendSub, 1, 3},
    {RuleType::bigFriendAdd, 2, 4},
    {RuleType::bigFriendSub, 2, 4},
    {RuleType::mixedFriendAdd, 2, 4},
    {RuleType::mixedFriendSub, 2, 5},
    {RuleType::mentalAnzan, 2, 5},
    {RuleType::grandMastery, 3, 6},
}};

// A still frame of a spinner for the busy button: the build runs on this thread, so a
// turning one would not turn anyway.
QIcon spinnerIcon()
{
    QPixmap pixmap(18, 18);
    // A new pixmap starts with undefined content, so it must be cleared before the arc is drawn
    // over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the pen, 1.1, falls outside the arc's rectangle. With the inset of 2 the stroke runs
    // from 0.9 to 17.1 and is not cut off by the 18 pixel edge.
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at the top (90) and sweeps 270 degrees by way of the left and the bottom, which
    // leaves the upper right quarter open.
    painter.drawArc(QRectF(2, 2, 14, 14), 90 * 16, 270 * 16);
    return QIcon(pixmap);
}

// A menu whose shown choice ends in an ellipsis when the menu is too narrow for it,
// instead of being cut off mid-letter.
class ElidingMenu : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Shortens the text only in the style option, a copy made for this one painting. The item and
    // currentText() keep the full wording, and a wider menu shows more of it at the next paint.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The style tells how much room is left beside the arrow. Measuring against the whole
        // widget would let the text run under it.
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// Selects by the value stored with an item, not by its position. A value that no item carries
// gives -1 from findData, which clears the selection; _buildSettingsCard relies on that to notice
// a level outside its menu.
void selectData(QComboBox *menu, int value)
{
    menu->setCurrentIndex(menu->findData(value));
}

}  // namespace

WorksheetGeneratorScreen::WorksheetGeneratorScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _page(this, QStringLiteral("worksheet"), PageWidth::wide)
{
    setObjectName(QStringLiteral("worksheet_generator_screen"));

    _level = _profile.workingLevel();
    // The sheet speaks the interface's language until the adult picks the other one.
    _sheetLanguage = AppLocale::isArabic() ? SheetLanguage::arabic : SheetLanguage::english;
    // Fills in rule, digits and rows, which the generator needs next.
    _updateDefaultsForLevel(_level);
    // Comes last because it also builds the page, and the page reads all the fields set above, the
    // sheet language included.
    _generateWorksheet();
}

// Makes every part anew from the members, so a change needs no code that updates single widgets.
// Anything that must outlast a rebuild belongs in a member, not in a widget.
void WorksheetGeneratorScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.column()->setSpacing(14);
        page.add(_buildSettingsCard());
        page.add(_buildActionButtons());
        page.add(_buildPreviewHeader());
        if (_hasGenerated) page.add(_buildLivePaperPreview());
        // Takes up the spare height, so the parts stay at the top when the page is shorter than
        // the window.
        page.column()->addStretch(1);
    });
}

TitleBar *WorksheetGeneratorScreen::_buildTitleBar()
{
    // The title text stays empty because setTitleWidget below puts the badge and the two lines of
    // text in its place.
    auto *bar = new TitleBar(QString(), true, this);
    auto *title = new QWidget(bar);
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *badge = new QFrame(title);
    badge->setObjectName(QStringLiteral("print_badge"));
    badge->setFixedSize(36, 36);
    // The rule names the badge by its object name, so the icon inside it, and any other frame, is
    // left alone.
    badge->setStyleSheet(QStringLiteral("QFrame#print_badge { background: %1; border-radius: 9px; }").arg(AppTheme::css(AppTheme::primary)));
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new GlyphIcon(QStringLiteral("⎙"), Qt::white, 20, badge), 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *label = new QLabel(pick("Worksheets", "أوراق العمل"), title);
    label->setObjectName(QStringLiteral("title_label"));
    label->setTextFormat(Qt::PlainText);
    texts->addWidget(label);
    auto *subtitle = makeLabel(pick("Printable training sheets", "نماذج تدريب قابلة للطباعة"), TextRole::caption);
    subtitle->setObjectName(QStringLiteral("subtitle_label"));
    subtitle->setWordWrap(false);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    bar->setTitleWidget(title);

    auto *refresh = new QToolButton(bar);
    refresh->setObjectName(QStringLiteral("generate_button"));
    refresh->setToolTip(pick("Generate New", "توليد نموذج جديد"));
    // The button shows a glyph only; the name gives a screen reader the same words as the tooltip.
    refresh->setAccessibleName(refresh->toolTip());
    refresh->setText(QStringLiteral("↻"));
    GlyphIcon::setButtonIcon(refresh, QStringLiteral("↻"), AppTheme::primary, 22);
    // Runs the generator again with every setting as it stands.
    connect(refresh, &QToolButton::clicked, this, &WorksheetGeneratorScreen::_generateWorksheet);
    bar->addAction(refresh);
    return bar;
}

// Wraps a menu in a small captioned card that stands in for the menu's own frame, which the style
// sheet removes. The box becomes the menu's parent, so the menu goes when the box is deleted;
// callers pass in a new menu each time.
QWidget *WorksheetGeneratorScreen::_dropdown(const QString &glyph, const QString &label, QComboBox *menu)
{
    auto *box = new Card;
    box->setColors(AppTheme::surfaceSubtle, AppTheme::cardBorder);
    box->setCornerRadius(12);
    box->body()->setContentsMargins(12, 8, 12, 6);
    box->body()->setSpacing(2);
    auto *caption = new QHBoxLayout;
    caption->setSpacing(6);
    caption->addWidget(new GlyphIcon(glyph, AppTheme::muted, 14), 0, Qt::AlignVCenter);
    auto *text = makeLabel(label, TextRole::caption);
    text->setWordWrap(false);
    caption->addWidget(text, 1);
    box->body()->addLayout(caption);
    menu->setParent(box);
    // The width hint comes from six characters and not from the longest item. A long rule name
    // therefore cannot force the card wider, and ElidingMenu shortens whatever does not fit.
    menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    menu->setMinimumContentsLength(6);
    menu->setStyleSheet(QStringLiteral(
        "QComboBox { border: none; background: transparent; font-size: 15px; font-weight: 600; color: %1;"
        " padding: 2px 0px; }").arg(AppTheme::css(AppTheme::ink)));
    box->body()->addWidget(menu);
    return box;
}

// Every menu follows the same pattern: each item carries its value as data, selectData picks the
// current one, and the connected slot reads the value back through chosen(). An item added without
// data would be ignored by its slot.
QWidget *WorksheetGeneratorScreen::_buildSettingsCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("settings_card"));
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new GlyphIcon(QStringLiteral("⚙"), AppTheme::primary, 20), 0, Qt::AlignVCenter);
    heading->addWidget(makeLabel(pick("Sheet Settings", "إعدادات الورقة"), TextRole::title), 1);
    card->body()->addLayout(heading);

    auto *level = new ElidingMenu;
    level->setObjectName(QStringLiteral("level_menu"));
    for (int n = 1; n <= 10; ++n) level->addItem(pick("Level ", "مستوى ") + formatNumber(n), n);
    selectData(level, _level);
    // A level outside the menu is still the one on the sheet; the menu says so.
    if (level->currentIndex() < 0) level->setPlaceholderText(pick("Level ", "مستوى ") + formatNumber(_level));
    // activated is sent only when the user picks an item, so the selection made in code during a
    // rebuild does not call the slot. It is also sent when the same item is picked again, which
    // here sets the level's defaults once more and generates new questions.
    connect(level, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onLevelChosen);

    auto *count = new ElidingMenu;
    count->setObjectName(QStringLiteral("count_menu"));
    for (int n : kCounts) count->addItem(formatNumber(n) + pick(" Qs", " مسألة"), n);
    selectData(count, _questionCount);
    connect(count, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onCountChosen);

    auto *rule = new ElidingMenu;
    rule->setObjectName(QStringLiteral("rule_menu"));
    // The enum value is stored as a number, and _onRuleChosen uses that number as an index into
    // the same list.
    for (RuleType r : kAllRuleTypes) rule->addItem(_getRuleDisplayName(r, AppLocale::isArabic()), static_cast<int>(r));
    selectData(rule, static_cast<int>(_rule));
    connect(rule, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onRuleChosen);

    auto *digits = new ElidingMenu;
    digits->setObjectName(QStringLiteral("digits_menu"));
    for (int n = 1; n <= 4; ++n) digits->addItem(formatNumber(n) + pick(" Digits", " خانة"), n);
    selectData(digits, _digits);
    connect(digits, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onDigitsChosen);

    auto *rows = new ElidingMenu;
    rows->setObjectName(QStringLiteral("rows_menu"));
    for (int n = 2; n <= 8; ++n) rows->addItem(formatNumber(n) + pick(" Rows", " صفوف"), n);
    selectData(rows, _rows);
    connect(rows, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onRowsChosen);

    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(_dropdown(QStringLiteral("📶"), pick("Level", "المستوى"), level), 1);
    first->addWidget(_dropdown(QStringLiteral("#"), pick("Count", "عدد المسائل"), count), 1);
    card->body()->addLayout(first);
    card->body()->addWidget(_dropdown(QStringLiteral("✦"), pick("Rule / Skill", "القاعدة / المهارة"), rule));
    auto *third = new QHBoxLayout;
    third->setSpacing(10);
    third->addWidget(_dropdown(QStringLiteral("🔢"), pick("Digits", "الخانات"), digits), 1);
    third->addWidget(_dropdown(QStringLiteral("☰"), pick("Rows", "عدد الصفوف"), rows), 1);
    card->body()->addLayout(third);

    // Each language is named in itself, so either reader finds theirs.
    auto *language = new ElidingMenu;
    language->setObjectName(QStringLiteral("sheet_language_menu"));
    language->addItem(QStringLiteral("العربية"), static_cast<int>(SheetLanguage::arabic));
    language->addItem(QStringLiteral("English"), static_cast<int>(SheetLanguage::english));
    selectData(language, static_cast<int>(_sheetLanguage));
    language->setAccessibleName(pick("Sheet language", "لغة الورقة"));
    connect(language, &QComboBox::activated, this, &WorksheetGeneratorScreen::_onSheetLanguageChosen);
    card->body()->addWidget(_dropdown(QStringLiteral("🌐"), pick("Sheet language", "لغة الورقة"), language));

    auto *keyBox = new Card;
    keyBox->setObjectName(QStringLiteral("answer_key_box"));
    keyBox->setCornerRadius(12);
    // The colours are chosen once, while the box is built, so the switch's slot has to rebuild the
    // page for them to follow.
    if (_includeAnswerKey)
        keyBox->setColors(AppTheme::primaryPale, AppTheme::primary);
    else
        keyBox->setColors(AppTheme::surfaceMuted, AppTheme::lineStrong);
    keyBox->body()->setContentsMargins(14, 8, 14, 8);
    auto *keyRow = new QHBoxLayout;
    auto *keyLabel = makeLabel(pick("🔑 Include Answer Key", "🔑 إظهار نموذج إجابة المعلم"), TextRole::body);
    keyRow->addWidget(keyLabel, 1);
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(QStringLiteral("answer_key_switch"));
    // Set before the connection is made: a toggled signal raised by this call has no listener yet
    // and cannot start a rebuild in the middle of this one.
    toggle->setChecked(_includeAnswerKey);
    toggle->setAccessibleName(keyLabel->text());
    connect(toggle, &ToggleSwitch::toggled, this, &WorksheetGeneratorScreen::_onAnswerKeyToggled);
    keyRow->addWidget(toggle, 0, Qt::AlignVCenter);
    keyBox->body()->addLayout(keyRow);
    card->body()->addWidget(keyBox);
    return card;
}

// Draws the row for the current value of _isExporting. _printOrSaveAsPdf and _finishPdfExport
// change that flag and rebuild, and this is where the busy look comes and goes.
QWidget *WorksheetGeneratorScreen::_buildActionButtons()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("action_row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // The busy label is the same in both languages.
    QPushButton *pdf = makeButton(_isExporting ? QStringLiteral("جاري التجهيز...") : pick("Share PDF", "مشاركة PDF"),
                                  ButtonStyle::filled);
    pdf->setObjectName(QStringLiteral("share_pdf_button"));
    pdf->setFixedHeight(50);
    // Keeps the icon beside the text in a wide button in both reading directions.
    pdf->setStyleSheet(QStringLiteral("QPushButton { text-align: center; }"));
    pdf->setEnabled(!_isExporting);
    if (_isExporting) {
        pdf->setIcon(spinnerIcon());
        pdf->setIconSize(QSize(18, 18));
    } else {
        GlyphIcon::setButtonIcon(pdf, QStringLiteral("📄"), Qt::white, 18);
    }
    connect(pdf, &QPushButton::clicked, this, &WorksheetGeneratorScreen::_printOrSaveAsPdf);
    // The stretch factors share the width 3 to 2, so with 500 pixels to divide the PDF button gets
    // about 300 and the Word button about 200.
    layout->addWidget(pdf, 3);

    QPushButton *word = makeButton(QStringLiteral("Word"), ButtonStyle::outlined);
    word->setObjectName(QStringLiteral("word_button"));
    word->setFixedHeight(50);
    word->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1.5px solid %1; text-align: center; }"
                                       " QPushButton:hover { background: %2; }")
                            .arg(AppTheme::css(AppTheme::focusRing), AppTheme::css(AppTheme::blueHover)));
    GlyphIcon::setButtonIcon(word, QStringLiteral("📝"), AppTheme::focusRing, 18);
    connect(word, &QPushButton::clicked, this, &WorksheetGeneratorScreen::_exportToWord);
    layout->addWidget(word, 2);
    return row;
}

QWidget *WorksheetGeneratorScreen::_buildPreviewHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(2, 4, 2, 0);
    row->setSpacing(8);
    row->addWidget(new GlyphIcon(QStringLiteral("👁"), AppTheme::primary, 18, header), 0, Qt::AlignVCenter);
    auto *title = makeLabel(pick("Sheet Preview", "معاينة الورقة"), TextRole::title);
    title->setWordWrap(false);
    row->addWidget(title, 1);
    // Counts the questions that are really there, not the number asked for in _questionCount.
    auto *count = new Chip(formatNumber(static_cast<long long>(_questions.size())) + QLatin1Char(' ') +
                               pick("questions", "مسألة"),
                           AppTheme::primary, header);
    count->setObjectName(QStringLiteral("question_count_chip"));
    row->addWidget(count, 0, Qt::AlignVCenter);
    return header;
}

// Made again on each rebuild from the current members, so the preview needs no way of its own to
// be updated.
QWidget *WorksheetGeneratorScreen::_buildLivePaperPreview() { return new WorksheetPaperView(_sheet()); }

// Gathers the settings, the questions and the learner's name into one self-contained value. The
// questions are copied, so drawing or exporting a sheet cannot alter the ones held here. A new
// setting that affects the paper has to be passed on here to reach the preview and both files.
WorksheetContent WorksheetGeneratorScreen::_sheet() const
{
    WorksheetContent sheet;
    sheet.level = _level;
    sheet.rule = _rule;
    sheet.questionCount = _questionCount;
    sheet.digits = _digits;
    sheet.rows = _rows;
    sheet.includeAnswerKey = _includeAnswerKey;
    sheet.language = _sheetLanguage;
    sheet.questions = _questions;
    sheet.studentName = QString::fromStdString(_profile.studentName);
    // ISO text opens with the date as yyyy-mm-dd, 4 + 1 + 2 + 1 + 2 = 10 characters, and the cut
    // drops the time. The clock is read at each call, so a file carries the day it was exported.
    sheet.date = QString::fromStdString(clock::now().toIsoString()).left(10);
    return sheet;
}

// The one place where questions are replaced. Settings that change the arithmetic end here; the
// sheet language and the answer key go straight to rebuild() and keep the questions.
void WorksheetGeneratorScreen::_generateWorksheet()
{
    _questions = QuestionGenerator::generateQuestions(_questionCount, _level, _rule, _digits, _rows);
    // Must be set before rebuild(), which leaves the preview out as long as this is false.
    _hasGenerated = true;
    followProfile(_session);
    rebuild();
}

// Overwrites rule, digits and rows, even those picked by hand, and leaves the question count
// alone. Level 5 reads index 4: bigFriendAdd, 2 digits, 4 rows. Level 0 or 12 fails the range test
// and takes the last row: grandMastery, 3 digits, 6 rows. The test comes before the cast, since 0
// - 1 would turn into a huge index.
void WorksheetGeneratorScreen::_updateDefaultsForLevel(int level)
{
    const LevelDefaults &d =
        level >= 1 && level <= 10 ? kLevelDefaults[static_cast<std::size_t>(level - 1)] : kLevelDefaults.back();
    _rule = d.rule;
    _digits = d.digits;
    _rows = d.rows;
}

QString WorksheetGeneratorScreen::_getRuleDisplayName(RuleType rule, bool isArabic)
{
    return ruleDisplayName(rule, isArabic);
}

namespace {

// The value behind a menu item, or nothing for a choice that carries none.
std::optional<int> chosen(QObject *sender, int index)
{
    // sender() is known only while a slot runs because of a signal. If a slot is called directly
    // it is null, the cast gives null, and the slot leaves everything as it is.
    auto *menu = qobject_cast<QComboBox *>(sender);
    if (!menu || index < 0) return std::nullopt;
    bool ok = false;
    // toInt reports through `ok` whether the item held a number. Without that check an item with
    // no data would pass for the value 0.
    const int value = menu->itemData(index).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

// The level's defaults go in before the questions are made, so the sheet matches the menus. After
// 4 digits were picked by hand, choosing level 10 puts back 3 digits and 6 rows.
void WorksheetGeneratorScreen::_onLevelChosen(int index)
{
    const auto value = chosen(sender(), index);
    if (!value) return;
    _level = *value;
    _updateDefaultsForLevel(_level);
    _generateWorksheet();
}

// Makes a whole new set at the new size; the questions already shown are not extended or cut.
// Level, rule, digits and rows stay.
void WorksheetGeneratorScreen::_onCountChosen(int index)
{
    const auto value = chosen(sender(), index);
    if (!value) return;
    _questionCount = *value;
    _generateWorksheet();
}

void WorksheetGeneratorScreen::_onRuleChosen(int index)
{
    const auto value = chosen(sender(), index);
    // The number becomes an index on the next line, so it is checked against both ends of the list
    // first. This holds together only while each rule's enum value equals its position in
    // kAllRuleTypes.
    if (!value || *value < 0 || *value >= static_cast<int>(kAllRuleTypes.size())) return;
    _rule = kAllRuleTypes[static_cast<std::size_t>(*value)];
    _generateWorksheet();
}

// Departs from the level's default without changing the level. The choice lasts until a level is
// picked again, because _onLevelChosen resets it.
void WorksheetGeneratorScreen::_onDigitsChosen(int index)
{
    const auto value = chosen(sender(), index);
    if (!value) return;
    _digits = *value;
    _generateWorksheet();
}

// Like the digits, a choice of rows holds until the next choice of level.
void WorksheetGeneratorScreen::_onRowsChosen(int index)
{
    const auto value = chosen(sender(), index);
    if (!value) return;
    _rows = *value;
    _generateWorksheet();
}

void WorksheetGeneratorScreen::_onSheetLanguageChosen(int index)
{
    const auto value = chosen(sender(), index);
    if (!value) return;
    // A new language keeps the questions: only the words around them change.
    _sheetLanguage = *value == static_cast<int>(SheetLanguage::english) ? SheetLanguage::english : SheetLanguage::arabic;
    rebuild();
}

// Keeps the questions. The rebuild recolours the box around the switch and passes the new setting
// to the preview.
void WorksheetGeneratorScreen::_onAnswerKeyToggled(bool on)
{
    _includeAnswerKey = on;
    rebuild();
}

// First half of the PDF export: it only raises the flag, shows the busy button and queues
// _finishPdfExport. The queued call is bound to this object, so it is dropped if the screen is
// destroyed before its turn.
void WorksheetGeneratorScreen::_printOrSaveAsPdf()
{
    // Stops a second click from queuing another export while one is waiting.
    if (_isExporting) return;
    _isExporting = true;
    rebuild();
    // The busy button is painted before the sheet is built and written.
    QTimer::singleShot(0, this, &WorksheetGeneratorScreen::_finishPdfExport);
}

// Second half of the PDF export, called from the event loop. Failures are caught here and turned
// into a message, so success and failure both go on to the lines that end the busy state.
void WorksheetGeneratorScreen::_finishPdfExport()
{
    try {
        const QString path = WorksheetExport::savePdf(_sheet(), WorksheetExport::locations());
        _showSaved(path, pick("PDF ready ✅", "تم تجهيز ملف PDF بنجاح ✅"));
    } catch (const WorksheetExportError &error) {
        // The more specific type has to be caught first. It is itself a std::exception, so with
        // the handlers swapped the general one would take it and its QString text would go unused.
        _showFailure(error.text());
    } catch (const std::exception &error) {
        _showFailure(QString::fromUtf8(error.what()));
    }
    // A closed screen has no page left to bring up to date, so the busy flag no longer matters.
    if (_closed) return;
    // Cleared before the rebuild, because the button's label, icon and enabled state are read from
    // it.
    _isExporting = false;
    rebuild();
}

// Builds and writes the document within the click, with no busy state and no rebuild: nothing on
// the page depends on the outcome, only the message does.
void WorksheetGeneratorScreen::_exportToWord()
{
    try {
        // The time goes into the file name, so repeated exports of one level give separate
        // documents. The PDF's name depends on the level alone, and a later PDF replaces the
        // earlier one.
        const QString path = WorksheetExport::saveDoc(_sheet(), WorksheetExport::locations(),
                                                      clock::now().millisecondsSinceEpoch());
        _showSaved(path, AppLocale::tr(QStringLiteral("word_ready")));
    } catch (const WorksheetExportError &error) {
        _showFailure(error.text());
    } catch (const std::exception &error) {
        _showFailure(QString::fromUtf8(error.what()));
    }
}

void WorksheetGeneratorScreen::_showSaved(const QString &path, const QString &headline)
{
    if (_closed) {
        // Opened all the same: the teacher asked for the file.
        QString reason;
        // Only the opening is done here, since there is no screen to hold a bar. The reason for a
        // failure is filled in but not shown.
        FileOpener::current()->open(path, &reason);
        return;
    }
    // Opens the file itself as well as showing the bar, which is why the branch above returns:
    // either way the file is opened once.
    showSavedFileBar(this, path, headline);
}

// Both exports report their errors here. Once the screen is closed the message is dropped, as
// there is nowhere to show it.
void WorksheetGeneratorScreen::_showFailure(const QString &text)
{
    // In Arabic in both interface languages.
    if (!_closed) MessageBar::showMessage(this, QStringLiteral("خطأ: ") + text, MessageBar::error);
}

}  // namespace tessaro
