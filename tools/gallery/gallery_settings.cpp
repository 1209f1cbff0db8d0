// The settings screen in the gallery, as it opens and with its reset dialog open.

#include <QPushButton>

#include "gallery.h"
#include "presentation/screens/settings/settings_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makeSettings(Context &context)
{
    return new SettingsScreen(context.session);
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
