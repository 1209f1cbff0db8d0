/*
 * Builds the learner's home page and sends them on to the rest of the app. A rebuild shows either
 * the onboarding screen, while setup is unfinished, or a fresh page made of title bar, profile
 * header, continue card, teacher banner and module grid. All of it reads the session's profile,
 * and the tiles come from one static table whose row index travels with the click to the switch
 * that opens the target. Most targets are pushed on the navigation stack found at click time; the
 * free abacus opens as a sheet over the dashboard instead. Finishing a lesson writes the learner's
 * new place back through the session.
 */
#include "presentation/screens/dashboard/dashboard_screen.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/curriculum_data.h"
#include "domain/models/curriculum_models.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/bottom_sheet.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/achievements/achievements_screen.h"
#include "presentation/screens/activities/activities_hub_screen.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/dashboard/module_tile.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/onboarding/onboarding_screen.h"
#include "presentation/screens/parent_mode/parent_dashboard_screen.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/student_mode/level_preview_screen.h"
#include "presentation/screens/teacher_prep/teacher_prep_center_screen.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/screens/training/super_training_screen.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"
#include "presentation/widgets/abacus/abacus_value_row.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Compared with a strict greater-than: a block exactly 750 wide is still stacked, and 751 is the
// first width that goes side by side.
constexpr int kSideBySideAbove = 750;

// Names the target of a tile. The order here has no effect on the page, since tiles follow the
// rows of kModules. The switch in _openModule has no default, so a new value needs its own case
// there or its tile does nothing when clicked.
enum class Module {
    practice,
    dailyTraining,
    freeAbacus,
    activities,
    exams,
    championship,
    superTraining,
    teacherGuide,
    worksheets,
    achievements,
    flashAnzan,
};

// One tile of the grid. A row sets either titleKey or the pair titleEn and titleAr and leaves the
// other null; descriptions and hints are always given as literals in both languages.
struct ModuleEntry {
    Module module;
    const char *glyph;
    QColor accent;
    // A key of the string table, or the English and Arabic literals.
    const char *titleKey;
    const char *titleEn;
    const char *titleAr;
    const char *descriptionEn;
    const char *descriptionAr;
    const char *hintEn;
    const char *hintAr;
};

// Row order is tile order, and the row's index is what a tile hands to _openModule. Moving a row
// therefore also changes the object names, which are numbered by position: the championship row is
// sixth and becomes module_tile_6.
const ModuleEntry kModules[] = {
    {Module::practice, "🏋", AppTheme::primary, nullptr, "Practice Center", "مركز التدريبات الشاملة",
     "Infinite Drills, Step-by-Step Solutions", "تدريب لا نهائي مع إظهار الإجابة والخطوات",
     "📍 Available for all Levels (1 to 10)", "📍 متاح لجميع المستويات (1 إلى 10)"},
    {Module::dailyTraining, "🏃", AppTheme::emerald, "todays_training", nullptr, nullptr,
     "6-Phase Daily Progressive Workout", "الحصص التدريبية اليومية الشاملة (6 مراحل)",
     "📍 Daily customized drills for Level 1-10", "📍 تدريب يومي مخصص لمستواك الحالي (1 إلى 10)"},
    {Module::freeAbacus, "▦", AppTheme::skyDeep, "free_abacus", nullptr, nullptr,
     "Interactive Soroban Sandbox", "العداد التفاعلي الحر للشرح والتجربة",
     "📍 Always open for free demo (1 to 10)", "📍 متاح دائماً للشرح والتجربة (1 إلى 10)"},
    {Module::activities, "🧩", AppTheme::violet, "nav_activities", nullptr, nullptr,
     "Number, Abacus & Memory Games", "ألعاب الأرقام والذاكرة البصرية والسرعة",
     "📍 Fun speed & memory games (1 to 10)", "📍 لتجديد النشاط والسرعة (المستوى 1 إلى 10)"},
    {Module::exams, "📋", AppTheme::orange, "nav_exams", nullptr, nullptr,
     "9 Proctored Examination Categories", "9 فئات امتحانات رسمية وتدريبية معتمدة",
     "📍 Take at end of each level (1-10) to pass", "📍 يُجرى عند نهاية كل مستوى (1 إلى 10) للاعتماد"},
    {Module::championship, "🏆", AppTheme::amber, nullptr, "Grand Championship", "البطولة الكبرى",
     "6-Round Championship Simulator", "محاكاة البطولة العالمية بـ 6 جولات تنافسية",
     "📍 Recommended after Level 2 mastery+", "📍 ينصح بدخولها بعد إتقان المستوى 2 فما فوق"},
    {Module::superTraining, "⚡", AppTheme::amberDeep, "super_training", nullptr, nullptr,
     "Pro Speed & Large Number Drills", "عاصفة الأنزان وماراثون الأرقام الكبيرة",
     "📍 Recommended from Level 3 & Level 9 (Anzan)", "📍 ينصح به من المستوى 3 و المستوى 9 (الأنزان)"},
    {Module::teacherGuide, "📖", AppTheme::emeraldDeep, "nav_parent_mode", nullptr, nullptr,
     "Pedagogical Guide & Schedules", "دليل المعلم وقائد المنظومة والخطط",
     "📍 Master Teacher Guide for Levels 1-10", "📍 مرجع المعلم الشامل لجميع المستويات (1 إلى 10)"},
    {Module::worksheets, "🖨", AppTheme::teal, nullptr, "Printable Worksheets", "أوراق العمل للطباعة",
     "Custom Printable PDF/Word Practice Sheets", "توليد نماذج تدريب ورقية وتصدير PDF / Word",
     "📍 Print drills for any Level (1 to 10)", "📍 متاح لطباعة أوراق أي مستوى (1 إلى 10)"},
    {Module::achievements, "🏅", AppTheme::indigo, "nav_achievements", nullptr, nullptr,
     "10-Level Roadmap & Badges", "خارطة إتقان المستويات والنجوم والشهادات",
     "📍 Track student badges for Level 1-10", "📍 متابعة إنجازات وتخرج الطالب (1 إلى 10)"},
    {Module::flashAnzan, "✨", AppTheme::pink, nullptr, "Flash Anzan", "الأنزان الومضي",
     "Numbers Flash, Add Them in Your Head", "أرقام تومض واحدًا تلو الآخر واجمعها ذهنيًا",
     "📍 From beginner to champion speed", "📍 من سرعة المبتدئ إلى سرعة الأبطال"},
};

// The key wins when it is set, so the daily training row shows the string table's
// "todays_training". The practice row has a null key and falls through to its own English or
// Arabic literal, which is why a row must fill one of the two.
QString moduleTitle(const ModuleEntry &entry)
{
    return entry.titleKey ? AppLocale::tr(QString::fromLatin1(entry.titleKey)) : pick(entry.titleEn, entry.titleAr);
}


// Holds the continue card and the teacher banner: side by side (continue card first in
// reading order, equal widths and heights) when wider than 750, stacked otherwise.
class ContinueBlock : public QWidget {
public:
    ContinueBlock(QWidget *first, QWidget *second, QWidget *parent = nullptr)
        : QWidget(parent), _layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    {
        setObjectName(QStringLiteral("continue_block"));
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->addWidget(first, 1);
        _layout->addWidget(second, 1);
        // Gives the layout a valid direction and spacing before the first resize event. The width
        // at this point is only the widget's initial one, so resizeEvent decides again once the
        // page has laid the block out.
        _apply(width());
    }

    [[nodiscard]] bool sideBySide() const { return _layout->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        _apply(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    void _apply(int width)
    {
        // Direction and gap change together: at 750 the cards are stacked 12 apart, at 751 they
        // stand side by side 14 apart.
        const bool wide = width > kSideBySideAbove;
        // QBoxLayout's LeftToRight follows the layout direction, so the continue card
        // stays first in reading order in Arabic too.
        _layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        _layout->setSpacing(wide ? 14 : 12);
    }

    QBoxLayout *const _layout;
};

// A round avatar with a face.
class Avatar : public QWidget {
public:
    explicit Avatar(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(52, 52);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GlyphIcon(QStringLiteral("🧒"), AppTheme::primary, 28, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::primaryBorder, 2));
        painter.setBrush(AppTheme::primaryPale);
        // The 2 pixel pen is centred on the outline, so half of it falls outside. Insetting the 52
        // pixel square by 1 on each side leaves a 50 pixel circle whose stroke just reaches the
        // widget's edge without being cut.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

}  // namespace

// Everything the first rebuild() reads has to be set up before it runs at the end of the body: the
// session, the profile, the level list and the page. The free abacus is a member and is cleared
// here, not when its sheet opens.
DashboardScreen::DashboardScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _levels(CurriculumData::getAllLevels()),
      _page(this, QStringLiteral("dashboard"), PageWidth::full)
{
    setObjectName(QStringLiteral("dashboard_screen"));
    _freeAbacus.reset();
    followProfile(_session);
    rebuild();
}

// Both limits are exclusive: 951 gives three columns, 950 gives two, 581 still gives two and 580
// gives one. The grid calls this with its width, so it must depend on nothing else.
int DashboardScreen::moduleColumnsForWidth(int width) { return width > 950 ? 3 : width > 580 ? 2 : 1; }

// Looks the level up by number, not by position, and falls back to the first level when the
// profile names one that is not in the list. The list must not be empty, because the fallback
// dereferences its front element.
const LevelModel &DashboardScreen::currentLevel() const
{
    const auto it = std::find_if(_levels.begin(), _levels.end(),
                                 [this](const LevelModel *level) { return level->levelNumber == _profile.workingLevel(); });
    return it != _levels.end() ? **it : *_levels.front();
}

int DashboardScreen::currentLessonIndex() const
{
    // The size is made signed before 1 is taken off, so a level with no lessons gives -1 and not a
    // huge unsigned number.
    const int last = static_cast<int>(currentLevel().lessons.size()) - 1;
    // Keeps a stored place inside the level: with 12 lessons, 15 becomes 11 and -2 becomes 0. The
    // inner max keeps the upper bound from dropping below the lower one, which std::clamp does not
    // allow. For a level without lessons the result is 0, which is not a valid index there.
    return std::clamp(_profile.currentLessonIndex, 0, std::max(last, 0));
}

// Switches between two states on hasCompletedOnboarding. Unfinished setup empties the page and
// stops early; otherwise a leftover onboarding screen is dropped and the page is built again from
// scratch, so every text and number comes from the current profile and language.
void DashboardScreen::rebuild()
{
    if (!_profile.hasCompletedOnboarding) {
        _page.clear();
        _showOnboarding();
        return;
    }
    if (_onboarding) {
        // Finished: its button may still be on the call stack, so it goes later.
        discardLater(_onboarding);
        // Cleared at once although the widget is deleted later. Otherwise the next rebuild would
        // discard it a second time, or _showOnboarding would refresh a screen that is about to go.
        _onboarding = nullptr;
    }
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.add(_buildProfileHeader());
        page.add(new ContinueBlock(_buildContinueHeroCard(), _buildTeacherJourneyBanner()));
        auto *heading = makeLabel(pick("Learning Modules & Systems:", "الأقسام والأنظمة التعليمية:"), TextRole::title);
        heading->setObjectName(QStringLiteral("modules_heading"));
        page.add(heading);
        page.add(_buildModulesGrid());
        // Takes up the spare height below the grid, so on a tall window the sections stay together
        // at the top.
        page.column()->addStretch(1);
    });
}

