// The championship: just opened, with three rounds open after two were passed, and a
// round's exam as the championship opens it.

#include <QCoreApplication>
#include <QPushButton>

#include <string>
#include <vector>

#include "gallery.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

QWidget *makeChampionship(Context &context) { return new ChampionshipScreen(context.session); }

// Presses "Start Round" on `round`; returns the runner it opened.
ExamRunnerScreen *startRound(QWidget *screen, int round)
{
    auto *button = screen->findChild<QPushButton *>(QStringLiteral("start_round_button_%1").arg(round));
    auto *stack = NavigationStack::of(screen);
    if (!button || !stack) return nullptr;
    button->click();
    return qobject_cast<ExamRunnerScreen *>(stack->top());
}

// Plays `round` through with every answer right (a passed round opens the next one) and
// returns to the championship. The round's questions are scripted so their answers are known.
void playRound(QWidget *screen, int round)
{
    ExamRunnerScreen *runner = startRound(screen, round);
    if (!runner) return;
    std::vector<QuestionModel> questions;
    const int count = championshipRoundConfig(round, 1).questionCount;
    for (int i = 0; i < count; ++i) {
        QuestionModel q;
        q.id = "gallery_" + std::to_string(i);
        q.numbers = {10 + i, 3};
        q.answer = 13 + i;
        q.rows = 2;
        questions.push_back(q);
    }
    runner->replaceQuestionsForTesting(questions);
    auto *soroban = runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"));
    for (const QuestionModel &q : questions) {
        if (runner->isFinished() || !soroban) break;
        soroban->abacusState().setNumber(q.answer);
        if (auto *submit = runner->findChild<QPushButton *>(QStringLiteral("submit_button"))) submit->click();
    }
    while (!runner->isFinished()) runner->onExamTick();
    if (auto *back = runner->findChild<QPushButton *>(QStringLiteral("back_to_exams_button"))) back->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void twoRoundsPlayed(QWidget *screen)
{
    playRound(screen, 1);
    playRound(screen, 2);
}

// The mental round: answered by typing, without the soroban.
void mentalRoundOpened(QWidget *screen)
{
    for (int round = 1; round <= 3; ++round) playRound(screen, round);
    startRound(screen, 4);
}

const Registrar registrar{
    Entry{QStringLiteral("championship"), makeChampionship},
    Entry{QStringLiteral("championship_three_open"), makeChampionship, twoRoundsPlayed},
    Entry{QStringLiteral("championship_round_4"), makeChampionship, mentalRoundOpened},
};

}  // namespace
}  // namespace tessaro::gallery
