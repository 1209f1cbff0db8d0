/*
 * Shows a handbook for teachers one module at a time, picked from a side menu on a wide window, or
 * from a chip strip and Previous and Next buttons on a narrow one. Each of these ways ends in
 * _selectModule(), which stores the index, calls rebuild() and then glides the text back to its
 * top. rebuild() makes the title bar, body and module text anew, but places the same
 * _contentScroll in each body, so the scroll position and the animation's target carry over.
 * resizeEvent() rebuilds only when the width crosses the layout limit. Titles, object names and
 * module contents are matched by one zero-based index.
 */
#include "presentation/screens/teacher_prep/teacher_prep_center_screen.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/exam_config.h"
#include "domain/models/lesson_score.h"
#include "engines/progress_report.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/sideways_strip.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/correct_vs_wrong_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"

namespace tessaro {

namespace {

// Used both for the menu's fixed width and for the width its rows ask for, so the two stay equal.
constexpr int kMenuWidth = 290;

// The first two forms are the English singular and plural, the rest are Arabic. The Arabic words
// for one and two minutes stand without a number, so they have no %1.
constexpr CountedForms kMinuteForms{"%1 minute", "%1 minutes", "دقيقة واحدة", "دقيقتان", "%1 دقائق", "%1 دقيقة", "%1 دقيقة"};

// The Level Final Exam as the runner holds it: the same at every level.
QString levelFinalTitle() { return pick("The Level Final Exam", "الامتحان النهائي للمستوى"); }

// The question count, time and pass mark are read from the exam's own configuration, so the
// handbook follows when these change. Level 1 is asked for on behalf of all levels. Each language
// has its own full sentence, because the figures fall at different places in it.
QString levelFinalText()
{
    const ExamConfig finalExam = levelFinalExamConfig(1);
    const QString questions = countedText(finalExam.questionCount, kQuestionForms);
    // Whole minutes only: 600 seconds read as 10 minutes, and 630 would read as 10 as well.
    const QString minutes = countedText(finalExam.timeLimitSeconds / 60, kMinuteForms);
    const QString mark = formatNumber(examPassMarkPercent()) + QLatin1Char('%');
    return AppLocale::isArabic()
               ? questions + QStringLiteral(" في ") + minutes + QStringLiteral(". يجتازه الطالب إذا أجاب إجابة صحيحة عن ") +
                     mark +
                     QStringLiteral(" من مسائله على الأقل، فينتقل إلى المستوى التالي. المسائل التي ينتهي الوقت قبل "
                                    "حلها لا تُحتسب صحيحة، ولا يُعتمد إلا ما يتم في المحاولة الرسمية.")
               : questions + QStringLiteral(" in ") + minutes + QStringLiteral(". At least ") + mark +
                     QStringLiteral(" of its questions answered right passes it and opens the next level. Questions "
                                    "left when the time runs out count as not solved, and only an official attempt "
                                    "counts.");
}
// The chip row keeps a margin of 2 above and below, so at most 36 of these pixels are left for a
// chip.
constexpr int kChipStripHeight = 40;


QLabel *plainLabel(const QString &text, int pixelSize, int weight, const QColor &color, bool wrap)
{
    return makeLabel(text, color, pixelSize, weight, wrap);
}

// A filled disc with a number in it: the menu's module numbers and the routine's steps.
class NumberDisc : public QWidget {
public:
    // The size is fixed and square, which is what makes the painted ellipse a circle.
    NumberDisc(const QString &number, const QColor &fill, const QColor &ink, int diameter, QWidget *parent = nullptr)
        : QWidget(parent), _number(number), _fill(fill), _ink(ink)
    {
        setFixedSize(diameter, diameter);
        setObjectName(QStringLiteral("number_disc"));
    }

    [[nodiscard]] QString number() const { return _number; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill);
        painter.drawEllipse(QRectF(rect()));
        QFont f = font();
        // The number grows with the disc but never falls below 11 pixels: a disc of 32 gives 32 *
        // 13 / 30 = 13, while one of 25 would give 10 and is raised to 11. The multiplication has
        // to come first, as 13 / 30 alone is 0 in whole numbers.
        f.setPixelSize(std::max(11, height() * 13 / 30));
        f.setWeight(QFont::Bold);
        painter.setFont(f);
        painter.setPen(_ink);
        painter.drawText(rect(), Qt::AlignCenter, _number);
    }

private:
    QString _number;
    QColor _fill;
    QColor _ink;
};

// The module's title on the narrow layout's line. It asks for its text's width rounded
// up, so that when it gets what it asks for the text is not cut by a fraction of a pixel.
class LineTitle : public illustration::FittedLabel {
public:
    using FittedLabel::FittedLabel;

    [[nodiscard]] QSize sizeHint() const override
    {
        // A text 87.2 pixels wide asks for 88 + 1 = 89. Measuring in whole pixels could round down
        // and make the label shorten a title that has all the room it needs.
        const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1;
        return {width, FittedLabel::sizeHint().height()};
    }
};

// One module in the wide layout's menu: its number in a circle and its title, tinted
// while it is the module shown. Painted as one button so the whole row takes the click.
class ModuleMenuRow : public QAbstractButton {
public:
    // The checked state stands for "this is the module shown", and paintEvent() draws from it. The
    // button's text serves as the painted title. The number is the one displayed, counted from 1.
    ModuleMenuRow(int number, const QString &title, QWidget *parent = nullptr) : QAbstractButton(parent), _number(number)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Lets the row take the focus by Tab as well as by click, so the menu can be worked from
        // the keyboard; paintEvent() draws the ring that shows it.
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(title);
    }