// Keeps to a single onboarding screen: a rebuild during setup refreshes the existing one, and a
// new one is made only when the pointer is null.
void DashboardScreen::_showOnboarding()
{
    if (_onboarding)
        _onboarding->rebuild();
    else
        // The finished setup changes the profile, which rebuilds the dashboard.
        _onboarding = new OnboardingScreen(_session, {}, this);
    // On a repeated call the screen is already in this layout. Qt removes a widget from its old
    // place before adding it, so it does not end up listed twice.
    layout()->addWidget(_onboarding);
    _onboarding->show();
}

TitleBar *DashboardScreen::_buildTitleBar()
{
    // The title text is left empty because the brand widget, with logo, name and tagline, is set
    // as the title further down.
    auto *bar = new TitleBar(QString(), false, this);

    auto *brand = new QWidget(bar);
    auto *brandLayout = new QHBoxLayout(brand);
    brandLayout->setContentsMargins(4, 0, 0, 0);
    brandLayout->setSpacing(10);
    auto *logo = new AppLogoWidget(34, false, brand);
    logo->setObjectName(QStringLiteral("app_logo"));
    brandLayout->addWidget(logo);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new QLabel(AppLocale::tr(QStringLiteral("app_title")), brand);
    title->setObjectName(QStringLiteral("app_title_label"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 800; color: %1;").arg(AppTheme::css(AppTheme::ink)));
    auto *tagline = new QLabel(AppLocale::tr(QStringLiteral("app_tagline")), brand);
    tagline->setObjectName(QStringLiteral("app_tagline_label"));
    tagline->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(AppTheme::css(AppTheme::inkSoft)));
    texts->addWidget(title, 0, Qt::AlignLeading);
    texts->addWidget(tagline, 0, Qt::AlignLeading);
    brandLayout->addLayout(texts, 1);
    bar->setTitleWidget(brand);

    auto *language = new QToolButton(bar);
    language->setObjectName(QStringLiteral("language_button"));
    language->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Shows the language a press would switch to, not the current one: "EN" while the app is in
    // Arabic.
    language->setText(AppLocale::isArabic() ? QStringLiteral("EN") : QStringLiteral("العربية"));
    GlyphIcon::setButtonIcon(language, QStringLiteral("🌐"), AppTheme::titleBarText, 16);
    language->setAccessibleName(languageButtonName());
    language->setCursor(Qt::PointingHandCursor);
    connect(language, &QToolButton::clicked, this, &DashboardScreen::_toggleLanguage);
    bar->addAction(language);

    auto *settings = new QToolButton(bar);
    settings->setObjectName(QStringLiteral("settings_button"));
    GlyphIcon::setButtonIcon(settings, QStringLiteral("⚙"), AppTheme::titleBarText, 20);
    settings->setToolTip(AppLocale::tr(QStringLiteral("nav_settings")));
    // The button shows only an icon, so the tooltip's text doubles as the name a screen reader
    // announces.
    settings->setAccessibleName(settings->toolTip());
    settings->setCursor(Qt::PointingHandCursor);
    connect(settings, &QToolButton::clicked, this, &DashboardScreen::_openSettings);
    bar->addAction(settings);

    return bar;
}

QWidget *DashboardScreen::_buildProfileHeader()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("profile_header"));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new Avatar, 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto *firstLine = new QHBoxLayout;
    firstLine->setSpacing(8);
    // Trimming comes before the empty check, so a name made only of spaces also gets the
    // placeholder.
    const QString name = QString::fromStdString(_profile.studentName).trimmed();
    auto *nameLabel = makeLabel(name.isEmpty() ? pick("Student", "دارس جديد") : name, TextRole::headline);
    nameLabel->setObjectName(QStringLiteral("student_name_label"));
    firstLine->addWidget(nameLabel);
    auto *age = new Chip(formatNumber(_profile.studentAge) + QLatin1Char(' ') + pick("Yrs", "سنوات"), AppTheme::primary);
    age->setObjectName(QStringLiteral("age_chip"));
    firstLine->addWidget(age, 0, Qt::AlignVCenter);
    firstLine->addStretch(1);
    lines->addLayout(firstLine);

    // A profile kept from before the curriculum's end could say level 11.
    QString second = pick("Level", "المستوى") + QLatin1Char(' ') + formatNumber(_profile.workingLevel());
    // The line is put together from optional parts, each bringing its own separator, so a missing
    // one leaves no stray dot. A learner at level 3 with no teacher reads just "Level 3"; a
    // graduate with a teacher gets all three parts.
    if (_profile.hasCompletedCurriculum()) second += pick(" • Curriculum complete 🎓", " • اكتمل المنهج 🎓");
    const QString teacher = QString::fromStdString(_profile.teacherName).trimmed();
    if (!teacher.isEmpty()) second += QStringLiteral(" • ") + teacher;
    auto *secondLabel = makeLabel(second, TextRole::caption);
    secondLabel->setObjectName(QStringLiteral("level_line_label"));
    lines->addWidget(secondLabel);
    QPushButton *progress = makeButton(pick("📈 View progress", "📈 عرض التقدم"), ButtonStyle::text);
    progress->setObjectName(QStringLiteral("progress_button"));
    connect(progress, &QPushButton::clicked, this, [this] {
        // The stack is looked up on the click and not while building, because the constructor
        // already builds the page and the screen may not be in a stack by then. Without a stack
        // the click does nothing.
        if (NavigationStack *stack = NavigationStack::of(this)) stack->push(new ProgressScreen(_session));
    });
    lines->addWidget(progress, 0, Qt::AlignLeading);
    row->addLayout(lines, 1);

    // A screen reader hears what the number counts, not a bare "25" beside an icon.
    const auto counter = [](const QString &glyph, const QColor &color, int value, const char *objectName,
                            const CountedForms &spoken) {
        auto *box = new QWidget;
        box->setObjectName(QString::fromLatin1(objectName));
        box->setAccessibleName(countedText(value, spoken));
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(new GlyphIcon(glyph, color, 20, box));
        auto *label = makeLabel(formatNumber(value), TextRole::title, box);
        label->setObjectName(QStringLiteral("counter_value"));
        // The number label repeats the box's spoken name, so a reader that lands on the label
        // itself hears the full phrase too.
        label->setAccessibleName(box->accessibleName());
        label->setWordWrap(false);
        layout->addWidget(label);
        return box;
    };
    // The forms are two English ones, then five Arabic ones. Arabic spells out one and two as
    // words without a number, so those two have no %1.
    row->addWidget(counter(QStringLiteral("★"), AppTheme::amber, _profile.totalStars, "stars_counter",
                           {"%1 star", "%1 stars", "نجمة واحدة", "نجمتان", "%1 نجوم", "%1 نجمة", "%1 نجمة"}), 0,
                   Qt::AlignVCenter);
    row->addSpacing(6);
    // The streak is worked out for the moment of building and does not change on its own
    // afterwards; the next rebuild brings it up to date.
    row->addWidget(counter(QStringLiteral("🔥"), AppTheme::dangerBright, _profile.currentStreak(clock::now()),
                           "streak_counter",
                           {"%1-day streak", "%1-day streak", "سلسلة يوم واحد", "سلسلة يومين", "سلسلة %1 أيام",
                            "سلسلة %1 يومًا", "سلسلة %1 يوم"}),
                   0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

QWidget *DashboardScreen::_buildContinueHeroCard()
{
    const LevelModel &level = currentLevel();
    // at() throws on a bad index. currentLessonIndex() clamps to this same level, so a stale
    // stored place cannot cause that as long as the level has lessons.
    const LessonModel &lesson = level.lessons.at(static_cast<std::size_t>(currentLessonIndex()));
    auto *card = new Card;
    card->setObjectName(QStringLiteral("continue_card"));
    card->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
    // Chooses the chip, title, subtitle and button text together. The button's handler is the same
    // in both cases, since _openCurrentLesson checks for graduation itself.
    const bool graduated = _profile.hasCompletedCurriculum();
    auto *chip = new Chip(graduated ? pick("Curriculum complete • Level ", "اكتمل المنهج • المستوى ") +
                                          formatNumber(level.levelNumber)
                                    : pick("Continue • Level ", "متابعة • المستوى ") + formatNumber(level.levelNumber),
                          AppTheme::primary);
    chip->setObjectName(QStringLiteral("continue_chip"));
    card->body()->addWidget(chip, 0, Qt::AlignLeading);

    // Makes a label that cannot force the card wider. With the Ignored policy the text's own width
    // has no say in the layout, so a long lesson title is cut at the card's edge, and the tooltip
    // still holds it in full.
    const auto oneLine = [](const QString &text, TextRole role, const char *objectName) {
        auto *label = makeLabel(text, role);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setWordWrap(false);
        label->setToolTip(text);
        label->setMinimumWidth(40);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    // After the last final there is no next lesson: the card says so, and its button
    // opens the last level's lessons to go over again.
    card->body()->addWidget(
        oneLine(graduated ? pick("All 10 levels complete 🎓", "أتممت المستويات العشرة 🎓")
                          : QString::fromStdString(AppLocale::isArabic() ? lesson.titleAr : lesson.titleEn),
                TextRole::title, "lesson_title_label"));
    card->body()->addWidget(oneLine(
        graduated ? pick("Practice, training, exams and the championship stay open",
                         "التدريب والتمارين والامتحانات والبطولة ما زالت مفتوحة")
                  : QString::fromStdString(AppLocale::isArabic() ? lesson.subtitleAr : lesson.subtitleEn),
        TextRole::caption, "lesson_subtitle_label"));
    // Pushes the button to the bottom. The teacher banner does the same, so when the two cards
    // share one height their buttons stay at the lower edge whatever the length of the texts.
    card->body()->addStretch(1);
    QPushButton *start = makeButton(graduated ? pick("Review lessons", "مراجعة الدروس") : pick("Start", "ابدأ"),
                                    ButtonStyle::filled);
    start->setObjectName(QStringLiteral("start_lesson_button"));
    GlyphIcon::setButtonIcon(start, QStringLiteral("▶"), Qt::white, 14);
    connect(start, &QPushButton::clicked, this, &DashboardScreen::_openCurrentLesson);
    card->body()->addWidget(start, 0, Qt::AlignLeading);
    return card;
}

QWidget *DashboardScreen::_buildTeacherJourneyBanner()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("teacher_banner"));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new GlyphIcon(QStringLiteral("📘"), AppTheme::emeraldDeep, 30), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(pick("Teacher Preparation Center", "مركز إعداد وتوجيه المعلم"), TextRole::title));
    texts->addWidget(
        makeLabel(pick("12 Pedagogical coaching modules", "١٢ وحدة تدريبية متكاملة لتدريس العداد"), TextRole::caption));
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    card->body()->addStretch(1);
    QPushButton *open = makeButton(pick("Open Prep", "فتح الدليل"), ButtonStyle::outlined);
    open->setObjectName(QStringLiteral("open_prep_button"));
    connect(open, &QPushButton::clicked, this, [this] {
        if (auto *stack = NavigationStack::of(this)) stack->push(new TeacherPrepCenterScreen);
    });
    card->body()->addWidget(open, 0, Qt::AlignLeading);
    return card;
}

