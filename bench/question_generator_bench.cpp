// Screens generate whole batches synchronously when a session or phase starts.

#include <cstddef>

#include <benchmark/benchmark.h>

#include "engines/question_generator.h"

namespace tessaro {
namespace {

struct RuleAtLevel {
    RuleType rule;
    int level;  // where the curriculum teaches the rule, which decides the question shape
};

constexpr RuleAtLevel kRules[] = {
    {RuleType::foundation, 1},     {RuleType::directAddSub, 2},    {RuleType::smallFriendAdd, 3},
    {RuleType::smallFriendSub, 3}, {RuleType::bigFriendAdd, 4},    {RuleType::bigFriendSub, 4},
    {RuleType::mixedFriendAdd, 4}, {RuleType::mixedFriendSub, 4},  {RuleType::speedMultiDigit, 8},
    {RuleType::mentalAnzan, 9},    {RuleType::grandMastery, 10},
};

void BM_Generate1000Questions(benchmark::State &state)
{
    const RuleAtLevel &r = kRules[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(ruleTypeName(r.rule)) + " level " + std::to_string(r.level));
    QuestionGenerator::seedForTesting(1);
    for (auto _ : state) {
        auto questions = QuestionGenerator::generateQuestions(1000, r.level, r.rule);
        benchmark::DoNotOptimize(questions);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_Generate1000Questions)->DenseRange(0, std::size(kRules) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaro

BENCHMARK_MAIN();
