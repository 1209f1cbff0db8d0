/*
 * Leads a new user through the setup, one step per page, and writes the answers into the profile
 * at the end. _currentStep, counted from 1, decides which page rebuild() makes; the buttons change
 * it and every choice is stored in a member before the page is built again. The two name fields
 * and the practice soroban are made once and moved into the page that needs them, so their
 * contents outlive the pages around them. The profile is read in the constructor to preselect
 * answers and is not given the new ones until the last step's button runs _finishOnboarding(),
 * which then calls the opener.
 */
#include "presentation/screens/onboarding/onboarding_screen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Form steps keep to a comfortable reading width; the teaching panels of steps 7 and 8
// may spread out so their grids get three columns.
constexpr int kSorobanMaxWidth = 560;
// Both ends are included, which gives ten chips, 5 to 14. The wording and minutes for the youngest
// test for the age 5 directly, so moving the lower end means revisiting those tests.
constexpr int kMinAge = 5;
constexpr int kMaxAge = 14;


// A text in both languages as plain pointers to literals, which lets the tables below be
// constexpr.
struct Bilingual {
    const char *en;
    const char *ar;
};

// Resolves the language when a page is built. The tables hold both texts, so a rebuild after a
// language change is enough to translate them.
[[nodiscard]] QString text(const Bilingual &b) { return pick(b.en, b.ar); }

// Indexed by step number minus one. The array is sized by kTotalSteps: too many entries do not
// compile, but a missing one would silently leave null pointers. The order must match the switch
// in _buildStepContent().
constexpr Bilingual kStepTitles[OnboardingScreen::kTotalSteps] = {
    {"Welcome", "مرحبًا بك"},
    {"Teacher Profile", "ملف المعلم"},
    {"Student Profile", "ملف الطالب"},
    {"Student Age", "عمر الطالب"},
    {"Abacus Familiarity", "الخبرة السابقة"},
    {"Personalized Plan", "الخطة المخصصة"},
    {"Teacher Preparation", "تجهيز المعلم"},
    {"Meet the Abacus", "التعرف على العداد"},
    {"Ready to Start", "الانطلاق"},
};

constexpr Bilingual kWelcomeBullets[] = {
    {"Step-by-step guidance for teachers even with zero prior abacus experience.",
     "قيادة المعلم خطوة بخطوة حتى لو لم تكن لديك أي خبرة سابقة بالعداد."},
    {"Rigorously graded 10-level curriculum starting from age 5 from absolute zero.",
     "منهج متدرج من 10 مستويات يبدأ من عمر 5 سنوات ومن الصفر تمامًا."},
    {"Rich procedural visual guides and clear finger mechanics without clutter.",
     "دعم بصري كامل وحركات أصابع واضحة بدون تعقيد أو حشو."},
    {"100% Offline-first, ultra-lightweight, high-speed standalone application.",
     "يعمل محليًا 100% Offline بدون إنترنت وبحجم خفيف فائق السرعة."},
};

// Pairs the value that is stored with the label that is shown. The order of the table is the order
// of the chips on the page, and has no effect on what is saved.
struct RoleChoice {
    TeacherRole value;
    Bilingual label;
};

constexpr RoleChoice kRoles[] = {
    {TeacherRole::teacher, {"👩‍🏫 Teacher", "👩‍🏫 معلم (Teacher)"}},
    {TeacherRole::parent, {"👨‍🏫 Coach", "👨‍🏫 مدرب (Coach)"}},
    {TeacherRole::selfLearner, {"🧑‍🎓 Self-Learner", "🧑‍🎓 متعلم ذاتي (Self-Learner)"}},
};

struct ExperienceChoice {
    AbacusExperience value;
    Bilingual label;
};

constexpr ExperienceChoice kExperiences[] = {
    {AbacusExperience::noExperience, {"🌱 No Experience (From Zero)", "🌱 لا توجد خبرة (ابدأ من الصفر)"}},
    {AbacusExperience::beginner, {"🌿 Beginner", "🌿 مبتدئ"}},
    {AbacusExperience::intermediate, {"🌲 Intermediate", "🌲 متوسط"}},
    {AbacusExperience::experienced, {"⭐ Experienced", "⭐ خبير"}},
};

// Like the chip choices, with a second text for the smaller line in the tile.
struct FamiliarityChoice {
    StudentAbacusFamiliarity value;
    Bilingual title;
    Bilingual explanation;
};

constexpr FamiliarityChoice kFamiliarities[] = {
    {StudentAbacusFamiliarity::fromZero,
     {"🌱 No, starting from absolute zero", "🌱 لا، يبدأ من الصفر تمامًا"},
     {"We begin with anatomy, zero reset, and numbers 1-4.",
      "سنبدأ بالتعرف على العداد والتصفير والأرقام 1-4 خطوة بخطوة."}},
    {StudentAbacusFamiliarity::knowsLittle,
     {"🌿 Knows a little", "🌿 يعرف القليل"},
     {"Can form basic digits but needs rule and finger discipline.",
      "يعرف تمثيل بعض الأرقام لكن يحتاج ضبط قواعد وحركات الأصابع."}},
    {StudentAbacusFamiliarity::previousTraining,
     {"⭐ Has previous training", "⭐ لديه تدريب سابق"},
     {"Will take readiness assessment for optimal placement.",
      "سيخضع لاختبار تقييم لتحديد نقطة الانطلاق المناسبة."}},
};