QWidget *DashboardScreen::_buildModulesGrid()
{
    auto *grid = new ResponsiveGrid(&DashboardScreen::moduleColumnsForWidth);
    grid->setObjectName(QStringLiteral("modules_grid"));
    grid->setSpacing(12, 12);
    grid->setTileAspectRatio([](int columns) { return columns == 2 ? 2.8 : 3.3; });
    // A hint that wraps makes its row taller rather than being cut.
    grid->setTilesGrowToFit(true);
    for (int i = 0; i < int(std::size(kModules)); ++i) {
        const ModuleEntry &entry = kModules[i];
        auto *tile = new ModuleTile(QString::fromUtf8(entry.glyph), entry.accent, moduleTitle(entry),
                                    pick(entry.descriptionEn, entry.descriptionAr), pick(entry.hintEn, entry.hintAr));
        tile->setObjectName(QStringLiteral("module_tile_%1").arg(i + 1));
        // Captures the zero-based index by value, as the loop variable is gone by the time of the
        // click. The object name above counts from one, so module_tile_1 opens row 0.
        connect(tile, &ModuleTile::clicked, this, [this, i] { _openModule(i); });
        grid->addWidget(tile);
    }
    return grid;
}

// Expects an index into kModules, which the tiles supply from the loop that made them. The stack
// check comes first for every module, so even the free abacus, which pushes nothing, stays shut
// when there is no stack.
void DashboardScreen::_openModule(int index)
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack) return;
    switch (kModules[index].module) {
    case Module::practice:
        stack->push(new PracticeCenterScreen(_session));
        break;
    case Module::dailyTraining:
        stack->push(new DailyTrainingScreen(_session));
        break;
    case Module::freeAbacus:
        _openFreeAbacusModal();
        break;
    case Module::exams:
        stack->push(new ExamsHubScreen(_session));
        break;
    case Module::superTraining:
        stack->push(new SuperTrainingScreen(_session));
        break;
    case Module::worksheets:
        stack->push(new WorksheetGeneratorScreen(_session));
        break;
    case Module::achievements:
        stack->push(new AchievementsScreen(_session));
        break;
    case Module::activities:
        stack->push(new ActivitiesHubScreen(_session));
        break;
    case Module::championship:
        stack->push(new ChampionshipScreen(_session));
        break;
    case Module::teacherGuide:
        // This tile leads to the parent dashboard. The teacher preparation center is a different
        // screen, reached from the banner's button.
        stack->push(new ParentDashboardScreen(_session));
        break;
    case Module::flashAnzan:
        stack->push(new FlashAnzanScreen(_session));
        break;
    }
}