    // With the fixed vertical policy set in the constructor, each row is exactly 50 high, while
    // its width follows the menu.
    [[nodiscard]] QSize sizeHint() const override { return {kMenuWidth, 50}; }

protected:
    // The row paints itself, so the pointer's presence has to be remembered for paintEvent(), and
    // update() asks for the repaint that shows it.
    void enterEvent(QEnterEvent *event) override
    {
        _hovered = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        _hovered = false;
        update();
        QAbstractButton::leaveEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        // The menu's list has no spacing of its own. The 3 pixels left free above and below each
        // tile make the gap of 6 between neighbours, and the tile of a 50 pixel row is 44 high.
        const QRectF tile = QRectF(rect()).adjusted(8, 3, -8, -3);
        // The selected colour wins over the hover colour, so pointing at the module shown does not
        // change its tint.
        if (selected || _hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(selected ? AppTheme::primaryPale : AppTheme::surfaceMuted);
            painter.drawRoundedRect(tile, 10, 10);
        }
        // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the ring
        // inside the tile. The corner radius shrinks from 10 to 9 to run parallel to the tile's
        // edge.
        if (hasFocus()) {
            QColor ring = AppTheme::primary;
            ring.setAlphaF(0.5);
            painter.setPen(QPen(ring, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), 9, 9);
        }

        constexpr int kDisc = 28;
        // Positions are written for left to right and mirrored here. In a row 290 wide the disc
        // starts at 20, or at 290 - 20 - 28 = 242 when the layout runs right to left; in a height
        // of 50 it sits 11 from the top.
        const QRect disc = QStyle::visualRect(layoutDirection(), rect(),
                                              QRect(20, (height() - kDisc) / 2, kDisc, kDisc));
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected ? AppTheme::primary : AppTheme::cardBorder);
        painter.drawEllipse(QRectF(disc));
        QFont numberFont = font();
        numberFont.setPixelSize(12);
        numberFont.setWeight(QFont::Bold);
        painter.setFont(numberFont);
        painter.setPen(selected ? QColor(Qt::white) : AppTheme::slate);
        // QString::number() writes Western digits whatever the language, so the circle shows the
        // same number in Arabic, too.
        painter.drawText(disc, Qt::AlignCenter, QString::number(_number));

        QFont titleFont = font();
        titleFont.setPixelSize(14);
        titleFont.setWeight(selected ? QFont::Bold : QFont::Normal);
        painter.setFont(titleFont);
        painter.setPen(selected ? AppTheme::primary : AppTheme::ink);
        // The title starts at 20 + 28 + 12 = 60, clear of the disc, and stops 18 before the far
        // edge. In a row 290 wide that leaves 212 pixels for it.
        const int textStart = 20 + kDisc + 12;
        const QRect textBox = QStyle::visualRect(layoutDirection(), rect(),
                                                 QRect(textStart, 0, width() - textStart - 18, height()));
        // Measured with the very font it is painted in. The selected title is bold and so usually
        // wider, and measuring it in the normal weight could let it run out of its box.
        const QString shown = QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, textBox.width());
        // The painter is given the real side, which is the right-hand one in a right-to-left
        // layout, to match the mirrored box.
        painter.drawText(textBox, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)),
                         shown);
    }

private:
    int _number;
    bool _hovered = false;
};

}  // namespace

// The scroll area and the animation are made once, here, while everything else on the page is made
// again by each rebuild(). Both must be set up before the rebuild() at the end, which already uses
// the scroll area.
TeacherPrepCenterScreen::TeacherPrepCenterScreen(QWidget *parent)
    : ScreenWidget(parent),
      _page(this, QStringLiteral("teacher_prep")),
      _contentScroll(new QScrollArea(this)),
      _scrollToTop(new QPropertyAnimation(this))
{
    setObjectName(QStringLiteral("teacher_prep_center_screen"));
    _contentScroll->setObjectName(QStringLiteral("content_scroll"));
    _contentScroll->setWidgetResizable(true);
    _contentScroll->setFrameShape(QFrame::NoFrame);
    _contentScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each rebuild puts this area into a new body, so it has to outlive the body that held it
    // before; the page is told of it for that reason.
    _page.keep(_contentScroll);

    _scrollToTop->setObjectName(QStringLiteral("content_scroll_animation"));
    // The bar belongs to the lasting scroll area, so the target stays valid through rebuilds and
    // is set just once.
    _scrollToTop->setTargetObject(_contentScroll->verticalScrollBar());
    _scrollToTop->setPropertyName("value");
    _scrollToTop->setDuration(kScrollToTopMs);
    _scrollToTop->setEasingCurve(QEasingCurve::OutCubic);
    // The end is always the top. The start differs from run to run, so _selectModule() sets it
    // just before starting.
    _scrollToTop->setEndValue(0);

    rebuild();
}

// The place in the list is the module's index, which _buildModuleContent() uses for its cases and
// the menu and chips use for their object names. Moving a title means moving its case as well. The
// language is read at each call, so the titles follow it at the next rebuild.
QList<QMap<QString, QString>> TeacherPrepCenterScreen::_getModules()
{
    const bool arabic = AppLocale::isArabic();
    // A row beyond kModuleCount does not compile, but a missing row does: its null pointers would
    // turn into an empty title.
    static const char *const kTitles[kModuleCount][2] = {
        {"1. How Program Works", "١. كيف يعمل البرنامج؟"},
        {"2. Tools & Specs", "٢. الأدوات ومواصفات العداد"},
        {"3. Abacus Anatomy", "٣. تشريح أجزاء العداد"},
        {"4. Finger Mechanics", "٤. قواعد حركات الأصابع"},
        {"5. Teaching Principles", "٥. المبادئ التربوية"},
        {"6. Daily Routine", "٦. الروتين اليومي للحصة"},
        {"7. Coaching Age 5", "٧. تدريب طفل الـ 5 سنوات"},
        {"8. Correct vs Wrong", "٨. مقارنة الصحيح والخطأ"},
        {"9. When to Advance", "٩. متى ينتقل للدرس التالي؟"},
        {"10. When to Repeat", "١٠. متى يعيد الدرس؟"},
        {"11. Retention & Memory", "١١. الحساب الذهني والذاكرة"},
        {"12. Mastery Tiers", "١٢. درجات الإتقان الـ 5"},
        {"13. Official Exams", "١٣. إجراء الامتحانات الرسمية"},
    };
    QList<QMap<QString, QString>> modules;
    modules.reserve(kModuleCount);
    for (const auto &title : kTitles)
        modules.append({{QStringLiteral("title"), QString::fromUtf8(title[arabic ? 1 : 0])}});
    return modules;
}

// Runs in three steps: read the state held by the old widgets, replace them, then put the state
// back on the new ones. Reading has to come first, because the old number panel and chip strip are
// given up along the way.
void TeacherPrepCenterScreen::rebuild()
{
    // Note what must outlive the old widgets: the digit on the number panel, how far the
    // chip strip was scrolled sideways and how far the module's text was read.
    if (_formation) _formationDigit = _formation->selectedDigit();
    // -1 stands for "there was no strip", as on the first build or after the wide layout, and
    // tells the delayed step below to restore nothing.
    const int chipScroll = _chipStrip ? _chipStrip->horizontalScrollBar()->value() : -1;
    const int contentScroll = _contentScroll->verticalScrollBar()->value();

    _page.rebuild([this](Page &page) {
        // Only the narrow body sets this pointer again. Without the reset, the wide layout would
        // keep pointing at the old strip, and the code after the rebuild would act on it.
        _chipStrip = nullptr;
        // The old text page is taken out first because setWidget() deletes the page it replaces at
        // once, whereas this way it is discarded later.
        discardLater(_contentScroll->takeWidget());
        page.setTitleBar(new TitleBar(pick("Teacher Preparation Center", "مركز إعداد وتأهيل المعلم")));
        const QList<QMap<QString, QString>> modules = _getModules();
        // Remembers which layout was really built, for resizeEvent() to compare with the new
        // width.
        _wideLayoutShown = usesWideLayout(width());
        // The menu and the module's text scroll on their own, side by side or one above the other.
        page.setBody(_wideLayoutShown ? _buildWideBody(modules) : _buildNarrowBody(modules));
        // Qt hides a widget when it is moved to a new parent, which has just happened to this one.
        _contentScroll->show();
        // The module's text takes a Tab stop for the arrow keys; it is named for the reader.
        _contentScroll->setAccessibleName(pick("Module text", "نص الوحدة"));
        QWidget *content = _buildContentPage();
        // Applies styles and fonts before the scroll area takes the page in, so that the page is
        // measured as it will be drawn.
        content->ensurePolished();
        _contentScroll->setWidget(content);
    });
    // Comes after the new page is in place, since the bar's range depends on it. The bar holds the
    // value to its range, so a shorter module is shown at its own end.
    _contentScroll->verticalScrollBar()->setValue(contentScroll);

    if (_chipStrip) {
        // Once the strip is laid out, so that its length and the chip's place are known.
        QTimer::singleShot(0, _chipStrip, [this, strip = _chipStrip, chipScroll] {
            // The strip is also the timer's context object, so the call is dropped once the strip
            // is deleted. This test covers the time before that, when another rebuild has already
            // put a new strip in its place.
            if (strip != _chipStrip) return;
            // The old offset goes back first and is then corrected only as far as needed, so the
            // strip does not jump back to its start on each choice.
            if (chipScroll >= 0) strip->horizontalScrollBar()->setValue(chipScroll);
            _scrollSelectedChipIntoView();
        });
    }
}

// Rebuilding on every step of a resize would throw the widgets away again and again, so it happens
// only when the width passes from one layout to the other. By this time width(), which rebuild()
// reads, already has the new value.
void TeacherPrepCenterScreen::resizeEvent(QResizeEvent *event)
{
    ScreenWidget::resizeEvent(event);
    if (usesWideLayout(event->size().width()) != _wideLayoutShown) rebuild();
}

// Adds menu, border and text area in reading order; Qt's row layout mirrors them when the layout
// runs right to left.
QWidget *TeacherPrepCenterScreen::_buildWideBody(const QList<QMap<QString, QString>> &modules)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("wide_layout"));
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *menuScroll = new QScrollArea(body);
    menuScroll->setObjectName(QStringLiteral("module_menu"));
    // Tab goes to the menu's entries, which the menu scrolls into view.
    menuScroll->setFocusPolicy(Qt::NoFocus);
    menuScroll->setFixedWidth(kMenuWidth);
    menuScroll->setWidgetResizable(true);
    menuScroll->setFrameShape(QFrame::NoFrame);
    menuScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *menu = new QWidget;
    menu->setObjectName(QStringLiteral("module_menu_list"));
    menu->setAttribute(Qt::WA_StyledBackground, true);
    menu->setStyleSheet(QStringLiteral("#module_menu_list { background: white; }"));
    auto *list = new QVBoxLayout(menu);
    list->setContentsMargins(0, 10, 0, 10);
    list->setSpacing(0);
    for (int i = 0; i < modules.size(); ++i) {
        // The loop index counts from zero and names and selects the module, while the row shows it
        // counted from 1.
        auto *entry = new ModuleMenuRow(i + 1, modules[i].value(QStringLiteral("title")), menu);
        entry->setObjectName(QStringLiteral("module_row_%1").arg(i));
        entry->setChecked(i == _selectedModuleIndex);
        // The click has already toggled the row by the time this runs, so clicking the module
        // shown unchecks it. The rebuild in _selectModule() makes all rows afresh, with the right
        // one checked.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { _selectModule(i); });
        list->addWidget(entry);
    }
    // Keeps the rows together at the top when the menu is taller than its entries.
    list->addStretch(1);
    menuScroll->setWidget(menu);
    row->addWidget(menuScroll);

    // The thin border between the menu and the content, on whichever side the content is.
    auto *border = new QFrame(body);
    border->setObjectName(QStringLiteral("menu_border"));
    border->setFixedWidth(1);
    border->setAttribute(Qt::WA_StyledBackground, true);
    border->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::cardBorder.name()));
    row->addWidget(border);

    // Moves the lasting scroll area out of the previous body and into this one. It alone
    // stretches, so it gets all the width that the menu and the border leave.
    row->addWidget(_contentScroll, 1);
    return body;
}

// Stacks chips, module line, text and buttons. Only the text area stretches, so the others keep
// their own height however tall the window is.
QWidget *TeacherPrepCenterScreen::_buildNarrowBody(const QList<QMap<QString, QString>> &modules)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("narrow_layout"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_buildChipStrip(modules));
    // value() gives an empty entry for an index outside the list, so the worst case is an empty
    // title.
    column->addWidget(_buildModuleLine(modules.value(_selectedModuleIndex).value(QStringLiteral("title"))));
    column->addWidget(_contentScroll, 1);
    column->addWidget(_buildBottomBar());
    return body;
}

// Leaves the new strip in _chipStrip, which rebuild() uses to restore the sideways offset and
// _scrollSelectedChipIntoView() uses to find the chip.
QWidget *TeacherPrepCenterScreen::_buildChipStrip(const QList<QMap<QString, QString>> &modules)
{
    auto *strip = new SidewaysStrip;
    strip->setObjectName(QStringLiteral("module_chip_strip"));
    strip->setFixedHeight(kChipStripHeight);
    // A bar would cover the chips in a strip this low; the strip is dragged or wheeled.
    strip->setBarShown(false);
    strip->setStyleSheet(QStringLiteral("QScrollArea, #module_chips { background: white; }"));
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("module_chips"));
    chips->setAttribute(Qt::WA_StyledBackground, true);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(12, 2, 12, 2);
    row->setSpacing(8);
    for (int i = 0; i < modules.size(); ++i) {
        auto *chip = new ChoiceChip(modules[i].value(QStringLiteral("title")), chips);
        // _scrollSelectedChipIntoView() looks the chip up by this name, so the pattern must be the
        // same in both places.
        chip->setObjectName(QStringLiteral("module_chip_%1").arg(i));
        const bool selected = i == _selectedModuleIndex;
        chip->setChecked(selected);
        if (selected) {
            // The weight is changed on a copy of the chip's own font, so that its size and family
            // stay as they were.
            QFont bold = chip->font();
            bold.setWeight(QFont::Bold);
            chip->setFont(bold);
        }
        // A chip is a way to a module, not a switch: tapping the one shown keeps it shown.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { _selectModule(i); });
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // Keeps the chips at the leading end when they do not fill the strip.
    row->addStretch(1);
    strip->setWidget(chips);
    _chipStrip = strip;
    return strip;
}

// The counter is shown from 1, so index 4 reads as 5, followed by the number of modules. It does
// not wrap, and when the line is too narrow the title beside it is what gives way.
QWidget *TeacherPrepCenterScreen::_buildModuleLine(const QString &title)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("module_line"));
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setStyleSheet(QStringLiteral("#module_line { background: %1; }").arg(AppTheme::css(AppTheme::surfaceMuted)));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    QLabel *counter = plainLabel(pick("Module", "الدليل البيداغوجي") + QStringLiteral(": ") +
                                     formatNumber(_selectedModuleIndex + 1) + QStringLiteral(" / ") +
                                     formatNumber(kModuleCount),
                                 13, 700, AppTheme::primary, false);
    counter->setObjectName(QStringLiteral("module_counter_label"));
    row->addWidget(counter);
    auto *name = new LineTitle(title, 13, QFont::DemiBold, AppTheme::slate, line);
    name->setObjectName(QStringLiteral("module_title_label"));
    // Its natural width when there is room, less (down to nothing) when there is not.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The title keeps to the far side; it gives way, ending in "…", only when the line is full.
    row->addStretch(1);
    row->addWidget(name);
    return line;
}

// The bar is made again with each choice, so whether its buttons are enabled is worked out just
// once, here, from the current index.
QWidget *TeacherPrepCenterScreen::_buildBottomBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("module_nav_bar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#module_nav_bar { background: white; border-top: 1px solid %1; }").arg(AppTheme::cardBorder.name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 12);
    row->setSpacing(12);

    // Both arrows point along the reading direction: back for "Previous", onward for "Next".
    const bool rtl = AppLocale::isArabic();
    QPushButton *previous = makeButton(pick("Previous", "السابق"), ButtonStyle::outlined);
    previous->setObjectName(QStringLiteral("previous_button"));
    GlyphIcon::setButtonIcon(previous, rtl ? QStringLiteral("→") : QStringLiteral("←"), AppTheme::primary, 16);
    // There is nothing before module 0, so the button is off there, as Next is on the last module.
    // _selectModule() also limits the index, so a step past either end would stay on the same
    // module.
    previous->setEnabled(_selectedModuleIndex > 0);
    // The index is read when the button is pressed, through this, and not stored when the button
    // is made.
    connect(previous, &QPushButton::clicked, this, [this] { _selectModule(_selectedModuleIndex - 1); });
    row->addWidget(previous);
    row->addStretch(1);

    QPushButton *next = makeButton(pick("Next", "التالي"), ButtonStyle::filled);
    next->setObjectName(QStringLiteral("next_button"));
    // Laid out against the reading direction so that the arrow follows the word.
    next->setLayoutDirection(rtl ? Qt::LeftToRight : Qt::RightToLeft);
    GlyphIcon::setButtonIcon(next, rtl ? QStringLiteral("←") : QStringLiteral("→"), Qt::white, 16);
    next->setEnabled(_selectedModuleIndex < kModuleCount - 1);
    connect(next, &QPushButton::clicked, this, [this] { _selectModule(_selectedModuleIndex + 1); });
    row->addWidget(next);
    return bar;
}

