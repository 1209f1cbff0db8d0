// What one save costs the UI thread as the history grows, and what it writes: the
// SQLite store in a temporary folder, a profile of 0 / 1,000 / 10,000 exams.
//
//   ui_ms         time the UI thread spends in saveProfile() / setLanguage()
//   bytes/save    bytes the process wrote to files for that one save (WAL included)

#include <fstream>
#include <string>

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_profiles.h"
#include "data/storage_service.h"
#include "platform/sqlite_preferences_store.h"

namespace tessaro {
namespace {

// Bytes this process has handed to write() so far.
long long bytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

// The production store, opened by the service on its writer thread (the database
// connection belongs to the thread that opens it), in a temporary per-user folder.
struct StoreInTemporaryFolder {
    QTemporaryDir dir;
    StoreInTemporaryFolder()
    {
        StorageService::useStore(nullptr);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        StorageService::init();
    }
    ~StoreInTemporaryFolder() { StorageService::useStore(nullptr); }
};

template <typename Change>
void measureSaves(benchmark::State &state, Change change)
{
    StoreInTemporaryFolder store;
    UserProfile profile = bench::profileWithHistory(static_cast<int>(state.range(0)));
    StorageService::saveProfile(profile);
    StorageService::waitForPendingWrites();
    long long bytes = 0;
    int e = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change(profile, e++);
        const long long before = bytesWritten();
        state.ResumeTiming();
        StorageService::saveProfile(profile);
        state.PauseTiming();
        StorageService::waitForPendingWrites();
        bytes += bytesWritten() - before;
        state.ResumeTiming();
    }
    state.counters["bytes/save"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_SaveAfterOneAnswer(benchmark::State &state)
{
    measureSaves(state, [](UserProfile &p, int) { p.addPracticeResult(true, RuleType::smallFriendAdd, 2.5); });
}

void BM_SaveAfterOneExam(benchmark::State &state)
{
    const ExamResult exam = bench::profileWithHistory(1).examHistory.front();
    measureSaves(state, [&](UserProfile &p, int e) {
        ExamResult next = exam;
        next.examId = "exam_next_" + std::to_string(e);
        p.examHistory.push_back(std::move(next));
    });
}

void BM_LanguageToggleWrite(benchmark::State &state)
{
    StoreInTemporaryFolder store;
    StorageService::saveProfile(bench::profileWithHistory(static_cast<int>(state.range(0))));
    StorageService::waitForPendingWrites();
    bool arabic = false;
    for (auto _ : state) {
        arabic = !arabic;
        StorageService::setLanguage(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        state.PauseTiming();
        StorageService::waitForPendingWrites();
        state.ResumeTiming();
    }
}

void BM_LoadProfile(benchmark::State &state)
{
    StoreInTemporaryFolder store;
    StorageService::saveProfile(bench::profileWithHistory(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh store each time, as at start-up.
        StorageService::useStore(nullptr);
        StorageService::init();
        UserProfile profile = StorageService::loadProfile();
        if (profile.examHistory.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(profile);
    }
}

BENCHMARK(BM_SaveAfterOneAnswer)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterOneExam)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageToggleWrite)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfile)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro
