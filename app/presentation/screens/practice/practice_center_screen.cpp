/*
 * Runs a practice area with three views, hub, session and summary, chosen from two flags. The hub
 * sets level, rule, rows, mode and length; starting a session turns them into a request, takes
 * questions from a replaceable source and walks through them by index. A state change usually
 * alters the fields first and then redraws, since the builders only read those fields. The answer
 * field and the soroban are made once and moved into each new session view, while the rest of the
 * page is built anew. A verdict updates the session's own tallies and the learner's stored profile
 * together.
 */
#include "presentation/screens/practice/practice_center_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/number_field.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/sideways_strip.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/abacus/abacus_value_row.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Wide windows keep the content to a comfortable reading width.
// Seven rods of at most 40-pixel beads need no more than this.
constexpr int kMaxSorobanWidth = 620;
// Massive mode asks for this many questions in place of _questionCount when the request is put
// together.
constexpr int kMassiveSessionLength = 50;
// These bounds hold the row count when a preset adds a row; the level table is not checked against
// them, so new table entries should stay within 2 to 8.
constexpr int kMinRows = 2;
constexpr int kMaxRows = 8;
// Used both as the grid's real spacing and in its column calculation. The two must agree, or the
// last chip of a row would not fit.
constexpr int kChipSpacing = 10;


// What a level loads into the screen when it is chosen: the rule to drill, the digits per number
// and the rows per question.
struct LevelDefaults {
    RuleType rule;
    int digits;
    int rows;
};

// Levels 1 to 10, in order.
constexpr LevelDefaults kLevelDefaults[] = {
    {RuleType::foundation, 1, 2},      {RuleType::directAddSub, 1, 3}, {RuleType::smallFriendAdd, 1, 3},
    {RuleType::bigFriendAdd, 1, 3},    {RuleType::bigFriendSub, 1, 3}, {RuleType::mixedFriendAdd, 1, 3},
    {RuleType::speedMultiDigit, 2, 4}, {RuleType::mentalAnzan, 2, 4},  {RuleType::grandMastery, 3, 6},
    {RuleType::grandMastery, 3, 6},
};
// Derived from the table, so the level chips, the range check and the search by rule follow it
// when a row is added.
constexpr int kLevelCount = static_cast<int>(std::size(kLevelDefaults));

// The key becomes part of the chip's object name and stays the same in both languages; only en and
// ar are shown.
struct ModeText {
    PracticeTrainingMode mode;
    const char *key;
    const char *en;
    const char *ar;
};

// The order here is the order of the chips. _buildModeChip() looks its mode up in this table and
// uses the result without testing for a miss, so a mode needs a row here before it gets a chip.
constexpr ModeText kModes[] = {
    {PracticeTrainingMode::standard, "standard", "Standard", "تدريب قياسي (Standard)"},
    {PracticeTrainingMode::guided, "guided", "Guided", "تدريب موجه خطوة بخطوة"},
    {PracticeTrainingMode::massive, "massive", "Massive (50)", "تدريب مكثف ضخم (50 مسألة)"},
    {PracticeTrainingMode::weakness, "weakness", "Weakness Recovery", "علاج نقاط الضعف والأخطاء"},
    {PracticeTrainingMode::speed, "speed", "Speed Sprint", "تدريب السرعة والمؤقت"},
    {PracticeTrainingMode::challenge, "challenge", "Challenge", "تحدي الأبطال (صفوف إضافية)"},
    {PracticeTrainingMode::teacher, "teacher", "Teacher Mode", "وضع المعلم (حل مسبق)"},
};

// One press sets several choices at once. An empty secondsPerQuestion leaves the current time
// limit alone, and addsRow raises the present row count by one instead of setting a fixed one.
struct Preset {
    std::string_view name;
    const char *en;
    const char *ar;
    int questionCount;
    PracticeTrainingMode mode;
    std::optional<int> secondsPerQuestion;
    bool addsRow;
};

const Preset kPresets[] = {
    {"quick", "Quick (5)", "سريع (5 مسائل)", 5, PracticeTrainingMode::standard, {}, false},
    {"normal", "Normal (10)", "افتراضي (10 مسائل)", 10, PracticeTrainingMode::standard, {}, false},
    {"deep", "Deep Practice (25)", "مكثف (25 مسألة)", 25, PracticeTrainingMode::massive, {}, false},
    {"speed", "Speed Sprint", "سرعة (15 مسألة)", 15, PracticeTrainingMode::speed, 4, false},
    {"challenge", "Challenge", "تحدي", 20, PracticeTrainingMode::challenge, {}, true},
};

// A steady clock does not jump when the system time is changed. Its readings have no meaning as a
// time of day; only the difference between two of them is used.
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The default question source. The request's seconds per question are not passed on, because the
// countdown is run by the screen and does not shape the numbers.
std::vector<QuestionModel> generate(const PracticeRequest &r)
{
    // Only what the lessons up to the chosen level teach; a rule they have not reached
    // yet gives way to the level's own drills.
    return QuestionGenerator::generateForLevel(r.count, r.level, r.rule, r.digits, r.rows);
}

// "smallFriendSub: 7 + -2 != 4": the rule, the rows as written, and the answer judged.
std::string mistakeText(const QuestionModel &question, std::int64_t judged)
{
    std::string text(ruleTypeName(question.rule));
    text += ": ";
    for (std::size_t i = 0; i < question.numbers.size(); ++i) {
        if (i > 0) text += " + ";
        text += std::to_string(question.numbers[i]);
    }
    text += " != ";
    text += std::to_string(judged);
    return text;
}

// The value passed as before is the running total ahead of this row. With step 2, number -2 and
// before 7 the line subtracts and ends in a new value of 5. Zero takes the adding branch.
QString solutionStepText(int step, std::int64_t number, std::int64_t before)
{
    QString text = pick("Step ", "الخطوة ") + formatNumber(step) + QStringLiteral(": ");
    if (number >= 0)
        text += pick("Add (+", "إضافة (+") + formatNumber(number) + QStringLiteral(")");
    else
        text += pick("Subtract (", "طرح (") + formatNumber(number) + QStringLiteral(")");
    text += pick(" to ", " للعدد السابق ") + formatNumber(before);
    text += pick(" -> New Value = ", " ← القيمة الحالية = ") + formatNumber(before + number);
    return text;
}

QLabel *sectionLabel(const QString &text) { return makeLabel(text, TextRole::title); }

// Chips of one choice share a grid whose column count follows how many of the widest
// chip fit, so long Arabic labels never get cut and short English ones do not sprawl.
ResponsiveGrid *chipGrid(const std::vector<QAbstractButton *> &chips, int maxColumns)
{
    // Starting at 1 keeps the divisor in the column calculation positive even for an empty list.
    // maxColumns must be at least 1, since std::clamp needs its lower bound not to exceed the
    // upper one.
    int widest = 1;
    for (const QAbstractButton *chip : chips) widest = std::max(widest, chip->sizeHint().width());
    // n chips need n widths and n - 1 gaps, so one gap is added to both sides of the division.
    // With a widest chip of 150, a width of 630 gives 640 / 160 = 4 columns, while 629 gives 3.
    auto *grid = new ResponsiveGrid([widest, maxColumns](int width) {
        return std::clamp((width + kChipSpacing) / (widest + kChipSpacing), 1, maxColumns);
    });
    grid->setSpacing(kChipSpacing, kChipSpacing);
    for (QAbstractButton *chip : chips) {
        // Expanding sideways lets a narrow chip fill its cell, so the columns line up although the
        // labels differ in length.
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(chip);
    }
    return grid;
}

// A glyph and a number side by side: the session's tallies.
QWidget *tally(const QString &glyph, const QColor &color, int count, const char *name)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(new GlyphIcon(glyph, color, 16, box), 0, Qt::AlignVCenter);
    auto *label = makeLabel(formatNumber(count), TextRole::title, color);
    label->setObjectName(QString::fromLatin1(name));
    // A wrapped number would make the top bar taller, so the count stays on one line.
    label->setWordWrap(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    return box;
}


}  // namespace

// Members that the builders read are set up first and the page is drawn last. The answer field and
// the soroban start as children of the screen itself, which is how _redraw() can later tell that
// the field is not placed in the page.
PracticeCenterScreen::PracticeCenterScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _questionSource(generate),
      _stopwatchClock(steadyMilliseconds),
      _practiceAbacus(7, 6),
      _answerController(new QLineEdit(this)),
      _soroban(new SorobanWidget(
          _practiceAbacus, true, [this](std::int64_t total) { _onAbacusValueChanged(total); }, this)),
      _questionTimer(new QTimer(this)),
      _page(this, QStringLiteral("practice"))
{
    setObjectName(QStringLiteral("practice_center_screen"));
    // The level comes from the profile. If it lies outside the level table, the call below changes
    // nothing and the rule, digits and rows keep their initial values.
    _selectedLevel = _profile.workingLevel();
    _updateDefaultRuleForLevel(_selectedLevel);

    _answerController->setObjectName(QStringLiteral("answer_field"));
    // The field and the soroban must outlive a page rebuild: their pointers are used again by the
    // next session view and by the handlers that clear or update them.
    _page.keep(_answerController);
    _page.keep(_soroban);
    _answerController->setAlignment(Qt::AlignCenter);
    // This is only a hint for on-screen keyboards. What may actually be typed is decided by the
    // validator set below.
    _answerController->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits from an Arabic keyboard too, as the soroban takes them.
    _answerController->setValidator(new WholeNumberValidator(15, true, _answerController));
    _answerController->setStyleSheet(
        QStringLiteral("QLineEdit { font-size: 26px; font-weight: 800; padding: 6px 12px; }"));
    _answerController->setMinimumHeight(54);
    // Digits are typed and read left to right in both languages.
    _answerController->setLayoutDirection(Qt::LeftToRight);
    // Hidden until a session view lays it out; otherwise it would float over the hub as a direct
    // child of the screen.
    _answerController->hide();
    // Enter takes the same path as the check button, with one difference: Qt emits returnPressed
    // only when the validator accepts the text.
    connect(_answerController, &QLineEdit::returnPressed, this, [this] { _checkAnswer(); });
    // Fires for text set by the program too, so moving a bead, which writes its total into the
    // field, takes the hint away just as typing does.
    connect(_answerController, &QLineEdit::textChanged, this, [this] {
        if (_emptyAnswerHint) _emptyAnswerHint->hide();
    });

    _soroban->setObjectName(QStringLiteral("practice_soroban"));
    _soroban->hide();

    _questionTimer->setObjectName(QStringLiteral("question_timer"));
    // One tick per second, which is why _secondsLeft can simply be lowered by one on each tick.
    _questionTimer->setInterval(1000);
    connect(_questionTimer, &QTimer::timeout, this, &PracticeCenterScreen::_onQuestionTimerTick);

    rebuild();
}

PracticeCenterScreen::~PracticeCenterScreen() = default;

void PracticeCenterScreen::setQuestionSourceForTesting(QuestionSource source)
{
    // An empty source brings back the generator, so a session start always finds something it can
    // call.
    _questionSource = source ? std::move(source) : QuestionSource(generate);
}

void PracticeCenterScreen::setStopwatchClockForTesting(StopwatchClock clock)
{
    // An empty clock brings back the steady one. Exchange clocks between questions: the elapsed
    // time is the difference of two readings, and readings of different clocks do not belong
    // together.
    _stopwatchClock = clock ? std::move(clock) : StopwatchClock(steadyMilliseconds);
}

// The view is worked out from the flags and not stored, so changing a flag and redrawing is enough
// to switch. The summary wins if both flags are set.
PracticeCenterScreen::View PracticeCenterScreen::_view() const
{
    if (_isShowingSummary) return View::summary;
    if (_isSessionActive) return View::session;
    return View::hub;
}

// Gives null when the source returned no questions or the index is out of range, so callers test
// it first. The pointer leads into _questions and is good only until a new session replaces that
// list.
const QuestionModel *PracticeCenterScreen::_currentQuestion() const
{
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_questions.size())) return nullptr;
    return &_questions[static_cast<std::size_t>(_currentIndex)];
}

void PracticeCenterScreen::rebuild()
{
    const View view = _view();
    // A new view starts at its top; the same view keeps its place.
    if (view != _shownView) _page.startAtTop();
    // Read before the rebuild, since the strip that knows its scroll position goes away with the
    // old page.
    if (_levelScroll) _levelScrollValue = _levelScroll->horizontalScrollBar()->value();
    _page.rebuild([this, view](Page &page) {
        // These point into the page being replaced. Clearing them first means that a view without
        // a level strip, mode chips or a countdown leaves them null, which the code that uses them
        // tests for.
        _levelScroll = nullptr;
        _modeGroup = nullptr;
        _countdownChip = nullptr;
        page.setTitleBar(_buildTitleBar());
        switch (view) {
        case View::hub: page.add(_buildConfigHubView()); break;
        case View::session: page.add(_buildActiveSessionView()); break;
        case View::summary: page.add(_buildSessionSummaryView()); break;
        }
    });
    _shownView = view;
    // A negative value means that no position has been saved yet. On the first build the strip is
    // therefore left alone, and showEvent() brings the selected level into view.
    if (_levelScroll && _levelScrollValue >= 0) _levelScroll->horizontalScrollBar()->setValue(_levelScrollValue);
}

// Rebuilding destroys the button that was just pressed, and keyboard focus with it. The widget to
// focus next is therefore given by object name and looked up after the new page exists; an empty
// name leaves focus alone.
void PracticeCenterScreen::_redraw(const QString &focusName)
{
    rebuild();
    if (focusName.isEmpty()) return;
    // The answer field is reached through its member, as it lives on between pages; other targets
    // are searched for in the page just built.
    QWidget *target = focusName == _answerController->objectName()
                          ? _answerController
                          : (_page.page() ? _page.page()->findChild<QWidget *>(focusName) : nullptr);
    // A field whose parent is still the screen has not been laid out in this view, so it gets no
    // focus.
    if (target && target->parentWidget() != this) target->setFocus(Qt::OtherFocusReason);
}

void PracticeCenterScreen::showEvent(QShowEvent *event)
{
    ScreenWidget::showEvent(event);
    // On first sight the selected level may lie beyond the visible part of its row.
    if (_levelScrollValue < 0 && _levelScroll)
        QTimer::singleShot(0, _levelScroll, [scroll = _levelScroll, level = _selectedLevel] {
            // Runs from the event loop once the pending show is done, when the strip can have its
            // real size. The strip is also the timer's context object, so the call is dropped if a
            // rebuild deletes the strip first.
            if (auto *chip = scroll->findChild<QWidget *>(QStringLiteral("level_chip_%1").arg(level)))
                scroll->showWhole(chip);
        });
}

void PracticeCenterScreen::aboutToClose()
{
    // Leaving mid-question records nothing for it.
    _questionTimer->stop();
    // With no start time the stopwatch reads as 0.0 seconds. The countdown is stopped as well, so
    // it cannot expire and record a time-out after the learner has left.
    _questionStartedAt.reset();
}

// ---------------------------------------------------------------------------------------
// Views

TitleBar *PracticeCenterScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("🏋"), AppTheme::primary, pick("Practice Center", "مركز التدريبات الشاملة"));
}

// Draws the current choices afresh, so the level and mode picked earlier show as checked when the
// learner comes back from a session.
QWidget *PracticeCenterScreen::_buildConfigHubView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("config_hub"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(_buildHubBanner());
    column->addSpacing(6);

    column->addWidget(sectionLabel(pick("1. Select Target Level:", "١. اختر المستوى المطلوب:")));
    column->addWidget(_buildLevelRow());
    column->addSpacing(6);

    column->addWidget(sectionLabel(pick("2. Training Mode:", "٢. نمط التدريب:")));
    // Must exist before the mode chips are built, because _buildModeChip() adds each chip to it.
    // The view owns the group, so both go away together.
    _modeGroup = new QButtonGroup(view);
    std::vector<QAbstractButton *> modeChips;
    for (const ModeText &m : kModes) modeChips.push_back(static_cast<QAbstractButton *>(_buildModeChip(m.mode)));
    // At most four columns, so the seven modes stand as four and three when there is room, and in
    // more rows on a narrow page.
    column->addWidget(chipGrid(modeChips, 4));
    column->addSpacing(6);

    column->addWidget(sectionLabel(pick("3. Quick Presets:", "٣. باقات التدريب السريعة:")));
    std::vector<QAbstractButton *> presetChips;
    for (const Preset &preset : kPresets) {
        // A preset is an action, not a standing choice, so its chip never stays selected.
        auto *chip = new ChoiceChip(pick(preset.en, preset.ar));
        chip->setCheckable(false);
        chip->setAccentColor(AppTheme::amberDeep);
        chip->setObjectName(QStringLiteral("preset_chip_") +
                            QString::fromLatin1(preset.name.data(), preset.name.size()));
        // The handler keeps a copy of the view, not of the text. That holds because the names are
        // string literals, which last as long as the program.
        const std::string_view name = preset.name;
        connect(chip, &ChoiceChip::clicked, this, [this, name] { _applyPreset(name); });
        presetChips.push_back(chip);
    }
    column->addWidget(chipGrid(presetChips, static_cast<int>(presetChips.size())));
    column->addSpacing(14);

    QPushButton *start =
        makeButton(pick("Start Practice Session Now 🚀", "ابدأ جلسة التدريب الآن 🚀"), ButtonStyle::filled);
    start->setObjectName(QStringLiteral("start_button"));
    start->setMinimumHeight(54);
    connect(start, &QPushButton::clicked, this, &PracticeCenterScreen::_startPracticeSession);
    column->addWidget(start);
    column->addStretch(1);
    return view;
}

QWidget *PracticeCenterScreen::_buildHubBanner()
{
    auto *banner = new Card;
    banner->setObjectName(QStringLiteral("hub_banner"));
    banner->setColors(AppTheme::primary, AppTheme::primary.darker(115));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new GlyphIcon(QStringLiteral("∞"), Qt::white, 34), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeLabel(pick("Infinite Standalone Practice Lab", "مختبر التدريب اللانهائي المستقل"),
                               TextRole::headline, Qt::white));
    texts->addWidget(
        makeLabel(pick("Practice any level or formula with step-by-step solutions and infinite generators.",
                       "تدرب على أي مستوى أو مهارة مع خيار إظهار الإجابة خطوة بخطوة ومولد المسائل الذكي."),
                  TextRole::body, AppTheme::primaryPale));
    row->addLayout(texts, 1);
    banner->body()->addLayout(row);
    return banner;
}

QWidget *PracticeCenterScreen::_buildLevelRow()
{
    auto *scroll = new SidewaysStrip;
    scroll->setObjectName(QStringLiteral("level_scroll"));
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    auto *group = new QButtonGroup(strip);
    for (int level = 1; level <= kLevelCount; ++level) {
        // The same English label in both languages.
        auto *chip = new ChoiceChip(QStringLiteral("Level ") + formatNumber(level), strip);
        chip->setObjectName(QStringLiteral("level_chip_%1").arg(level));
        // Setting the check mark from code does not emit idClicked, so drawing the strip does not
        // run _onLevelSelected().
        chip->setChecked(level == _selectedLevel);
        // The level serves as the button's id, so idClicked hands it straight to
        // _onLevelSelected() with no lookup.
        group->addButton(chip, level);
        row->addWidget(chip);
    }
    row->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, &PracticeCenterScreen::_onLevelSelected);
    scroll->setWidget(strip);
    // Room for the chips and, below them, the scroll bar when the row overflows.
    scroll->setFixedHeight(strip->sizeHint().height() + 14);
    // Remembered so that rebuild() can read the scroll position before the strip is replaced.
    _levelScroll = scroll;
    return scroll;
}

QWidget *PracticeCenterScreen::_buildModeChip(PracticeTrainingMode mode)
{
    // The mode must be one of those in kModes, because the result is used without comparing it
    // with the end. The hub passes only modes taken from that table.
    const auto it =
        std::find_if(std::begin(kModes), std::end(kModes), [mode](const ModeText &m) { return m.mode == mode; });
    auto *chip = new ChoiceChip(pick(it->en, it->ar));
    chip->setObjectName(QStringLiteral("mode_chip_") + QString::fromLatin1(it->key));
    chip->setChecked(mode == _mode);
    // The enum value is the id by which _syncModeChips() later finds the chip.
    if (_modeGroup) _modeGroup->addButton(chip, static_cast<int>(mode));
    connect(chip, &ChoiceChip::clicked, this, [this, mode] { _onModeSelected(mode); });
    return chip;
}

QWidget *PracticeCenterScreen::_buildAccuracyBadge(bool compact)
{
    // The total is right plus wrong answers, so questions set aside do not lower the figure. With
    // 3 right, 1 wrong and 1 set aside the badge receives 3 of 4.
    auto *badge = new AccuracyBadge(_correctCount, _correctCount + _wrongCount, compact);
    badge->setObjectName(compact ? QStringLiteral("session_accuracy_badge")
                                 : QStringLiteral("question_accuracy_badge"));
    return badge;
}

// Two things shape this view: whether a verdict exists, which swaps the answer row for the next
// button, and whether the answer is shown, which adds the solution panel. They are independent, so
// the steps can be opened before or after judging.
QWidget *PracticeCenterScreen::_buildActiveSessionView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("session_view"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(_buildSessionTopBar());

    const QuestionModel *question = _currentQuestion();
    // With no question to show, only the top bar is drawn; the code below needs a real question.
    if (!question) {
        column->addStretch(1);
        return view;
    }
    // _lastAnswerCorrect has three states: empty while the question is open, true for a right
    // answer, and false for a wrong one or one set aside.
    const bool judged = _lastAnswerCorrect.has_value();

    // The question with its feedback beside the soroban with the answer row under it (one
    // above the other on narrow pages), so that a laptop screen shows the whole question,
    // the beads and the button at once.
    auto *panes = new AnswerPanes;
    panes->addToQuestion(_buildQuestionCard(*question));
    QString feedbackText;
    const bool correct = judged && *_lastAnswerCorrect;
    if (judged) {
        // False alone cannot tell a wrong answer from a question set aside, so
        // _wasRevealedBeforeJudging decides. Opening the steps after a wrong answer leaves that
        // flag false, and the line still says incorrect.
        feedbackText = correct ? pick("Correct! Great job 🌟", "إجابة صحيحة! أحسنت 🌟")
                       : _wasRevealedBeforeJudging
                           ? AppLocale::tr(QStringLiteral("answer_was_shown"))
                           : pick("Incorrect! Review steps below 🔍", "إجابة خاطئة! راجع الخطوات أدناه 🔍");
    }
    // A set-aside question is no error: its line is amber, not red.
    auto *feedback = makeLabel(feedbackText, TextRole::headline,
                               correct                      ? AppTheme::primary
                               : _wasRevealedBeforeJudging ? AppTheme::amberDeep
                                                           : AppTheme::danger);
    feedback->setObjectName(QStringLiteral("feedback_label"));
    feedback->setAlignment(Qt::AlignCenter);
    feedback->setWordWrap(true);
    // Room for the longest line, so the soroban under it on a narrow page never moves.
    reserveLines(feedback, 2);
    panes->addToQuestion(feedback);

    auto *valueRow = new QWidget;
    valueRow->setObjectName(QStringLiteral("abacus_value_row"));
    valueRow->setMaximumWidth(kMaxSorobanWidth);
    auto *valueLayout = new QHBoxLayout(valueRow);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(10);
    _valueLabel = makeAbacusValueLabel("active_value_label");
    // Taken from the abacus model, not from the field, so the line fits the beads after a redraw:
    // revealing an answer of 12 shows 12 even if the learner had typed 9.
    showAbacusValue(_valueLabel, _practiceAbacus.totalValue());
    valueLayout->addWidget(_valueLabel, 1, Qt::AlignVCenter);
    QPushButton *reset = makeAbacusResetButton("reset_abacus_button", this, [this] { _resetAbacus(); });
    // A judged question's beads stay as they were answered.
    reset->setEnabled(!judged);
    valueLayout->addWidget(reset, 0, Qt::AlignVCenter);
    panes->addToSoroban(valueRow);

    _soroban->setInteractive(!judged);
    _soroban->setMaximumWidth(kMaxSorobanWidth);
    // The soroban was hidden explicitly in the constructor, and Qt does not show such a widget
    // along with its parent, so it has to be shown here.
    _soroban->show();
    panes->addToSoroban(_soroban, Qt::AlignHCenter);

    if (!judged) {
        auto *answer = new QWidget;
        answer->setObjectName(QStringLiteral("answer_row"));
        auto *row = new QHBoxLayout(answer);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        _answerController->setPlaceholderText(pick("Enter answer...", "أدخل الإجابة هنا..."));
        // The placeholder vanishes once something is typed; the accessible name still tells a
        // screen reader what the field is for. Both are set on each build so that they follow the
        // language.
        _answerController->setAccessibleName(pick("Your answer", "إجابتك"));
        row->addWidget(_answerController, 1);
        _answerController->show();
        QPushButton *check = makeButton(pick("Check ✅", "تحقق ✅"), ButtonStyle::filled);
        check->setObjectName(QStringLiteral("check_button"));
        check->setMinimumHeight(54);
        connect(check, &QPushButton::clicked, this, [this] { _checkAnswer(); });
        row->addWidget(check);
        panes->addToSoroban(answer);
        auto *hint = makeLabel(pick("Type your answer or set it on the abacus first.",
                                    "اكتب إجابتك أو كوّنها على العداد أولاً."),
                               TextRole::caption, AppTheme::danger);
        hint->setObjectName(QStringLiteral("empty_answer_hint"));
        hint->setAlignment(Qt::AlignCenter);
        hint->hide();
        panes->addToSoroban(hint);
        _emptyAnswerHint = hint;
    } else {
        // The same test as in _nextQuestion(), so the label and the action agree. With 10
        // questions, index 9 offers the summary and index 8 the next question.
        const bool last = _currentIndex >= static_cast<int>(_questions.size()) - 1;
        QPushButton *next = makeButton(last ? pick("View Session Summary 📊", "عرض ملخص الجلسة 📊")
                                            : pick("Next Question ⏭️", "المسألة التالية ⏭️"),
                                       ButtonStyle::filled);
        next->setObjectName(QStringLiteral("next_button"));
        next->setMinimumHeight(54);
        connect(next, &QPushButton::clicked, this, &PracticeCenterScreen::_nextQuestion);
        // Where the check button was, so a learner's second press lands on it.
        panes->addToSoroban(next);
    }
    column->addWidget(panes);

    QPushButton *reveal =
        makeButton(_isAnswerRevealed
                       ? pick("Hide Answer 🙈", "إخفاء الإجابة 🙈")
                       : pick("Show Answer & Steps 👁️", "إظهار الإجابة وطريقة الحل 👁️"),
                   ButtonStyle::outlined);
    reveal->setObjectName(QStringLiteral("reveal_button"));
    // The flag is read when the button is pressed. Both branches redraw the page, which replaces
    // this button with one carrying the other label.
    connect(reveal, &QPushButton::clicked, this, [this] {
        if (_isAnswerRevealed)
            _hideAnswer();
        else
            _revealAnswerAndSteps();
    });
    column->addWidget(reveal, 0, Qt::AlignHCenter);

    // The panel exists only while the answer is shown; hiding the answer removes it through the
    // redraw.
    if (_isAnswerRevealed) {
        auto *panel = new Card;
        panel->setObjectName(QStringLiteral("solution_panel"));
        panel->setColors(AppTheme::primaryTint, AppTheme::primaryBorder);
        auto *expected = makeLabel(
            pick("Expected Answer:", "الإجابة الصحيحة:") + QStringLiteral(" ") + formatNumber(question->answer),
            TextRole::headline, AppTheme::primary);
        expected->setObjectName(QStringLiteral("expected_answer_label"));
        panel->body()->addWidget(expected);
        panel->body()->addWidget(
            makeLabel(pick("Step-by-Step Solution Sequence:", "خطوات الحل التفصيلية على العداد:"), TextRole::title));
        panel->body()->addWidget(_buildSolutionSteps(*question));
        column->addWidget(panel);
    }
    column->addStretch(1);
    return view;
}

