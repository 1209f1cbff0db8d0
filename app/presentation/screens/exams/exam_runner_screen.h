#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "domain/models/abacus_state.h"
#include "domain/models/exam_config.h"
#include "domain/models/exam_model.h"
#include "domain/models/local_date_time.h"
#include "domain/models/question_model.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class AccuracyBadge;
class Chip;
class ModalDialog;
class SorobanWidget;
class TitleBar;

// Runs one exam: generates its questions, counts the whole exam down, takes one answer
// per question, records each with a diagnosed error category, and at the end scores the
// run, records an official attempt in the profile (a practice attempt changes nothing)
// and shows the result report. `onComplete` is called once, when the exam ends, so that
// the opener can redraw itself. Leaving by the back arrow while the exam runs records
// nothing.
class ExamRunnerScreen : public ScreenWidget {
    Q_OBJECT
public:
    ExamRunnerScreen(const ExamConfig &config, bool isOfficial, LearnerSession &session,
                     std::function<void()> onComplete, QWidget *parent = nullptr);
    ~ExamRunnerScreen() override;

    void rebuild() override;
    void aboutToClose() override;

    // One second of the exam clock; the clock ends the exam on the tick after it showed 0:00.
    void onExamTick();

    [[nodiscard]] int secondsLeft() const { return _secondsLeft; }
    [[nodiscard]] bool isFinished() const { return _isFinished; }
    [[nodiscard]] bool isClockRunning() const { return _examTimer.isActive(); }

    // The questions dealt for this attempt, in order.
    [[nodiscard]] const std::vector<QuestionModel> &questions() const { return _questions; }
    // Puts scripted questions in place of the generated batch, for tests.
    void replaceQuestionsForTesting(std::vector<QuestionModel> questions);

    // After the last level's final exam is passed: writes the certificate page as a PDF
    // beside the worksheets and says where, or says why it could not.
    void printCertificate();

protected:
    // Escape leaves the report at once; during the exam it first asks, since leaving
    // abandons the attempt.
    bool handleEscape() override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildExamPage();
    [[nodiscard]] QWidget *_buildStatusRow();
    [[nodiscard]] QWidget *_buildQuestionCard();
    [[nodiscard]] QWidget *_buildAnswerCard();
    [[nodiscard]] QWidget *_buildAbacusCard();
    [[nodiscard]] AccuracyBadge *_buildAccuracyBadge();
    [[nodiscard]] QWidget *_buildResultReport();
    [[nodiscard]] QWidget *_buildMetricCard(const QString &label, const QString &value, const QString &icon,
                                            const QString &name);

    void _submitAnswer();
    void _finishExam();
    void _resetAbacus();
    void _onAbacusChanged();
    void _showClock();
    void _showQuestion();
    void _confirmLeaving();
    void _focusAnswerField();
    // The soroban is there to answer on, or the answer is typed.
    [[nodiscard]] bool _usesAbacus() const;

    const ExamConfig _config;
    const bool _isOfficial;
    LearnerSession &_session;
    const UserProfile &_profile;
    std::function<void()> _onComplete;

    std::vector<QuestionModel> _questions;
    int _currentIndex = 0;
    int _secondsLeft = 300;
    QTimer _examTimer;
    AbacusState _abacusState{7, 6};
    std::vector<AttemptRecord> _attempts;
    LocalDateTime _questionStartedAt;
    bool _isFinished = false;
    std::optional<ExamResult> _result;

    // Kept across rebuilds: the soroban is never recreated while the learner works on
    // it, and a typed answer survives a language change.
    SorobanWidget *const _soroban;
    QLineEdit *const _answerField;

    PageScaffold _page;
    // The parts of the exam page that change per tap or tick; null on the report page.
    Chip *_clockChip = nullptr;
    QLabel *_counterLabel = nullptr;
    AccuracyBadge *_accuracyBadge = nullptr;
    QWidget *_problemHolder = nullptr;
    QPushButton *_submitButton = nullptr;
    // The report's "Back to Exams Center"; null on the exam page.
    QPushButton *_backButton = nullptr;
    QLabel *_valueLabel = nullptr;
    QLabel *_emptyAnswerHint = nullptr;
    QPointer<ModalDialog> _leaveDialog;
};

}  // namespace tessaro