// Gives each module the same margins, and the stretch keeps a short one at the top of the area.
QWidget *TeacherPrepCenterScreen::_buildContentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("module_content_page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 32);
    column->setSpacing(0);
    column->addWidget(_buildModuleContent(_selectedModuleIndex));
    column->addStretch(1);
    return page;
}

// The index follows the order of _getModules(). A module added there also needs a case here, or it
// falls to the default, which shows just the number panel. The result has no parent yet; the
// caller's layout gives it one.
QWidget *TeacherPrepCenterScreen::_buildModuleContent(int index)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("module_content_%1").arg(index));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The panel does not survive a rebuild, but the chosen digit does: rebuild() saves it to
    // _formationDigit from the panel noted in _formation, and the next panel starts with it. Both
    // assignments are needed for that round trip.
    const auto numberPanel = [this]() {
        auto *illustration = new NumberFormationIllustration;
        illustration->setObjectName(QStringLiteral("number_formation"));
        illustration->setSelectedDigit(_formationDigit);
        _formation = illustration;
        return illustration;
    };

    switch (index) {
    case 0:
        column->addWidget(_buildHeading(pick("1. How the Program & Curriculum Work", "١. كيف يعمل البرنامج والمنهج؟")));
        {
            QLabel *paragraph = plainLabel(
                pick("The primary goal is not just solving sums, but wiring a mental-motor visualization in the brain "
                     "that transitions the student from physical Soroban to lightning Mental Anzan.",
                     "الهدف الأساسي ليس مجرد حل المسائل، بل بناء تصوّر ذهني حركي في الدماغ ينقل الطالب من العداد "
                     "الحقيقي (السوروبان) إلى الحساب الذهني الخاطف (الأنزان)."),
                15, 400, AppTheme::slate, true);
            paragraph->setObjectName(QStringLiteral("module_paragraph"));
            column->addWidget(paragraph);
        }
        // Comes on top of the column's spacing of 14, to set the panel apart from the paragraph.
        column->addSpacing(6);
        column->addWidget(numberPanel());
        break;
    // Modules 1 to 3 are each one ready-made widget, added without a heading from this method.
    case 1: {
        auto *tools = new AbacusSpecsAndToolsWidget;
        tools->setObjectName(QStringLiteral("specs_and_tools"));
        column->addWidget(tools);
        break;
    }
    case 2: {
        auto *anatomy = new AbacusAnatomyIllustration;
        anatomy->setObjectName(QStringLiteral("abacus_anatomy"));
        column->addWidget(anatomy);
        break;
    }
    case 3: {
        auto *fingers = new FingerTechniqueIllustration;
        fingers->setObjectName(QStringLiteral("finger_technique"));
        column->addWidget(fingers);
        break;
    }
    case 4:
        // Four cards under a heading that promises seven: the handbook covers the four
        // that the adult must hold to from the first session.
        column->addWidget(_buildHeading(pick("5. The 7 Pedagogical Principles", "٥. المبادئ التربوية السبعة")));
        column->addWidget(_buildInfoCard(
            pick("1. Strict Finger Discipline", "١. انضباط صارم في استخدام الأصابع"),
            pick("Never allow improper finger usage. Precision builds neural pathways.",
                 "لا تسمح أبداً باستخدام الأصابع بطريقة خاطئة، فالدقة تبني المسارات العصبية."),
            QStringLiteral("☝")));
        column->addWidget(_buildInfoCard(
            pick("2. Simultaneous Vocalization", "٢. النطق المتزامن"),
            pick("Have the child vocalize each number as beads move to lock audio-visual-motor connection.",
                 "اطلب من الطفل أن ينطق كل رقم أثناء تحريك الخرزات لتثبيت الربط بين السمع والبصر والحركة."),
            QStringLiteral("🗣")));
        column->addWidget(_buildInfoCard(
            pick("3. Posture & Flat Abacus", "٣. الجلسة الصحيحة والعداد المسطّح"),
            pick("Abacus flat on desk, frame anchored with left hand, reset before every operation.",
                 "العداد مسطّح على الطاولة، وإطاره مثبّت باليد اليسرى، ويُصفَّر قبل كل عملية."),
            QStringLiteral("🧍")));
        column->addWidget(_buildInfoCard(
            pick("4. Positive Reinforcement", "٤. التعزيز الإيجابي"),
            pick("Mistakes are finger calibration opportunities, not failures. Use uplifting reinforcement.",
                 "الأخطاء فرص لضبط حركة الأصابع وليست إخفاقات. استخدم تعزيزاً إيجابياً يرفع المعنويات."),
            QStringLiteral("☺")));
        break;
    case 5:
        // The heading promises 20 minutes, and the five steps add up to that: 2 + 5 + 8 + 3 + 2.
        // Changing the length of one step calls for changing another, or the heading.
        column->addWidget(_buildHeading(pick("6. Ideal Daily 20-Min Routine", "٦. الروتين اليومي المثالي (20 دقيقة)")));
        column->addWidget(_buildStepRow(1, pick("2 Min: Finger warm-up & speed zeroing",
                                                "دقيقتان: إحماء الأصابع والتصفير السريع")));
        column->addWidget(_buildStepRow(2, pick("5 Min: Review previous rule with verbal drills",
                                                "5 دقائق: مراجعة القاعدة السابقة بتمارين شفهية")));
        column->addWidget(_buildStepRow(3, pick("8 Min: New lesson concept with interactive Soroban",
                                                "8 دقائق: مفهوم الدرس الجديد على السوروبان التفاعلي")));
        column->addWidget(_buildStepRow(4, pick("3 Min: Flash visualization / air finger practice",
                                                "3 دقائق: تصوّر خاطف / تدريب الأصابع في الهواء")));
        column->addWidget(_buildStepRow(5, pick("2 Min: Quick mastery check & celebration",
                                                "دقيقتان: فحص إتقان سريع واحتفال")));
        break;
    case 6:
        column->addWidget(_buildHeading(pick("7. Foundation Secrets for Age 5", "٧. أسرار التأسيس لطفل الـ 5 سنوات")));
        column->addWidget(_buildInfoCard(
            pick("Story-driven Bead Characters", "شخصيات الخرزات القصصية"),
            pick("Upper bead is the King (5), lower beads are the brave soldiers (1 each).",
                 "الخرزة العلوية هي الملك (5)، والخرزات السفلية هي الجنود الشجعان (1 لكل منها)."),
            QStringLiteral("♔")));
        column->addWidget(_buildInfoCard(
            pick("Micro-Sessions (15 Min Max)", "جلسات قصيرة (15 دقيقة كحد أقصى)"),
            pick("Young attention spans peak at 15 min. Prefer two short micro-sessions daily.",
                 "يبلغ انتباه الصغار ذروته عند 15 دقيقة. فضّل جلستين قصيرتين يومياً."),
            QStringLiteral("⏱")));
        break;
    case 7: {
        column->addWidget(
            _buildHeading(pick("8. Common Mistakes & Immediate Fixes", "٨. الأخطاء الشائعة وتصحيحها الفوري")));
        // The Arabic text comes before the English here, the other way round from pick(). The
        // first four texts describe the right way, the last four the wrong one.
        auto *thumb = new CorrectVsWrongWidget(
            QStringLiteral("استخدم الإبهام لرفع الخرزات السفلية"), QStringLiteral("Use Thumb for Lower Beads UP"),
            QStringLiteral("الإبهام مخصّص حصرياً لدفع الخرزات السفلية إلى الأعلى نحو العارضة."),
            QStringLiteral("Thumb is strictly dedicated for pushing lower beads upward toward the reckoning beam."),
            QStringLiteral("استخدام السبابة لرفع الخرزات السفلية"), QStringLiteral("Using Index to Push Lower Beads UP"),
            QStringLiteral("يسبب بطئاً شديداً وتشابكاً في الأصابع أثناء الحسابات السريعة متعددة الخانات."),
            QStringLiteral("Causes severe latency and finger entanglement during multi-digit rapid calculations."));
        thumb->setObjectName(QStringLiteral("correct_vs_wrong"));
        column->addWidget(thumb);
        auto *zeroing = new CorrectVsWrongWidget(
            QStringLiteral("مسحة واحدة بالسبابة للتصفير"), QStringLiteral("Single Index Swipe for Zeroing"),
            QStringLiteral("انزلاق أفقي سريع بالسبابة على طول العارضة يزيل كل الخرزات النشطة بحركة واحدة نظيفة."),
            QStringLiteral("Swift horizontal index glide along the beam clearing all active beads in one clean motion."),
            QStringLiteral("تصفير الخرزات واحدة تلو الأخرى باليد"), QStringLiteral("Resetting beads individually by hand"),
            QStringLiteral("يهدر وقت الحصة ويقطع الإيقاع الحركي للتصوّر الذهني."),
            QStringLiteral("Wastes session time and interrupts the motor-rhythm of mental visualization."));
        // Both comparisons carry the same object name, so a search by that name finds two of them.
        zeroing->setObjectName(QStringLiteral("correct_vs_wrong"));
        column->addWidget(zeroing);
        break;
    }
    case 8: {
        // The gate the lesson player holds every lesson to.
        const QString gate = formatNumber(kLessonMasteryGatePercent) + QLatin1Char('%');
        column->addWidget(
            _buildHeading(pick("9. When to Advance to Next Lesson", "٩. متى ينتقل الطالب إلى الدرس التالي؟")));
        // Title and text are put together around the gate: at 80% the title would read "Safe
        // Advancement Criteria (80%+ Accuracy)". The Arabic word for accuracy stands before the
        // figure and the English one after it, so the pieces are split differently.
        column->addWidget(_buildInfoCard(
            pick("Safe Advancement Criteria (", "معايير الانتقال الآمن (دقة ") + gate +
                pick("+ Accuracy)", " فأكثر)"),
            pick("Never advance until the child achieves at least ", "لا تنتقل أبداً قبل أن يحقق الطفل دقة ") + gate +
                pick(" accuracy in the lesson's drills without finger hesitation.",
                     " على الأقل في تمارين الدرس دون تردد في الأصابع."),
            QStringLiteral("📈")));
        break;
    }
    case 9:
        column->addWidget(
            _buildHeading(pick("10. When to Repeat & Trigger Remediation", "١٠. متى يعيد الدرس ويبدأ العلاج؟")));
        // The ten seconds are part of the wording here and do not come from a constant, unlike the
        // gate in the module before.
        column->addWidget(_buildInfoCard(
            pick("Repetition Triggers", "مؤشرات الإعادة"),
            pick("If the student takes >10s per basic digit, or uses incorrect finger mechanics, restart guided "
                 "coaching immediately.",
                 "إذا استغرق الطالب أكثر من 10 ثوانٍ لكل رقم أساسي، أو استخدم حركات أصابع خاطئة، فأعد التدريب "
                 "الموجَّه فوراً."),
            QStringLiteral("↻")));
        break;
    case 10:
        column->addWidget(_buildHeading(pick("11. Long-Term Memory Retention", "١١. ترسيخ الذاكرة على المدى الطويل")));
        column->addWidget(_buildInfoCard(
            pick("Spaced Repetition", "التكرار المتباعد"),
            pick("The engine automatically interleaves prior level rules into daily training to prevent skill decay.",
                 "يدمج المحرك تلقائياً قواعد المستويات السابقة في التدريب اليومي لمنع تراجع المهارة."),
            QStringLiteral("🧠")));
        break;
    case 11:
        column->addWidget(_buildHeading(pick("12. The 5 Skill Mastery Tiers", "١٢. درجات إتقان المهارة الخمس")));
        // The limits are written out as text in these five rows. They meet without gap or overlap,
        // 39 then 40, 69 then 70, 84 then 85, 94 then 95, so moving one means changing two rows.
        column->addWidget(_buildTierRow(QStringLiteral("0 - 39%"), pick("Needs Practice", "يحتاج تدريب (Needs Practice)"),
                                        AppTheme::dangerBright));
        column->addWidget(_buildTierRow(QStringLiteral("40 - 69%"), pick("Learning", "قيد التعلم (Learning)"),
                                        AppTheme::amber));
        column->addWidget(_buildTierRow(QStringLiteral("70 - 84%"), pick("Developing", "قيد التطور (Developing)"),
                                        AppTheme::blueBright));
        column->addWidget(_buildTierRow(QStringLiteral("85 - 94%"), pick("Strong", "متقن بقوة (Strong)"),
                                        AppTheme::emerald));
        column->addWidget(_buildTierRow(QStringLiteral("95 - 100%"), pick("Mastered", "خبير ومحترف (Mastered)"),
                                        AppTheme::violet));
        // The number of answers comes from kAnswersForTier, and countedText() picks the form of
        // the noun that goes with it in each language.
        column->addWidget(_buildInfoCard(
            pick("A Tier Needs Enough Answers", "الدرجة تحتاج إلى إجابات كافية"),
            pick("A skill gets its tier once it has ", "تُمنح المهارة درجتها عندما تبلغ ") +
                countedText(kAnswersForTier, kAnswerForms) +
                pick(". Until then the progress page shows how many answers it has and how many more are needed.",
                     "، وحتى ذلك الحين تعرض صفحة التقدم عدد إجاباتها وكم إجابة أخرى تلزم."),
            QStringLiteral("🔢")));
        break;
    case 12:
        column->addWidget(
            _buildHeading(pick("13. Running Proctored Official Exams", "١٣. إجراء الامتحانات الرسمية المراقَبة")));
        column->addWidget(_buildInfoCard(
            pick("Separating Practice & Official Attempts", "الفصل بين المحاولة التجريبية والمحاولة الرسمية"),
            pick("Let the student complete a Practice Warm-up attempt first to adapt to the timer before initiating the "
                 "Official Attempt.",
                 "دع الطالب يُكمل أولاً محاولة إحماء تجريبية ليتأقلم مع المؤقّت قبل بدء المحاولة الرسمية."),
            QStringLiteral("🏅")));
        column->addWidget(_buildInfoCard(levelFinalTitle(), levelFinalText(), QStringLiteral("🎓")));
        break;
    // No index from _selectModule() gets here as long as each module up to kModuleCount has its
    // case.
    default: column->addWidget(numberPanel()); break;
    }
    return content;
}

