/*
 * Runs a drill session in which a chosen category deals a list of questions, the learner sets each
 * answer on the soroban, and a check judges and rewards it before the next drill is shown.
 * Dealing, checking and moving on change the members first and then call rebuild(), which makes
 * the page again from those members alone. The soroban and its bead state live outside that cycle,
 * so bead moves touch only the value line. Two flags hold the order: a drill must be judged before
 * the session moves on, and once the session is complete no drill can be dealt, judged or
 * advanced.
 */
#include "presentation/screens/training/super_training_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "engines/training_outcome.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Nine rods, so answers of up to nine digits can be set.
constexpr int kRodCount = 9;
// These two constants are local to this file, while the flash anzan trainer's header promises the
// same reward, so a change here has to be matched there.
constexpr int kStarsPerCorrect = 2;
constexpr int kScorePerCorrect = 25;
// Indexes the table by the enum's value, so the rows of kSuperCategories must stay in the order of
// SuperCategory: enduranceRun is 3 and has to be the fourth row.
const SuperCategorySpec &specOf(SuperCategory category) { return kSuperCategories[static_cast<std::size_t>(category)]; }

// Object names for the chips, independent of the language, unlike the labels they show.
QString chipName(SuperCategory category)
{
    switch (category) {
    case SuperCategory::speedBurst: return QStringLiteral("category_chip_speed_burst");
    case SuperCategory::largeNumbers: return QStringLiteral("category_chip_large_numbers");
    case SuperCategory::mentalAnzanStorm: return QStringLiteral("category_chip_mental_anzan_storm");
    case SuperCategory::enduranceRun: return QStringLiteral("category_chip_endurance_run");
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new category is left out.
    return {};
}

}  // namespace

SuperTrainingScreen::SuperTrainingScreen(LearnerSession &session, QWidget *parent)
    : SuperTrainingScreen(session, QuestionGenerator::generateQuestions, parent)
{
}

// The bead state is built before the soroban that works on it, and the soroban reports each change
// through the callback, which refreshes the value line without a rebuild.
SuperTrainingScreen::SuperTrainingScreen(LearnerSession &session, QuestionSource questionSource, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _questionSource(std::move(questionSource)),
      _abacusState(kRodCount, kRodCount - 1),
      _soroban(new SorobanWidget(
          _abacusState, true, [this](std::int64_t) { _updateValueLine(); }, this)),
      _page(this, QStringLiteral("super_training"))
{
    setObjectName(QStringLiteral("super_training_screen"));
    // The pointer is const and is used by every abacus card, so this one widget has to outlast the
    // pages that show it.
    _page.keep(_soroban);
    _soroban->hide();

    // Loading ends in rebuild(), so the first page exists when the constructor returns. During
    // construction that virtual call runs this class's own rebuild(), not an override in a
    // subclass.
    _loadQuestionsForCategory(SuperCategory::speedBurst);
}

void SuperTrainingScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.column()->setSpacing(14);
        page.setMaxWidth(PageWidth::wide);
        page.add(_buildCategoryChips());
        auto *panes = new AnswerPanes;
        // With no questions dealt, the drill card is left out and the abacus is still shown;
        // without this test the index would read past an empty list.
        if (_currentIndex < static_cast<int>(_questions.size()))
            panes->addToQuestion(_buildDrillCard(_questions[static_cast<std::size_t>(_currentIndex)]));
        panes->addToSoroban(_buildAbacusCard());
        page.add(panes);
        page.column()->addStretch(1);
    });
}

TitleBar *SuperTrainingScreen::_buildTitleBar()
{
    auto *bar = new TitleBar(QString(), true, this);
    auto *title = new QWidget(bar);
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlyphIcon(QStringLiteral("⚡"), trainingAmber(), 22, title));
    auto *label = new QLabel(AppLocale::tr(QStringLiteral("super_training")), title);
    label->setObjectName(QStringLiteral("title_label"));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
    bar->setTitleWidget(title);
    return bar;
}

QWidget *SuperTrainingScreen::_buildCategoryChips()
{
    // Four across when the labels fit side by side (the Arabic ones are the longer), else
    // two rows of two.
    auto *grid = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{960, 4}}, 2));
    grid->setObjectName(QStringLiteral("category_chips"));
    grid->setSpacing(8, 8);
    for (const SuperCategorySpec &spec : kSuperCategories)
        grid->addWidget(_buildCategoryChip(spec.category, pick(spec.chipEn, spec.chipAr)));
    return grid;
}

QWidget *SuperTrainingScreen::_buildCategoryChip(SuperCategory category, const QString &label)
{
    auto *chip = new ChoiceChip(label);
    chip->setObjectName(chipName(category));
    // The mark comes from _category at each rebuild, and a click rebuilds, so the chips need no
    // button group to keep just one chosen.
    chip->setChecked(category == _category);
    // Equal pills across each row of the grid.
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The chosen chip deals a fresh set too, so the click, not the toggle, loads.
    connect(chip, &ChoiceChip::clicked, this, [this, category] { _loadQuestionsForCategory(category); });
    return chip;
}

QWidget *SuperTrainingScreen::_buildAccuracyBadge()
{
    return new AccuracyBadge(_correctCount, _attemptedCount, true, nullptr, AccuracyBadge::Formula::multiplicationFirst);
}

QWidget *SuperTrainingScreen::_buildDrillCard(const QuestionModel &drill)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("drill_card"));

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    // The index counts from 0 and the label from 1: the first of 15 drills reads "1 / 15".
    QLabel *counter = makeLabel(pick("Drill", "المسألة") + QLatin1Char(' ') + formatNumber(_currentIndex + 1) +
                                    QStringLiteral(" / ") + formatNumber(static_cast<long long>(_questions.size())),
                                TextRole::title);
    counter->setObjectName(QStringLiteral("drill_counter"));
    counter->setWordWrap(false);
    top->addWidget(counter, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(_buildAccuracyBadge(), 0, Qt::AlignVCenter);
    // A drill of 2 digits and 4 rows reads "2D x 4R".
    auto *size = new Chip(formatNumber(drill.digits) + QStringLiteral("D x ") + formatNumber(drill.rows) +
                              QStringLiteral("R"),
                          trainingAmber());
    size->setObjectName(QStringLiteral("drill_size_chip"));
    top->addWidget(size, 0, Qt::AlignVCenter);
    card->body()->addLayout(top);

    auto *problem = new VerticalMathProblemWidget(drill.numbers, 32, false);
    problem->setObjectName(QStringLiteral("problem"));
    card->body()->addWidget(problem, 0, Qt::AlignHCenter);

    // The verdict is not stored on its own but read back from the feedback key, so this text must
    // match the key _checkAnswer() sets for a right answer.
    const bool correct = _feedbackKey == QStringLiteral("correct_celebration");
    QString text = _feedbackKey.isEmpty() ? QString() : AppLocale::tr(_feedbackKey);
    // The added words stay the same in both languages. Marked left to right, so inside an
    // Arabic line the English note keeps its order, and joined, so it never wraps apart.
    if (!_feedbackKey.isEmpty() && !correct)
        text += QStringLiteral(" \u200E(Expected:\u00A0") + formatNumber(drill.answer) + QStringLiteral(")\u200E");
    // Room for the longer, wrong-answer line with the expected number.
    card->body()->addWidget(makeFeedbackLabel(text, correct, 2));

    // One button serves both steps. The handlers guard themselves too: checking does nothing once
    // the drill is judged, and moving on does nothing until it is.
    card->body()->addWidget(makeAnswerButton(_isAnswered, this, [this] { _nextQuestion(); }, [this] { _checkAnswer(); }));
    return card;
}

// Each rebuild makes a new value label, so _valueLabel is pointed at it and filled at once. The
// beads may not be at zero then: the rebuild after a check keeps the learner's answer standing.
QWidget *SuperTrainingScreen::_buildAbacusCard()
{
    const AbacusCardParts parts = makeAbacusCard(_soroban, this, [this] { _resetAbacus(); });
    _valueLabel = parts.valueLabel;
    _updateValueLine();
    return parts.card;
}

// Drops whatever was left of the current set and starts at its first drill, but keeps the
// attempted and correct counts. Speed Burst, for example, asks the source for 15 drills at level 7
// with 2 digits, 4 rows and a time target of 3.
void SuperTrainingScreen::_loadQuestionsForCategory(SuperCategory category)
{
    if (_isComplete) return;
    _category = category;
    _currentIndex = 0;
    _isAnswered = false;
    _feedbackKey.clear();
    _abacusState.reset();
    const SuperCategorySpec &spec = specOf(category);
    // An empty std::function would throw when called, so a missing source gives an empty set
    // instead.
    _questions = _questionSource ? _questionSource(spec.drills, spec.level, spec.rule, spec.customDigits,
                                                   spec.customRows, spec.customTimeTarget)
                                 : std::vector<QuestionModel>{};
    _page.startAtTop();
    rebuild();
}

// Judges the total on the beads against the drill's answer. Each drill is judged once: a wrong
// answer also marks it as answered, and the only way on is the next drill.
void SuperTrainingScreen::_checkAnswer()
{
    // Without the _isAnswered test, a second press on the same drill would count it twice and pay
    // its reward again.
    if (_isComplete || _isAnswered || _currentIndex >= static_cast<int>(_questions.size())) return;
    const QuestionModel &drill = _questions[static_cast<std::size_t>(_currentIndex)];
    _isAnswered = true;
    ++_attemptedCount;
    const bool correct = _abacusState.totalValue() == drill.answer;
    if (correct) {
        ++_correctCount;
        SoundService::play(SoundType::correct);
        _feedbackKey = QStringLiteral("correct_celebration");
    } else {
        SoundService::play(SoundType::wrong);
        _feedbackKey = QStringLiteral("try_again");
    }
    // A wrong answer still records the practice day; only the stars and points depend on being
    // right.
    _session.update([correct](UserProfile &profile) {
        profile.recordPracticeDay();
        if (correct) profile.addRewards(kStarsPerCorrect, kScorePerCorrect);
    });
    rebuild();
}

void SuperTrainingScreen::_nextQuestion()
{
    if (_isComplete || !_isAnswered) return;
    // In a set of 15, index 13 moves on to 14, and index 14 ends the session. The size is cast
    // before 1 is taken away, since an unsigned 0 - 1 would wrap to a huge number.
    if (_currentIndex < static_cast<int>(_questions.size()) - 1) {
        ++_currentIndex;
        // The beads are cleared before the rebuild, which reads their total for the new value
        // line.
        _abacusState.reset();
        _isAnswered = false;
        _feedbackKey.clear();
        // The new drill is read from its first row.
        _page.startAtTop();
        rebuild();
        // Its answer is formed on the beads: the keyboard goes there, not back to the button.
        handFocusTo(_soroban, this);
        return;
    }
    _showSuperComplete();
}

void SuperTrainingScreen::_showSuperComplete()
{
    if (_isComplete) return;
    // Nothing clears this flag again, so the completed screen can only be left, not restarted.
    _isComplete = true;
    SoundService::play(SoundType::levelUp);
    auto *dialog = new ModalDialog(this, pick("Super Training Complete!", "إنجاز التدريب الخارق!"));
    dialog->setObjectName(QStringLiteral("super_complete_dialog"));
    dialog->setIcon(QStringLiteral("⚡"), trainingAmber());
    dialog->setMessage(_closingText());
    dialog->setDismissible(false);
    dialog->addAction(QStringLiteral("back"), pick("Back", "العودة"), ButtonStyle::filled);
    // Its one button goes back, so Escape does what it says too.
    dialog->setEscapeAction(QStringLiteral("back"));
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        // An empty action only comes when the screen itself is going away.
        if (action != QStringLiteral("back")) return;
        if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
    });
    dialog->open();
}

// The counts span all categories tried: 5 wrong Speed Burst drills followed by a perfect Endurance
// Run of 25 are reported as 25 out of 30.
QString SuperTrainingScreen::_closingText() const
{
    const QString right = formatNumber(_correctCount);
    const QString total = formatNumber(_attemptedCount);
    // The praise follows the score: "legendary" is kept for a score that would pass an exam.
    switch (trainingOutcome(_correctCount, _attemptedCount)) {
    case TrainingOutcome::allRight:
    case TrainingOutcome::mostRight:
        return AppLocale::isArabic() ? QStringLiteral("أداء أسطوري! حليت ") + right + QStringLiteral(" من إجمالي ") +
                                           total + QStringLiteral(" في التدريب الخارق!")
                                     : QStringLiteral("Legendary performance! You solved ") + right +
                                           QStringLiteral(" out of ") + total + QStringLiteral(" in Super Training!");
    case TrainingOutcome::someRight:
        return AppLocale::isArabic()
                   ? QStringLiteral("محاولة جيدة! حللت ") + right + QStringLiteral(" من إجمالي ") + total +
                         QStringLiteral(" في التدريب الخارق. واصل التدريب وسترتفع نتيجتك!")
                   : QStringLiteral("Good effort! You solved ") + right + QStringLiteral(" out of ") + total +
                         QStringLiteral(" in Super Training. Keep practising and your score will climb!");
    // Both cases share the closing words below, which can spell out the 0 because nothing was
    // right. The dialog follows a judged drill, so the total it names is at least 1.
    case TrainingOutcome::noneRight:
    case TrainingOutcome::nothingAnswered:
        break;
    }
    return AppLocale::isArabic()
               ? QStringLiteral("حللت 0 من إجمالي ") + total +
                     QStringLiteral(" هذه المرة. التدريب الخارق صعب، فتدرّب في مركز التدريبات الشاملة ثم عُد وحاول من "
                                    "جديد!")
               : QStringLiteral("You solved 0 out of ") + total +
                     QStringLiteral(" this time. Super Training is tough: practise in the Practice Center, then come "
                                    "back and try again!");
}

// No rebuild follows here, so the soroban is told to repaint and the value line is refreshed by
// hand. After a check this clears the beads but leaves the verdict and counts as they are.
void SuperTrainingScreen::_resetAbacus()
{
    _abacusState.reset();
    _soroban->update();
    _updateValueLine();
}

void SuperTrainingScreen::_updateValueLine()
{
    showAbacusValue(_valueLabel, _abacusState.totalValue());
}

}  // namespace tessaro
