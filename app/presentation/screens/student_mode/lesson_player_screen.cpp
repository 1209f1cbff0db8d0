/*
 * Runs one lesson as eight steps, with teaching steps, two kinds of practice, a quick check and a
 * summary around a single soroban. _goToStep() sets the current step and _showStepContent()
 * replaces only the step's own widgets, while rebuild() makes the whole page again around the kept
 * soroban and value line. Answers are read from _abacusState and pass through _judge(), which
 * reports each first attempt to the learner session; the screen's own counters feed score(). That
 * score decides at the end whether the lesson is completed or more practice is offered. Drills
 * have to be dealt before content is built, and the step set before chips, caption or content are
 * refreshed.
 */
#include "presentation/screens/student_mode/lesson_player_screen.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/local_date_time.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/abacus/soroban_accessible.h"
#include "presentation/widgets/abacus/soroban_demonstration.h"
#include "presentation/widgets/abacus/abacus_value_row.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Wide enough for the eight step chips in one row on a laptop screen.

struct StepLabel {
    const char *en;
    const char *ar;
};

// The Arabic labels carry their own Arabic-Indic numbering, as printed in the lesson book.
constexpr StepLabel kStepLabels[LessonPlayerScreen::kStepCount] = {
    {"1. Prepare", "١. التجهيز"},
    {"2. Explain", "٢. الشرح البصري"},
    {"3. Show", "٣. المشاهدة"},
    {"4. Teacher Demo", "٤. نموذج المعلم"},
    {"5. Guided Child", "٥. تدريب موجه"},
    {"6. Independent", "٦. تدريب مستقل"},
    {"7. Quick Check", "٧. اختبار سريع"},
    {"8. Summary", "٨. ملخص الإتقان"},
};

// One chip of the step bar. The current step is filled pale green with a bold green label,
// steps already passed carry a check mark and a green label, later steps are grey. Its
// "stepState" property ("current", "done", "later") says which.
class StepChip : public QAbstractButton {
public:
    // A new chip starts as "later"; _refreshStepChips() gives it its real state once the whole bar
    // exists.
    explicit StepChip(const QString &label)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
        setState(QStringLiteral("later"));
    }

    // The state is kept only in the dynamic property, and paintEvent() reads it back from there. A
    // string other than "current" or "done" is drawn like a later step.
    void setState(const QString &state)
    {
        setProperty("stepState", state);
        QFont f = font();
        // Only the current step is bold; done and later steps share the lighter weight and are
        // told apart by colour and check mark.
        f.setWeight(state == QStringLiteral("current") ? QFont::Bold : QFont::DemiBold);
        setFont(f);
        updateGeometry();
        update();
    }

    // Measured in bold whatever the state, and with room for the check mark even when none is
    // drawn. A chip therefore keeps its width as the lesson moves on and the bar does not reflow.
    // A label 80 pixels wide gives 80 + 2 * 14 + 20 = 128.
    [[nodiscard]] QSize sizeHint() const override
    {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics fm(bold);
        return {fm.horizontalAdvance(text()) + 2 * kPadding + kCheckRoom, 38};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QString state = property("stepState").toString();
        const bool current = state == QStringLiteral("current");
        const bool done = state == QStringLiteral("done");
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of one pixel keeps the smoothed outline, up to 1.6 wide, from being cut off at
        // the widget's edge. At a height of 38 the box is 36 high, so the radius of 18 gives fully
        // round ends.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(current ? AppTheme::primary : AppTheme::cardBorder, current ? 1.6 : 1.2));
        painter.setBrush(current ? AppTheme::primaryPale : QColor(Qt::white));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        if (hasFocus()) {
            painter.setPen(QPen(AppTheme::withAlpha(AppTheme::primary, 110), 2));
            painter.setBrush(Qt::NoBrush);
            // The focus ring lies two pixels inside the outline, and its radius shrinks by the
            // same two so that both curves stay parallel: 18 outside, 16 inside.
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, box.height() / 2 - 2);
        }
        const QColor ink = (current || done) ? AppTheme::primary : AppTheme::muted;
        painter.setPen(ink);
        QRect textRect = rect().adjusted(kPadding, 0, -kPadding, 0);
        if (done) {
            // The check mark leads, on the reading side.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // QRect::right() is the last pixel inside, not one past it. In a chip 128 wide the
            // text area covers 14 to 113, so the right-to-left mark starts at 113 - 20 + 4 = 97
            // and is 16 wide, which leaves a small gap before the label.
            QRect mark = rtl ? QRect(textRect.right() - kCheckRoom + 4, 0, kCheckRoom - 4, height())
                             : QRect(textRect.left(), 0, kCheckRoom - 4, height());
            QFont markFont = font();
            // The other family is for the mark alone; the chip's own font is put back before the
            // label is drawn.
            markFont.setFamilies({QStringLiteral("DejaVu Sans")});
            painter.setFont(markFont);
            painter.drawText(mark, Qt::AlignCenter, QStringLiteral("✓"));
            painter.setFont(font());
            textRect = rtl ? textRect.adjusted(0, 0, -kCheckRoom, 0) : textRect.adjusted(kCheckRoom, 0, 0, 0);
        } else {
            // Without a mark its room is split evenly, 10 pixels on each side. The label is
            // centred and still has the same width to itself as in a done chip.
            textRect = textRect.adjusted(kCheckRoom / 2, 0, -kCheckRoom / 2, 0);
        }
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    static constexpr int kPadding = 14;
    static constexpr int kCheckRoom = 20;
};


QLabel *styledLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap = true)
{
    return makeLabel(text, color, pixelSize, weight, wrap);
}

// An icon and a heading side by side, the head of most step cards.
QHBoxLayout *headingRow(const QString &glyph, const QString &heading, const QColor &color = AppTheme::primary)
{
    // The row has no parent yet. The caller adds it to a card's layout, and that gives the icon
    // and the label their parent widget.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new GlyphIcon(glyph, color, 26), 0, Qt::AlignVCenter);
    auto *label = makeLabel(heading, TextRole::headline, color);
    label->setObjectName(QStringLiteral("step_heading"));
    label->setWordWrap(true);
    // The stretch gives the heading all the width left by the icon, which it needs to wrap
    // sensibly.
    row->addWidget(label, 1);
    return row;
}

// The card is returned without a parent; _showStepContent() takes it over when it adds it to the
// content slot. The name serves as the object name only and changes nothing in the look.
Card *stepCard(const char *name)
{
    auto *card = new Card;
    card->setObjectName(QString::fromLatin1(name));
    card->body()->setContentsMargins(20, 20, 20, 20);
    card->body()->setSpacing(14);
    return card;
}

// The start marks and the end of a timed answer both come from here, so _judge() can subtract one
// from the other and get milliseconds.
std::int64_t nowMs() { return clock::now().millisecondsSinceEpoch(); }

// The trailing side of the page, fixed: a "Next" button runs against the reading direction
// inside (see _buildNextButton), so an alignment relative to its own direction would flip.
Qt::Alignment pageTrailing() { return Qt::AlignAbsolute | (AppLocale::isArabic() ? Qt::AlignLeft : Qt::AlignRight); }

// A step's content without a frame of its own, for panels that bring their own card.
QWidget *framelessStep(const char *name, QVBoxLayout *&body)
{
    // The layout belongs to the new widget; body is only handed out so that the caller can fill
    // it.
    auto *step = new QWidget;
    step->setObjectName(QString::fromLatin1(name));
    body = new QVBoxLayout(step);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(14);
    return step;
}

}  // namespace

// The soroban works on _abacusState and the demonstration works on the soroban, so each of them
// relies on the one before. These objects are made once and live as long as the screen, whatever
// happens to the page around them.
LessonPlayerScreen::LessonPlayerScreen(const LessonModel &lesson, LearnerSession &session,
                                       std::function<void()> onComplete, QWidget *parent)
    : ScreenWidget(parent),
      _lesson(lesson),
      _session(session),
      _profile(session.profile()),
      _onComplete(std::move(onComplete)),
      _page(this, QStringLiteral("lesson"), PageWidth::lesson),
      _soroban(new SorobanWidget(_abacusState, true, [this](std::int64_t) { _onAbacusChanged(); }, this)),
      _valueLine(new QLabel(this)),
      _demonstration(new SorobanDemonstration(_soroban, this))
{
    setObjectName(QStringLiteral("lesson_player_screen"));
    connect(_soroban, &SorobanWidget::resetRequested, this, &LessonPlayerScreen::_resetAbacus);
    // While a demonstration runs, the number and the caption follow its signal, so that both match
    // the movement on show.
    connect(_demonstration, &SorobanDemonstration::stepShown, this, [this] {
        _updateValueLine();
        _refreshDemonstrationCaption();
    });
    // The first question's clock runs from the opening, through the teaching steps.
    _dealDrills();

    _valueLine->setObjectName(QStringLiteral("abacus_value_label"));
    // Handed over before the first rebuild, because _buildAbacusCard() puts these same two widgets
    // into each new page. Making new ones would lose the link between the beads and the
    // demonstration.
    _page.keep(_soroban);
    _page.keep(_valueLine);
    _valueLine->setTextFormat(Qt::PlainText);

    // Comes last, since building the page reads the drills dealt above and places the soroban and
    // the value line.
    rebuild();
}

bool LessonPlayerScreen::handleEscape()
{
    leaveScreen();
    return true;
}

// The same age limit as in _dealDrills(): at five a child gets five drills and larger digits, at
// six ten drills and the normal size.
bool LessonPlayerScreen::_isYoungLearner() const { return _profile.studentAge <= 5; }

void LessonPlayerScreen::_dealDrills()
{
    // Five drills are enough for the youngest; older children get ten.
    _questions = QuestionGenerator::generateForLesson(_lesson, _profile.studentAge > 5 ? 10 : 5);
    // One drill of the lesson's own kind, even for a lesson that sets its own count.
    _quickCheckQuestions = QuestionGenerator::generateForLesson(_lesson, 1);
    // The generator may return more than the one drill asked for, and the surplus is cut off.
    // Taking the minimum leaves an empty result empty, where a plain resize to 1 would add a blank
    // question: 3 become 1, 1 stays 1, 0 stays 0.
    _quickCheckQuestions.resize(std::min<std::size_t>(_quickCheckQuestions.size(), 1));
    // Counters, both judging states and the first try are cleared together, because score() adds
    // them up; any one left over would mix two rounds. Nothing is redrawn here, so the caller has
    // to show the content afterwards.
    _currentQuestionIndex = 0;
    _correctCount = 0;
    _wrongCount = 0;
    _practice = {};
    _quickCheck = {};
    // Empty means the quick check has not been scored yet, which score() treats differently from
    // false, a wrong first try.
    _quickCheckFirstTry.reset();
    _questionStartMs = nowMs();
}

// Only the practice drills are exchanged. The counts, the quick check and the running question
// clock stay as they are.
void LessonPlayerScreen::replaceDrillsForTesting(std::vector<QuestionModel> drills)
{
    _questions = std::move(drills);
    _currentQuestionIndex = 0;
    _practice = {};
    _showStepContent();
}

// The total counts the drills dealt, not the ones answered, so a skipped drill weighs like a wrong
// one. With ten drills and the quick check, 8 right, 1 wrong and a right quick check give right 9,
// answered 10 and total 11.
LessonScore LessonPlayerScreen::score() const
{
    LessonScore result;
    result.total = static_cast<int>(_questions.size() + _quickCheckQuestions.size());
    result.right = _correctCount + (_quickCheckFirstTry.value_or(false) ? 1 : 0);
    // Tests whether a first try exists, not whether it was right, so a wrong quick check still
    // counts as answered.
    result.answered = _correctCount + _wrongCount + (_quickCheckFirstTry ? 1 : 0);
    return result;
}

void LessonPlayerScreen::rebuild()
{
    // Read while the old illustration still exists; _buildShowStep() selects the same digit in the
    // new one.
    if (_formation) _formationDigit = _formation->selectedDigit();
    _page.rebuild([this](Page &page) {
        // The old content goes with the old page. Clearing the pointer keeps _showStepContent()
        // from discarding the same widget a second time; _judgingArea is cleared below for the
        // same reason.
        _stepContent = nullptr;
        // The chips go with the old page as well. _buildStepBar() appends its new ones, so the
        // list must start empty for positions and step numbers to agree.
        _stepChips.clear();
        page.setTitleBar(_buildTitleBar());
        page.add(_buildStepBar());
        // The step beside the soroban, so a drill and the beads are in sight together.
        auto *panes = new AnswerPanes;
        _panes = panes;
        _contentSlot = new QVBoxLayout;
        _contentSlot->setContentsMargins(0, 0, 0, 0);
        panes->addToQuestion(_contentSlot);
        panes->addToSoroban(_buildAbacusCard());
        // The feedback and the judging buttons have a slot of their own under the soroban card, so
        // they are placed apart from the problem but close to the beads they judge.
        _judgingSlot = new QVBoxLayout;
        _judgingSlot->setContentsMargins(0, 0, 0, 0);
        panes->addToSoroban(_judgingSlot);
        _judgingArea = nullptr;
        page.add(panes);
        // The stretch takes up spare height at the bottom, so a short step stays at the top of the
        // page.
        page.column()->addStretch(1);
        // New chips all start as "later", so they are marked again from _currentStep, which a
        // rebuild leaves alone.
        _refreshStepChips();
        _showStepContent();
    });
}

// The bar is created without a title text; two stacked labels, title and subtitle, take that place
// through setTitleWidget().
TitleBar *LessonPlayerScreen::_buildTitleBar()
{
    auto *bar = new TitleBar(QString(), true, this);
    auto *titles = new QWidget(bar);
    auto *column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool arabic = AppLocale::isArabic();
    auto *title = styledLabel(QString::fromStdString(arabic ? _lesson.titleAr : _lesson.titleEn), AppTheme::titleBarText,
                              17, 700, false);
    title->setObjectName(QStringLiteral("lesson_title_label"));
    column->addWidget(title);
    auto *subtitle = styledLabel(QString::fromStdString(arabic ? _lesson.subtitleAr : _lesson.subtitleEn),
                                 AppTheme::muted, 12, 400, false);
    subtitle->setObjectName(QStringLiteral("lesson_subtitle_label"));
    column->addWidget(subtitle);
    bar->setTitleWidget(titles);

    auto *reset = new QToolButton(bar);
    reset->setObjectName(QStringLiteral("title_reset_button"));
    reset->setToolTip(AppLocale::tr(QStringLiteral("reset_abacus")));
    // The button shows only an icon, so a screen reader needs the tooltip's text as its name.
    reset->setAccessibleName(reset->toolTip());
    reset->setCursor(Qt::PointingHandCursor);
    GlyphIcon::setButtonIcon(reset, QStringLiteral("↻"), AppTheme::titleBarText, 20);
    connect(reset, &QToolButton::clicked, this, &LessonPlayerScreen::_resetAbacus);
    bar->addAction(reset);
    return bar;
}

QWidget *LessonPlayerScreen::_buildStepBar()
{
    // The eight steps wrap onto a second line on a narrow page: every step reads whole.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("step_bar"));
    auto *row = new FlowLayout(bar, 8);
    row->setContentsMargins(0, 2, 0, 8);
    for (int i = 0; i < kStepCount; ++i) {
        auto *chip = new StepChip(pick(kStepLabels[i].en, kStepLabels[i].ar));
        chip->setObjectName(QStringLiteral("step_chip_%1").arg(i));
        // The index is captured by value, because the loop variable is gone by the time the chip
        // is clicked.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { _onStepChipTapped(i); });
        row->addWidget(chip);
        // The position in the list is the step number, and _refreshStepChips() relies on that.
        _stepChips.push_back(chip);
    }
    return bar;
}

