// The teacher preparation center in the gallery: as it opens, and on a few modules that
// draw their own cards, step rows, tier rows and comparisons.

#include <QAbstractButton>

#include "gallery.h"
#include "presentation/screens/teacher_prep/teacher_prep_center_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makePrepCenter(Context &) { return new TeacherPrepCenterScreen; }

// Chooses a module the way the user would: its row in the menu, or its chip on a
// narrow page.
std::function<void(QWidget *)> openModule(int index)
{
    return [index](QWidget *screen) {
        auto *button = screen->findChild<QAbstractButton *>(QStringLiteral("module_row_%1").arg(index));
        if (!button) button = screen->findChild<QAbstractButton *>(QStringLiteral("module_chip_%1").arg(index));
        if (button) button->click();
    };
}

const Registrar registrar{
    Entry{QStringLiteral("teacher_prep"), makePrepCenter},
    Entry{QStringLiteral("teacher_prep_anatomy"), makePrepCenter, openModule(2)},
    Entry{QStringLiteral("teacher_prep_principles"), makePrepCenter, openModule(4)},
    Entry{QStringLiteral("teacher_prep_routine"), makePrepCenter, openModule(5)},
    Entry{QStringLiteral("teacher_prep_mistakes"), makePrepCenter, openModule(7)},
    Entry{QStringLiteral("teacher_prep_tiers"), makePrepCenter, openModule(11)},
    Entry{QStringLiteral("teacher_prep_exams"), makePrepCenter, openModule(12)},
};

}  // namespace
}  // namespace tessaro::gallery
