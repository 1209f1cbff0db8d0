// The level preview and the lesson player in the gallery, the player at the steps that
// look most different: briefing, illustrations, demonstration, practice and completion.

#include <QAbstractButton>

#include "data/curriculum_data.h"
#include "gallery.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/student_mode/level_preview_screen.h"
#include "presentation/widgets/abacus/soroban_demonstration.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

// The list counts from zero, so at(3) is the fourth level. The lesson entries below share it,
// which keeps their pictures independent of the demo learner's progress.
const LevelModel &level4() { return *CurriculumData::getAllLevels().at(3); }

// Levels are numbered from 1 and the list from 0, so working level 3 reads index 2. The level must
// be at least 1, because 0 would turn into a huge index in the unsigned cast.
QWidget *makePreview(Context &context)
{
    // The learner's own level, so the lessons already done show their marks.
    const LevelModel &level = *CurriculumData::getAllLevels().at(static_cast<std::size_t>(context.profile().workingLevel() - 1));
    return new LevelPreviewScreen(level, context.session, [] {}, [](const LessonModel &) {});
}

QWidget *makeLesson(Context &context) { return new LessonPlayerScreen(level4().lessons.front(), context.session, [] {}); }

void click(QWidget *screen, const QString &name)
{
    // A name that matches nothing is skipped, so the picture is still taken, only without that
    // step. The click runs its handlers before returning, so the next lookup sees their result.
    if (auto *button = screen->findChild<QAbstractButton *>(name)) button->click();
}

std::function<void(QWidget *)> atStep(int step, std::vector<QString> then = {})
{
    // Both values are captured by copy because the returned function runs long after atStep has
    // returned.
    return [step, then](QWidget *screen) {
        click(screen, QStringLiteral("step_chip_%1").arg(step));
        // Each name is looked up only after the click before it, so retry_drill_button can be
        // found even if it appears only once check_answer_button has been clicked.
        for (const QString &name : then) click(screen, name);
    };
}

// Answers every drill right, as a learner who masters the lesson, and opens the summary.
void masterTheDrills(QWidget *screen)
{
    auto *player = qobject_cast<LessonPlayerScreen *>(screen);
    // This pointer is used through all the clicks below, so the player has to keep the same
    // soroban widget from step to step.
    auto *soroban = screen->findChild<SorobanWidget *>(QStringLiteral("soroban"));
    if (!player || !soroban) return;
    const auto answer = [&](std::int64_t value) {
        // The beads must be set before the click, since the check judges what the soroban shows at
        // that moment.
        soroban->abacusState().setNumber(value);
        click(screen, QStringLiteral("check_answer_button"));
    };
    click(screen, QStringLiteral("step_chip_4"));
    for (const QuestionModel &question : player->practiceQuestions()) {
        answer(question.answer);
        click(screen, QStringLiteral("next_question_button"));
    }
    // No chip is clicked before this loop, so it relies on the last next_question_button click
    // having moved the player on to the quick check. Here an answer needs no click on a next
    // button.
    for (const QuestionModel &question : player->quickCheckQuestions()) answer(question.answer);
    click(screen, QStringLiteral("step_chip_7"));
}

const Registrar registrar{
    Entry{QStringLiteral("level_preview"), makePreview},
    Entry{QStringLiteral("lesson_player"), makeLesson},
    Entry{QStringLiteral("lesson_player_explain"), makeLesson, atStep(1)},
    Entry{QStringLiteral("lesson_player_show"), makeLesson, atStep(2)},
    // The worked example one movement in, its finger and beads shown on the soroban's card.
    Entry{QStringLiteral("lesson_player_demonstration"), makeLesson,
          [](QWidget *screen) {
              atStep(3, {QStringLiteral("demonstrate_button")})(screen);
              // One tick by hand moves the demonstration on without waiting for real time to pass.
              if (auto *demo = screen->findChild<SorobanDemonstration *>()) demo->tick();
          }},
    Entry{QStringLiteral("lesson_player_guided"), makeLesson, atStep(4)},
    Entry{QStringLiteral("lesson_player_guided_checked"), makeLesson, atStep(4, {QStringLiteral("check_answer_button")})},
    Entry{QStringLiteral("lesson_player_independent"), makeLesson, atStep(5)},
    Entry{QStringLiteral("lesson_player_quick_check"), makeLesson, atStep(6)},
    Entry{QStringLiteral("lesson_player_summary"), makeLesson, atStep(7)},
    Entry{QStringLiteral("lesson_player_completion"), makeLesson, atStep(7, {QStringLiteral("finish_lesson_button")})},
    Entry{QStringLiteral("lesson_player_guided_retry"), makeLesson,
          atStep(4, {QStringLiteral("check_answer_button"), QStringLiteral("retry_drill_button")})},
    Entry{QStringLiteral("lesson_player_quick_check_checked"), makeLesson,
          atStep(6, {QStringLiteral("check_answer_button")})},
    Entry{QStringLiteral("lesson_player_summary_mastered"), makeLesson, masterTheDrills},
    Entry{QStringLiteral("lesson_player_completion_mastered"), makeLesson,
          [](QWidget *screen) {
              masterTheDrills(screen);
              // The finish button is clicked last, once the summary is open with every drill
              // already answered.
              click(screen, QStringLiteral("finish_lesson_button"));
          }},
    Entry{QStringLiteral("lesson_player_no_demonstration"),
          [](Context &context) -> QWidget * {
              return new LessonPlayerScreen(level4().lessons.at(2), context.session, [] {});
          },
          atStep(3)},
};

}  // namespace
}  // namespace tessaro::gallery
