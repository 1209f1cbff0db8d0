/*
 * Runs a timed workout through the phases listed in kDailyPhases, with one question on show at a
 * time, answered on the soroban or, for mental questions, typed into a field. _initPhase loads a
 * phase's questions, restarts the one-second clock and draws the page. _checkAnswer then judges
 * and counts an answer, and _nextQuestion moves on. A phase ends after its last question or when
 * its clock runs out, and both ways lead through _advanceToNextPhase to the next phase or the
 * closing dialog. Handlers change the members first and call rebuild() afterwards, because the
 * page is drawn entirely from that state.
 */
#include "presentation/screens/training/daily_training_screen.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "data/curriculum_taught_rules.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "engines/training_outcome.h"
#include "presentation/frame/number_field.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

constexpr int kRodCount = 7;
// Counts only towards the score in the closing dialog, so 3 right answers show 60 points. The
// reward stored in the profile is added separately in _checkAnswer.
constexpr int kPointsPerCorrect = 20;
std::vector<QuestionModel> generatePhaseQuestions(int count, int level, RuleType rule)
{
    return QuestionGenerator::generateForLevel(count, level, rule);
}

}  // namespace

// Uses the question generator as the source; the other constructor lets the caller supply the
// questions.
DailyTrainingScreen::DailyTrainingScreen(LearnerSession &session, QWidget *parent)
    : DailyTrainingScreen(session, generatePhaseQuestions, parent)
{
}

DailyTrainingScreen::DailyTrainingScreen(LearnerSession &session, QuestionSource questionSource, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _questionSource(std::move(questionSource)),
      _abacusState(kRodCount, kRodCount - 1),
      _soroban(new SorobanWidget(
          _abacusState, true, [this](std::int64_t) { _onAbacusValueChanged(); }, this)),
      _answerField(new QLineEdit(this)),
      _phaseTimer(new QTimer(this)),
      _page(this, QStringLiteral("daily_training"))
{
    setObjectName(QStringLiteral("daily_training_screen"));

    // The soroban and the answer field are made once and used again by later builds, so the page
    // is told to keep them. Both start hidden, since a phase shows only one of them.
    _page.keep(_soroban);
    _soroban->hide();
    _answerField->setObjectName(QStringLiteral("answer_field"));
    // Stays left to right in Arabic too, so that a minus sign stands before its digits.
    _answerField->setLayoutDirection(Qt::LeftToRight);
    _answerField->setAlignment(Qt::AlignCenter);
    // Twelve digits at most, up to 999,999,999,999, fit easily in the 64-bit number _checkAnswer
    // reads. The pattern also accepts an empty field and a lone "-", so _checkAnswer still has to
    // handle text that is not a number.
    _answerField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}")), _answerField));
    _page.keep(_answerField);
    _answerField->hide();
    connect(_answerField, &QLineEdit::returnPressed, this, &DailyTrainingScreen::_checkAnswer);
    // One tick is one second, the unit of _phaseSecondsLeft. A different interval would make the
    // displayed seconds wrong.
    _phaseTimer->setInterval(1000);
    connect(_phaseTimer, &QTimer::timeout, this, &DailyTrainingScreen::_onPhaseTimerTick);

    // Comes last because it starts the clock and draws the first page, which needs the widgets,
    // the timer and their connections in place.
    _initPhase(DailyPhase::warmUp);
}

// Stops the ticks so that a closing screen cannot time out a phase and build the next one.
void DailyTrainingScreen::aboutToClose() { _phaseTimer->stop(); }

bool DailyTrainingScreen::isPhaseClockRunning() const { return _phaseTimer->isActive(); }

const DailyPhaseSpec &DailyTrainingScreen::_phaseSpec() const
{
    // The enum value serves as the index, so kDailyPhases must list its phases in the order of
    // DailyPhase. _tallies is indexed the same way.
    return kDailyPhases[static_cast<std::size_t>(_phase)];
}

QString DailyTrainingScreen::_getPhaseTitle(DailyPhase phase)
{
    const DailyPhaseSpec &spec = kDailyPhases[static_cast<std::size_t>(phase)];
    return pick(spec.titleEn, spec.titleAr);
}

void DailyTrainingScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.column()->setSpacing(14);
        page.setMaxWidth(PageWidth::wide);
        page.add(_buildHeaderCard());
        auto *panes = new AnswerPanes;
        // Without questions there is no question card and so no answer button. Such a phase can
        // only end by its clock.
        if (_currentIndex < static_cast<int>(_questions.size()))
            panes->addToQuestion(_buildQuestionCard(_questions[static_cast<std::size_t>(_currentIndex)]));
        panes->addToSoroban(_isMentalPhase() ? _buildAnswerCard() : _buildAbacusCard());
        page.add(panes);
        page.column()->addStretch(1);
    });
}

TitleBar *DailyTrainingScreen::_buildTitleBar()
{
    auto *bar = new TitleBar(AppLocale::tr(QStringLiteral("todays_training")), true, this);
    const IconChip clock =
        makeIconChip(QStringLiteral("⏱"), formatNumber(_phaseSecondsLeft) + QStringLiteral(" s"), AppTheme::primary);
    clock.chip->setObjectName(QStringLiteral("phase_clock"));
    clock.text->setObjectName(QStringLiteral("phase_clock_text"));
    // Each build makes a new label, and the pointer must follow it, because the ticks write
    // straight into this label between builds.
    _clockLabel = clock.text;
    bar->addAction(clock.chip);
    return bar;
}

QWidget *DailyTrainingScreen::_buildHeaderCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("phase_card"));

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new GlyphIcon(QStringLiteral("🏋"), AppTheme::primary, 26), 0, Qt::AlignVCenter);
    QLabel *title = makeLabel(_getPhaseTitle(_phase), TextRole::title);
    title->setObjectName(QStringLiteral("phase_title"));
    top->addWidget(title, 1, Qt::AlignVCenter);
    auto *counter = new Chip(pick("Q", "سؤال") + QLatin1Char(' ') + formatNumber(_currentIndex + 1) +
                                 QLatin1Char('/') + formatNumber(static_cast<long long>(_questions.size())),
                             AppTheme::primary);
    counter->setObjectName(QStringLiteral("question_counter"));
    top->addWidget(counter, 0, Qt::AlignVCenter);
    card->body()->addLayout(top);

    card->body()->addWidget(makeDivider());

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(_buildAccuracyBadge(), 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    QLabel *phaseCounter = makeLabel(pick("Phase", "المرحلة") + QLatin1Char(' ') +
                                         formatNumber(static_cast<int>(_phase) + 1) + QStringLiteral(" / ") +
                                         formatNumber(static_cast<long long>(kDailyPhases.size())),
                                     TextRole::caption);
    phaseCounter->setObjectName(QStringLiteral("phase_counter"));
    phaseCounter->setWordWrap(false);
    bottom->addWidget(phaseCounter, 0, Qt::AlignVCenter);
    card->body()->addLayout(bottom);
    // _timedOutPhase names the phase that has just ended, while the card already shows the next
    // one. The note stays until the first answer of the new phase is judged.
    if (_timedOutPhase) {
        const QString title = _getPhaseTitle(*_timedOutPhase);
        QLabel *note = makeLabel(AppLocale::isArabic()
                                     ? QStringLiteral("⏰ انتهى وقت «") + title + QStringLiteral("»! ننتقل إلى المرحلة التالية.")
                                     : QStringLiteral("⏰ Time's up for ") + title + QStringLiteral(". On to the next phase!"),
                                 TextRole::body, trainingAmber());
        note->setObjectName(QStringLiteral("time_up_note"));
        card->body()->addWidget(note);
    }
    return card;
}

QWidget *DailyTrainingScreen::_buildAccuracyBadge()
{
    // Both counts run over the whole workout, as _initPhase does not reset them: 3 right and 1
    // wrong are passed as 3 out of 4, whichever phases they came from.
    return new AccuracyBadge(_correctCount, _correctCount + _wrongCount, true, nullptr,
                             AccuracyBadge::Formula::multiplicationFirst);
}