// The object name of a choice: its kind and the stored name of its value.
[[nodiscard]] QString choiceName(const char *kind, std::string_view value)
{
    // A string_view need not end in a null character, so its length is passed along. The parts are
    // joined by an underscore: kind "role_chip" and a value named "x" give "role_chip_x". The
    // stored names do not depend on the language, so neither do the object names.
    return QString::fromLatin1(kind) + QLatin1Char('_') + QString::fromLatin1(value.data(), qsizetype(value.size()));
}

// The fixed texts mix emoji into words. Where the text font lacks a character that also
// has an emoji form ("⭐"), take the colour emoji, as the other emoji of the row show,
// rather than a symbol font's outline.
void preferColourEmoji(QWidget *widget)
{
    QFont font = widget->font();
    // The family actually used: a generic name ("Sans Serif") in a list would not be
    // resolved and would leave the emoji font first.
    font.setFamilies({QFontInfo(font).family(), QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                      QStringLiteral("Apple Color Emoji")});
    widget->setFont(font);
}

// A heading that wraps: long Arabic headings must not widen the page.
QLabel *makeHeading(const QString &text, const char *name)
{
    QLabel *label = makeLabel(text, TextRole::headline);
    label->setWordWrap(true);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The muted explanation under a heading. Several steps use the same object name, which works
// because one step is on the page at a time.
QLabel *makeIntro(const QString &text, const char *name)
{
    QLabel *label = makeLabel(text, TextRole::body, AppTheme::muted);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Changes the label it is given and returns it, so it can be wrapped around the calls that create
// one.
QLabel *makeCentred(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// The glyph drawing of GlyphIcon as an icon, for the leading end of a text field.
QIcon glyphFieldIcon(const QString &glyph, const QColor &color)
{
    // GlyphIcon draws onto a button, so a button that is never shown takes the drawing. The QIcon
    // is a shared value that keeps its pixels, so it stays valid after the button is deleted.
    auto *probe = new QToolButton;
    GlyphIcon::setButtonIcon(probe, glyph, color, 18);
    QIcon icon = probe->icon();
    delete probe;
    return icon;
}

// A labelled text field: the label above it, then the field the screen owns.
QWidget *makeNameBlock(const QString &label, const char *labelName, QLineEdit *field)
{
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    QLabel *caption = makeLabel(label, TextRole::title);
    caption->setObjectName(QString::fromLatin1(labelName));
    // Ties the caption to the field as its label. The accessible name below is set again on each
    // build, because the field outlives the caption and would otherwise keep the name in the
    // former language.
    caption->setBuddy(field);
    layout->addWidget(caption);
    field->setAccessibleName(label);
    // The field becomes a child of this block, which belongs to a page that will be replaced. That
    // is acceptable because the constructor registered the field with _page.keep(); a field passed
    // here without that would go away with the page.
    field->setParent(block);
    layout->addWidget(field);
    // setParent() hides a widget, and the constructor hid the field as well, so it has to be shown
    // explicitly. It appears on screen together with the block.
    field->show();
    return block;
}

// A wrapping row of single-choice chips under one exclusive group.
QWidget *makeChipRow(const std::vector<ChoiceChip *> &chips)
{
    // Returns the row without a parent. The button group is a child of the row, so both go
    // together when the page is replaced. Callers mark the current answer before passing the chips
    // in, and the exclusive group then lets a click move the mark but not remove it.
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(row);
    group->setExclusive(true);
    for (ChoiceChip *chip : chips) {
        preferColourEmoji(chip);
        group->addButton(chip);
        flow->addWidget(chip);
    }
    return row;
}

// The round mark of a familiarity tile: a ring, with a dot inside when chosen.
class RadioMark : public QWidget {
public:
    // The owner is the tile that also holds this mark as a child, so the plain pointer cannot
    // outlive it.
    RadioMark(const QAbstractButton *owner, QWidget *parent) : QWidget(parent), _owner(owner)
    {
        setFixedSize(24, 24);
        // Presses pass through to the tile beneath. Without this a click on the ring would not
        // choose the answer.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Reads the tile's state at painting time and stores none. The tile repaints when it is
    // checked or unchecked, and its child is painted with it, so no signal is needed.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool on = _owner->isChecked();
        // Two pixels less on each side leave a 20 pixel ring in the 24 pixel widget, with room for
        // the pen. The dot is inset by another 4.5, which makes it 11 pixels wide.
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(on ? AppTheme::primary : AppTheme::faint, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(ring);
        if (on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppTheme::primary);
            painter.drawEllipse(ring.adjusted(4.5, 4.5, -4.5, -4.5));
        }
    }

private:
    const QAbstractButton *_owner;
};

// One answer of the familiarity step: a box with a radio mark, a title and an
// explanation, chosen by a press anywhere on it.
class FamiliarityTile : public QAbstractButton {
public:
    // The tile is a button whose face is made of child widgets: the layout holds the mark and two
    // labels, while paintEvent draws just the box. Title and explanation are also handed to
    // accessibility, so a screen reader gets both from the one control.
    FamiliarityTile(const QString &title, const QString &explanation, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setText(title);
        setAccessibleName(title);
        setAccessibleDescription(explanation);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The labels wrap, so a narrower tile needs more height. The policy tells the surrounding
        // layout to ask for the height at the actual width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);

        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(14);
        row->addWidget(new RadioMark(this, this), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        QLabel *titleLabel = makeLabel(title, TextRole::title);
        titleLabel->setObjectName(QStringLiteral("tile_title"));
        preferColourEmoji(titleLabel);
        QLabel *explanationLabel = makeLabel(explanation, TextRole::caption);
        explanationLabel->setObjectName(QStringLiteral("tile_explanation"));
        for (QLabel *label : {titleLabel, explanationLabel}) {
            // As with the mark, the labels let the mouse through so that the whole box reacts.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(label);
        }
        row->addLayout(texts, 1);
    }

    // The size comes from the labels and margins in the layout. Both functions rely on the layout
    // the constructor installs and would fail without one.
    [[nodiscard]] QSize sizeHint() const override { return layout()->totalSizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }

protected:
    // Draws the box first and the focus ring on top; the children are painted afterwards.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        const qreal width = on ? 2.0 : 1.2;
        // A pen is centred on the line it draws, so the box is inset by half the pen width to keep
        // the whole stroke visible: 1 pixel for the chosen tile's 2 pixel line, 0.6 for the
        // thinner one.
        const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.setPen(QPen(on ? AppTheme::primary : AppTheme::cardBorder, width));
        painter.setBrush(on ? AppTheme::primaryPale : QColor(Qt::white));
        painter.drawRoundedRect(box, 14, 14);
        if (hasFocus()) {
            QColor ring = AppTheme::primary;
            ring.setAlphaF(0.45f);
            painter.setPen(QPen(ring, 2));
            painter.setBrush(Qt::NoBrush);
            // The ring lies 3 pixels inside the box, and its radius is smaller by the same 3, 11
            // instead of 14, so the two curves run parallel.
            painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 11, 11);
        }
    }
};

}  // namespace

// The minutes stored in the profile. The higher bound is tested first, so each age meets one rule:
// 5 and below give 15, 6 to 8 give 20, and from 9 on it is 25.
int onboardingDailyTargetMinutes(int age)
{
    if (age > 8) return 25;
    if (age > 5) return 20;
    return 15;
}

// The minutes shown in the plan step, 15 at age 5 and 20 at any other age. The stored target comes
// from onboardingDailyTargetMinutes(), so a change to one does not carry over to the other.
int onboardingPlanMinutes(int age) { return age == 5 ? 15 : 20; }

// Turns the answers into profile fields without touching the session or the screen, so it can be
// used on any profile. It overwrites these fields whatever they held before. A name of spaces
// alone is stored as empty, and no default name is filled in here.
void applyOnboardingAnswers(UserProfile &profile, const OnboardingAnswers &answers)
{
    profile.teacherName = answers.teacherName.trimmed().toStdString();
    profile.studentName = answers.studentName.trimmed().toStdString();
    profile.teacherRole = answers.role;
    profile.teacherExperience = answers.experience;
    // Assigned in both directions: any answer other than no experience switches the guided mode
    // off, even if the profile had it on.
    profile.fullGuidedModeEnabled = answers.experience == AbacusExperience::noExperience;
    profile.studentAge = answers.age;
    profile.studentFamiliarity = answers.familiarity;
    profile.assessmentScore = 100;
    // Set together with the answers, so a profile marked as completed also holds them.
    profile.hasCompletedOnboarding = true;
    profile.dailyTargetMinutes = onboardingDailyTargetMinutes(answers.age);
}

// Copies the profile's present values into the members, so running the setup on a filled profile
// starts with the earlier answers selected. The fields and the soroban get this screen as their
// first parent, which owns them until a step takes them in.
OnboardingScreen::OnboardingScreen(LearnerSession &session, std::function<void()> onFinished, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _onFinished(std::move(onFinished)),
      _teacherNameController(new QLineEdit(QString::fromStdString(session.profile().teacherName), this)),
      _studentNameController(new QLineEdit(QString::fromStdString(session.profile().studentName), this)),
      _selectedRole(session.profile().teacherRole),
      _selectedExperience(session.profile().teacherExperience),
      _selectedAge(session.profile().studentAge),
      _selectedFamiliarity(session.profile().studentFamiliarity),
      _meetSoroban(new SorobanWidget(_meetAbacus, true, {}, this)),
      _page(this, QStringLiteral("onboarding"), PageWidth::form)
{
    setObjectName(QStringLiteral("onboarding_screen"));

    _teacherNameController->setObjectName(QStringLiteral("teacher_name_field"));
    // QLineEdit also cuts the text it already holds, so an overlong name from the profile is
    // shortened here too.
    _teacherNameController->setMaxLength(kMaxNameLength);
    _studentNameController->setMaxLength(kMaxNameLength);
    _teacherNameController->setClearButtonEnabled(true);
    _teacherNameController->addAction(glyphFieldIcon(QStringLiteral("👤"), AppTheme::primary),
                                      QLineEdit::LeadingPosition);
    _studentNameController->setObjectName(QStringLiteral("student_name_field"));
    _studentNameController->setClearButtonEnabled(true);
    _studentNameController->addAction(glyphFieldIcon(QStringLiteral("☺"), AppTheme::primary),
                                      QLineEdit::LeadingPosition);
    // None of the three is in a layout yet. Left visible, they would be drawn over the screen's
    // corner as soon as it is shown; the step that uses one shows it.
    _teacherNameController->hide();
    _studentNameController->hide();
    _meetSoroban->setMaximumWidth(kSorobanMaxWidth);
    _meetSoroban->hide();
    // These must be registered before the first rebuild. They carry what the user has typed or
    // moved, which a widget made anew with each page would lose. The casts give the list a single
    // element type.
    for (QWidget *kept : {static_cast<QWidget *>(_teacherNameController),
                          static_cast<QWidget *>(_studentNameController), static_cast<QWidget *>(_meetSoroban)})
        _page.keep(kept);

    rebuild();
}

// Builds title bar, header, step and footer anew for the current step. Answers are not read back
// from the old widgets, so anything that must survive has to be in a member or in a kept widget
// before this is called.
void OnboardingScreen::rebuild()
{
    // A redraw of the same step keeps the scroll position; a new step starts at its top.
    const bool newStep = _builtStep != _currentStep;
    // Has to come before the page is rebuilt, because it decides where the new page starts.
    if (newStep) _page.startAtTop();
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.setHeader(_buildHeader());
        // The scaffold keeps its width between builds, so the width is set for every step,
        // including the return from a wide one to a form.
        page.setMaxWidth(_currentStep == 7 || _currentStep == 8 ? PageWidth::wide : PageWidth::form);
        page.add(_buildStepContent());
        page.column()->addStretch(1);
        page.setFooter(_buildBottomBar());
    });
    // Recorded after the build, so that the next call can tell a redraw from a step change. The
    // focus is moved for a new step alone; a tap on a chip must not pull it away to a text field
    // or the main button.
    _builtStep = _currentStep;
    if (newStep) _focusStep();
}

