#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QString>

#include "domain/models/abacus_state.h"
#include "domain/models/curriculum_models.h"
#include "domain/models/lesson_score.h"
#include "domain/models/question_model.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

class AnswerPanes;
struct UserProfile;
class ModalDialog;
class NumberFormationIllustration;
class SorobanDemonstration;
class SorobanWidget;
class TitleBar;

// Runs one lesson as the eight steps an adult leads the child through: prepare, explain,
// show, teacher demonstration, guided practice, independent practice, quick check and
// summary. A live soroban sits under every step; practice answers are read from it,
// recorded in the shared profile and saved at once. Confirming the completion dialog
// hands control back to the opener through onComplete and closes the screen.
class LessonPlayerScreen : public ScreenWidget {
    Q_OBJECT
public:
    static constexpr int kStepCount = 8;
    static constexpr int kGuidedStep = 4;
    static constexpr int kIndependentStep = 5;
    static constexpr int kQuickCheckStep = 6;
    static constexpr int kSummaryStep = 7;

    LessonPlayerScreen(const LessonModel &lesson, LearnerSession &session, std::function<void()> onComplete,
                       QWidget *parent = nullptr);

    void rebuild() override;

    // The lesson's drills so far: the practice drills and the quick check, each by its
    // first answer.
    [[nodiscard]] LessonScore score() const;
    // The drills dealt: the practice questions, and the quick check's one question.
    [[nodiscard]] const std::vector<QuestionModel> &practiceQuestions() const { return _questions; }
    [[nodiscard]] const std::vector<QuestionModel> &quickCheckQuestions() const { return _quickCheckQuestions; }
    // Puts scripted drills in place of the generated ones, for tests.
    void replaceDrillsForTesting(std::vector<QuestionModel> drills);

protected:
    // The keyboard starts on what leads on, so Enter goes on from the first step.
    void showEvent(QShowEvent *event) override;
    // Escape leaves the lesson like the back arrow: nothing is lost that was checked.
    bool handleEscape() override;

private:
    // How one drill is being judged. Its first answer is scored and recorded; after a
    // wrong one the learner is shown the right answer and may try the drill again,
    // unscored, before moving on.
    struct DrillJudging {
        bool isAnswered = false;
        bool lastWasWrong = false;
        bool isRetrying = false;
        QString feedbackMessage;
        QColor feedbackColor{0x2E, 0x7D, 0x32};
    };

    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildStepBar();
    [[nodiscard]] QWidget *_buildStepContent();
    [[nodiscard]] QWidget *_buildAbacusCard();
    [[nodiscard]] QWidget *_buildPrepareStep();
    [[nodiscard]] QWidget *_buildExplainStep();
    [[nodiscard]] QWidget *_buildShowStep();
    [[nodiscard]] QWidget *_buildDemonstrationStep();
    [[nodiscard]] QWidget *_buildPracticeCard(bool guided);
    [[nodiscard]] QWidget *_buildAccuracyBadge() const;
    [[nodiscard]] QWidget *_buildQuickCheckStep();
    [[nodiscard]] QWidget *_buildSummaryStep();
    [[nodiscard]] QAbstractButton *_buildNextButton(const QString &text, const char *name, int step);
    // The feedback line and the check (or next and try-again) buttons of a drill. They go
    // under the soroban, where the learner's hand already is, and leave the drill's own
    // card to the question, so that a long question still fits beside the soroban.
    void _addJudgingControls(const DrillJudging &judging, QAbstractButton *next, void (LessonPlayerScreen::*check)(),
                             void (LessonPlayerScreen::*retry)());

    void _goToStep(int step, bool clearAbacus);
    void _onStepChipTapped(int step);
    void _showStepContent();
    void _refreshStepChips();
    void _updateValueLine();
    void _onAbacusChanged();
    void _resetAbacus();
    void _demonstrateOnAbacus();
    [[nodiscard]] QWidget *_buildDemonstrationCaption();
    void _refreshDemonstrationCaption();
    void _checkAnswer();
    void _retryDrill();
    void _nextQuestion();
    void _checkQuickAnswer();
    void _retryQuickCheck();
    bool _judge(DrillJudging &judging, const QuestionModel &question, std::int64_t startMs);
    void _startRetry(DrillJudging &judging, const QuestionModel &question);
    void _repeatDrills();
    void _dealDrills();
    void _openCompletionDialog();
    void _onCompletionConfirmed();
    void _leaveWithoutMastery();
    [[nodiscard]] static QString _accuracyText(const LessonScore &result);
    [[nodiscard]] static QString _notMasteredText(const LessonScore &result);

    [[nodiscard]] bool _isYoungLearner() const;

    const LessonModel _lesson;
    LearnerSession &_session;
    const UserProfile &_profile;
    std::function<void()> _onComplete;

    AbacusState _abacusState{7, 6};
    int _currentStep = 0;
    std::vector<QuestionModel> _questions;
    int _currentQuestionIndex = 0;
    // First answers of the practice drills.
    int _correctCount = 0;
    int _wrongCount = 0;
    DrillJudging _practice;
    std::int64_t _questionStartMs = 0;
    // The quick check's one question, of the lesson's own rule.
    std::vector<QuestionModel> _quickCheckQuestions;
    DrillJudging _quickCheck;
    std::optional<bool> _quickCheckFirstTry;
    std::int64_t _quickCheckStartMs = 0;
    // The digit the number-formation panel shows, kept across rebuilds of the step.
    int _formationDigit = 0;
    QPointer<NumberFormationIllustration> _formation;
    bool _completed = false;

    PageScaffold _page;
    // Made once: a tap changes only the value line, never the soroban itself.
    SorobanWidget *const _soroban;
    QLabel *const _valueLine;
    // Plays the worked example movement by movement; its caption sits on the soroban's card.
    SorobanDemonstration *const _demonstration;
    QPointer<QWidget> _demonstrationCaption;
    QPointer<QLabel> _demonstrationCounter;
    QPointer<QLabel> _demonstrationFinger;
    QPointer<QLabel> _demonstrationTarget;
    QPointer<QLabel> _demonstrationInstruction;
    QVBoxLayout *_contentSlot = nullptr;
    QWidget *_stepContent = nullptr;
    // Under the soroban: the current step's judging controls, when it has any.
    QVBoxLayout *_judgingSlot = nullptr;
    QPointer<AnswerPanes> _panes;
    QPointer<QWidget> _judgingArea;
    // What the keyboard focus goes to once a step or a drill is shown: its Next button, or
    // the soroban while an answer is being formed.
    QPointer<QWidget> _leadOn;
    std::vector<QAbstractButton *> _stepChips;
    QPointer<ModalDialog> _completionDialog;
};

}  // namespace tessaro