QWidget *DailyTrainingScreen::_buildQuestionCard(const QuestionModel &question)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("question_card"));
    auto *problem = new VerticalMathProblemWidget(question.numbers, 34, false);
    problem->setObjectName(QStringLiteral("problem"));
    card->body()->addWidget(problem, 0, Qt::AlignHCenter);

    // The key is stored, not the translated text, so a rebuild after a language change shows the
    // feedback in the new language.
    const bool correct = _feedbackKey == QStringLiteral("correct_celebration");
    card->body()->addWidget(makeFeedbackLabel(_feedbackKey.isEmpty() ? QString() : AppLocale::tr(_feedbackKey), correct));

    // Both handlers check _isAnswered themselves: _checkAnswer acts only before an answer is
    // judged, _nextQuestion only after.
    card->body()->addWidget(makeAnswerButton(_isAnswered, this, [this] { _nextQuestion(); }, [this] { _checkAnswer(); }));
    return card;
}

QWidget *DailyTrainingScreen::_buildAbacusCard()
{
    const AbacusCardParts parts = makeAbacusCard(_soroban, this, [this] { _resetAbacus(); });
    _valueLabel = parts.valueLabel;
    // The label is new with this card, while the beads may already hold a number, so the value is
    // written at once.
    _updateValueLine();
    return parts.card;
}

bool DailyTrainingScreen::_isMentalPhase() const
{
    // The first question decides for the whole phase, so a question source must not mix mental and
    // bead questions in one phase. An empty phase counts as not mental and shows the soroban.
    return !_questions.empty() && _questions.front().mental;
}

QWidget *DailyTrainingScreen::_buildAnswerCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("answer_card"));
    card->body()->addWidget(makeLabel(pick("Your Answer", "إجابتك"), TextRole::title));
    _answerField->setPlaceholderText(pick("Type the number you worked out", "اكتب العدد الذي حسبته"));
    _answerField->setAccessibleName(pick("Your Answer", "إجابتك"));
    // Locked once judged, so the text on show remains the answer that was counted.
    _answerField->setReadOnly(_isAnswered);
    card->body()->addWidget(_answerField);
    _answerField->show();
    return card;
}

// Resets what belongs to one phase: question index, answer, feedback, beads and seconds. The
// score, the right and wrong counts and the tallies carry on, since they describe the whole
// workout.
void DailyTrainingScreen::_initPhase(DailyPhase phase)
{
    _phase = phase;
    _currentIndex = 0;
    _isAnswered = false;
    _feedbackKey.clear();
    _abacusState.reset();
    _answerField->clear();
    const DailyPhaseSpec &spec = _phaseSpec();
    _phaseSecondsLeft = spec.seconds;
    // A phase whose rule the learner's lessons have not reached yet practises the most
    // advanced rule they have.
    const int level = _profile.workingLevel();
    // If no source is set, it is not called and the phase gets no questions.
    _questions = _questionSource ? _questionSource(spec.questions, level, ruleTaughtByLevel(spec.rule, level))
                                 : std::vector<QuestionModel>{};
    _startPhaseTimer();
    _page.startAtTop();
    rebuild();
    // The phase's first answer is formed on the beads, also when a clock ended the last one.
    handFocusTo(_soroban, this);
}

void DailyTrainingScreen::_startPhaseTimer()
{
    // Starting afresh gives the new phase a full first second instead of the remainder of the
    // previous tick.
    _phaseTimer->stop();
    _phaseTimer->start();
}

// Tests for the end before counting down, so 0 stays on show for one second: from 3, the ticks
// show 2, 1 and 0, and the fourth ends the phase. The clock also runs while feedback is displayed.
void DailyTrainingScreen::_onPhaseTimerTick()
{
    if (_isComplete) return;
    if (_phaseSecondsLeft < 1) {
        _onPhaseTimeout();
        return;
    }
    --_phaseSecondsLeft;
    // Changes the label alone; a full rebuild each second would needlessly replace the page while
    // the learner is working.
    _updateClockChip();
}