QWidget *PracticeCenterScreen::_buildSessionTopBar()
{
    auto *bar = new Card;
    bar->setObjectName(QStringLiteral("session_top_bar"));
    bar->body()->setContentsMargins(16, 10, 16, 10);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *counter = makeLabel(pick("Question", "مسألة") + QStringLiteral(" ") + formatNumber(_currentIndex + 1) +
                                  QStringLiteral(" / ") + formatNumber(static_cast<long long>(_questions.size())),
                              TextRole::title);
    counter->setObjectName(QStringLiteral("question_counter"));
    counter->setWordWrap(false);
    row->addWidget(counter);
    row->addStretch(1);
    row->addWidget(_buildAccuracyBadge(true), 0, Qt::AlignVCenter);
    if (_mode == PracticeTrainingMode::speed) {
        auto *chip = new Chip(QString());
        chip->setObjectName(QStringLiteral("countdown_chip"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
        // Must be set before _showCountdown(), which writes to this member. The chip is created
        // empty, and the session start has already set _secondsLeft, so the first text shown is
        // the right one.
        _countdownChip = chip;
        _showCountdown();
    }
    row->addWidget(tally(QStringLiteral("✔"), AppTheme::primary, _correctCount, "correct_count"), 0, Qt::AlignVCenter);
    row->addWidget(tally(QStringLiteral("✘"), AppTheme::danger, _wrongCount, "wrong_count"), 0, Qt::AlignVCenter);
    bar->body()->addLayout(row);
    return bar;
}

QWidget *PracticeCenterScreen::_buildQuestionCard(const QuestionModel &question)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("question_card"));
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(makeLabel(pick("Calculate Sum:", "احسب الناتج:"), TextRole::title), 0, Qt::AlignVCenter);
    auto *number = new Chip(QStringLiteral("#") + formatNumber(_currentIndex + 1), AppTheme::blue);
    number->setObjectName(QStringLiteral("question_number_chip"));
    head->addWidget(number, 0, Qt::AlignVCenter);
    head->addStretch(1);
    head->addWidget(_buildAccuracyBadge(false), 0, Qt::AlignVCenter);
    card->body()->addLayout(head);
    // The problem widget is given the answer in either state; the flag before it tells whether the
    // answer is revealed.
    auto *problem = new VerticalMathProblemWidget(question.numbers, 32, _isAnswerRevealed, question.answer);
    card->body()->addWidget(problem, 0, Qt::AlignHCenter);
    // Under the numbers it reads, so the heading row keeps its room in a narrow column.
    if (SpeechService::available()) {
        QPushButton *read = makeButton(pick("🔊 Read aloud", "🔊 اقرأ بصوت"), ButtonStyle::text);
        read->setObjectName(QStringLiteral("read_question_button"));
        // The handler owns a copy of the numbers, so it does not depend on _questions staying
        // unchanged.
        const std::vector<std::int64_t> numbers = question.numbers;
        connect(read, &QPushButton::clicked, this, [numbers] { SpeechService::say(SpeechService::questionText(numbers)); });
        card->body()->addWidget(read, 0, Qt::AlignHCenter);
    }
    return card;
}

QWidget *PracticeCenterScreen::_buildSolutionSteps(const QuestionModel &question)
{
    auto *steps = new QWidget;
    steps->setObjectName(QStringLiteral("solution_steps"));
    auto *column = new QVBoxLayout(steps);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The running total before each row. For 7 and -2 the first step starts from 0 and reaches 7,
    // and the second starts from 7 and reaches 5.
    std::int64_t total = 0;
    int step = 0;
    for (const std::int64_t number : question.numbers) {
        ++step;
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *dot = new QLabel(formatNumber(step));
        dot->setAlignment(Qt::AlignCenter);
        dot->setFixedSize(24, 24);
        dot->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; border-radius: 12px; font-size: 12px; "
                           "font-weight: 700; }")
                .arg(AppTheme::primary.name()));
        row->addWidget(dot, 0, Qt::AlignTop);
        auto *line = makeLabel(solutionStepText(step, number, total), TextRole::body);
        line->setObjectName(QStringLiteral("solution_step_%1").arg(step));
        row->addWidget(line, 1);
        column->addLayout(row);
        // Added only after the text is made, because the text needs the total from before this row
        // and does the addition itself.
        total += number;
    }
    return steps;
}

QWidget *PracticeCenterScreen::_buildSessionSummaryView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("summary_view"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(16);
    column->addWidget(new GlyphIcon(QStringLiteral("🏅"), AppTheme::amberDeep, 64), 0, Qt::AlignHCenter);
    auto *title = makeLabel(pick("Practice Session Completed!", "اكتملت جلسة التدريب بنجاح!"), TextRole::headline);
    title->setObjectName(QStringLiteral("summary_title"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    // Out of the whole session, not of the questions answered, leaving out the questions
    // whose answer was shown: they count neither way.
    const int total = std::max(0, static_cast<int>(_questions.size()) - _setAsideCount);
    // Of 10 questions with 2 set aside and 6 right, the total is 8 and the accuracy 75 percent. If
    // nothing remains to count, 0 is shown and the calculation is skipped.
    const int accuracy = total == 0 ? 0 : AccuracyBadge::accuracyPercent(_correctCount, total);
    // Averages the questions that were judged, time-outs included; set-aside questions leave no
    // duration. The start value must be 0.0, since an integer 0 would cut off the fractions.
    // Durations of 3.0 and 4.0 seconds show as 3.5s.
    const double average = _questionDurations.empty()
                               ? 0.0
                               : std::accumulate(_questionDurations.begin(), _questionDurations.end(), 0.0) /
                                     static_cast<double>(_questionDurations.size());
    auto *metrics = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{420, 3}}, 1));
    metrics->setObjectName(QStringLiteral("summary_metrics"));
    metrics->setSpacing(12, 12);
    metrics->addWidget(_buildMetricCard(pick("Accuracy", "الدقة"), formatNumber(accuracy) + QStringLiteral("%"),
                                        QStringLiteral("◎"), AppTheme::primary, QStringLiteral("accuracy_value")));
    metrics->addWidget(_buildMetricCard(pick("Correct", "صحيح"),
                                        formatNumber(_correctCount) + QStringLiteral(" / ") + formatNumber(total),
                                        QStringLiteral("✔"), AppTheme::blue, QStringLiteral("correct_value")));
    metrics->addWidget(_buildMetricCard(pick("Avg Time", "متوسط الوقت"),
                                        QString::number(average, 'f', 1) + QStringLiteral("s"), QStringLiteral("⏱"),
                                        AppTheme::amberDeep, QStringLiteral("avg_time_value")));
    column->addWidget(metrics);
    // The Arabic line puts the count after a colon, so one wording serves any number; English
    // needs a singular of its own.
    if (_setAsideCount > 0) {
        const QString count = formatNumber(_setAsideCount);
        auto *note = makeLabel(
            AppLocale::isArabic()
                ? QStringLiteral("مسائل عُرضت إجابتها فلم تُحتسب: ") + count
                : (_setAsideCount == 1
                       ? QStringLiteral("1 question was not counted because its answer was shown.")
                       : count + QStringLiteral(" questions were not counted because their answers were shown.")),
            TextRole::body, AppTheme::amberDeep.darker(120));
        note->setObjectName(QStringLiteral("set_aside_note"));
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note);
    }

    // Wrong answers and time-outs fill this list. Questions set aside do not, so a session made up
    // only of those shows the note above but not this panel.
    if (!_sessionMistakes.empty()) {
        auto *panel = new Card;
        panel->setObjectName(QStringLiteral("weakness_panel"));
        panel->setColors(AppTheme::amberPale, AppTheme::amberEdge);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(10);
        heading->addWidget(new GlyphIcon(QStringLiteral("⚠"), AppTheme::amberDeep, 22), 0, Qt::AlignVCenter);
        heading->addWidget(makeLabel(pick("Identified Weaknesses & Errors:", "تشخيص نقاط الضعف في هذه الجلسة:"),
                                     TextRole::title, AppTheme::amberDeep.darker(130)),
                           1);
        panel->body()->addLayout(heading);
        const QString count = formatNumber(static_cast<long long>(_sessionMistakes.size()));
        auto *text = makeLabel(
            AppLocale::isArabic()
                ? QString(QStringLiteral("تم رصد ") + count +
                          QStringLiteral(" أخطاء أثناء الحساب. يمكنك توليد تدريب علاجي مخصص لمعالجة هذه النقاط فوراً."))
                : QString(count +
                          QStringLiteral(
                              " calculation mistakes were recorded. You can launch targeted recovery practice.")),
            TextRole::body);
        text->setObjectName(QStringLiteral("weakness_text"));
        panel->body()->addWidget(text);
        QPushButton *drill =
            makeButton(pick("Start Targeted Weakness Drill 🎯", "بدء تدريب علاجي لنقاط الضعف 🎯"), ButtonStyle::filled);
        drill->setObjectName(QStringLiteral("targeted_drill_button"));
        connect(drill, &QPushButton::clicked, this, [this] {
            _mode = PracticeTrainingMode::weakness;
            _startPracticeSession();
        });
        panel->body()->addWidget(drill, 0, Qt::AlignLeading);
        column->addWidget(panel);
    }

    QPushButton *back = makeButton(pick("Return to Practice Hub", "العودة لمركز التدريبات"), ButtonStyle::outlined);
    back->setObjectName(QStringLiteral("return_to_hub_button"));
    back->setMinimumHeight(50);
    connect(back, &QPushButton::clicked, this, &PracticeCenterScreen::_onReturnToHub);
    column->addWidget(back);
    column->addStretch(1);
    return view;
}

QWidget *PracticeCenterScreen::_buildMetricCard(const QString &label, const QString &value, const QString &icon,
                                                const QColor &color, const QString &valueName)
{
    auto *card = new Card;
    // The card's name is built from the value's, so accuracy_value sits inside accuracy_value_card
    // and the two can be found separately.
    card->setObjectName(valueName + QStringLiteral("_card"));
    card->body()->addWidget(new GlyphIcon(icon, color, 26), 0, Qt::AlignHCenter);
    auto *shown = makeLabel(value, TextRole::headline, color);
    shown->setObjectName(valueName);
    shown->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(shown);
    auto *caption = makeLabel(label, TextRole::caption);
    caption->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(caption);
    return card;
}

