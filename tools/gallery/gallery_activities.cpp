// The activities hub in the gallery: the hub on two categories, the build arena after a
// near miss, the pattern arena just after a right answer, and the end-of-game dialog.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "domain/models/abacus_state.h"
#include "gallery.h"
#include "presentation/screens/activities/activities_hub_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

QWidget *makeHub(Context &context)
{
    auto *hub = new ActivitiesHubScreen(context.session);
    hub->seedRandomForTesting(7);
    return hub;
}

void clickNamed(QWidget *screen, const QString &name)
{
    if (auto *button = screen->findChild<QAbstractButton *>(name)) button->click();
}

// Cards start their game on Enter as on a tap.
void startGame(QWidget *screen, const QString &chip, const QString &card)
{
    clickNamed(screen, chip);
    if (auto *widget = screen->findChild<QWidget *>(card)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    }
}

void abacusCategory(QWidget *screen) { clickNamed(screen, QStringLiteral("category_chip_abacus_games")); }

// Eight seconds in, one short of the target on the beads, checked.
void buildArena(QWidget *screen)
{
    auto *hub = static_cast<ActivitiesHubScreen *>(screen);
    startGame(screen, QStringLiteral("category_chip_abacus_games"), QStringLiteral("game_card_build_the_number"));
    for (int i = 0; i < 8; ++i) hub->_onGameTimerTick();
    if (auto *soroban = screen->findChild<SorobanWidget *>(QStringLiteral("soroban"))) {
        if (auto *target = screen->findChild<QWidget *>(QStringLiteral("target_number_label"))) {
            const int value = target->property("text").toString().toInt();
            soroban->abacusState().setNumber(value - 1);
        }
        soroban->update();
    }
    clickNamed(screen, QStringLiteral("check_answer_button"));
}

// The middle choice is always the hidden term: picked right, inside the pause.
void patternArena(QWidget *screen)
{
    auto *hub = static_cast<ActivitiesHubScreen *>(screen);
    startGame(screen, QStringLiteral("category_chip_number_games"), QStringLiteral("game_card_missing_number"));
    for (int i = 0; i < 13; ++i) hub->_onGameTimerTick();
    clickNamed(screen, QStringLiteral("answer_button_1"));
}

void gameEnd(QWidget *screen)
{
    auto *hub = static_cast<ActivitiesHubScreen *>(screen);
    startGame(screen, QStringLiteral("category_chip_speed_sprint"), QStringLiteral("game_card_challenge_60_seconds"));
    for (int i = 0; i < 4; ++i) {
        clickNamed(screen, QStringLiteral("answer_button_1"));
        hub->_onNextRoundDue();
    }
    for (int i = 0; i <= ActivitiesHubScreen::kGameSeconds; ++i) hub->_onGameTimerTick();
}

const Registrar registrar{
    Entry{QStringLiteral("activities_hub"), makeHub},
    Entry{QStringLiteral("activities_hub_abacus_games"), makeHub, abacusCategory},
    Entry{QStringLiteral("activities_build_arena"), makeHub, buildArena},
    Entry{QStringLiteral("activities_pattern_arena"), makeHub, patternArena},
    Entry{QStringLiteral("activities_game_end"), makeHub, gameEnd},
};

}  // namespace
}  // namespace tessaro::gallery