QWidget *LessonPlayerScreen::_buildAbacusCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("abacus_card"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    _updateValueLine();
    // Qt leaves an explicitly hidden widget hidden when a layout takes it in, so the label carried
    // over from the old page is shown by hand. The soroban below is treated the same way.
    _valueLine->show();
    row->addWidget(_valueLine, 1);
    row->addWidget(makeAbacusResetButton("reset_abacus_button", this, [this] { _resetAbacus(); }), 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    card->body()->addWidget(_buildDemonstrationCaption());
    _soroban->show();
    card->body()->addWidget(_soroban);
    return card;
}

QWidget *LessonPlayerScreen::_buildDemonstrationCaption()
{
    auto *caption = new QWidget;
    caption->setObjectName(QStringLiteral("demonstration_caption"));
    caption->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name so that the border and background do not spread to the
    // labels and the button inside.
    caption->setStyleSheet(QStringLiteral("QWidget#demonstration_caption { background: %1; border: 1px solid %2;"
                                          " border-radius: 12px; }")
                               .arg(AppTheme::css(AppTheme::primaryTint), AppTheme::css(AppTheme::successBorder)));
    auto *layout = new QHBoxLayout(caption);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(14);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _demonstrationCounter = makeLabel(QString(), TextRole::caption);
    _demonstrationCounter->setObjectName(QStringLiteral("demonstration_counter"));
    _demonstrationFinger = makeLabel(QString(), TextRole::title, AppTheme::primary);
    _demonstrationFinger->setObjectName(QStringLiteral("demonstration_finger"));
    _demonstrationTarget = makeLabel(QString(), TextRole::body);
    _demonstrationTarget->setObjectName(QStringLiteral("demonstration_target"));
    _demonstrationInstruction = makeLabel(QString(), TextRole::caption);
    _demonstrationInstruction->setObjectName(QStringLiteral("demonstration_instruction"));
    for (QLabel *label : {_demonstrationCounter.data(), _demonstrationFinger.data(), _demonstrationTarget.data(),
                          _demonstrationInstruction.data()})
        texts->addWidget(label);
    layout->addLayout(texts, 1);
    QPushButton *replay = makeButton(pick("Replay", "إعادة العرض"), ButtonStyle::outlined);
    replay->setObjectName(QStringLiteral("demonstration_replay_button"));
    GlyphIcon::setButtonIcon(replay, QStringLiteral("↻"), AppTheme::primary, 14);
    connect(replay, &QPushButton::clicked, this, &LessonPlayerScreen::_demonstrateOnAbacus);
    layout->addWidget(replay, 0, Qt::AlignVCenter);
    // Set once the labels exist and before the refresh, which returns early without a caption and
    // otherwise writes into those labels. The refresh is also what brings the text back when the
    // page is rebuilt in the middle of a demonstration.
    _demonstrationCaption = caption;
    _refreshDemonstrationCaption();
    return caption;
}

// Chooses between three states: hidden outside the demonstration step or before anything was
// played, the start position, and one particular move. It is cheap to call after any change of
// step, beads or demonstration.
void LessonPlayerScreen::_refreshDemonstrationCaption()
{
    // There is no caption to fill until the abacus card has been built.
    if (!_demonstrationCaption) return;
    const bool shown = _currentStep == 3 && _demonstration->hasPlayed();
    _demonstrationCaption->setVisible(shown);
    if (!shown) return;
    const auto &moves = _demonstration->moves();
    const int index = _demonstration->shownMove();
    const int count = static_cast<int>(moves.size());
    // A negative index means that the start value is on the beads and no move has been shown yet.
    // front() is valid here because _demonstrateOnAbacus(), which starts playback, refuses a
    // lesson without demonstration steps.
    if (index < 0) {
        const DemonstrationStep &demo = _lesson.demonstrationSteps.front();
        // The first two texts are English, one and many, and the other five are Arabic forms. The
        // Arabic ones for one and two spell the number out and have no place mark. A demonstration
        // without moves gets no counter text at all.
        _demonstrationCounter->setText(count > 0 ? countedText(count, {"Get ready: %1 move", "Get ready: %1 moves", "استعد: حركة واحدة", "استعد: حركتان",
                                                "استعد: %1 حركات", "استعد: %1 حركة", "استعد: %1 حركة"})
                                                 : QString());
        _demonstrationFinger->setText(pick("We start from %1", "نبدأ من %1").arg(formatNumber(demo.startValue)));
        _demonstrationTarget->setText(QString());
        _demonstrationInstruction->setText(QString());
    } else {
        const DemoMove &move = moves[static_cast<std::size_t>(index)];
        // The index starts at 0 and the caption at 1, so index 1 of three moves reads "Move 2 of
        // 3".
        _demonstrationCounter->setText(
            pick("Move %1 of %2", "الحركة %1 من %2").arg(formatNumber(index + 1), formatNumber(count)));
        _demonstrationFinger->setText(demoFingerName(move.finger));
        _demonstrationTarget->setText(demoMoveTarget(move) + QStringLiteral(" · ") +
                                      sorobanRodName(_abacusState, move.rod));
        _demonstrationInstruction->setText(
            QString::fromStdString(AppLocale::isArabic() ? move.instructionAr : move.instructionEn));
    }
    // An empty label would still take up a line and its spacing, so the target and the instruction
    // are hidden at the start position and come back with the first move.
    for (QLabel *label : {_demonstrationTarget.data(), _demonstrationInstruction.data()})
        label->setVisible(!label->text().isEmpty());
}

// Bead changes, demonstration steps, resets and page builds all end up here, so the line and
// _abacusState do not drift apart.
void LessonPlayerScreen::_updateValueLine()
{
    showAbacusValue(_valueLine, _abacusState.totalValue(), _isYoungLearner());
}

// A change of the beads only updates the number. Nothing is judged until the check button is
// pressed, so the child can pass through wrong values on the way.
void LessonPlayerScreen::_onAbacusChanged() { _updateValueLine(); }

void LessonPlayerScreen::_resetAbacus()
{
    // Stopped before the beads are cleared; a demonstration still running would go on moving them
    // afterwards.
    _demonstration->stop();
    _refreshDemonstrationCaption();
    _abacusState.reset();
    // The state was changed directly, not through the widget, so the repaint has to be asked for.
    _soroban->update();
    _updateValueLine();
}

void LessonPlayerScreen::_refreshStepChips()
{
    for (int i = 0; i < static_cast<int>(_stepChips.size()); ++i) {
        // The list holds plain button pointers, and the cast is valid because _buildStepBar() puts
        // only StepChip objects into it.
        auto *chip = static_cast<StepChip *>(_stepChips[static_cast<std::size_t>(i)]);
        // The state follows from position alone, not from what was worked through. At step 3,
        // chips 0 to 2 are done and 4 to 7 later; a jump straight to the summary marks all seven
        // before it as done.
        chip->setState(i == _currentStep  ? QStringLiteral("current")
                       : i < _currentStep ? QStringLiteral("done")
                                          : QStringLiteral("later"));
    }
}

void LessonPlayerScreen::showEvent(QShowEvent *event)
{
    ScreenWidget::showEvent(event);
    // The constructor builds the first step while the screen is not yet visible, so the focus is
    // handed over again when it appears.
    handFocusTo(_leadOn, this);
}

// Replaces the step's content and its judging area and leaves title bar, chips and soroban alone.
// The builders also set _leadOn and may set _judgingArea, so both are cleared before building and
// used only after it.
void LessonPlayerScreen::_showStepContent()
{
    if (_formation) _formationDigit = _formation->selectedDigit();
    // This often runs inside the click of a button that sits in the very content being replaced,
    // such as "check" or "next", so the old widgets have to outlive the call.
    discardLater(_stepContent);
    discardLater(_judgingArea);
    _judgingArea = nullptr;
    _leadOn = nullptr;
    _stepContent = _buildStepContent();
    _contentSlot->addWidget(_stepContent);
    // The briefing, the finger reference and the summary read best across the page; the
    // steps that work on the beads stand beside the soroban.
    if (_panes) _panes->setSideBySideAllowed(_currentStep >= 2 && _currentStep <= kQuickCheckStep);
    // Only an answerable drill or quick check makes a judging area. It is kept apart from the step
    // content because it belongs under the soroban.
    if (_judgingArea) _judgingSlot->addWidget(_judgingArea);
    handFocusTo(_leadOn, this);
}

// The one way to change steps. With clearAbacus false the beads stay as they are, as the plain
// "next" buttons want; chips and the ways into a drill pass true, so that the child starts from an
// empty frame.
void LessonPlayerScreen::_goToStep(int step, bool clearAbacus)
{
    // Set first, because the caption, the chips and the content builder below all read it.
    _currentStep = step;
    // The quick check has its own clock, started on entry and not when the lesson opens. Coming
    // back to one already answered leaves the old mark alone.
    if (step == kQuickCheckStep && !_quickCheck.isAnswered) _quickCheckStartMs = nowMs();
    // A demonstration must not go on moving the beads once its step has been left.
    if (step != 3) _demonstration->stop();
    _refreshDemonstrationCaption();
    if (clearAbacus) _resetAbacus();
    _refreshStepChips();
    _showStepContent();
    // A new step is read from its beginning.
    _page.scrollArea()->verticalScrollBar()->setValue(0);
}

// Steps can be entered in any order, forwards or back. A tap on the chip of the current step also
// clears the beads and builds the step again.
void LessonPlayerScreen::_onStepChipTapped(int step) { _goToStep(step, true); }

QWidget *LessonPlayerScreen::_buildStepContent()
{
    // The bare numbers 0 to 3 are positions in kStepLabels. The summary is the default branch, so
    // a step without a case of its own would land there too.
    switch (_currentStep) {
    case 0: return _buildPrepareStep();
    case 1: return _buildExplainStep();
    case 2: return _buildShowStep();
    case 3: return _buildDemonstrationStep();
    // Guided and independent practice share the drills, the position and the judging state.
    // Switching from one to the other at drill 4 goes on with drill 4; only the hint and the tag
    // differ.
    case kGuidedStep: return _buildPracticeCard(true);
    case kIndependentStep: return _buildPracticeCard(false);
    case kQuickCheckStep: return _buildQuickCheckStep();
    default: return _buildSummaryStep();
    }
}

// Besides making the button, this names it as _leadOn, so it gets the focus once the step is
// shown. A negative step connects nothing, and the caller has to attach its own handler.
QAbstractButton *LessonPlayerScreen::_buildNextButton(const QString &text, const char *name, int step)
{
    QPushButton *button = makeButton(text, ButtonStyle::filled);
    button->setObjectName(QString::fromLatin1(name));
    // The arrow follows the text: the button is laid out against the reading direction,
    // which puts its icon on the trailing side while the text still reads naturally.
    const bool rtl = AppLocale::isArabic();
    button->setLayoutDirection(rtl ? Qt::LeftToRight : Qt::RightToLeft);
    GlyphIcon::setButtonIcon(button, rtl ? QStringLiteral("←") : QStringLiteral("→"), Qt::white, 16);
    if (step >= 0) connect(button, &QPushButton::clicked, this, [this, step] { _goToStep(step, false); });
    _leadOn = button;
    return button;
}

QWidget *LessonPlayerScreen::_buildPrepareStep()
{
    const bool arabic = AppLocale::isArabic();
    const TeacherGuide &guide = _lesson.teacherGuide;
    Card *card = stepCard("prepare_card");
    card->setColors(AppTheme::primaryTint, AppTheme::primaryBorder);
    card->body()->addLayout(headingRow(QStringLiteral("🧠"), pick("Teacher Lesson Briefing", "توجيه المعلم قبل بدء الدرس")));
    auto *goal = makeLabel(QString::fromStdString(arabic ? guide.goalAr : guide.goalEn), TextRole::body);
    goal->setObjectName(QStringLiteral("guide_goal"));
    card->body()->addWidget(goal);

    auto *box = new Card;
    box->setObjectName(QStringLiteral("what_to_say_box"));
    box->body()->setSpacing(6);
    box->body()->addWidget(makeLabel(AppLocale::tr(QStringLiteral("what_to_say")), TextRole::title, AppTheme::primary));
    auto *phrase = makeLabel(QString::fromStdString(arabic ? guide.childPhraseAr : guide.childPhraseEn), TextRole::body);
    phrase->setObjectName(QStringLiteral("child_phrase"));
    box->body()->addWidget(phrase);
    card->body()->addWidget(box);

    // Step indexes start at 0 while the chip labels start at 1, so index 1 is the chip labelled
    // "2. Explain".
    card->body()->addWidget(
        _buildNextButton(pick("Next: Visual Explanation", "الانتقال للشرح البصري"), "step_next_button", 1), 0,
        pageTrailing());
    return card;
}

QWidget *LessonPlayerScreen::_buildExplainStep()
{
    QVBoxLayout *body = nullptr;
    QWidget *step = framelessStep("explain_card", body);
    auto *illustration = new FingerTechniqueIllustration;
    illustration->setObjectName(QStringLiteral("finger_technique"));
    body->addWidget(illustration);
    body->addWidget(_buildNextButton(pick("Next: Show Model", "مشاهدة النموذج"), "step_next_button", 2), 0,
                    pageTrailing());
    return step;
}

QWidget *LessonPlayerScreen::_buildShowStep()
{
    QVBoxLayout *body = nullptr;
    QWidget *step = framelessStep("show_card", body);
    auto *illustration = new NumberFormationIllustration;
    illustration->setObjectName(QStringLiteral("number_formation"));
    // Puts back the digit chosen before a rebuild or a visit to another step.
    illustration->setSelectedDigit(_formationDigit);
    // Remembered so that rebuild() and _showStepContent() can read the selected digit before this
    // illustration is replaced.
    _formation = illustration;
    body->addWidget(illustration);
    body->addWidget(_buildNextButton(pick("Next: Teacher Demo", "نموذج المعلم الحي"), "step_next_button", 3), 0,
                    pageTrailing());
    return step;
}

QWidget *LessonPlayerScreen::_buildDemonstrationStep()
{
    if (_lesson.demonstrationSteps.empty()) {
        // Lessons that build on an earlier example have nothing to demonstrate; the way on
        // to the child's practice is still there.
        Card *card = stepCard("no_demonstration");
        auto *note = makeLabel(AppLocale::tr(QStringLiteral("no_demonstration_text")), TextRole::body);
        note->setObjectName(QStringLiteral("no_demonstration_text"));
        card->body()->addWidget(note);
        // Made without a target step because the built-in connection would keep the beads; the
        // handler below clears them before the child begins. The button at the end of the normal
        // demonstration card works the same way.
        QAbstractButton *next =
            _buildNextButton(pick("Next: Child Guided Practice", "بدء تدريب الطفل الموجه"), "step_next_button", -1);
        connect(next, &QAbstractButton::clicked, this, [this] { _goToStep(kGuidedStep, true); });
        card->body()->addWidget(next, 0, pageTrailing());
        return card;
    }
    const bool arabic = AppLocale::isArabic();
    // Only the first demonstration step is used, here as well as for playback and the caption.
    const DemonstrationStep &demo = _lesson.demonstrationSteps.front();
    Card *card = stepCard("demonstration_card");
    card->body()->addLayout(
        headingRow(QStringLiteral("👁"), QString::fromStdString(arabic ? demo.titleAr : demo.titleEn)));
    auto *description = makeLabel(QString::fromStdString(arabic ? demo.descriptionAr : demo.descriptionEn), TextRole::body);
    description->setObjectName(QStringLiteral("demonstration_description"));
    card->body()->addWidget(description);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    QPushButton *show = makeButton(pick("Demonstrate on Abacus", "تطبيق الحركة على العداد"), ButtonStyle::outlined);
    show->setObjectName(QStringLiteral("demonstrate_button"));
    GlyphIcon::setButtonIcon(show, QStringLiteral("▶"), AppTheme::primary, 14);
    // Starts the same playback as the replay button in the caption, which appears beside the beads
    // once something has been played.
    connect(show, &QPushButton::clicked, this, &LessonPlayerScreen::_demonstrateOnAbacus);
    actions->addWidget(show);
    QPushButton *reset = makeButton(AppLocale::tr(QStringLiteral("reset_abacus")), ButtonStyle::outlined);
    reset->setObjectName(QStringLiteral("demonstration_reset_button"));
    GlyphIcon::setButtonIcon(reset, QStringLiteral("↻"), AppTheme::primary, 14);
    connect(reset, &QPushButton::clicked, this, &LessonPlayerScreen::_resetAbacus);
    actions->addWidget(reset);
    actions->addStretch(1);
    card->body()->addLayout(actions);

    QAbstractButton *next =
        _buildNextButton(pick("Next: Child Guided Practice", "بدء تدريب الطفل الموجه"), "step_next_button", -1);
    connect(next, &QAbstractButton::clicked, this, [this] { _goToStep(kGuidedStep, true); });
    card->body()->addWidget(next, 0, pageTrailing());
    return card;
}

void LessonPlayerScreen::_demonstrateOnAbacus()
{
    // Calling front() on an empty vector is undefined, so a lesson without a demonstration stops
    // here.
    if (_lesson.demonstrationSteps.empty()) return;
    // Shown from the start value, then one movement per tick of its clock.
    _demonstration->play(_lesson.demonstrationSteps.front());
}

QWidget *LessonPlayerScreen::_buildAccuracyBadge() const
{
    // Counts first attempts at practice drills only; neither retries nor the quick check move the
    // badge. Before the first answer it shows 100. With 2 of 3 right, 66.67 + 0.5 is cut down to
    // 67; with 1 of 8, 12.5 becomes 13.
    const int total = _correctCount + _wrongCount;
    // Division first, then halves go up.
    const int percent =
        total == 0 ? 100 : static_cast<int>(std::floor(static_cast<double>(_correctCount) / total * 100.0 + 0.5));
    QColor color;
    QString glyph;
    // 80 and above is shown as success, below 50 as danger, and 50 to 79 in amber. The 67 of two
    // right out of three is therefore amber, and the 100 of an untouched round counts as success.
    if (percent >= 80) {
        color = AppTheme::success;
        glyph = QStringLiteral("✔");
    } else if (percent < 50) {
        color = AppTheme::danger;
        glyph = QStringLiteral("⚠");
    } else {
        color = AppTheme::amberDeep;
        glyph = QStringLiteral("◔");
    }
    auto *badge = new QFrame;
    badge->setObjectName(QStringLiteral("accuracy_badge"));
    badge->setProperty("badgeColor", color);
    badge->setStyleSheet(QStringLiteral("QFrame#accuracy_badge { background: %1; border: 1px solid %2; "
                                        "border-radius: 11px; }")
                             .arg(AppTheme::css(color, 30), AppTheme::css(color)));
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(new GlyphIcon(glyph, color, 13), 0, Qt::AlignVCenter);
    const QString n = formatNumber(percent);
    // The badge's background is the colour at an alpha of 30 out of 255. The text colour is
    // therefore chosen against that colour blended onto the surface, which is what the eye sees
    // behind it; the two 30s have to change together.
    auto *text = styledLabel(pick(QStringLiteral("Accuracy: ") + n + QStringLiteral("%"),
                                  QStringLiteral("نسبة الحل: ") + n + QStringLiteral("% صح")),
                             AppTheme::readableOn(color, AppTheme::blend(color, 30 / 255.0, AppTheme::surface)), 13, 700, false);
    text->setObjectName(QStringLiteral("accuracy_label"));
    row->addWidget(text);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

QWidget *LessonPlayerScreen::_buildPracticeCard(bool guided)
{
    Card *card = stepCard("practice_card");
    // Without drills the card stays empty and no judging area is made.
    if (_questions.empty()) return card;
    // The index stays in range because dealing sets it to 0 and _nextQuestion() raises it only
    // while another drill follows.
    const QuestionModel &question = _questions[static_cast<std::size_t>(_currentQuestionIndex)];

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *counter = styledLabel(pick("Drill", "المسألة") + QStringLiteral(" ") + formatNumber(_currentQuestionIndex + 1) +
                                    QStringLiteral(" / ") + formatNumber(static_cast<long long>(_questions.size())),
                                AppTheme::titleBarText, 16, 700, false);
    counter->setObjectName(QStringLiteral("drill_counter"));
    header->addWidget(counter, 0, Qt::AlignVCenter);
    header->addWidget(_buildAccuracyBadge(), 0, Qt::AlignVCenter);
    header->addStretch(1);
    auto *tag = new Chip(guided ? pick("Guided 🤝", "تدريب موجه 🤝") : pick("Independent ⚡", "تدريب مستقل ⚡"),
                         guided ? AppTheme::blue : AppTheme::violetDeep);
    tag->setObjectName(QStringLiteral("practice_tag"));
    header->addWidget(tag, 0, Qt::AlignVCenter);
    card->body()->addLayout(header);

    auto *problem = new VerticalMathProblemWidget(question.numbers, _isYoungLearner() ? 38 : 32);
    problem->setObjectName(QStringLiteral("practice_problem"));
    card->body()->addWidget(problem, 0, Qt::AlignHCenter);

    const QString hint = QString::fromStdString(AppLocale::isArabic() ? question.hintAr : question.hintEn);
    // Independent practice leaves the hint out even when the question has one.
    if (guided && !hint.isEmpty()) {
        auto *label = makeLabel(hint, TextRole::body, AppTheme::slate);
        label->setObjectName(QStringLiteral("hint_label"));
        label->setAlignment(Qt::AlignCenter);
        card->body()->addWidget(label);
    }
    // Made without a place in any layout. _addJudgingControls() either puts it into the button row
    // or deletes it, so it must not be used after that call.
    QPushButton *next = makeButton(AppLocale::tr(QStringLiteral("next_step")), ButtonStyle::filled);
    next->setObjectName(QStringLiteral("next_question_button"));
    connect(next, &QPushButton::clicked, this, &LessonPlayerScreen::_nextQuestion);
    _addJudgingControls(_practice, next, &LessonPlayerScreen::_checkAnswer,
                        &LessonPlayerScreen::_retryDrill);
    return card;
}

// Shared by the practice card and the quick check, which pass their own judging state and
// handlers. Before an answer it offers the check button only; afterwards it offers the way on and,
// if the answer was wrong, another try.
void LessonPlayerScreen::_addJudgingControls(const DrillJudging &judging, QAbstractButton *next,
                                             void (LessonPlayerScreen::*check)(), void (LessonPlayerScreen::*retry)())
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("judging_area"));
    auto *body = new QVBoxLayout(area);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(14);
    // The area is not returned. _showStepContent() picks it up from this member and places it
    // under the soroban.
    _judgingArea = area;
    auto *feedback = styledLabel(judging.feedbackMessage, judging.feedbackColor, 17, 700);
    feedback->setObjectName(QStringLiteral("feedback_label"));
    feedback->setAlignment(Qt::AlignCenter);
    // Room for the two lines of a wrong answer even before the check, so the buttons under
    // it never move when the message appears.
    reserveLines(feedback, 2);
    body->addWidget(feedback);
    if (!judging.isAnswered) {
        // There is no way on before the drill is answered, and the button has no layout to own it,
        // so it is deleted here. For the quick check _leadOn still points to it at this moment,
        // which is why _leadOn has to be set again before the return.
        delete next;
        QPushButton *button = makeButton(AppLocale::tr(QStringLiteral("check_answer")), ButtonStyle::filled);
        button->setObjectName(QStringLiteral("check_answer_button"));
        button->setMinimumHeight(48);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, check);
        body->addWidget(button);
        // The answer is formed on the beads first.
        _leadOn = _soroban;
        return;
    }
    // After a wrong answer the same drill can be tried again, with the answer known.
    auto *row = new ButtonRow;
    // The flag is set by the latest check, so a wrong retry offers yet another one and a right
    // answer removes the button.
    if (judging.lastWasWrong) {
        QPushButton *again = makeButton(AppLocale::tr(QStringLiteral("try_drill_again")), ButtonStyle::outlined);
        again->setObjectName(QStringLiteral("retry_drill_button"));
        again->setMinimumHeight(48);
        connect(again, &QPushButton::clicked, this, retry);
        row->addButton(again);
    }
    next->setMinimumHeight(48);
    next->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addButton(next);
    body->addWidget(row);
    // The focus goes to the way on even after a wrong answer; the retry is an offer, not the
    // default.
    _leadOn = next;
}

