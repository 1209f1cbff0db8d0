// The dashboard as it stands, in the gallery.

#include "gallery.h"
#include "presentation/screens/dashboard/dashboard_screen.h"

namespace tessaro::gallery {
namespace {

const Registrar registrar{Entry{
    QStringLiteral("dashboard"),
    [](Context &context) -> QWidget * { return new DashboardScreen(context.session); },
}};

}  // namespace
}  // namespace tessaro::gallery