// The constructor builds the first page before the screen is visible, so the focus is handed out
// again once it is shown.
void OnboardingScreen::showEvent(QShowEvent *event)
{
    ScreenWidget::showEvent(event);
    _focusStep();
}

// Gives the keyboard to the first usable text field of the page, or to the main button when the
// step has none. In the teacher and student steps typing can start at once; in a step without a
// field the main button is ready to be pressed.
void OnboardingScreen::_focusStep()
{
    QWidget *page = _page.page();
    QWidget *target = nullptr;
    if (page)
        for (QLineEdit *field : page->findChildren<QLineEdit *>())
            if (!field->isHidden() && field->isEnabled()) {
                target = field;
                break;
            }
    if (!target) target = findChild<QPushButton *>(QStringLiteral("continue_button"));
    handFocusTo(target, this);
}

TitleBar *OnboardingScreen::_buildTitleBar()
{
    // Shown in the dashboard's place rather than pushed, so there is nothing to go back to.
    auto *bar = new TitleBar(pick("Teacher & Student Setup Journey", "رحلة إعداد المعلم والطفل"), false, this);
    auto *language = new QToolButton(bar);
    language->setObjectName(QStringLiteral("language_button"));
    language->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button names the language it switches to: Arabic while the screen is in English, and the
    // reverse.
    language->setText(pick("العربية", "English"));
    GlyphIcon::setButtonIcon(language, QStringLiteral("🌐"), AppTheme::titleBarText, 16);
    language->setAccessibleName(languageButtonName());
    language->setCursor(Qt::PointingHandCursor);
    connect(language, &QToolButton::clicked, this, &OnboardingScreen::_toggleLanguage);
    bar->addAction(language);
    return bar;
}

