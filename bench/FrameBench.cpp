// One frame of the window with 1,000 parts in the list and a plan of 10,000
// stocks in the preview, beside a frame of the empty window.

#include "BenchSupport.h"
#include "Planning.h"

#include <benchmark/benchmark.h>

namespace {

void runFrames(benchmark::State& state, WindowState& window, float scroll = 0)
{
    HeadlessWindow headless;
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        headless.frame(window);
        headless.scrollTo(scroll);
    }
    for (auto _ : state)
        headless.frame(window);
}

void emptyWindow(benchmark::State& state)
{
    WindowState window;
    runFrames(state, window);
}

// The view at the top (the parts list) or in the middle of the preview.
void fullWindow(benchmark::State& state)
{
    WindowState window;
    // 1,000 parts over 10 dimensions, 50 pieces each of 36 to 72 inches:
    // 50,000 pieces, about 10,000 stocks of five cuts.
    for (int d = 0; d < 10; ++d) {
        CutList parts = randomCutList(100, 50, 2, "Dimension " + std::to_string(d));
        for (Part& part : parts)
            part.length = 36 + part.length / 150 * 36;
        window.cutList.insert(window.cutList.end(), parts.begin(), parts.end());
    }
    window.cutPlan = buildCutPlan(groupByDimension(window.cutList, window.stockLengths), window.stockLengths);
    window.resultsValid = true;
    long stocks = 0;
    for (const auto& [dimension, dimensionStocks] : window.cutPlan)
        stocks += static_cast<long>(dimensionStocks.size());
    runFrames(state, window, static_cast<float>(state.range(0)) / 100);
    state.counters["parts"] = static_cast<double>(window.cutList.size());
    state.counters["stocks"] = static_cast<double>(stocks);
    state.counters["goal_us"] = 2000;
}

}  // namespace

BENCHMARK(emptyWindow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(fullWindow)
    ->ArgName("scroll%")
    ->Arg(0)
    ->Arg(75)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