QWidget *TeacherPrepCenterScreen::_buildHeading(const QString &text)
{
    QLabel *heading = plainLabel(text, 22, 800, AppTheme::primary, true);
    heading->setObjectName(QStringLiteral("module_heading"));
    // Adds 4 below the text to the column's spacing of 14, so a heading stands 18 from what
    // follows.
    heading->setContentsMargins(0, 0, 0, 4);
    return heading;
}

QWidget *TeacherPrepCenterScreen::_buildInfoCard(const QString &title, const QString &text, const QString &icon)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("info_card"));
    card->setColors(Qt::white, AppTheme::hoverTint);
    card->setBorderWidth(1);
    card->setCornerRadius(14);
    // A graphics effect can serve just one widget at a time; installing it on another would take
    // it from the first. Each card therefore has its own shadow, which the card then owns.
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 2);
    shadow->setColor(AppTheme::shadow);
    card->setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *iconBox = new QFrame(card);
    iconBox->setObjectName(QStringLiteral("info_icon_box"));
    iconBox->setFixedSize(44, 44);
    // The selector names the box, so the fill and rounding do not spread to the icon inside it.
    iconBox->setStyleSheet(QStringLiteral("#info_icon_box { background: %1; border-radius: 10px; }").arg(AppTheme::primaryPale.name()));
    auto *iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    auto *glyph = new GlyphIcon(icon, AppTheme::primary, 22, iconBox);
    glyph->setObjectName(QStringLiteral("info_icon"));
    iconLayout->addWidget(glyph, 0, Qt::AlignCenter);
    // Aligned to the top, so the icon stays beside the title when the text wraps over many lines.
    row->addWidget(iconBox, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel *titleLabel = plainLabel(title, 16, 700, AppTheme::primary, true);
    titleLabel->setObjectName(QStringLiteral("info_title"));
    texts->addWidget(titleLabel);
    QLabel *textLabel = plainLabel(text, 14, 400, AppTheme::slate, true);
    textLabel->setObjectName(QStringLiteral("info_text"));
    texts->addWidget(textLabel);
    // The texts get all the width beside the icon, and their labels wrap within it.
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

// A disc of 32 gives the number a 13 pixel font. The step number is written in Western digits in
// both languages, like the circles of the side menu.
QWidget *TeacherPrepCenterScreen::_buildStepRow(int step, const QString &text)
{
    auto *stepRow = new QWidget;
    stepRow->setObjectName(QStringLiteral("step_row"));
    auto *row = new QHBoxLayout(stepRow);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(14);
    row->addWidget(new NumberDisc(QString::number(step), AppTheme::primary, Qt::white, 32, stepRow), 0,
                   Qt::AlignVCenter);
    QLabel *label = plainLabel(text, 15, 500, AppTheme::ink, true);
    label->setObjectName(QStringLiteral("step_text"));
    row->addWidget(label, 1);
    return stepRow;
}

QWidget *TeacherPrepCenterScreen::_buildTierRow(const QString &range, const QString &name, const QColor &color)
{
    auto *tierRow = new QWidget;
    tierRow->setObjectName(QStringLiteral("tier_row"));
    auto *row = new QHBoxLayout(tierRow);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(14);
    auto *badge = new QLabel(range, tierRow);
    badge->setObjectName(QStringLiteral("tier_badge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    // The same width for each badge makes the tier names start on one line, although "0 - 39%" is
    // shorter than "95 - 100%".
    badge->setFixedWidth(85);
    // The background is the tier's colour at an alpha of 38 out of 255, about 15 percent. The text
    // colour is chosen against that same tint blended over the page colour, that is, against what
    // the reader really sees behind it. The two values of 38 must therefore change together.
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; "
                                        "padding: 6px 0; font-size: 13px; font-weight: 700; }")
                             .arg(AppTheme::css(AppTheme::readableOn(color, AppTheme::blend(color, 38 / 255.0, AppTheme::page), 4.8)),
                                  AppTheme::css(color, 38)));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    QLabel *label = plainLabel(name, 15, 700, AppTheme::ink, true);
    label->setObjectName(QStringLiteral("tier_name"));
    row->addWidget(label, 1);
    return tierRow;
}

// The order matters: note whether the area is visible, stop a running glide, store the index,
// rebuild, then start a new glide from wherever the text now stands. Choosing the module already
// shown goes the same way and brings its text back to the top.
void TeacherPrepCenterScreen::_selectModule(int index)
{
    // Holds the index to the modules there are, so the buttons can simply pass the current index
    // plus or minus one.
    index = std::clamp(index, 0, kModuleCount - 1);
    // Has to be read before rebuild(), which moves the area into a new body and shows it again.
    const bool onScreen = _contentScroll->isVisible();
    // A glide still running would go on writing to the bar whose value rebuild() saves and puts
    // back.
    _scrollToTop->stop();
    _selectedModuleIndex = index;
    rebuild();
    QScrollBar *bar = _contentScroll->verticalScrollBar();
    if (!onScreen) {
        // Nothing to glide while hidden; the module is simply shown from its top.
        bar->setValue(0);
        return;
    }
    // Already at the top, either because the reader was there or because the new module is too
    // short to scroll.
    if (bar->value() == 0) return;
    // Read after the rebuild, so it fits the new module: an old offset of 900 in a module that
    // scrolls only to 300 starts the glide at 300.
    _scrollToTop->setStartValue(bar->value());
    _scrollToTop->start();
}

// Moves the strip by the least that shows the whole selected chip with 16 pixels to spare, and not
// at all if it is already shown so. It needs finished geometry, which is why rebuild() calls it
// from a timer.
void TeacherPrepCenterScreen::_scrollSelectedChipIntoView()
{
    // In the wide layout there is no strip, and so nothing to do.
    if (!_chipStrip || !_chipStrip->widget()) return;
    auto *chip = _chipStrip->widget()->findChild<QWidget *>(QStringLiteral("module_chip_%1").arg(_selectedModuleIndex));
    if (!chip) return;
    // Worked out here rather than with ensureWidgetVisible(), which mistakes the side in
    // a right-to-left row: there the scroll value counts from the right-hand end.
    constexpr int kMargin = 16;
    QScrollBar *bar = _chipStrip->horizontalScrollBar();
    const bool rtl = _chipStrip->isRightToLeft();
    const int visible = _chipStrip->viewport()->width();
    const QRect place = chip->geometry();
    // From here on all offsets count from the left edge. With a maximum of 500, a right-to-left
    // bar at 0 shows the right-hand end, which is offset 500.
    const int shownFrom = rtl ? bar->maximum() - bar->value() : bar->value();
    int from = shownFrom;
    // A chip starting at 100 in a view that begins at 150 moves the view to 84. One ending at 350
    // in a view 300 wide that begins at 0 moves it to 350 + 16 - 300 = 66. The left side is tested
    // first, so a chip that overruns both sides is shown from its left edge.
    if (place.left() - kMargin < shownFrom)
        from = place.left() - kMargin;
    else if (place.right() + kMargin > shownFrom + visible)
        from = place.right() + kMargin - visible;
    // The row's margin is smaller than the 16 to spare: a chip starting at 12 would ask for -4,
    // which becomes 0.
    from = std::clamp(from, 0, bar->maximum());
    // Turns the left-based offset back into the bar's own count, so that with a maximum of 500 an
    // offset of 84 is set as 416 when the layout runs right to left.
    bar->setValue(rtl ? bar->maximum() - from : from);
}

}  // namespace tessaro