QWidget *OnboardingScreen::_buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("step_header"));
    // Lets a plain widget paint the background and border given in its style sheet. The selector
    // below names this one widget, so the border is not repeated around the labels inside it.
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("QWidget#step_header { background: white; border-bottom: 1px solid %1; }")
                              .arg(AppTheme::cardBorder.name()));
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(20, 12, 20, 14);
    layout->setSpacing(10);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    QLabel *counter = makeLabel(pick("Step", "الخطوة") + QLatin1Char(' ') + formatNumber(_currentStep) +
                                    QStringLiteral(" / ") + formatNumber(kTotalSteps),
                                TextRole::caption);
    counter->setObjectName(QStringLiteral("step_counter_label"));
    counter->setWordWrap(false);
    row->addWidget(counter, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Steps count from 1 and the table from 0, so step 1 takes entry 0. _onContinue() and
    // _onBack() keep the step between 1 and kTotalSteps, which keeps the index within the table.
    QLabel *title = makeLabel(text(kStepTitles[_currentStep - 1]), TextRole::title, AppTheme::primary);
    title->setObjectName(QStringLiteral("step_title_label"));
    title->setWordWrap(false);
    row->addWidget(title, 0, Qt::AlignVCenter);
    layout->addLayout(row);

    auto *progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("step_progress"));
    // The range starts at 0 while the steps start at 1, so the first step already fills one part
    // and the last fills the bar.
    progress->setRange(0, kTotalSteps);
    progress->setValue(_currentStep);
    progress->setTextVisible(false);
    // Read out as the counter above it shows.
    progress->setAccessibleName(counter->text());
    progress->setFixedHeight(6);
    progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                           "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                                .arg(AppTheme::cardBorder.name(), AppTheme::primary.name()));
    layout->addWidget(progress);
    return header;
}

// Returns a new widget without a parent, which the page takes over. The default case is the last
// step. A step added in the middle shifts the numbers after it, which also touches the title table
// and the wide steps in rebuild().
QWidget *OnboardingScreen::_buildStepContent()
{
    switch (_currentStep) {
    case 1: return _buildWelcomeStep();
    case 2: return _buildTeacherStep();
    case 3: return _buildStudentStep();
    case 4: return _buildAgeStep();
    case 5: return _buildFamiliarityStep();
    case 6: return _buildPlanStep();
    case 7: return _buildPreparationStep();
    case 8: return _buildMeetAbacusStep();
    default: return _buildLaunchStep();
    }
}

