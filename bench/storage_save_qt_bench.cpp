// What one save costs the UI thread as the history grows: the whole profile encoded and
// written through the INI preferences file, synced and replaced atomically.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_profiles.h"
#include "data/storage_service.h"
#include "platform/preferences_store.h"

namespace tessaro {
namespace {

void BM_SaveProfileToIniFile(benchmark::State &state)
{
    QTemporaryDir dir;
    StorageService::useStore(IniPreferencesStore::open(dir.filePath(QStringLiteral("TESSARO/Lumora.ini")), nullptr));
    const UserProfile profile = bench::profileWithHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) StorageService::saveProfile(profile);
    StorageService::useStore(nullptr);
}

void BM_LoadProfileFromIniFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TESSARO/Lumora.ini"));
    StorageService::useStore(IniPreferencesStore::open(path, nullptr));
    StorageService::saveProfile(bench::profileWithHistory(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh store each time, as at start-up.
        StorageService::useStore(IniPreferencesStore::open(path, nullptr));
        UserProfile profile = StorageService::loadProfile();
        benchmark::DoNotOptimize(profile);
    }
    StorageService::useStore(nullptr);
}

BENCHMARK(BM_SaveProfileToIniFile)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfileFromIniFile)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
