// The achievements screen in the gallery.

#include "gallery.h"
#include "presentation/screens/achievements/achievements_screen.h"

namespace tessaro::gallery {
namespace {

const Registrar registrar{Entry{
    QStringLiteral("achievements"),
    [](Context &context) -> QWidget * { return new AchievementsScreen(context.session); },
}};

}  // namespace
}  // namespace tessaro::gallery
