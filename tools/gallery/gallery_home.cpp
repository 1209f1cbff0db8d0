// The dashboard as it stands, in the gallery.

#include "gallery.h"
#include "domain/models/user_profile.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "session/learner_session.h"

namespace tessaro::gallery {
namespace {

const Registrar registrar{
    Entry{
        QStringLiteral("dashboard"),
        [](Context &context) -> QWidget * { return new DashboardScreen(context.session); },
    },
    // After the last level's final exam: the curriculum is complete.
    Entry{
        QStringLiteral("dashboard_graduated"),
        [](Context &context) -> QWidget * {
            context.session.update([](UserProfile &profile) { profile.currentLevel = kCurriculumLevels + 1; });
            return new DashboardScreen(context.session);
        },
    },
};

}  // namespace
}  // namespace tessaro::gallery