QWidget *OnboardingScreen::_buildWelcomeStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("welcome_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(14);

    auto *logo = new AppLogoWidget(84, false, step);
    logo->setObjectName(QStringLiteral("app_logo"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    QLabel *title = makeCentred(makeLabel(AppLocale::tr(QStringLiteral("app_title")), TextRole::headline,
                                          AppTheme::primary));
    title->setObjectName(QStringLiteral("app_title_label"));
    // The rule is appended to the style the label already has. Replacing it would drop the colour
    // set by makeLabel, while a later rule for the same property wins over the earlier one.
    title->setStyleSheet(title->styleSheet() + QStringLiteral("QLabel { font-size: 28px; font-weight: 800; }"));
    layout->addWidget(title);
    QLabel *tagline = makeCentred(makeLabel(AppLocale::tr(QStringLiteral("app_tagline")), TextRole::body, AppTheme::muted));
    tagline->setObjectName(QStringLiteral("app_tagline_label"));
    layout->addWidget(tagline);
    layout->addSpacing(6);

    auto *box = new Card;
    box->setObjectName(QStringLiteral("welcome_box"));
    QLabel *heading = makeLabel(pick("Complete Educational Leadership System:", "منظومة القيادة التعليمية الشاملة:"),
                                TextRole::title);
    heading->setObjectName(QStringLiteral("welcome_box_title"));
    box->body()->addWidget(heading);
    int index = 0;
    for (const Bilingual &bullet : kWelcomeBullets) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new GlyphIcon(QStringLiteral("✔"), AppTheme::primary, 16), 0, Qt::AlignTop);
        QLabel *label = makeLabel(text(bullet), TextRole::body);
        // The index is raised before use, so the first bullet is welcome_bullet_1.
        label->setObjectName(QStringLiteral("welcome_bullet_%1").arg(++index));
        row->addWidget(label, 1);
        box->body()->addLayout(row);
    }
    layout->addWidget(box);
    return step;
}

// Name, role and experience of the teacher. The name stays in its field; the two chip rows write
// to members through their handlers, which rebuild the step and so also decide whether the note at
// the end appears.
QWidget *OnboardingScreen::_buildTeacherStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("teacher_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(makeHeading(pick("Teacher / Coach Profile", "بيانات المعلم والمدرب"), "step_heading"));
    layout->addWidget(makeIntro(pick("We will customize coaching based on your role and experience level.",
                                     "سنخصص الشرح والتوجيهات وفقًا لمستواك ودورك التعليمي."),
                                "step_intro"));
    layout->addWidget(makeNameBlock(pick("Teacher / Coach Name", "اسم المعلم / المدرب"), "teacher_name_label",
                                    _teacherNameController));

    layout->addSpacing(4);
    QLabel *roleLabel = makeLabel(pick("Your Role:", "دورك في التدريس:"), TextRole::title);
    roleLabel->setObjectName(QStringLiteral("role_label"));
    layout->addWidget(roleLabel);
    std::vector<ChoiceChip *> roleChips;
    for (const RoleChoice &choice : kRoles) {
        auto *chip = new ChoiceChip(text(choice.label));
        chip->setObjectName(choiceName("role_chip", teacherRoleName(choice.value)));
        // The handlers below listen to clicked, which setChecked() does not send. Marking the
        // current answer during a build therefore does not start another rebuild.
        chip->setChecked(choice.value == _selectedRole);
        // A copy of the value goes into the handler, which runs long after the loop variable is
        // gone.
        const TeacherRole value = choice.value;
        connect(chip, &QAbstractButton::clicked, this, [this, value] { _onRoleSelected(value); });
        roleChips.push_back(chip);
    }
    layout->addWidget(makeChipRow(roleChips));

    layout->addSpacing(4);
    QLabel *experienceLabel =
        makeLabel(pick("Previous Abacus Experience:", "هل لديك خبرة سابقة في العداد (Abacus)؟"), TextRole::title);
    experienceLabel->setObjectName(QStringLiteral("experience_label"));
    layout->addWidget(experienceLabel);
    std::vector<ChoiceChip *> experienceChips;
    for (const ExperienceChoice &choice : kExperiences) {
        auto *chip = new ChoiceChip(text(choice.label));
        chip->setObjectName(choiceName("experience_chip", abacusExperienceName(choice.value)));
        chip->setChecked(choice.value == _selectedExperience);
        const AbacusExperience value = choice.value;
        connect(chip, &QAbstractButton::clicked, this, [this, value] { _onExperienceSelected(value); });
        experienceChips.push_back(chip);
    }
    layout->addWidget(makeChipRow(experienceChips));

    // The same condition sets fullGuidedModeEnabled in applyOnboardingAnswers(). Keep the two
    // alike, or the note would announce a mode that is not stored.
    if (_selectedExperience == AbacusExperience::noExperience) {
        auto *note = new Card;
        note->setObjectName(QStringLiteral("guided_mode_note"));
        note->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
        note->setCornerRadius(12);
        note->body()->setContentsMargins(14, 12, 14, 12);
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new GlyphIcon(QStringLiteral("✔"), AppTheme::primary, 18), 0, Qt::AlignTop);
        QLabel *label = makeLabel(
            pick("Enabled: Full Guided Teaching Mode — we will script exactly what to demonstrate and say!",
                 "مُفعّل: وضع \"القيادة التعليمية الكاملة\" (Full Guided Teaching Mode) — سنكتب لك بالضبط ما "
                 "تعرضه وما تقوله!"),
            TextRole::body, AppTheme::primary);
        label->setObjectName(QStringLiteral("guided_mode_text"));
        label->setStyleSheet(label->styleSheet() + QStringLiteral("QLabel { font-weight: 600; }"));
        row->addWidget(label, 1);
        note->body()->addLayout(row);
        layout->addWidget(note);
    }
    return step;
}

