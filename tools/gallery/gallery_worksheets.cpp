// The worksheet generator in the gallery: as it opens for the demo learner, with the
// answer key switched off, and with a long multi-digit sheet.

#include <QComboBox>

#include "gallery.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makeWorksheets(Context &context) { return new WorksheetGeneratorScreen(context.profile); }

void switchAnswerKeyOff(QWidget *screen)
{
    if (auto *toggle = screen->findChild<ToggleSwitch *>(QStringLiteral("answer_key_switch"))) toggle->click();
}

void chooseLastItem(QWidget *screen, const char *menuName)
{
    auto *menu = screen->findChild<QComboBox *>(QString::fromLatin1(menuName));
    if (!menu) return;
    const int last = menu->count() - 1;
    menu->setCurrentIndex(last);
    Q_EMIT menu->activated(last);
}

void chooseLongSheet(QWidget *screen)
{
    chooseLastItem(screen, "level_menu");
    chooseLastItem(screen, "digits_menu");
    chooseLastItem(screen, "rows_menu");
}

const Registrar registrar{
    Entry{QStringLiteral("worksheet_generator"), makeWorksheets},
    Entry{QStringLiteral("worksheet_generator_no_key"), makeWorksheets, switchAnswerKeyOff},
    Entry{QStringLiteral("worksheet_generator_level10"), makeWorksheets, chooseLongSheet},
};

}  // namespace
}  // namespace tessaro::gallery
