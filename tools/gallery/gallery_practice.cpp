// The practice center in the gallery: its hub, a running session (plain, judged with the
// solution shown, and against the speed countdown) and the summary after a session.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "engines/question_generator.h"
#include "gallery.h"
#include "presentation/screens/practice/practice_center_screen.h"

namespace tessaro::gallery {
namespace {

// The batch the screen on show was dealt, so that a right answer can be typed.
std::vector<QuestionModel> &dealt()
{
    static std::vector<QuestionModel> questions;
    return questions;
}

QWidget *makePractice(Context &context)
{
    QuestionGenerator::seedForTesting(20261215);
    auto *screen = new PracticeCenterScreen(context.session);
    screen->setQuestionSourceForTesting([](const PracticeRequest &request) {
        dealt() = QuestionGenerator::generateQuestions(request.count, request.level, request.rule, request.digits,
                                                       request.rows, request.secondsPerQuestion);
        return dealt();
    });
    // Answer times that look like a child's, the same on every run.
    screen->setStopwatchClockForTesting([ms = std::int64_t{0}, calls = 0]() mutable {
        ms += 1800 + (calls++ * 1300) % 4200;
        return ms;
    });
    return screen;
}

void click(QWidget *screen, const char *name)
{
    if (auto *button = screen->findChild<QAbstractButton *>(QString::fromLatin1(name))) button->click();
}

void type(QWidget *screen, const QString &text)
{
    if (auto *field = screen->findChild<QLineEdit *>(QStringLiteral("answer_field"))) field->setText(text);
}

// Types the answer of the question on show, read from its number chip.
void answerRight(QWidget *screen)
{
    const auto *chip = screen->findChild<QLabel *>(QStringLiteral("question_number_chip"));
    const int index = chip ? chip->text().mid(1).toInt() - 1 : -1;
    if (index >= 0 && index < static_cast<int>(dealt().size()))
        type(screen, QString::number(dealt()[static_cast<std::size_t>(index)].answer));
    click(screen, "check_button");
}

// The answer shown first and then checked: not counted, and the feedback says why.
void revealedThenChecked(QWidget *screen)
{
    click(screen, "start_button");
    click(screen, "reveal_button");
    click(screen, "check_button");
}

void answerWrong(QWidget *screen)
{
    type(screen, QStringLiteral("999"));
    click(screen, "check_button");
}

void secondQuestionHalfTyped(QWidget *screen)
{
    click(screen, "start_button");
    answerRight(screen);
    click(screen, "next_button");
    type(screen, QStringLiteral("1"));
}

void wrongWithSolution(QWidget *screen)
{
    click(screen, "start_button");
    answerWrong(screen);
    click(screen, "reveal_button");
}

void speedCountdown(QWidget *screen)
{
    click(screen, "preset_chip_speed");
    click(screen, "start_button");
    auto *practice = static_cast<PracticeCenterScreen *>(screen);
    practice->_onQuestionTimerTick();
    practice->_onQuestionTimerTick();
}

void summaryAfterTen(QWidget *screen)
{
    click(screen, "start_button");
    for (int i = 0; i < 10; ++i) {
        if (i == 2 || i == 5 || i == 8)
            answerWrong(screen);
        else
            answerRight(screen);
        click(screen, "next_button");
    }
}

const Registrar registrar{
    Entry{QStringLiteral("practice_hub"), makePractice},
    Entry{QStringLiteral("practice_session"), makePractice, secondQuestionHalfTyped},
    Entry{QStringLiteral("practice_session_solution"), makePractice, wrongWithSolution},
    Entry{QStringLiteral("practice_session_revealed"), makePractice, revealedThenChecked},
    Entry{QStringLiteral("practice_speed"), makePractice, speedCountdown},
    Entry{QStringLiteral("practice_summary"), makePractice, summaryAfterTen},
};

}  // namespace
}  // namespace tessaro::gallery
