#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "domain/models/abacus_state.h"
#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QButtonGroup;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

class SidewaysStrip;

struct UserProfile;
class Chip;
class SorobanWidget;
class TitleBar;

// In the order the mode chips show them. Only massive (always 50 questions) and speed
// (a countdown per question) run differently; the others run like standard.
enum class PracticeTrainingMode { standard, guided, massive, weakness, speed, challenge, teacher };

// What one session asks for: the generator's arguments.
struct PracticeRequest {
    int count = 0;
    int level = 1;
    RuleType rule = RuleType::foundation;
    int digits = 1;
    int rows = 3;
    int secondsPerQuestion = 8;

    bool operator==(const PracticeRequest &) const = default;
};

// The open-ended practice lab: pick a level and a mode (or a quick preset), answer a
// freshly generated set of questions on the soroban or by typing, reveal the answer with
// its running totals when stuck, and end on a summary. Every judged answer updates the
// learner through the session at once, which saves it.
//
// Three views over the state kept in members: the configuration hub, the running
// session and the summary. rebuild() makes the shown view again from that state; the
// answer field and the soroban are made once and moved into each new page, so a typed
// answer and the beads survive a language change, and a bead tap only writes the field.
class PracticeCenterScreen : public ScreenWidget {
    Q_OBJECT
public:
    using QuestionSource = std::function<std::vector<QuestionModel>(const PracticeRequest &)>;
    // Milliseconds on a clock that never goes back.
    using StopwatchClock = std::function<std::int64_t()>;

    PracticeCenterScreen(LearnerSession &session, QWidget *parent = nullptr);
    ~PracticeCenterScreen() override;

    void rebuild() override;
    void aboutToClose() override;

    // One second of the speed countdown. The screen's timer calls it; tests call it
    // directly instead of waiting.
    void _onQuestionTimerTick();

    // Starts a standard session on one rule at once, at the first level whose drills are
    // made of it (the progress page's way into practice of a weak skill).
    void startTargetedPractice(RuleType rule);

    // The question generator by default; tests and the gallery script their questions.
    void setQuestionSourceForTesting(QuestionSource source);
    // A steady clock by default; tests and the gallery make answer times repeatable.
    void setStopwatchClockForTesting(StopwatchClock clock);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class View { hub, session, summary };

    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildConfigHubView();
    [[nodiscard]] QWidget *_buildHubBanner();
    [[nodiscard]] QWidget *_buildLevelRow();
    [[nodiscard]] QWidget *_buildModeChip(PracticeTrainingMode mode);
    [[nodiscard]] QWidget *_buildActiveSessionView();
    [[nodiscard]] QWidget *_buildSessionTopBar();
    [[nodiscard]] QWidget *_buildQuestionCard(const QuestionModel &question);
    [[nodiscard]] QWidget *_buildSolutionSteps(const QuestionModel &question);
    [[nodiscard]] QWidget *_buildAccuracyBadge(bool compact = true);
    [[nodiscard]] QWidget *_buildSessionSummaryView();
    [[nodiscard]] QWidget *_buildMetricCard(const QString &label, const QString &value, const QString &icon,
                                            const QColor &color, const QString &valueName);

    void _updateDefaultRuleForLevel(int level);
    void _onLevelSelected(int level);
    void _onModeSelected(PracticeTrainingMode mode);
    void _applyPreset(std::string_view name);
    void _syncModeChips();

    void _startPracticeSession();
    void _startQuestionTimer();
    void _onTimeExpired();
    void _checkAnswer(bool timeout = false);
    void _revealAnswerAndSteps();
    void _hideAnswer();
    // Clears the beads and the answer they wrote, as the reset button over them does.
    void _resetAbacus();
    void _nextQuestion();
    void _finishSession();
    void _onReturnToHub();
    void _onAbacusValueChanged(std::int64_t total);
    void _showCountdown();

    // Rebuilds, then gives the keyboard to the named child (the next step's control).
    void _redraw(const QString &focusName = {});
    [[nodiscard]] const QuestionModel *_currentQuestion() const;
    [[nodiscard]] View _view() const;
    [[nodiscard]] double _stopQuestionStopwatch();

    LearnerSession &_session;
    const UserProfile &_profile;
    QuestionSource _questionSource;
    StopwatchClock _stopwatchClock;

    int _selectedLevel = 1;
    RuleType _selectedRule = RuleType::foundation;
    PracticeTrainingMode _mode = PracticeTrainingMode::standard;
    int _questionCount = 10;
    int _digits = 1;
    int _rows = 3;
    int _secondsPerQuestion = 8;

    bool _isSessionActive = false;
    std::vector<QuestionModel> _questions;
    int _currentIndex = 0;
    bool _isAnswerRevealed = false;
    // The answer was shown before the question was judged: it can no longer be solved.
    bool _wasRevealedBeforeJudging = false;
    std::optional<bool> _lastAnswerCorrect;
    int _correctCount = 0;
    int _wrongCount = 0;
    // Questions whose answer was shown before they were judged: counted nowhere.
    int _setAsideCount = 0;
    std::vector<std::string> _sessionMistakes;
    std::vector<double> _questionDurations;
    std::optional<std::int64_t> _questionStartedAt;
    int _secondsLeft = 0;
    bool _isShowingSummary = false;

    // The soroban reads and moves this state in place, so it is declared before it.
    AbacusState _practiceAbacus;
    QLineEdit *const _answerController;
    SorobanWidget *const _soroban;
    QTimer *const _questionTimer;

    PageScaffold _page;
    View _shownView = View::hub;
    int _levelScrollValue = -1;
    // Parts of the current page that per-tick and per-tap changes update in place.
    QPointer<SidewaysStrip> _levelScroll;
    QPointer<QButtonGroup> _modeGroup;
    QPointer<Chip> _countdownChip;
    // Shown after "check" found neither a typed number nor beads moved.
    QPointer<QLabel> _emptyAnswerHint;
    QPointer<QLabel> _valueLabel;
};

}  // namespace tessaro