// Compares the value on the beads with the answer, records the outcome in the judging state and
// returns it. The caller keeps the screen's own counts and shows the content again; this method
// does neither.
bool LessonPlayerScreen::_judge(DrillJudging &judging, const QuestionModel &question, std::int64_t startMs)
{
    const bool correct = _abacusState.totalValue() == question.answer;
    // A retry is judged and gets its message, but neither the profile nor, through the callers'
    // own check of the same flag, the lesson score changes.
    const bool scored = !judging.isRetrying;
    judging.isAnswered = true;
    judging.lastWasWrong = !correct;
    if (correct) {
        SoundService::play(SoundType::correct);
        judging.feedbackMessage =
            AppLocale::tr(scored ? QStringLiteral("correct_celebration") : QStringLiteral("retry_correct"));
        judging.feedbackColor = AppTheme::success;
    } else {
        SoundService::play(SoundType::wrong);
        // Two lines, the comment and the right answer, which is the height that
        // _addJudgingControls() reserves.
        judging.feedbackMessage = AppLocale::tr(QStringLiteral("try_again")) + QLatin1Char('\n') +
                                  AppLocale::tr(QStringLiteral("right_answer_is")).arg(formatNumber(question.answer));
        judging.feedbackColor = AppTheme::amber;
    }
    // Only the first answer counts: a try with the right answer already shown earns nothing.
    if (scored) {
        // Milliseconds to seconds with the fraction kept: 12500 gives 12.5.
        const double seconds = static_cast<double>(nowMs() - startMs) / 1000.0;
        // The profile is changed through the session's update() and not through _profile, which
        // this class only reads. Quick check answers are added in the same way as practice drills.
        _session.update([&](UserProfile &profile) { profile.addPracticeResult(correct, _lesson.ruleType, seconds); });
    }
    return correct;
}