// A single field, and an empty name is accepted: _onContinue() does not look at it, and the plan
// step puts a general word in its place.
QWidget *OnboardingScreen::_buildStudentStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("student_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(makeHeading(pick("Student Profile", "بيانات الطالب الصغير"), "step_heading"));
    layout->addWidget(makeIntro(pick("Enter the name of the child starting the journey.",
                                     "أدخل اسم الطفل الذي سيبدأ رحلة التميز الذهني."),
                                "step_intro"));
    layout->addWidget(
        makeNameBlock(pick("Student Name", "اسم الطالب / الطفل"), "student_name_label", _studentNameController));
    return step;
}

// Chips for the ages and below them a box that describes the chosen one. The box is worked out
// from _selectedAge, so it changes through the rebuild that a chip triggers.
QWidget *OnboardingScreen::_buildAgeStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("age_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(makeHeading(pick("How old is the student? (Mandatory)", "كم عمر الطفل؟ (تحديد إلزامي)"),
                                  "step_heading"));
    layout->addWidget(makeIntro(pick("Age directly scales UI font size, button targets, text density, session length, "
                                     "and hint depth.",
                                     "يؤثر العمر مباشرة على حجم الأزرار، كمية النص، سرعة الشرح، ومدة التدريب اليومية."),
                                "step_intro"));

    std::vector<ChoiceChip *> chips;
    for (int age = kMinAge; age <= kMaxAge; ++age) {
        auto *chip = new ChoiceChip(formatNumber(age) + pick(" Years", " سنوات"));
        chip->setObjectName(QStringLiteral("age_chip_%1").arg(age));
        // The selection starts from the profile's age. If that lies outside 5 to 14, no chip is
        // marked, while the box below still shows the number.
        chip->setChecked(age == _selectedAge);
        connect(chip, &QAbstractButton::clicked, this, [this, age] { _onAgeSelected(age); });
        chips.push_back(chip);
    }
    layout->addWidget(makeChipRow(chips));

    // Exactly 5, as in onboardingPlanMinutes(). This one flag picks the colours, icon, title and
    // text, so the box cannot mix the two versions.
    const bool early = _selectedAge == 5;
    auto *box = new Card;
    box->setObjectName(QStringLiteral("age_info_box"));
    box->setCornerRadius(14);
    if (early)
        box->setColors(AppTheme::primaryPale, AppTheme::primary);
    else
        box->setColors(AppTheme::surfaceMuted, AppTheme::cardBorder);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *icon = new GlyphIcon(early ? QStringLiteral("🧒") : QStringLiteral("🏫"), early ? AppTheme::primary : AppTheme::muted, 28);
    icon->setObjectName(QStringLiteral("age_info_icon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const QString age = formatNumber(_selectedAge);
    // For age 9 the English title reads "Optimized for Age 9". The number is joined in separately
    // for each language because it stands in the middle of the Arabic text.
    const QString titleText =
        early ? pick("Optimized for Age 5 (Early Foundation)", "تخصيص كامل لعمر 5 سنوات (تأسيس مبكر)")
              : pick(QStringLiteral("Optimized for Age ") + age,
                     QStringLiteral("تخصيص مدرسي متقدم (عمر ") + age + QStringLiteral(" سنة)"));
    const QString bodyText =
        early ? pick("Simple visual UI, big tactile buttons, 15-min sessions, and encouraging guidance.",
                     "واجهة بسيطة بأزرار كبيرة، صور مرئية واضحة، جلسات قصيرة 15 دقيقة، وتكرار تشجيعي.")
              : pick("Progressive 20-25 min sessions with advanced speed drills.",
                     "جلسات تدريبية متدرجة 20-25 دقيقة مع مؤشرات سرعة متقدمة.");
    QLabel *title = makeLabel(titleText, TextRole::title, early ? AppTheme::primary : AppTheme::titleBarText);
    title->setObjectName(QStringLiteral("age_info_title"));
    texts->addWidget(title);
    QLabel *body = makeLabel(bodyText, TextRole::body);
    body->setObjectName(QStringLiteral("age_info_text"));
    texts->addWidget(body);
    row->addLayout(texts, 1);
    box->body()->addLayout(row);
    layout->addWidget(box);
    return step;
}

QWidget *OnboardingScreen::_buildFamiliarityStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("familiarity_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(
        makeHeading(pick("Does the student know Abacus?", "هل يعرف الطفل العداد (Abacus)؟"), "step_heading"));
    // The tiles stand directly in the step's layout, so the group belongs to the step and not to a
    // row as with the chips. It makes separate tiles act as one question.
    auto *group = new QButtonGroup(step);
    group->setExclusive(true);
    for (const FamiliarityChoice &choice : kFamiliarities) {
        auto *tile = new FamiliarityTile(text(choice.title), text(choice.explanation));
        tile->setObjectName(choiceName("familiarity_tile", studentAbacusFamiliarityName(choice.value)));
        tile->setChecked(choice.value == _selectedFamiliarity);
        group->addButton(tile);
        const StudentAbacusFamiliarity value = choice.value;
        // The click has already moved the mark within the group. The handler stores the answer,
        // and the rebuild then draws the tiles again from the stored value.
        connect(tile, &QAbstractButton::clicked, this, [this, value] { _onFamiliaritySelected(value); });
        layout->addWidget(tile);
    }
    return step;
}

// A summary of the answers given so far, with nothing to edit. It is made from the members and the
// name fields, so going back, changing an answer and returning shows the new value.
QWidget *OnboardingScreen::_buildPlanStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("plan_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(makeHeading(pick("Personalized Learning Plan", "الخطة التعليمية المخصصة (Your Learning Journey)"),
                                  "step_heading"));

    // Taken from the fields, since the profile does not have the new names before the setup ends.
    // The fields are not on this page but keep their text.
    const QString teacher = _teacherNameController->text().trimmed();
    const QString student = _studentNameController->text().trimmed();
    // The name is the stem of two object names: "plan_age" gives plan_age_label and
    // plan_age_value.
    struct Row {
        const char *name;
        QString label;
        QString value;
    };
    // Coach, student, age and daily time follow the answers. The starting point and the weekly
    // schedule are fixed texts. A blank name shows a general word on this page alone, and the
    // profile still gets the empty name.
    const Row rows[] = {
        {"plan_coach", pick("Coach", "المعلم المشرف"), teacher.isEmpty() ? pick("Coach", "المدرب") : teacher},
        {"plan_student", pick("Student", "الطالب البطل"), student.isEmpty() ? pick("Student", "دارس جديد") : student},
        {"plan_age", pick("Age", "عمر الطالب"), formatNumber(_selectedAge) + QLatin1Char(' ') + pick("Years", "سنوات")},
        {"plan_start", pick("Starting Point", "نقطة الانطلاق"),
         pick("Level 1: Foundation", "المستوى 1: التأسيس الشامل")},
        {"plan_daily", pick("Recommended Daily Time", "مدة التدريب اليومية"),
         formatNumber(onboardingPlanMinutes(_selectedAge)) + QLatin1Char(' ') + pick("Minutes", "دقيقة")},
        {"plan_weekly", pick("Weekly Schedule", "الجدول الأسبوعي"), pick("5 Days per week", "5 أيام أسبوعيًا")},
    };

    auto *box = new Card;
    box->setObjectName(QStringLiteral("plan_box"));
    box->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
    box->body()->setSpacing(0);
    box->body()->setContentsMargins(18, 6, 18, 6);
    bool first = true;
    // A thin line goes before each row except the first, so six rows get five lines and none lies
    // against the border of the box.
    for (const Row &r : rows) {
        if (!first) {
            auto *rule = new QFrame;
            rule->setFixedHeight(1);
            rule->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::primaryBorder.name()));
            box->body()->addWidget(rule);
        }
        first = false;
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 11, 0, 11);
        line->setSpacing(16);
        QLabel *label = makeLabel(r.label, TextRole::body, AppTheme::muted);
        label->setObjectName(QString::fromLatin1(r.name) + QStringLiteral("_label"));
        QLabel *value = makeLabel(r.value, TextRole::title);
        value->setObjectName(QString::fromLatin1(r.name) + QStringLiteral("_value"));
        // A Latin name in Arabic would otherwise take its own text's trailing side.
        value->setAlignment(QStyle::visualAlignment(AppLocale::layoutDirection(), Qt::AlignTrailing) |
                            Qt::AlignAbsolute | Qt::AlignVCenter);
        line->addWidget(label, 1);
        line->addWidget(value, 1);
        box->body()->addLayout(line);
    }
    layout->addWidget(box);
    return step;
}

// Two teaching panels without any answer to store, so this step adds nothing to the profile.
QWidget *OnboardingScreen::_buildPreparationStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("preparation_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new AbacusSpecsAndToolsWidget);
    layout->addWidget(new FingerTechniqueIllustration);
    return step;
}

// The picture of the parts comes first, then a soroban to try out. What is set on it is not read
// by any other step and is not saved, but stays there when the user leaves the step and comes
// back.
QWidget *OnboardingScreen::_buildMeetAbacusStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("meet_abacus_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new AbacusAnatomyIllustration);

    auto *card = new Card;
    card->setObjectName(QStringLiteral("try_abacus_card"));
    QLabel *title = makeLabel(pick("Try moving the beads interactively:", "جرب لمس وتحريك الخرزات بنفسك الآن:"),
                              TextRole::title);
    title->setObjectName(QStringLiteral("try_abacus_title"));
    card->body()->addWidget(title);
    // The beads are all the step shows of the value, and the soroban repaints them itself
    // on every tap, so a tap redraws nothing else and the soroban is never made again.
    _meetSoroban->setParent(card);
    // As wide as the card allows up to its maximum, centred.
    auto *row = new QHBoxLayout;
    // The stretch factors 1, 1000 and 1 give the soroban nearly all of the row until it reaches
    // its maximum of 560. In a row 760 wide, about 200 remain, and the two outer stretches take
    // some 100 each.
    row->addStretch(1);
    row->addWidget(_meetSoroban, 1000);
    row->addStretch(1);
    card->body()->addLayout(row);
    // Needed after the change of parent, which hides the soroban, and because the constructor hid
    // it at the start.
    _meetSoroban->show();
    layout->addWidget(card);
    return step;
}