void DailyTrainingScreen::_onPhaseTimeout()
{
    _phaseTimer->stop();
    // Must be recorded before _advanceToNextPhase, which changes _phase. _timedOutPhase is also
    // set first, because the next phase's first build already draws the note from it.
    _tallies[static_cast<std::size_t>(_phase)].endedByClock = true;
    _timedOutPhase = _phase;
    _advanceToNextPhase();
}

void DailyTrainingScreen::_advanceToNextPhase()
{
    const auto position = static_cast<std::size_t>(_phase);
    // Compares the next position with the size: among six phases, position 4 leads on to 5, while
    // position 5 gives 6 and finishes the workout.
    if (position + 1 >= kDailyPhases.size()) {
        _phaseTimer->stop();
        _showWorkoutComplete();
        return;
    }
    _initPhase(kDailyPhases[position + 1].phase);
}

void DailyTrainingScreen::_checkAnswer()
{
    // Return in the answer field can arrive at any moment. This guard keeps a second press from
    // counting the same answer twice, and also protects the question lookup below.
    if (_isComplete || _isAnswered || _currentIndex >= static_cast<int>(_questions.size())) return;
    const QuestionModel &question = _questions[static_cast<std::size_t>(_currentIndex)];
    // Stays true for the beads, so a soroban showing 0 is judged as the answer 0. Only the text
    // conversion can set it to false, for an empty field or a lone "-".
    bool typed = true;
    const std::int64_t given =
        _isMentalPhase() ? westernDigits(_answerField->text().trimmed()).toLongLong(&typed) : _abacusState.totalValue();
    // Nothing typed yet is not an answer.
    if (!typed) return;
    _isAnswered = true;
    _timedOutPhase.reset();
    PhaseTally &tally = _tallies[static_cast<std::size_t>(_phase)];
    ++tally.answered;
    const bool correct = given == question.answer;
    if (correct) {
        ++tally.right;
        ++_correctCount;
        _score += kPointsPerCorrect;
        SoundService::play(SoundType::correct);
        _feedbackKey = QStringLiteral("correct_celebration");
    } else {
        ++_wrongCount;
        SoundService::play(SoundType::wrong);
        _feedbackKey = QStringLiteral("try_again");
    }
    // A wrong answer still records the day as practised; the reward is given only for a right one.
    _session.update([correct](UserProfile &profile) {
        profile.recordPracticeDay();
        if (correct) profile.addRewards(1, 0);
    });
    rebuild();
}

void DailyTrainingScreen::_nextQuestion()
{
    if (_isComplete || !_isAnswered) return;
    // The size is made signed before 1 is subtracted, so an empty list would give -1 and not a
    // huge unsigned number. With 10 questions, index 8 moves to 9, and index 9 ends the phase.
    if (_currentIndex < static_cast<int>(_questions.size()) - 1) {
        ++_currentIndex;
        _abacusState.reset();
        _answerField->clear();
        _isAnswered = false;
        _feedbackKey.clear();
        // The new question is read from its first row.
        _page.startAtTop();
        rebuild();
        // Its answer is formed on the beads: the keyboard goes there, not back to the button.
        handFocusTo(_soroban, this);
        return;
    }
    _timedOutPhase.reset();
    _advanceToNextPhase();
}

void DailyTrainingScreen::_showWorkoutComplete()
{
    if (_isComplete) return;
    // Set before the dialog opens: from here on ticks, checks and moves to another question return
    // early, and a second call cannot open another dialog.
    _isComplete = true;
    SoundService::play(SoundType::levelUp);
    auto *dialog = new ModalDialog(this, pick("Daily Training Complete!", "اكتمل تدريب اليوم!"));
    dialog->setObjectName(QStringLiteral("workout_complete_dialog"));
    dialog->setIcon(QStringLiteral("🏆"), trainingAmber());
    dialog->setMessage(_completionText());
    dialog->setDismissible(false);
    dialog->addAction(QStringLiteral("back"), pick("Back to Dashboard", "العودة للرئيسية"), ButtonStyle::filled);
    // Its one button goes back, so Escape does what it says too.
    dialog->setEscapeAction(QStringLiteral("back"));
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        // An empty action only comes when the screen itself is going away.
        if (action != QStringLiteral("back")) return;
        if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
    });
    dialog->open();
}

// Whole workouts get a single line of praise with the score; others get a line chosen by outcome,
// followed by the figures.
QString DailyTrainingScreen::_completionText() const
{
    int worked = 0;
    int byClock = 0;
    for (const PhaseTally &tally : _tallies) {
        // One judged answer is enough for a phase to count as worked, even if the clock then ended
        // it.
        if (tally.answered > 0) ++worked;
        if (tally.endedByClock) ++byClock;
    }
    const int phases = static_cast<int>(kDailyPhases.size());
    // Questions cut off by a clock are not in this total, so 5 right out of 5 answered is rated as
    // 5 of 5, however many were left.
    const int answered = _correctCount + _wrongCount;
    const TrainingOutcome outcome = trainingOutcome(_correctCount, answered);
    const bool strong = outcome == TrainingOutcome::allRight || outcome == TrainingOutcome::mostRight;
    const bool arabic = AppLocale::isArabic();
    QStringList lines;
    // Only the last phase needs this line, since earlier timeouts were announced by the note on
    // the phase that followed.
    if (_tallies.back().endedByClock) lines << (arabic ? QStringLiteral("⏰ انتهى الوقت!") : QStringLiteral("⏰ Time's up!"));
    // The praise of a whole workout only for one that was whole: every phase played to its
    // last question, and scored at the exams' pass mark or better.
    if (byClock == 0 && worked == phases && strong) {
        lines << pick("Spectacular workout! You crushed all 6 daily training phases and scored ",
                      "أداء مذهل يا بطل! لقد أنهيت الحصص الـ 6 لتدريب اليوم وحققت ") +
                     formatNumber(_score) + pick(" points!", " نقطة!");
        return lines.join(QLatin1Char('\n'));
    }
    switch (outcome) {
    case TrainingOutcome::allRight:
    case TrainingOutcome::mostRight: lines << pick("Great workout!", "تمرين رائع!"); break;
    case TrainingOutcome::someRight: lines << pick("Good effort!", "محاولة جيدة!"); break;
    case TrainingOutcome::noneRight:
        lines << pick("Every try trains your fingers. Keep going!", "كل محاولة تدرّب أصابعك، فواصل!");
        break;
    case TrainingOutcome::nothingAnswered:
        lines << pick("No question was answered this time.", "لم تُجب عن أي سؤال هذه المرة.");
        break;
    }
    const QString of = pick(" of ", " من ");
    lines << pick("Phases worked: ", "المراحل التي عملت عليها: ") + formatNumber(worked) + of + formatNumber(phases);
    lines << pick("Right answers: ", "الإجابات الصحيحة: ") + formatNumber(_correctCount) + of + formatNumber(answered);
    lines << pick("Points: ", "النقاط: ") + formatNumber(_score);
    if (byClock > 0) lines << pick("Phases ended by their clock: ", "مراحل انتهى وقتها: ") + formatNumber(byClock);
    return lines.join(QLatin1Char('\n'));
}

void DailyTrainingScreen::_resetAbacus()
{
    _abacusState.reset();
    // The state is reset directly and not through the beads, so the repaint and the value line are
    // both requested here.
    _soroban->update();
    _updateValueLine();
}

void DailyTrainingScreen::_onAbacusValueChanged() { _updateValueLine(); }

void DailyTrainingScreen::_updateClockChip()
{
    if (_clockLabel) _clockLabel->setText(formatNumber(_phaseSecondsLeft) + QStringLiteral(" s"));
}

void DailyTrainingScreen::_updateValueLine()
{
    // Reads the state afresh, so bead moves, a reset and a newly built card all show the number
    // _checkAnswer would judge.
    showAbacusValue(_valueLabel, _abacusState.totalValue());
}

}  // namespace tessaro