// ---------------------------------------------------------------------------------------
// Configuration

void PracticeCenterScreen::_updateDefaultRuleForLevel(int level)
{
    // An unknown level leaves the rule, digits and rows as they are, and also guards the table
    // access below.
    if (level < 1 || level > kLevelCount) return;
    // Levels count from 1 and the table from 0: level 3 reads entry 2, which gives smallFriendAdd
    // with 1 digit and 3 rows.
    const LevelDefaults &d = kLevelDefaults[level - 1];
    _selectedRule = d.rule;
    _digits = d.digits;
    _rows = d.rows;
}

void PracticeCenterScreen::_onLevelSelected(int level)
{
    // A second tap on the chosen level keeps rows a challenge preset has added.
    if (level == _selectedLevel) return;
    _selectedLevel = level;
    // Loading the defaults drops a row that a preset had added: level 2 raised from 3 to 4 rows
    // goes back to 3 when level 3 is chosen. No redraw is needed, as the button group has already
    // moved the check mark.
    _updateDefaultRuleForLevel(level);
}

void PracticeCenterScreen::_onModeSelected(PracticeTrainingMode mode)
{
    // The chips' group already shows the choice; nothing else on the hub depends on it.
    _mode = mode;
}

void PracticeCenterScreen::_applyPreset(std::string_view name)
{
    const auto it =
        std::find_if(std::begin(kPresets), std::end(kPresets), [name](const Preset &p) { return p.name == name; });
    // An unknown name changes nothing, not even the mode.
    if (it == std::end(kPresets)) return;
    _questionCount = it->questionCount;
    _mode = it->mode;
    // A preset without a limit keeps the earlier one. The 4 seconds of the speed preset therefore
    // stay in force for later speed sessions, even if another preset was pressed in between.
    if (it->secondsPerQuestion) _secondsPerQuestion = *it->secondsPerQuestion;
    // Adds to the present rows: 3 become 4, and 8 stay 8.
    if (it->addsRow) _rows = std::clamp(_rows + 1, kMinRows, kMaxRows);
    _syncModeChips();
}

