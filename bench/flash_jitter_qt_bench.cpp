// How exactly the flash anzan trainer keeps each number on screen: real rounds of the
// trainer screen in a running event loop, on the real monotonic clock. Each iteration
// plays one round of 15 numbers at the given display time; the counters give the worst
// and the mean deviation of a number's measured display time from the set time, in
// milliseconds, and the worst lateness of a number's start against its slot on the
// round's clock (which shows that lateness does not pile up along the round).

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "data/storage_service.h"
#include "platform/preferences_store.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "session/learner_session.h"

namespace {

using namespace tessaro;

void flashRound(benchmark::State &run, double seconds)
{
    StorageService::useStore(std::make_unique<MemoryPreferencesStore>());
    LearnerSession session;
    session.setSoundEnabled(false);
    FlashAnzanScreen::rememberedOptions() = {};
    FlashAnzanScreen::rememberedOptions().settings = {15, 2, seconds, false};
    const auto show = flashTiming(seconds).show;
    const auto period = show + flashTiming(seconds).gap;
    double worst = 0;
    double worstStart = 0;
    double sum = 0;
    int measured = 0;
    for (auto _ : run) {
        FlashAnzanScreen screen(session);
        screen.resize(800, 600);
        screen.show();
        QTimer::singleShot(0, &screen, [&screen] {
            if (auto *start = screen.findChild<QAbstractButton *>(QStringLiteral("flash_start_button"))) start->click();
        });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (screen.phase() == FlashAnzanScreen::Phase::answering) loop.quit();
        });
        poll.start(20);
        loop.exec();
        const FlashPlayback &played = *screen.playback();
        for (int i = 0; i < played.count(); ++i) {
            const auto displayed = played.displayedFor(i);
            if (!displayed) continue;
            const double off = std::abs(std::chrono::duration<double, std::milli>(*displayed - show).count());
            worst = std::max(worst, off);
            sum += off;
            ++measured;
            const double late =
                std::chrono::duration<double, std::milli>(*played.shownAt(i) - (played.showAt(0) + i * period)).count();
            worstStart = std::max(worstStart, late);
        }
    }
    run.counters["worst_ms"] = worst;
    run.counters["mean_ms"] = measured ? sum / measured : 0;
    run.counters["worst_start_late_ms"] = worstStart;
    run.counters["frame_ms"] = 1000.0 / 60.0;
}

void BM_FlashRound250ms(benchmark::State &run) { flashRound(run, 0.25); }
void BM_FlashRound200ms(benchmark::State &run) { flashRound(run, 0.2); }

BENCHMARK(BM_FlashRound250ms)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FlashRound200ms)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
