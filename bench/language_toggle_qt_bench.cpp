// A language toggle from the dashboard with three screens stacked above it, at 0 and
// 5,000 stored exams: the whole time from the click until every screen is rebuilt.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "bench_profiles.h"
#include "core/localization/app_localizations.h"
#include "data/storage_service.h"
#include "main.h"
#include "platform/sqlite_preferences_store.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/achievements/achievements_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/settings/settings_screen.h"
#include "session/learner_session.h"

namespace tessaro {
namespace {

void BM_LanguageToggleWithThreeScreensStacked(benchmark::State &state)
{
    QTemporaryDir dir;
    // Opened by the service itself, on its writer thread.
    StorageService::useStore(nullptr);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    StorageService::init();
    StorageService::saveProfile(bench::profileWithHistory(static_cast<int>(state.range(0))));
    StorageService::waitForPendingWrites();
    {
        std::unique_ptr<TessaroLumoraApp> root(startApplication());
        root->resize(1280, 800);
        LearnerSession &session = root->session();
        NavigationStack *stack = root->navigationStack();
        stack->push(new SettingsScreen(session));
        stack->push(new ExamsHubScreen(session));
        stack->push(new AchievementsScreen(session));
        auto *button = root->findChild<QToolButton *>(QStringLiteral("language_button"));
        for (auto _ : state) {
            button->click();
            QCoreApplication::processEvents();
        }
    }
    StorageService::useStore(nullptr);
    AppLocale::setLocale(QStringLiteral("en"));
}

BENCHMARK(BM_LanguageToggleWithThreeScreensStacked)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro
