#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QPointer>

#include "domain/models/abacus_state.h"
#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class SorobanWidget;
class TitleBar;

// The six phases of the daily workout, in the order they are played.
enum class DailyPhase { warmUp, technique, calculation, speedSprint, mentalAnzan, dailyChallenge };

// What one phase asks for. The level always comes from the learner's profile.
struct DailyPhaseSpec {
    DailyPhase phase;
    const char *titleEn;
    const char *titleAr;
    RuleType rule;
    int questions;
    int seconds;
};

// The workout, phase by phase: 33 questions and 760 seconds of phase clocks in all.
inline constexpr std::array<DailyPhaseSpec, 6> kDailyPhases{{
    {DailyPhase::warmUp, "1. Warm-up", "١. الإحماء والتهيئة", RuleType::foundation, 4, 90},
    {DailyPhase::technique, "2. Finger Technique", "٢. تكنيك وحركات الأصابع", RuleType::smallFriendAdd, 5, 150},
    {DailyPhase::calculation, "3. Core Calculations", "٣. مصفوفة العمليات الحسابية", RuleType::bigFriendAdd, 6,
     180},
    {DailyPhase::speedSprint, "4. Speed Sprint", "٤. سباق السرعة الخاطفة", RuleType::speedMultiDigit, 8, 120},
    {DailyPhase::mentalAnzan, "5. Mental Anzan", "٥. التخيل الذهني (أنزان)", RuleType::mentalAnzan, 5, 100},
    {DailyPhase::dailyChallenge, "6. Daily Challenge", "٦. التحدي اليومي", RuleType::grandMastery, 5, 120},
}};

// The daily workout: six timed phases, each with its own rule family, answered on a
// 7-rod soroban. A phase ends after its last question or when its clock runs out; after
// the sixth a dialog shows the points and closes the screen. Every correct answer adds a
// star to the shared profile, which is saved after every check. Nothing of an unfinished
// workout is kept: opening the screen again starts at the warm-up.
//
// The soroban and its state are made once and moved into every rebuilt page, so the
// beads survive a language change; bead taps and clock ticks update only the value line
// and the clock chip.
class DailyTrainingScreen : public ScreenWidget {
    Q_OBJECT
public:
    // Makes a phase's questions from its count, the learner's level and its rule.
    using QuestionSource = std::function<std::vector<QuestionModel>(int count, int level, RuleType rule)>;

    explicit DailyTrainingScreen(LearnerSession &session, QWidget *parent = nullptr);
    // The same with scripted questions, for tests and the gallery.
    DailyTrainingScreen(LearnerSession &session, QuestionSource questionSource, QWidget *parent = nullptr);

    void rebuild() override;
    void aboutToClose() override;

    // One second of the phase clock. The screen's timer calls it; tests call it directly.
    void _onPhaseTimerTick();

    [[nodiscard]] DailyPhase phase() const { return _phase; }
    [[nodiscard]] int phaseSecondsLeft() const { return _phaseSecondsLeft; }
    [[nodiscard]] bool isPhaseClockRunning() const;
    // The title of `phase` in the current language.
    [[nodiscard]] static QString _getPhaseTitle(DailyPhase phase);

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildHeaderCard();
    [[nodiscard]] QWidget *_buildQuestionCard(const QuestionModel &question);
    [[nodiscard]] QWidget *_buildAbacusCard();
    // Where the answer of a phase worked in the head is typed, in place of the soroban.
    [[nodiscard]] QWidget *_buildAnswerCard();
    [[nodiscard]] bool _isMentalPhase() const;
    [[nodiscard]] QWidget *_buildAccuracyBadge();

    void _initPhase(DailyPhase phase);
    void _startPhaseTimer();
    void _onPhaseTimeout();
    void _advanceToNextPhase();
    void _checkAnswer();
    void _nextQuestion();
    void _showWorkoutComplete();
    // The completion dialog's words: the phases worked, what was scored, the clocks that ran out.
    [[nodiscard]] QString _completionText() const;
    void _resetAbacus();
    void _onAbacusValueChanged();
    void _updateClockChip();
    void _updateValueLine();

    [[nodiscard]] const DailyPhaseSpec &_phaseSpec() const;

    LearnerSession &_session;
    const UserProfile &_profile;
    QuestionSource _questionSource;

    DailyPhase _phase = DailyPhase::warmUp;
    std::vector<QuestionModel> _questions;
    int _currentIndex = 0;
    int _score = 0;
    // Over the whole workout, not per phase.
    int _correctCount = 0;
    int _wrongCount = 0;
    int _phaseSecondsLeft = 180;
    bool _isAnswered = false;
    // The feedback line's text key rather than its words, so a language change re-words it.
    QString _feedbackKey;
    // After the sixth phase nothing more is judged, timed or announced.
    bool _isComplete = false;
    // What each phase of this workout came to, for the words that close it.
    struct PhaseTally {
        int answered = 0;
        int right = 0;
        bool endedByClock = false;
    };
    std::array<PhaseTally, kDailyPhases.size()> _tallies{};
    // The phase whose clock has just ended it: the next phase says so until its first check.
    std::optional<DailyPhase> _timedOutPhase;

    // The soroban moves this state in place, so it is declared before the widget.
    AbacusState _abacusState;
    SorobanWidget *const _soroban;
    QLineEdit *const _answerField;
    QTimer *const _phaseTimer;

    PageScaffold _page;
    // What ticks and taps update in place.
    QPointer<QLabel> _clockLabel;
    QPointer<QLabel> _valueLabel;
};

}  // namespace tessaro