void LessonPlayerScreen::_startRetry(DrillJudging &judging, const QuestionModel &question)
{
    // Only a drill that was answered wrongly can be retried; an open one or a right one is left as
    // it is.
    if (!judging.isAnswered || !judging.lastWasWrong) return;
    judging.isAnswered = false;
    // Stays set until the judging state is replaced by a new drill or a new round, so a second or
    // third retry is not scored either.
    judging.isRetrying = true;
    // The right answer stays in view while the child forms it on the beads.
    judging.feedbackMessage = AppLocale::tr(QStringLiteral("right_answer_is")).arg(formatNumber(question.answer));
    judging.feedbackColor = AppTheme::titleBarText;
    _resetAbacus();
    // Comes after the flags and the message, because the controls are built from them: with
    // isAnswered false the check button is back.
    _showStepContent();
}

void LessonPlayerScreen::_checkAnswer()
{
    // A second press after the answer has been judged is ignored, so one attempt cannot be counted
    // twice.
    if (_questions.empty() || _practice.isAnswered) return;
    const bool scored = !_practice.isRetrying;
    const bool correct =
        _judge(_practice, _questions[static_cast<std::size_t>(_currentQuestionIndex)], _questionStartMs);
    // Raises exactly one of the two counters, and only for a first attempt. A drill missed at
    // first and then solved on the retry leaves 0 right and 1 wrong, so the badge shows 0%.
    if (scored) ++(correct ? _correctCount : _wrongCount);
    _showStepContent();
}

