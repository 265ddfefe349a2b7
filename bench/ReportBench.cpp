// generatePDF for a growing number of stocks: the time per stock beside that
// of the 100-stock report, which it should match, and the report's peak
// memory above what the process held before.

#include "BenchSupport.h"
#include "generatePDF.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

double perStockAt100 = 0;

void report(benchmark::State& state)
{
    const std::size_t stocks = static_cast<std::size_t>(state.range(0));
    // Five cuts of 30 to 57 inches to a 288" stock, taken in turn from 40
    // parts whose quantities then match the plan.
    CutList cutList = randomCutList(40, 0, 2);
    std::vector<StockCuts> plannedStocks;
    for (std::size_t i = 0; i < stocks; ++i) {
        StockCuts& cuts = plannedStocks.emplace_back();
        for (std::size_t k = 0; k < 5; ++k) {
            Part& part = cutList[(5 * i + k) % cutList.size()];
            part.length = 30 + std::fmod(part.length, 27);
            cuts.push_back(part.length);
            ++part.quantity;
        }
        std::sort(cuts.begin(), cuts.end(), std::greater<>());
    }
    const CutPlan plan = {{"1 x 1", plannedStocks}};
    const StockLengthTable stockLengths = {{"1 x 1", 288}};

    char folder[] = "/tmp/tilsa-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    const std::string path = std::string(folder) + "/report.pdf";

    std::size_t peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::size_t before = currentMemoryBytes();
        resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        const ReportOutcome outcome = generatePDF(plan, stockLengths, cutList, path);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, peakMemoryBytes() - before);
        if (!outcome.written)
            state.SkipWithError(outcome.failure.c_str());
        unlink(path.c_str());
    }
    rmdir(folder);

    const double perStock = seconds / static_cast<double>(state.iterations()) / static_cast<double>(stocks);
    if (stocks == 100)
        perStockAt100 = perStock;
    state.counters["stocks"] = static_cast<double>(stocks);
    state.counters["us_per_stock"] = perStock * 1e6;
    state.counters["vs_100"] = perStock / perStockAt100;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}

}  // namespace

BENCHMARK(report)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
