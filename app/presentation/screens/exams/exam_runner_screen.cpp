/*
 * Runs one exam attempt: questions drawn from an ExamConfig are answered against a countdown, on
 * the soroban or by typing, and the attempt ends in a report. The constructor draws the questions
 * and starts the timer, and rebuild() shows either the exam page or the report. _submitAnswer()
 * judges an answer, appends an AttemptRecord and moves on; the last answer or the expired clock
 * leads to _finishExam(), which scores the attempts, applies an official result to the profile,
 * swaps in the report and notifies the opener. The question index, attempts, bead values and
 * remaining seconds live in members rather than in page widgets, so a rebuild in mid-exam
 * continues where the learner was.
 */
#include "presentation/screens/exams/exam_runner_screen.h"

#include <utility>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "engines/difficulty_engine.h"
#include "engines/question_generator.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/number_field.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/exams/graduation.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/screens/worksheets/saved_file_bar.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/widgets/abacus/abacus_value_row.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {


// Chooses between the two texts an exam configuration carries. The language is asked on each call,
// so a rebuilt page picks up the current one; fromStdString reads the bytes as UTF-8, which the
// Arabic needs.
QString configText(const std::string &en, const std::string &ar)
{
    return QString::fromStdString(AppLocale::isArabic() ? ar : en);
}

// One decimal with Western digits: 86.7, 80.0.
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }


}  // namespace

// Prepares everything the first page reads before the closing rebuild(): the two input widgets,
// the remaining seconds for the clock chip and the questions for the problem display. Moving
// rebuild() further up would build a page from unset state.
ExamRunnerScreen::ExamRunnerScreen(const ExamConfig &config, bool isOfficial, LearnerSession &session,
                                   std::function<void()> onComplete, QWidget *parent)
    : ScreenWidget(parent),
      _config(config),
      _isOfficial(isOfficial),
      _session(session),
      _profile(session.profile()),
      _onComplete(std::move(onComplete)),
      _soroban(new SorobanWidget(_abacusState, true, {}, this)),
      _answerField(new QLineEdit(this)),
      _page(this, QStringLiteral("exam_runner"))
{
    setObjectName(QStringLiteral("exam_runner_screen"));
    _soroban->setObjectName(QStringLiteral("exam_soroban"));
    // The soroban and the answer field are made once here and placed into a fresh card by each
    // page build, which is how beads and typed text carry over. Both start hidden, and just the
    // one this exam uses is shown by its card builder.
    _page.keep(_soroban);
    _page.keep(_answerField);
    _soroban->hide();
    connect(_soroban, &SorobanWidget::valueChanged, this, &ExamRunnerScreen::_onAbacusChanged);

    // Without the soroban the learner types the number worked out in the head.
    _answerField->setObjectName(QStringLiteral("answer_field"));
    // The number reads left to right in the Arabic layout as well.
    _answerField->setLayoutDirection(Qt::LeftToRight);
    _answerField->setAlignment(Qt::AlignCenter);
    _answerField->setValidator(new WholeNumberValidator(12, true, _answerField));
    _answerField->hide();
    // With a validator set, Qt emits returnPressed only for acceptable text, so Enter on an
    // unfinished entry does not reach _submitAnswer(). The submit button has no such filter, which
    // is why that method checks the text itself.
    connect(_answerField, &QLineEdit::returnPressed, this, &ExamRunnerScreen::_submitAnswer);
    // textEdited fires for the learner's typing but not for clear() or setText(), so moving to the
    // next question does not pass through here; _showQuestion() hides the hint in that case. The
    // hint exists only on the typed-answer page, hence the null test.
    connect(_answerField, &QLineEdit::textEdited, this, [this] {
        if (_emptyAnswerHint) _emptyAnswerHint->hide();
    });

    _secondsLeft = _config.timeLimitSeconds;
    _questions = QuestionGenerator::generateForExam(_config);
    // Timing of the first question starts here. _submitAnswer() restarts it for each following
    // one.
    _questionStartedAt = clock::now();
    _examTimer.setInterval(1000);
    connect(&_examTimer, &QTimer::timeout, this, &ExamRunnerScreen::onExamTick);
    _examTimer.start();

    rebuild();
}

ExamRunnerScreen::~ExamRunnerScreen() { _examTimer.stop(); }

// Swaps the question list and returns to the first question. Attempts already recorded, the
// remaining time and the question's start time are kept, so call it before the first answer;
// otherwise the earlier attempts still count in the badge and the score.
void ExamRunnerScreen::replaceQuestionsForTesting(std::vector<QuestionModel> questions)
{
    _questions = std::move(questions);
    _currentIndex = 0;
    rebuild();
}

// Closing bypasses _finishExam(), so there is no score, no profile update and no call to the
// opener. Without the stop, a later tick could still run the exam to its end.
void ExamRunnerScreen::aboutToClose()
{
    // Leaving while the exam runs abandons it: nothing is recorded.
    _examTimer.stop();
}

// Builds the whole page anew from the members, choosing between exam and report. Callers change
// the state first and rebuild afterwards, as _finishExam() does.
void ExamRunnerScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        // The pointers are cleared before building because each page creates just some of these
        // widgets: the report has no clock chip or submit button, the exam page no back button.
        // Null then means "not on this page", and _showClock() and _showQuestion() test for it
        // instead of touching a widget of the previous page.
        _clockChip = nullptr;
        _counterLabel = nullptr;
        _accuracyBadge = nullptr;
        _problemHolder = nullptr;
        _submitButton = nullptr;
        _backButton = nullptr;
        _valueLabel = nullptr;
        _emptyAnswerHint = nullptr;
        page.setTitleBar(_buildTitleBar());
        // Both conditions are needed, since _buildResultReport() dereferences _result.
        // _buildTitleBar() uses the same test, so bar and page agree.
        const bool report = _isFinished && _result;
        // The question beside the soroban needs the wider column; the report keeps to the usual.
        page.setMaxWidth(report ? PageWidth::standard : PageWidth::wide);
        page.add(report ? _buildResultReport() : _buildExamPage());
    });
    // The answer is given first and submitted after: Tab leads from it to the button.
    if (_submitButton) QWidget::setTabOrder(_usesAbacus() ? static_cast<QWidget *>(_soroban) : _answerField,
                                            _submitButton);
}

TitleBar *ExamRunnerScreen::_buildTitleBar()
{
    const bool report = _isFinished && _result;
    auto *bar = new TitleBar(report ? pick("Exam Results Report", "تقرير نتيجة الامتحان")
                                    : configText(_config.titleEn, _config.titleAr),
                             true, this);
    // On the report the bar keeps its default back behaviour and has no clock, as nothing can be
    // lost any more.
    if (!report) {
        // Leaving throws the attempt away, so the arrow asks first, as Escape does.
        bar->setBackHandler([this] { _confirmLeaving(); });
        _clockChip = new Chip(QString(), AppTheme::primary, bar);
        _clockChip->setObjectName(QStringLiteral("clock_chip"));
        _clockChip->setGlyph(QStringLiteral("⏱"));
        bar->addAction(_clockChip);
        // The chip is created with empty text; filling it now avoids a blank clock until the next
        // tick, up to a second later.
        _showClock();
    }
    return bar;
}

QWidget *ExamRunnerScreen::_buildExamPage()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(_buildStatusRow());
    auto *panes = new AnswerPanes;
    // With no questions there is no question card, so _problemHolder and _submitButton stay null
    // and the later steps that use them are skipped.
    if (!_questions.empty()) panes->addToQuestion(_buildQuestionCard());
    panes->addToSoroban(_usesAbacus() ? _buildAbacusCard() : _buildAnswerCard());
    layout->addWidget(panes);
    layout->addStretch(1);
    // Runs last because it fills the counter, badge, problem holder and button that the builders
    // above created empty.
    _showQuestion();
    return column;
}

QWidget *ExamRunnerScreen::_buildStatusRow()
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *attempt = new Chip(AppLocale::tr(_isOfficial ? QStringLiteral("official_attempt")
                                                       : QStringLiteral("practice_attempt")),
                             _isOfficial ? AppTheme::primary : AppTheme::muted);
    attempt->setObjectName(QStringLiteral("attempt_chip"));
    row->addWidget(attempt, 0, Qt::AlignVCenter);
    row->addWidget(_buildAccuracyBadge(), 0, Qt::AlignVCenter);
    row->addStretch(1);
    _counterLabel = makeLabel(QString(), TextRole::title);
    _counterLabel->setObjectName(QStringLiteral("question_counter_label"));
    row->addWidget(_counterLabel, 0, Qt::AlignVCenter);
    return holder;
}

QWidget *ExamRunnerScreen::_buildQuestionCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("question_card"));
    _problemHolder = new QWidget;
    _problemHolder->setObjectName(QStringLiteral("problem_holder"));
    auto *holderLayout = new QHBoxLayout(_problemHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    card->body()->addWidget(_problemHolder);
    _submitButton = makeButton(QString(), ButtonStyle::filled);
    _submitButton->setObjectName(QStringLiteral("submit_button"));
    connect(_submitButton, &QPushButton::clicked, this, &ExamRunnerScreen::_submitAnswer);
    card->body()->addWidget(_submitButton);
    return card;
}

QWidget *ExamRunnerScreen::_buildAnswerCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("answer_card"));
    card->body()->addWidget(makeLabel(pick("Your Answer", "إجابتك"), TextRole::title));
    _answerField->setPlaceholderText(pick("Type the number you worked out", "اكتب العدد الذي حسبته"));
    _answerField->setAccessibleName(pick("Your Answer", "إجابتك"));
    card->body()->addWidget(_answerField);
    _answerField->show();
    _emptyAnswerHint = makeLabel(pick("Type your answer first.", "اكتب إجابتك أولاً."), TextRole::caption, AppTheme::danger);
    _emptyAnswerHint->setObjectName(QStringLiteral("empty_answer_hint"));
    _emptyAnswerHint->hide();
    card->body()->addWidget(_emptyAnswerHint);
    return card;
}

// Puts the lasting soroban into a new card with its value label and reset button.
QWidget *ExamRunnerScreen::_buildAbacusCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("abacus_card"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    _valueLabel = makeAbacusValueLabel("abacus_value_label");
    row->addWidget(_valueLabel, 1, Qt::AlignVCenter);
    QPushButton *reset = makeAbacusResetButton("reset_abacus_button", this, [this] { _resetAbacus(); });
    // A reset asked for on the soroban goes through the button's click, so both ways end in
    // _resetAbacus(). The connection ends when this page's button is destroyed, so rebuilds do not
    // pile up handlers on the lasting soroban.
    connect(_soroban, &SorobanWidget::resetRequested, reset, &QAbstractButton::click);
    row->addWidget(reset, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    card->body()->addWidget(_soroban);
    _soroban->show();
    // The beads may hold a value from before the rebuild, so the new label is filled at once
    // rather than on the next bead move.
    _onAbacusChanged();
    return card;
}

AccuracyBadge *ExamRunnerScreen::_buildAccuracyBadge()
{
    // The zero counts are placeholders; _showQuestion() sets the real ones before the page is
    // finished.
    _accuracyBadge = new AccuracyBadge(0, 0, true);
    _accuracyBadge->setObjectName(QStringLiteral("accuracy_badge"));
    return _accuracyBadge;
}

// Builds the report from _result, which must be set; rebuild() checks that before calling.
QWidget *ExamRunnerScreen::_buildResultReport()
{
    const ExamResult &result = *_result;
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("result_report"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(18);

    // A calm crossed circle for a result to work on, not a prohibition sign.
    auto *seal = new GlyphIcon(result.passed ? QStringLiteral("✔") : QStringLiteral("✘"),
                               result.passed ? AppTheme::primary : AppTheme::amberDeep, 96);
    seal->setObjectName(QStringLiteral("result_icon"));
    layout->addWidget(seal, 0, Qt::AlignHCenter);
    auto *verdict = makeLabel(result.passed ? pick("Exam Passed Successfully!", "تم اجتياز الامتحان بنجاح باهر!")
                                            : pick("Exam Not Passed", "لم يتم الاجتياز هذه المرة"),
                              TextRole::headline, result.passed ? AppTheme::primary : AppTheme::danger);
    verdict->setObjectName(QStringLiteral("verdict_label"));
    verdict->setAlignment(Qt::AlignHCenter);
    layout->addWidget(verdict);

    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(12);
    metrics->addWidget(_buildMetricCard(pick("Accuracy", "نسبة الدقة"), oneDecimal(result.accuracyPercentage) + "%",
                                        QStringLiteral("🎯"), QStringLiteral("accuracy_metric")));
    metrics->addWidget(_buildMetricCard(pick("Correct", "الإجابات الصحيحة"),
                                        formatNumber(result.correctCount) + QStringLiteral(" / ") +
                                            formatNumber(result.totalQuestions),
                                        QStringLiteral("✅"), QStringLiteral("correct_metric")));
    metrics->addWidget(_buildMetricCard(pick("Avg Speed", "متوسط السرعة"),
                                        oneDecimal(result.averageSecondsPerQuestion) + QStringLiteral(" s"),
                                        QStringLiteral("⚡"), QStringLiteral("speed_metric")));
    layout->addLayout(metrics);

    // The graduation card, and with it the way to printCertificate(), appears only for a result
    // that completesCurriculum() accepts.
    if (completesCurriculum(result)) layout->addWidget(buildGraduationCard([this] { printCertificate(); }));

    QPushButton *review = makeButton(pick("Review answers", "مراجعة الإجابات"), ButtonStyle::outlined);
    review->setObjectName(QStringLiteral("review_answers_button"));
    connect(review, &QPushButton::clicked, this, [this] {
        if (auto *stack = NavigationStack::of(this); stack && _result) stack->push(new ExamReviewScreen(*_result, _questions));
    });
    layout->addWidget(review);

    QPushButton *back = makeButton(pick("Back to Exams Center", "العودة لمركز الامتحانات"), ButtonStyle::filled);
    // Kept in a member so that _finishExam() can hand the keyboard focus to it once the report is
    // built.
    _backButton = back;
    back->setObjectName(QStringLiteral("back_to_exams_button"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
    });
    layout->addWidget(back);
    layout->addStretch(1);
    return column;
}

// The given name goes on the card, while the value label has the same object name in each card. To
// find one value, look up the card first and then the label inside it.
QWidget *ExamRunnerScreen::_buildMetricCard(const QString &label, const QString &value, const QString &icon,
                                            const QString &name)
{
    auto *card = new Card;
    card->setObjectName(name);
    card->body()->addWidget(new GlyphIcon(icon, AppTheme::primary, 28), 0, Qt::AlignHCenter);
    auto *valueLabel = makeLabel(value, TextRole::headline);
    valueLabel->setObjectName(QStringLiteral("metric_value_label"));
    valueLabel->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(valueLabel);
    auto *caption = makeLabel(label, TextRole::caption);
    caption->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(caption);
    return card;
}

// Counts down one second per timer tick. Reaching 0 is shown first and the following tick ends the
// exam: from a limit of 3 the ticks show 2, 1 and 0, and the fourth finishes. The count therefore
// does not go below 0, and the elapsed time computed from it does not exceed the limit.
void ExamRunnerScreen::onExamTick()
{
    if (_isFinished) {
        _examTimer.stop();
        return;
    }
    if (_secondsLeft < 1) {
        _examTimer.stop();
        _finishExam();
        return;
    }
    --_secondsLeft;
    _showClock();
}

// Reads the answer from the soroban or the field, records it with its duration and diagnosis, then
// shows the next question or finishes. Both the button and Enter lead here. It does nothing
// without questions or after the end, so the index below always points at a question.
void ExamRunnerScreen::_submitAnswer()
{
    if (_questions.empty() || _isFinished) return;
    bool typed = true;
    // typed stays true on the soroban, where any bead position counts as an answer, 0 included.
    // For the field, toLongLong() clears it when the text is not a number; westernDigits() comes
    // first so that digits typed in Arabic form can be parsed.
    const std::int64_t given =
        _usesAbacus() ? _abacusState.totalValue() : westernDigits(_answerField->text().trimmed()).toLongLong(&typed);
    if (!typed) {
        // Nothing typed yet (or only a minus sign): not an answer, so nothing is judged.
        if (_emptyAnswerHint) _emptyAnswerHint->show();
        _focusAnswerField();
        return;
    }
    const QuestionModel &question = _questions[static_cast<std::size_t>(_currentIndex)];
    const std::int64_t expected = question.answer;
    const bool correct = given == expected;
    const LocalDateTime now = clock::now();

    AttemptRecord attempt;
    attempt.questionId = question.id;
    attempt.userAnswer = given;
    attempt.expectedAnswer = expected;
    attempt.isCorrect = correct;
    // Milliseconds since this question appeared: shown at 10000 and submitted at 14500 gives 4500.
    attempt.durationMs = now.millisecondsSinceEpoch() - _questionStartedAt.millisecondsSinceEpoch();
    // An error is diagnosed only for a wrong answer; a correct one is stored with the category
    // none.
    attempt.errorCategory = correct ? ErrorCategory::none : DifficultyEngine::diagnoseError(expected, given);
    attempt.timestamp = now;
    _attempts.push_back(std::move(attempt));

    SoundService::play(correct ? SoundType::correct : SoundType::wrong);

    // With 10 questions, index 8 gives 9 < 10 and moves on to index 9; there 10 < 10 fails and the
    // exam finishes.
    if (_currentIndex + 1 < static_cast<int>(_questions.size())) {
        ++_currentIndex;
        // The next question starts from cleared beads and an empty field, so the previous answer
        // cannot be submitted again by accident. The state is reset directly, so the soroban is
        // then asked to repaint and the value display is refreshed explicitly.
        _abacusState.reset();
        _answerField->clear();
        _questionStartedAt = clock::now();
        _soroban->update();
        _onAbacusChanged();
        _showQuestion();
        // The new question is read from its first row.
        _page.scrollArea()->verticalScrollBar()->setValue(0);
        // The next answer is formed on the beads: the keyboard goes there, not to a filler.
        if (_usesAbacus()) handFocusTo(_soroban, this);
    } else {
        _finishExam();
    }
}

// Ends the attempt once, scores it and replaces the exam page with the report. When the clock ends
// it, an answer still on the beads or in the field is not counted, because only _submitAnswer()
// records attempts.
void ExamRunnerScreen::_finishExam()
{
    // Whichever comes first, the clock or the last answer, ends the exam; the other
    // then finds it finished.
    _examTimer.stop();
    if (_isFinished) return;
    // The question of leaving is moot once the exam is over.
    if (_leaveDialog) _leaveDialog->close();

    // Time used, from the countdown: a limit of 600 with 45 seconds left gives 555.
    const int elapsed = _config.timeLimitSeconds - _secondsLeft;
    // The number of questions is passed beside the attempts because the two differ when time runs
    // out: 10 questions with 7 answered gives a total of 10 and 7 records.
    ExamResult result = scoreExam(_config, _isOfficial, static_cast<int>(_questions.size()), _attempts, elapsed);
    // A practice result is shown in the report but not applied to the profile.
    if (_isOfficial) {
        _session.update([&result](UserProfile &profile) { applyOfficialExamResult(profile, result); });
    }
    _isFinished = true;
    // Read before the move below, since the local result must not be used after it; the sound
    // still needs the verdict.
    const bool passed = result.passed;
    _result = std::move(result);
    // Needs both _isFinished and _result set, otherwise rebuild() would show the exam page again.
    rebuild();
    // The exam page went away with the focus in it; the report's way on takes it.
    handFocusTo(_backButton, this);

    SoundService::play(passed ? SoundType::levelUp : SoundType::examTick);
    // The opener may drop this screen in its redraw; nothing here is touched afterwards.
    if (_onComplete) {
        // Moved into a local so that the function object outlives this screen if the call destroys
        // it. Clearing the member means the opener is notified at most once.
        const auto onComplete = std::move(_onComplete);
        _onComplete = nullptr;
        onComplete();
    }
}

// Renders the certificate, writes it into the worksheets folder and shows the saved-file bar. Any
// WorksheetExportError on the way, from finding the locations to writing, ends in a single error
// message.
void ExamRunnerScreen::printCertificate()
{
    if (!_result) return;
    try {
        const WorksheetLocations where = WorksheetExport::locations();
        const QByteArray bytes = renderCertificatePdf(_session.profile(), *_result, where.fontPath);
        // An empty result is turned into the same exception as the other export failures, before
        // writeFile() runs, so no empty certificate file is left behind.
        if (bytes.isEmpty()) throw WorksheetExportError(pick("the PDF could not be made", "تعذر إنشاء ملف PDF"));
        const QString folder = WorksheetExport::worksheetsDirectory(where);
        // The current time in milliseconds goes into the file name, so printing again later gives
        // a different name.
        const QString path = QDir(folder).filePath(certificateFileName(clock::now().millisecondsSinceEpoch()));
        WorksheetExport::writeFile(path, bytes);
        showSavedFileBar(this, path, pick("Certificate ready ✅", "الشهادة جاهزة ✅"));
    } catch (const WorksheetExportError &e) {
        MessageBar::showMessage(this, pick("Error: ", "خطأ: ") + e.text(), MessageBar::error);
    }
}

void ExamRunnerScreen::_resetAbacus()
{
    _abacusState.reset();
    _soroban->update();
    _onAbacusChanged();
}

void ExamRunnerScreen::_onAbacusChanged()
{
    showAbacusValue(_valueLabel, _abacusState.totalValue());
}

// Shows the remaining time and turns to the warning look below 30 seconds: 30 is still in the
// primary colour, 29 in the danger colour. The "warning" property carries the same state for code
// that cannot go by colour.
void ExamRunnerScreen::_showClock()
{
    if (!_clockChip) return;
    _clockChip->setText(QString::fromStdString(formatExamClock(_secondsLeft)));
    _clockChip->setAccentColor(_secondsLeft < 30 ? AppTheme::danger : AppTheme::primary);
    _clockChip->setProperty("warning", _secondsLeft < 30);
}

// Brings the page's widgets in line with _currentIndex and _attempts. It serves both a newly built
// page and the step to the next question, so it sets each text afresh and skips widgets this page
// does not have.
void ExamRunnerScreen::_showQuestion()
{
    const int total = static_cast<int>(_questions.size());
    if (_counterLabel) {
        // The index counts from 0 and the learner from 1: index 0 of 10 reads "Question 1 / 10".
        _counterLabel->setText(pick("Question", "سؤال") + QStringLiteral(" ") + formatNumber(_currentIndex + 1) +
                               QStringLiteral(" / ") + formatNumber(total));
    }
    if (_accuracyBadge) {
        // Recounted from the records instead of kept as a running total, so the badge is right
        // after a rebuild too. Three attempts with one wrong give 2 of 3.
        int correct = 0;
        for (const AttemptRecord &attempt : _attempts) {
            if (attempt.isCorrect) ++correct;
        }
        _accuracyBadge->setCounts(correct, static_cast<int>(_attempts.size()));
    }
    if (_problemHolder && _currentIndex < total) {
        auto *layout = _problemHolder->layout();
        // takeAt() hands over the layout item but deletes neither it nor its widget, so both are
        // disposed of here, the widget being read from the item first. Without this the old
        // problem would stay beside the new one.
        while (QLayoutItem *item = layout->takeAt(0)) {
            discardLater(item->widget());
            delete item;
        }
        auto *problem = new VerticalMathProblemWidget(_questions[static_cast<std::size_t>(_currentIndex)].numbers, 36);
        problem->setObjectName(QStringLiteral("problem_display"));
        layout->addWidget(problem);
    }
    if (_submitButton) {
        const bool last = _currentIndex + 1 >= total;
        const QString label = last ? pick("Submit & Finish", "إنهاء الامتحان") : pick("Submit & Next", "تسجيل الإجابة والتالي");
        // Doubled so that the ampersand shows instead of marking a shortcut.
        _submitButton->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    if (_emptyAnswerHint) _emptyAnswerHint->hide();
    _focusAnswerField();
}

// Decides which input counts. Page building, answer reading, tab order and focus all ask here, so
// the input shown is also the one that is judged.
bool ExamRunnerScreen::_usesAbacus() const
{
    // An exam without the soroban is worked in the head only once the lessons teach it;
    // before that the soroban stays in hand.
    return !QuestionGenerator::isMentalExam(_config);
}

void ExamRunnerScreen::_focusAnswerField()
{
    // In the mental exam the answer is typed: each question starts with the cursor there.
    if (_usesAbacus() || _isFinished || !_answerField->isVisibleTo(this)) return;
    _answerField->setFocus(Qt::OtherFocusReason);
}

// The constructor builds the page before the screen is shown, so focus is placed again here. The
// two calls exclude each other: the first acts in a mental exam, the second with the soroban, and
// neither after the end.
void ExamRunnerScreen::showEvent(QShowEvent *event)
{
    ScreenWidget::showEvent(event);
    _focusAnswerField();
    // The exam starts on the beads, not on the page around them.
    if (_usesAbacus() && !_isFinished) handFocusTo(_soroban, this);
}

// After the end Escape leaves at once, since the result is already settled; during the exam it
// asks first, like the back arrow. It returns true either way.
bool ExamRunnerScreen::handleEscape()
{
    if (_isFinished) {
        leaveScreen();
        return true;
    }
    _confirmLeaving();
    return true;
}

// Asks before abandoning the attempt. The countdown is not paused meanwhile, so the exam can end
// behind the question; _finishExam() then closes the dialog.
void ExamRunnerScreen::_confirmLeaving()
{
    // The back arrow and Escape both lead here, and a second request while the question is open
    // must not stack another dialog.
    if (_leaveDialog) return;
    auto *dialog = new ModalDialog(this, pick("Leave the exam?", "مغادرة الامتحان؟"));
    dialog->setObjectName(QStringLiteral("leave_exam_dialog"));
    dialog->setIcon(QStringLiteral("⚠"), AppTheme::error);
    dialog->setMessage(pick("Nothing from this exam is recorded if you leave now.",
                            "لن يُسجَّل شيء من هذا الامتحان إذا غادرت الآن."));
    dialog->addAction(QStringLiteral("leave"), pick("Leave Exam", "مغادرة الامتحان"), ButtonStyle::danger);
    dialog->addAction(QStringLiteral("stay"), pick("Keep Going", "متابعة الامتحان"), ButtonStyle::filled);
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        // Only "leave" leaves; any other way of ending the dialog keeps the exam going. The check
        // of _isFinished keeps a late answer from closing the report.
        if (action == QStringLiteral("leave") && !_isFinished) leaveScreen();
    });
    _leaveDialog = dialog;
    dialog->open();
}

}  // namespace tessaro
