// Saving and loading the learner profile as its history grows: the profile is written
// whole on every save, so these figures bound what one answer costs the UI thread.

#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench_profiles.h"
#include "domain/models/user_profile.h"

namespace tessaro {
namespace {

using Json = nlohmann::ordered_json;
using bench::profileWithHistory;

void BM_EncodeProfile(benchmark::State &state)
{
    const UserProfile profile = profileWithHistory(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = profile.toJson().dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_DecodeProfile(benchmark::State &state)
{
    const std::string text = profileWithHistory(static_cast<int>(state.range(0))).toJson().dump();
    for (auto _ : state) {
        UserProfile profile = UserProfile::fromJson(Json::parse(text));
        benchmark::DoNotOptimize(profile);
    }
    state.counters["json_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_EncodeProfile)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeProfile)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

BENCHMARK_MAIN();
