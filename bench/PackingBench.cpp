// Packing n pieces against std::sort (descending) of the same n pieces, the
// least any first-fit-decreasing packer must do. "Time" is the packing; the
// sort's time and the ratio stand beside it.

#include "BenchSupport.h"
#include "optimizeCuts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Both sides run in every iteration on the same pieces, so a slow spell of the machine tends to
// touch packing and sort alike.
void packAgainstSort(benchmark::State& state, int quantity, int decimals)
{
    const std::size_t pieces = static_cast<std::size_t>(state.range(0));
    // The argument counts pieces, not parts: 1000 pieces at quantity 10 make 100 parts.
    const CutList parts = randomCutList(pieces / static_cast<std::size_t>(quantity), quantity, decimals);
    std::vector<double> pieceLengths;
    for (const Part& part : parts)
        pieceLengths.insert(pieceLengths.end(), static_cast<std::size_t>(part.quantity), part.length);

    double packSeconds = 0;
    double sortSeconds = 0;
    for (auto _ : state) {
        std::vector<StockCuts> stocks;
        const auto packStart = Clock::now();
        optimizeCuts(parts, 288.0, stocks);
        const double packed = std::chrono::duration<double>(Clock::now() - packStart).count();
        benchmark::DoNotOptimize(stocks.data());

        // Each iteration sorts a fresh unsorted copy, since sorting an already ordered vector
        // would be a different job. The copy is made before the clock starts.
        std::vector<double> sorted = pieceLengths;
        const auto sortStart = Clock::now();
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        sortSeconds += std::chrono::duration<double>(Clock::now() - sortStart).count();
        benchmark::DoNotOptimize(sorted.data());

        packSeconds += packed;
        // Only the packing time is handed over, which is why the registrations below need
        // UseManualTime.
        state.SetIterationTime(packed);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sort_ms"] = sortSeconds / runs * 1e3;
    // A ratio of totals needs no division by the runs, which would cancel out.
    state.counters["pack/sort"] = packSeconds / sortSeconds;
}

void quantity10(benchmark::State& state) { packAgainstSort(state, 10, 2); }
void nearlyAllDistinct(benchmark::State& state) { packAgainstSort(state, 1, 4); }

}  // namespace

// Steps through 1000, 10000, 100000 and 1000000 pieces, so growth with size shows.
BENCHMARK(quantity10)->RangeMultiplier(10)->Range(1000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(nearlyAllDistinct)->RangeMultiplier(10)->Range(1000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