void DashboardScreen::_openCurrentLesson()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack) return;
    const LevelModel &level = currentLevel();
    const int index = currentLessonIndex();
    // A learner in the middle of a level goes straight to the player: a place of 3 opens the
    // fourth lesson. At place 0 the level's preview comes first, and a graduate gets the preview
    // whatever the stored place is.
    if (index > 0 && !_profile.hasCompletedCurriculum()) {
        _launchLessonPlayer(level.lessons.at(static_cast<std::size_t>(index)), level);
        return;
    }
    // Catalogue levels are static constants, so the pointer outlives every screen.
    const LevelModel *levelPtr = &level;
    // The learner's place is read when the button is pressed: lessons finished from the
    // preview move it on while the preview waits underneath.
    stack->push(new LevelPreviewScreen(
        level, _session,
        [this, levelPtr] {
            const bool onThisLevel = _profile.workingLevel() == levelPtr->levelNumber;
            // The stored place belongs to the working level only. If the learner has moved to
            // another level while this preview was open, that place means nothing here and could
            // lie past the end of this level's lessons, so the first lesson is used.
            const std::size_t index = onThisLevel ? static_cast<std::size_t>(currentLessonIndex()) : 0;
            _launchLessonPlayer(levelPtr->lessons.at(index), *levelPtr);
        },
        [this, levelPtr](const LessonModel &lesson) { _launchLessonPlayer(lesson, *levelPtr); }));
}

// The completion callback keeps the address of the level, not a copy, so the level passed in must
// outlive the player. The callers pass catalogue levels, for which that holds.
void DashboardScreen::_launchLessonPlayer(const LessonModel &lesson, const LevelModel &level)
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(new LessonPlayerScreen(lesson, _session, [this, levelPtr = &level] { _onLessonComplete(*levelPtr); }));
}

void DashboardScreen::_onLessonComplete(const LevelModel &level)
{
    // The step counts from the learner's current place, not from the lesson played; the
    // last lesson of a level stays put until the level's final exam is passed.
    const int last = static_cast<int>(level.lessons.size()) - 1;
    // With 12 lessons last is 11: a place of 4 becomes 5, while 11 stays. Reading the place inside
    // the update means the step starts from the profile's value at that moment, not from one
    // remembered when the lesson opened.
    _session.update([last](UserProfile &profile) {
        if (profile.currentLessonIndex < last) ++profile.currentLessonIndex;
    });
}

// Opens the sheet around the _freeAbacus member. Nothing here clears it on opening, so a number
// left on the beads is there again the next time, and showValue() has to run once before any bead
// moves.
void DashboardScreen::_openFreeAbacusModal()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("free_abacus_sheet"));
    // The content is created without a parent and so cannot inherit the direction yet; it is
    // copied from the dashboard to lay the sheet out right to left in Arabic.
    content->setLayoutDirection(layoutDirection());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(makeLabel(AppLocale::tr(QStringLiteral("free_abacus")), TextRole::headline), 1);
    auto *close = new QToolButton(content);
    close->setObjectName(QStringLiteral("close_sheet_button"));
    GlyphIcon::setButtonIcon(close, QStringLiteral("✕"), AppTheme::titleBarText, 16);
    close->setAutoRaise(true);
    close->setToolTip(pick("Close", "إغلاق"));
    close->setAccessibleName(close->toolTip());
    top->addWidget(close);
    column->addLayout(top);

    auto *valueRow = new QHBoxLayout;
    QLabel *value = makeAbacusValueLabel("free_abacus_value");
    valueRow->addWidget(value, 1, Qt::AlignVCenter);
    // No action is passed in here. The click is connected further down, once the soroban it has to
    // repaint exists.
    QPushButton *reset = makeAbacusResetButton("reset_free_abacus_button", content, {});
    valueRow->addWidget(reset, 0, Qt::AlignVCenter);
    column->addLayout(valueRow);

    const auto showValue = [value, this] {
        showAbacusValue(value, _freeAbacus.totalValue());
    };
    showValue();
    // The callback ignores the number it is given and reads the total from _freeAbacus again, so
    // the label has one source for bead moves and resets alike.
    auto *soroban = new SorobanWidget(_freeAbacus, true, [showValue](std::int64_t) { showValue(); }, content);
    soroban->setObjectName(QStringLiteral("free_abacus_soroban"));
    column->addWidget(soroban);

    auto *sheet = new BottomSheet(this, content);
    sheet->setObjectName(QStringLiteral("free_abacus_bottom_sheet"));
    sheet->setAccessibleName(AppLocale::tr(QStringLiteral("free_abacus")));
    connect(close, &QToolButton::clicked, sheet, &Overlay::close);
    // A reset asked for on the soroban is turned into a click on the button, so both ways run the
    // one handler below.
    connect(soroban, &SorobanWidget::resetRequested, reset, &QAbstractButton::click);
    // The sheet is the context object, so the connection ends with it and the handler cannot run
    // later on the captured soroban and label. The abacus is cleared first because showValue()
    // reads its total straight away.
    connect(reset, &QPushButton::clicked, sheet, [this, soroban, showValue] {
        _freeAbacus.reset();
        soroban->update();
        showValue();
    });
    sheet->open();
}

// Texts are fixed when the widgets are built, so the page shows the new language only after
// rebuild() has run again.
void DashboardScreen::_toggleLanguage()
{
    _session.toggleLanguage();
}

void DashboardScreen::_openSettings()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new SettingsScreen(_session));
}

}  // namespace tessaro