// The closing page. Nothing has been saved when it appears; that happens when the button in the
// footer is pressed.
QWidget *OnboardingScreen::_buildLaunchStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("launch_step"));
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 24, 0, 0);
    layout->setSpacing(14);
    auto *rocket = new GlyphIcon(QStringLiteral("🚀"), AppTheme::primary, 60);
    rocket->setObjectName(QStringLiteral("launch_icon"));
    layout->addWidget(rocket, 0, Qt::AlignHCenter);
    QLabel *heading = makeCentred(
        makeHeading(pick("Everything is Ready to Launch!", "كل شيء جاهز للانطلاق!"), "step_heading"));
    heading->setStyleSheet(heading->styleSheet() + QStringLiteral("QLabel { font-size: 26px; }"));
    layout->addWidget(heading);
    layout->addWidget(makeCentred(makeIntro(
        pick("You and the student are now fully prepared to begin Lesson 1 of Level 1.",
             "أنت والطفل الآن جاهزان لبدء الدرس الأول من المستوى الأول بأعلى معايير التأسيس."),
        "step_intro")));
    return step;
}

// The footer with the way back and the way forward. It is made anew for each step, so the buttons
// fit the step without being updated.
QWidget *OnboardingScreen::_buildBottomBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("bottom_bar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("QWidget#bottom_bar { background: white; border-top: 1px solid %1; }")
                           .arg(AppTheme::cardBorder.name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(12);
    // The first step has no step before it, so the button is left out. The stretch after it holds
    // the main button at the trailing end in either case.
    if (_currentStep > 1) {
        QPushButton *back = makeButton(pick("Back", "السابق"), ButtonStyle::outlined);
        back->setObjectName(QStringLiteral("previous_step_button"));
        back->setMinimumWidth(110);
        connect(back, &QPushButton::clicked, this, &OnboardingScreen::_onBack);
        row->addWidget(back);
    }
    row->addStretch(1);
    const bool last = _currentStep == kTotalSteps;
    QPushButton *main = makeButton(last ? pick("Begin Learning 🚀", "انطلاق المنهج 🚀") : pick("Continue", "التالي"),
                                   ButtonStyle::filled);
    // _focusStep() looks the button up by this name, so it stays the same on the last step, where
    // just the label differs. _onContinue() tells the two cases apart by the step number.
    main->setObjectName(QStringLiteral("continue_button"));
    main->setMinimumWidth(160);
    connect(main, &QPushButton::clicked, this, &OnboardingScreen::_onContinue);
    row->addWidget(main);
    return bar;
}

// The answers are not lost by a switch in the middle of the setup: names are in the kept fields
// and choices in members. The step does not change, so the page keeps its scroll position and the
// focus is not moved.
void OnboardingScreen::_toggleLanguage()
{
    // Under the root, the locale change already rebuilds every screen, this one
    // included; the rebuild here serves a screen shown on its own.
    _session.toggleLanguage();
    rebuild();
}

// Moves on without checking the answers, since each question has a preset or may stay empty. On
// the last step it ends the setup instead of counting further, which keeps the step within the
// title table.
void OnboardingScreen::_onContinue()
{
    if (_currentStep >= kTotalSteps) {
        _finishOnboarding();
        return;
    }
    ++_currentStep;
    rebuild();
}

void OnboardingScreen::_onBack()
{
    // Guards the lower end even though the first step shows no back button, because step 0 would
    // read before the start of the title table.
    if (_currentStep <= 1) return;
    --_currentStep;
    rebuild();
}

// Keeps the choice in a member first, then redraws. The rebuild replaces the page that holds the
// clicked chip, so nothing may use that chip afterwards. The three handlers below work the same
// way.
void OnboardingScreen::_onRoleSelected(TeacherRole role)
{
    _selectedRole = role;
    rebuild();
}

void OnboardingScreen::_onExperienceSelected(AbacusExperience experience)
{
    _selectedExperience = experience;
    rebuild();
}

// The age feeds the box on this step, the minutes and age in the plan, and the daily target stored
// at the end.
void OnboardingScreen::_onAgeSelected(int age)
{
    _selectedAge = age;
    rebuild();
}

void OnboardingScreen::_onFamiliaritySelected(StudentAbacusFamiliarity familiarity)
{
    _selectedFamiliarity = familiarity;
    rebuild();
}

// Saves, plays the sound and then reports to the opener. The save comes first, so that the opener
// finds the completed profile. The callback comes last because it may replace this screen, so no
// member should be used after it.
void OnboardingScreen::_finishOnboarding()
{
    // Filled by position, so the order here has to follow the declaration of OnboardingAnswers.
    // The names go in as typed and are trimmed when they are applied.
    const OnboardingAnswers answers{_teacherNameController->text(), _studentNameController->text(), _selectedRole,
                                    _selectedExperience, _selectedAge, _selectedFamiliarity};
    // All fields are changed within one update, so those who follow the session do not meet a
    // half-filled profile. The answers are captured by reference, which requires the function to
    // run before update() returns.
    _session.update([&answers](UserProfile &profile) { applyOnboardingAnswers(profile, answers); });
    SoundService::play(SoundType::levelUp);
    if (_onFinished) _onFinished();
}

}  // namespace tessaro