void PracticeCenterScreen::_syncModeChips()
{
    // The group is null while the hub is not on screen. The next hub build checks the right chip
    // from _mode anyway.
    if (!_modeGroup) return;
    // Checking one chip of an exclusive group unchecks the others. It emits no clicked signal, so
    // _onModeSelected() is not called back.
    if (QAbstractButton *chip = _modeGroup->button(static_cast<int>(_mode))) chip->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// The session

void PracticeCenterScreen::startTargetedPractice(RuleType rule)
{
    // The first level with the rule wins, so grandMastery, which stands at 9 and 10, selects 9. A
    // rule without a row in the table leaves level, digits and rows as they were.
    for (int level = 1; level <= kLevelCount; ++level) {
        if (kLevelDefaults[level - 1].rule != rule) continue;
        _selectedLevel = level;
        _updateDefaultRuleForLevel(level);
        break;
    }
    // Set after the search, so a rule that no level has as its default is still the one asked for.
    _selectedRule = rule;
    _mode = PracticeTrainingMode::standard;
    _startPracticeSession();
}

// Starts from the fields as they stand, so callers set mode, level and rule beforehand. The
// per-session state is reset here and not at the end of a session, because the summary still needs
// it.
void PracticeCenterScreen::_startPracticeSession()
{
    // Stopped before anything changes, so a countdown left from an earlier session cannot act on
    // the new questions.
    _questionTimer->stop();
    const PracticeRequest request{_mode == PracticeTrainingMode::massive ? kMassiveSessionLength : _questionCount,
                                  _selectedLevel,
                                  _selectedRule,
                                  _digits,
                                  _rows,
                                  _secondsPerQuestion};
    // Replaces the old list, so a question pointer taken before this line must not be used after
    // it.
    _questions = _questionSource(request);
    _isSessionActive = true;
    _isShowingSummary = false;
    _currentIndex = 0;
    _correctCount = 0;
    _wrongCount = 0;
    _setAsideCount = 0;
    _sessionMistakes.clear();
    _questionDurations.clear();
    _isAnswerRevealed = false;
    _wasRevealedBeforeJudging = false;
    _lastAnswerCorrect.reset();
    _answerController->clear();
    _practiceAbacus.reset();
    _soroban->update();
    // Comes before the redraw, because the new countdown chip shows _secondsLeft as soon as it is
    // built.
    _startQuestionTimer();
    _redraw(_answerController->objectName());
}

void PracticeCenterScreen::_startQuestionTimer()
{
    // The stopwatch runs in every mode, since practice times are recorded in all of them; only the
    // countdown belongs to speed mode.
    _questionStartedAt = _stopwatchClock();
    if (_mode != PracticeTrainingMode::speed) return;
    _secondsLeft = _secondsPerQuestion;
    // At most one countdown ever runs.
    _questionTimer->stop();
    _questionTimer->start();
    _showCountdown();
}

void PracticeCenterScreen::_onQuestionTimerTick()
{
    // A tick that was already queued when the countdown stopped changes nothing.
    if (!_questionTimer->isActive()) return;
    // Zero is shown for a second of its own. Starting from 4, four ticks bring the chip to 0 and
    // the fifth ends the question.
    if (_secondsLeft < 1) {
        _questionTimer->stop();
        _onTimeExpired();
        return;
    }
    --_secondsLeft;
    _showCountdown();
}

void PracticeCenterScreen::_showCountdown()
{
    // The chip exists only in the session view of speed mode. A question may also start its
    // countdown before the view is redrawn, in which case the new chip catches up when it is
    // built.
    if (!_countdownChip) return;
    _countdownChip->setText(formatNumber(_secondsLeft) + QStringLiteral("s"));
    // The last steps, 2, 1 and 0, are shown in the danger colour.
    _countdownChip->setAccentColor(_secondsLeft < 3 ? AppTheme::danger : AppTheme::primary);
}

void PracticeCenterScreen::_onTimeExpired() { _checkAnswer(true); }

double PracticeCenterScreen::_stopQuestionStopwatch()
{
    // No start time means that no question is being timed: the stopwatch was already read, or the
    // screen is being left.
    if (!_questionStartedAt) return 0.0;
    // Kept at zero or above, so a clock that runs backwards cannot put a negative time into the
    // average or the profile.
    const std::int64_t elapsed = std::max<std::int64_t>(0, _stopwatchClock() - *_questionStartedAt);
    // Reading the stopwatch also ends it, so the same time cannot be recorded twice.
    _questionStartedAt.reset();
    return static_cast<double>(elapsed) / 1000.0;
}

// Judges the open question for the button, the Enter key and the countdown alike. It either sets
// the question aside, asks for an answer, or records a verdict and redraws; only the middle case
// leaves the question open.
void PracticeCenterScreen::_checkAnswer(bool timeout)
{
    const QuestionModel *question = _currentQuestion();
    // A question is judged once; a late Enter or tick must not record it again.
    if (!question || _lastAnswerCorrect) return;
    if (_wasRevealedBeforeJudging) {
        // The answer was put before the learner: the question is set aside, as the
        // feedback says. It counts in no tally, accuracy, skill record or practice log.
        _questionTimer->stop();
        (void)_stopQuestionStopwatch();
        ++_setAsideCount;
        // A value must be set here even though nothing is tallied: it closes the question, locks
        // the beads and brings up the next button. _wasRevealedBeforeJudging keeps it from being
        // shown as an error.
        _lastAnswerCorrect = false;
        _soroban->setInteractive(false);
        _redraw(QStringLiteral("next_button"));
        return;
    }
    // Neither a number typed nor a bead moved: nothing to judge yet (a time-out still counts).
    bool typedSomething = false;
    (void)westernDigits(_answerController->text().trimmed()).toLongLong(&typedSomething, 10);
    // Zero on the beads looks the same as beads never touched, so an answer of 0 counts only when
    // the field holds a 0. Returning here leaves the stopwatch and any countdown running.
    if (!timeout && !typedSomething && _practiceAbacus.totalValue() == 0) {
        if (_emptyAnswerHint) _emptyAnswerHint->show();
        _answerController->setFocus(Qt::OtherFocusReason);
        return;
    }
    _questionTimer->stop();
    const double seconds = _stopQuestionStopwatch();
    _questionDurations.push_back(seconds);

    bool typed = false;
    const qlonglong typedValue = westernDigits(_answerController->text().trimmed()).toLongLong(&typed, 10);
    // The field wins over the beads: with 12 typed and 15 on the beads, 12 is judged. Moving a
    // bead rewrites the field, so the two differ only when the learner types afterwards. The beads
    // count alone when the field holds no number.
    const std::int64_t judged = typed ? static_cast<std::int64_t>(typedValue) : _practiceAbacus.totalValue();
    // A time-out is wrong whatever the field or the beads show.
    const bool correct = !timeout && judged == question->answer;

    _lastAnswerCorrect = correct;
    std::optional<std::string> mistake;
    if (correct) {
        ++_correctCount;
        SoundService::play(SoundType::correct);
    } else {
        ++_wrongCount;
        SoundService::play(SoundType::wrong);
        mistake = mistakeText(*question, judged);
        // Copied into the session's list first, because the profile update below moves the text
        // out of this variable.
        _sessionMistakes.push_back(*mistake);
    }
    // The mistake and the result go into the profile in a single update, with the time in seconds
    // and the question's own rule, which may differ from the rule selected on the hub.
    _session.update([&](UserProfile &profile) {
        if (mistake) profile.recordMistake(std::move(*mistake));
        profile.addPracticeResult(correct, question->rule, seconds);
    });
    _soroban->setInteractive(false);
    _redraw(QStringLiteral("next_button"));
}

// Can be used before or after the verdict. The countdown is not stopped, so in speed mode it can
// still run out while the steps are open, and the question is then set aside.
void PracticeCenterScreen::_revealAnswerAndSteps()
{
    _isAnswerRevealed = true;
    // Hiding the answer again does not clear this flag; only the next question or a new session
    // does. An answer seen once before judging therefore keeps the question out of the tallies.
    if (!_lastAnswerCorrect) _wasRevealedBeforeJudging = true;
    // The beads show the result; the field is left as the learner typed it.
    if (const QuestionModel *question = _currentQuestion()) _practiceAbacus.setNumber(question->answer);
    _soroban->update();
    _redraw(QStringLiteral("reveal_button"));
}

void PracticeCenterScreen::_hideAnswer()
{
    _isAnswerRevealed = false;
    // Revealing overwrote the beads with the answer, so they go back to zero instead of leaving it
    // readable there. Beads the learner had set earlier are not brought back, but text typed in
    // the field stays.
    _practiceAbacus.reset();
    _soroban->update();
    _redraw(QStringLiteral("reveal_button"));
}

void PracticeCenterScreen::_nextQuestion()
{
    // The size is cast to int before 1 is taken off. An empty list then gives -1 and ends the
    // session, where unsigned arithmetic would wrap to a huge number.
    if (_currentIndex >= static_cast<int>(_questions.size()) - 1) {
        _finishSession();
        return;
    }
    ++_currentIndex;
    // Clears what belongs to a single question, as the session start does; the tallies, durations
    // and mistakes carry on to the summary.
    _isAnswerRevealed = false;
    _wasRevealedBeforeJudging = false;
    _lastAnswerCorrect.reset();
    _answerController->clear();
    _practiceAbacus.reset();
    _soroban->update();
    // Must come after the index and the mode are settled and before the redraw, so that timing
    // starts afresh and the new chip shows the full limit.
    _startQuestionTimer();
    // The new question is read from its first row.
    _page.startAtTop();
    _redraw(_answerController->objectName());
}

void PracticeCenterScreen::_finishSession()
{
    _questionTimer->stop();
    // Dropped without being recorded: the time of a judged question was already taken when it was
    // judged.
    _questionStartedAt.reset();
    _isSessionActive = false;
    _isShowingSummary = true;
    _redraw(QStringLiteral("return_to_hub_button"));
}

void PracticeCenterScreen::_onReturnToHub()
{
    // Both flags must be false for the hub to appear. The questions and tallies stay in memory
    // until the next session start clears them.
    _isShowingSummary = false;
    _isSessionActive = false;
    _redraw(QStringLiteral("start_button"));
}

void PracticeCenterScreen::_onAbacusValueChanged(std::int64_t total)
{
    // Per tap only the field and the value line change; the page stays as it is.
    _answerController->setText(formatNumber(total));
    showAbacusValue(_valueLabel, total);
}

void PracticeCenterScreen::_resetAbacus()
{
    _practiceAbacus.reset();
    _soroban->update();
    // The field may still hold the old bead total and would win over the empty beads when judged,
    // so it is cleared too. Pressing the check button after this brings up the hint instead of a
    // verdict.
    _answerController->clear();
    // The page is not redrawn here, so the value line has to be brought to zero by hand.
    showAbacusValue(_valueLabel, 0);
}

}  // namespace tessaro
