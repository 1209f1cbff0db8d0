// The settings screen in the gallery, as it opens and with its reset dialog open.

#include <QPushButton>

#include "gallery.h"
#include "data/storage_service.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

QWidget *makeSettings(Context &context)
{
    // The switches as start-up sets them from a fresh store; the gallery's other pictures
    // keep beads still.
    SorobanWidget::animationEnabled = StorageService::getBeadAnimationEnabled();
    auto *screen = new SettingsScreen(context.profile, [] {});
    SorobanWidget::animationEnabled = false;
    return screen;
}

void openResetDialog(QWidget *screen)
{
    if (auto *reset = screen->findChild<QPushButton *>(QStringLiteral("reset_button"))) reset->click();
}

const Registrar registrar{
    Entry{QStringLiteral("settings"), makeSettings},
    Entry{QStringLiteral("settings_reset_dialog"), makeSettings, openResetDialog},
};

}  // namespace
}  // namespace tessaro::gallery