void LessonPlayerScreen::_retryDrill()
{
    if (_questions.empty()) return;
    _startRetry(_practice, _questions[static_cast<std::size_t>(_currentQuestionIndex)]);
}

void LessonPlayerScreen::_nextQuestion()
{
    // Either outcome lets the child go on; only a drill still open, including one being retried,
    // holds the lesson here.
    if (!_practice.isAnswered) return;
    // With ten drills, index 8 moves on to 9. At 9 the test is 10 < 10, so the lesson goes on to
    // the quick check.
    if (_currentQuestionIndex + 1 < static_cast<int>(_questions.size())) {
        ++_currentQuestionIndex;
        // The last answer is taken off the beads, and the fresh judging state below makes the next
        // check count as a first attempt again.
        _resetAbacus();
        _practice = {};
        _questionStartMs = nowMs();
        _showStepContent();
        // The new drill is read from its first row.
        _page.scrollArea()->verticalScrollBar()->setValue(0);
        return;
    }
    // The position and the judging state are kept, so going back to practice shows the last drill
    // as answered until the drills are dealt again.
    _goToStep(kQuickCheckStep, true);
}

void LessonPlayerScreen::_checkQuickAnswer()
{
    if (_quickCheckQuestions.empty() || _quickCheck.isAnswered) return;
    const bool scored = !_quickCheck.isRetrying;
    const bool correct = _judge(_quickCheck, _quickCheckQuestions.front(), _quickCheckStartMs);
    // Written by the first attempt only. A quick check that was wrong at first stays wrong in
    // score(), however well the retry goes.
    if (scored) _quickCheckFirstTry = correct;
    _showStepContent();
}

void LessonPlayerScreen::_retryQuickCheck()
{
    if (_quickCheckQuestions.empty()) return;
    _startRetry(_quickCheck, _quickCheckQuestions.front());
}

QWidget *LessonPlayerScreen::_buildQuickCheckStep()
{
    Card *card = stepCard("quick_check_card");
    card->body()->addLayout(headingRow(QStringLiteral("☑"), pick("Quick Mastery Check", "فحص الإتقان السريع للدرس")));
    card->body()->addWidget(makeLabel(pick("Solve this final verification drill to prove mastery!",
                                           "حل المسألة الأخيرة لإثبات استيعاب مهارة الدرس كاملة!"),
                                      TextRole::body));
    // Made before the test for an empty quick check because both branches need it. Without a
    // question it goes straight into the card; otherwise _addJudgingControls() takes it over and
    // holds it back until there is an answer.
    QAbstractButton *toSummary =
        _buildNextButton(pick("View Lesson Summary", "عرض ملخص الإتقان"), "step_next_button", kSummaryStep);
    if (_quickCheckQuestions.empty()) {
        card->body()->addWidget(toSummary, 0, pageTrailing());
        return card;
    }
    auto *problem = new VerticalMathProblemWidget(_quickCheckQuestions.front().numbers, _isYoungLearner() ? 38 : 32);
    problem->setObjectName(QStringLiteral("quick_check_problem"));
    card->body()->addWidget(problem, 0, Qt::AlignHCenter);
    _addJudgingControls(_quickCheck, toSummary, &LessonPlayerScreen::_checkQuickAnswer,
                        &LessonPlayerScreen::_retryQuickCheck);
    return card;
}

QWidget *LessonPlayerScreen::_buildSummaryStep()
{
    // Worked out anew each time the step is built. The chips allow the summary to be opened early,
    // and drills not yet answered then count against mastery.
    const LessonScore result = score();
    const bool mastered = result.isMastered();
    Card *card = stepCard("summary_card");
    card->setColors(AppTheme::amberTint, AppTheme::amberBorder);
    auto *trophy = new GlyphIcon(mastered ? QStringLiteral("🏆") : QStringLiteral("🌱"), AppTheme::amber, 56);
    card->body()->addWidget(trophy, 0, Qt::AlignHCenter);
    auto *heading = makeLabel(mastered ? pick("Lesson Mastered Successfully! 🎉", "تم إتقان الدرس بنجاح باهر! 🎉")
                                       : AppLocale::tr(QStringLiteral("lesson_not_mastered_heading")),
                              TextRole::headline, mastered ? AppTheme::primary : AppTheme::amberText);
    heading->setObjectName(QStringLiteral("step_heading"));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(heading);

    auto *accuracy = makeLabel(_accuracyText(result), TextRole::title);
    accuracy->setObjectName(QStringLiteral("lesson_accuracy_label"));
    accuracy->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(accuracy);

    auto *text = makeLabel(mastered ? pick("Great job champion and coach! Skill mastery is recorded in the student ledger.",
                                           "أحسنت يا بطل وأحسنت يا معلم! تم توثيق إتقان المهارة في سجل التقدم.")
                                    : _notMasteredText(result),
                           TextRole::body);
    text->setObjectName(QStringLiteral("summary_text"));
    text->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    // Below the gate the filled button is the repetition and leaving is only outlined; with
    // mastery a single filled button leads out and takes the focus through _buildNextButton().
    if (!mastered) {
        QPushButton *repeat = makeButton(AppLocale::tr(QStringLiteral("repeat_drills")), ButtonStyle::filled);
        repeat->setObjectName(QStringLiteral("repeat_drills_button"));
        connect(repeat, &QPushButton::clicked, this, &LessonPlayerScreen::_repeatDrills);
        buttons->addWidget(repeat);
    }
    QAbstractButton *finish =
        mastered ? _buildNextButton(pick("Save & Return to Dashboard", "حفظ والعودة للرئيسية"), "finish_lesson_button", -1)
                 : makeButton(AppLocale::tr(QStringLiteral("return_to_dashboard")), ButtonStyle::outlined);
    // Needed for the plain button, which has no name yet; the other one already carries this same
    // name.
    finish->setObjectName(QStringLiteral("finish_lesson_button"));
    // Both variants lead to the dialog, which works out the score again and offers the actions
    // that fit it; nothing is completed by this click alone.
    connect(finish, &QAbstractButton::clicked, this, &LessonPlayerScreen::_openCompletionDialog);
    buttons->addWidget(finish);
    buttons->addStretch(1);
    card->body()->addLayout(buttons);
    return card;
}

QString LessonPlayerScreen::_accuracyText(const LessonScore &result)
{
    // The place marks are filled in the order percent, right, total. One call with three arguments
    // replaces them in a single pass, so an inserted number cannot be taken for a place mark.
    return AppLocale::tr(QStringLiteral("lesson_accuracy"))
        .arg(formatNumber(result.percent()), formatNumber(result.right), formatNumber(result.total));
}

QString LessonPlayerScreen::_notMasteredText(const LessonScore &result)
{
    QString text = AppLocale::tr(QStringLiteral("lesson_not_mastered_text")).arg(formatNumber(kLessonMasteryGatePercent));
    // The sentence about remaining drills appears only when some were skipped: 11 dealt and 8
    // answered leaves 3, while a finished round with a low score gets just the gate's percentage.
    if (result.answered < result.total) {
        text += QLatin1Char(' ') +
                AppLocale::tr(QStringLiteral("lesson_drills_left")).arg(formatNumber(result.total - result.answered));
    }
    return text;
}

void LessonPlayerScreen::_repeatDrills()
{
    // Called from the dialog too, which is on its way out then; a later summary opens a new one.
    if (_completionDialog) _completionDialog->close();
    // Cleared at once, because _openCompletionDialog() refuses to open while this is set.
    _completionDialog = nullptr;
    // A new round with new questions and empty counts. It has to be dealt before the step is
    // shown, or the old drills would be drawn.
    _dealDrills();
    _goToStep(kGuidedStep, true);
}

void LessonPlayerScreen::_openCompletionDialog()
{
    // Repeated clicks on the finish button must neither stack dialogs nor open one again after the
    // lesson has been completed.
    if (_completed || _completionDialog) return;
    const LessonScore result = score();
    const QString title = QString::fromStdString(AppLocale::isArabic() ? _lesson.titleAr : _lesson.titleEn);
    ModalDialog *dialog = nullptr;
    if (result.isMastered()) {
        SoundService::play(SoundType::levelUp);
        dialog = new ModalDialog(this, AppLocale::tr(QStringLiteral("step_mastered")));
        dialog->setIcon(QStringLiteral("★"), AppTheme::amber);
        dialog->setMessage(pick("Great job champion! You completed ", "أحسنت يا بطل! أتممت درس ") + QStringLiteral("\"") +
                           title + QStringLiteral("\"") + pick(" and earned new stars!", " بنجاح واكتسبت نجوماً جديدة!") +
                           QStringLiteral("\n") + _accuracyText(result));
        dialog->addAction(QStringLiteral("continue"), pick("Continue", "متابعة"), ButtonStyle::filled);
    } else {
        // Below the gate the lesson stays where it is; the way on is more practice.
        dialog = new ModalDialog(this, AppLocale::tr(QStringLiteral("not_mastered_title")));
        dialog->setIcon(QStringLiteral("🌱"), AppTheme::amber);
        dialog->setMessage(_accuracyText(result) + QStringLiteral("\n") + _notMasteredText(result));
        dialog->addAction(QStringLiteral("leave"), AppLocale::tr(QStringLiteral("return_to_dashboard")),
                          ButtonStyle::outlined);
        dialog->addAction(QStringLiteral("repeat"), AppLocale::tr(QStringLiteral("repeat_drills")), ButtonStyle::filled);
    }
    dialog->setObjectName(QStringLiteral("completion_dialog"));
    // Finishing a lesson is a moment to confirm, not to lose with a stray tap.
    dialog->setDismissible(false);
    // The strings are the identifiers given to addAction() above and have to match them. With any
    // other value none of the handlers runs and the child stays on the summary.
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        if (action == QStringLiteral("continue")) _onCompletionConfirmed();
        else if (action == QStringLiteral("repeat")) _repeatDrills();
        else if (action == QStringLiteral("leave")) _leaveWithoutMastery();
    });
    _completionDialog = dialog;
    dialog->open();
}

void LessonPlayerScreen::_leaveWithoutMastery()
{
    // The drills already checked stay in the profile; the lesson is not completed.
    if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
}

void LessonPlayerScreen::_onCompletionConfirmed()
{
    if (_completed) return;
    // Set before the callback runs, so that a second confirmation arriving meanwhile cannot record
    // the lesson twice.
    _completed = true;
    // The opener may rebuild every screen, this one included, while it records the lesson.
    const QPointer<LessonPlayerScreen> alive(this);
    // The callback is optional; without one the screen simply closes.
    if (_onComplete) _onComplete();
    // If the callback destroyed this screen, the guard has become null and no member may be
    // touched any more, not even to leave the stack.
    if (!alive) return;
    if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
}

}  // namespace tessaro
