// Daily and super training in the gallery: as they open, in the middle of a judged
// question, and with their completion dialogs.

#include <QPushButton>

#include "domain/models/abacus_state.h"
#include "gallery.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "presentation/screens/training/super_training_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

QWidget *makeDaily(Context &context) { return new DailyTrainingScreen(context.session); }
QWidget *makeSuper(Context &context) { return new SuperTrainingScreen(context.session); }

void clickAnswer(QWidget *screen)
{
    if (auto *button = screen->findChild<QPushButton *>(QStringLiteral("answer_button"))) button->click();
}

void setSoroban(QWidget *screen, std::int64_t value)
{
    if (auto *soroban = screen->findChild<SorobanWidget *>(QStringLiteral("soroban"))) {
        soroban->abacusState().setNumber(value);
        soroban->update();
    }
}

// The first warm-up question checked on bare beads, the second with 3 on the soroban,
// twenty seconds into the phase.
void dailyRunning(QWidget *screen)
{
    auto *daily = static_cast<DailyTrainingScreen *>(screen);
    clickAnswer(screen);
    clickAnswer(screen);
    setSoroban(screen, 3);
    clickAnswer(screen);
    for (int i = 0; i < 20; ++i) daily->_onPhaseTimerTick();
}

void dailyComplete(QWidget *screen)
{
    auto *daily = static_cast<DailyTrainingScreen *>(screen);
    for (int guard = 0; guard < 2000 && !screen->findChild<QWidget *>(QStringLiteral("workout_complete_dialog"));
         ++guard)
        daily->_onPhaseTimerTick();
}

void superJudged(QWidget *screen)
{
    setSoroban(screen, 4321);
    clickAnswer(screen);
}

void superComplete(QWidget *screen)
{
    for (int i = 0; i < 15; ++i) {
        clickAnswer(screen);
        clickAnswer(screen);
    }
}

const Registrar registrar{
    Entry{QStringLiteral("daily_training"), makeDaily},
    Entry{QStringLiteral("daily_training_running"), makeDaily, dailyRunning},
    Entry{QStringLiteral("daily_training_complete"), makeDaily, dailyComplete},
    Entry{QStringLiteral("super_training"), makeSuper},
    Entry{QStringLiteral("super_training_judged"), makeSuper, superJudged},
    Entry{QStringLiteral("super_training_complete"), makeSuper, superComplete},
};

}  // namespace
}  // namespace tessaro::gallery
