// tilsa-plan's first fit decreasing with kerf and two stock lengths against
// optimizeCuts on the same pieces ("ffd/window"), and a whole run of the
// planner on a 100,000-piece cut list in 10 dimensions: the file read, every
// dimension planned and the plan written as JSON.

#include "BenchSupport.h"
#include "PlannerRun.h"
#include "cutting/BestMethod.h"
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "cutting/lp/SolverHeap.h"
#include "optimizeCuts.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration times both packers one after the other. The planner's problem carries a 1/8 kerf
// and the lengths 288 and 144, while optimizeCuts is given 288 alone, so the ratio shows the cost
// of the richer problem and not two ways to the same plan.
void ffdAgainstWindow(benchmark::State& state)
{
    const std::size_t pieces = static_cast<std::size_t>(state.range(0));
    const CutList parts = randomCutList(pieces / 10, 10, 2);
    CuttingProblem problem{
        "1 x 1", {{288, std::nullopt, 288}, {144, std::nullopt, 144}}, {}, Rational::fraction(1, 8).value(), 0};
    // Lengths have two decimals, so rounding to whole hundredths recovers the exact fraction from
    // the double. Truncating would not: 0.29 * 100 is just under 29 in floating point and would
    // become 28/100.
    for (const Part& part : parts)
        problem.demands.push_back(
            {part.partNumber, Rational::fraction(std::llround(part.length * 100), 100).value(), part.quantity, 0});

    double ffdSeconds = 0, windowSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const CuttingResult result = firstFitDecreasing(problem);
        const double planned = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(result.plan.bars.data());

        std::vector<StockCuts> stocks;
        const auto windowStart = Clock::now();
        optimizeCuts(parts, 288.0, stocks);
        windowSeconds += std::chrono::duration<double>(Clock::now() - windowStart).count();
        benchmark::DoNotOptimize(stocks.data());

        ffdSeconds += planned;
        // The benchmark's own time is the planner's alone; the window's time appears only in the
        // counters.
        state.SetIterationTime(planned);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowSeconds / runs * 1e3;
    state.counters["ffd/window"] = ffdSeconds / windowSeconds;
}

void plannerEndToEnd(benchmark::State& state)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/tilsa-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    const std::string cutList = std::string(folder) + "/cuts.csv";
    const std::string json = std::string(folder) + "/plan.json";
    {
        // 10 dimensions of 1,000 parts of 10 pieces.
        std::ofstream file(cutList);
        // The stream lives in its own block so that it is flushed and closed before the planner
        // reads the file.
        file << "part,dimension,length,quantity\n";
        for (int d = 0; d < 10; ++d)
            for (const Part& part : randomCutList(1000, 10, 2, "dim " + std::to_string(d)))
                file << "P" << d << "-" << part.length << "," << part.dimension << "," << part.length << ","
                     << part.quantity << "\n";
    }
    PlannerOptions options;
    options.cutListPath = cutList;
    options.jsonPath = json;
    options.kerf = "1/8";
    options.method = "ffd";
    for (auto _ : state) {
        std::ostringstream out, err;
        if (runPlanner(options, out, err) != 0)
            state.SkipWithError(err.str().c_str());
        // Removing the plan lets each iteration start with no output file in place, and leaves the
        // folder empty for rmdir at the end.
        unlink(json.c_str());
    }
    unlink(cutList.c_str());
    rmdir(folder);
}

// A shop's list: 500 pieces of 40 parts between 6" and 100" in eighths,
// three stock lengths, a 1/8" blade. "optimal" counts the lists proven.
void bestOnShopList(benchmark::State& state)
{
    // The benchmark argument is the seed, so each argument names one repeatable list.
    std::mt19937_64 random(static_cast<std::uint64_t>(state.range(0)));
    CuttingProblem problem{"2 x 2",
                           {{288, std::nullopt, 288}, {240, std::nullopt, 240}, {144, std::nullopt, 144}},
                           {},
                           Rational::fraction(1, 8).value(),
                           0};
    long long pieces = 0;
    for (int part = 0; part < 40; ++part) {
        // The first 39 parts draw 1 to 24 pieces and the 40th takes what is missing from 500,
        // which is at least 1 because the loop stops once 500 is reached. The total can pass 500:
        // at 490 a draw of 24 gives 514 and ends the list with fewer than 40 parts.
        const long long quantity = part < 39 ? 1 + static_cast<long long>(random() % 24) : 500 - pieces;
        // 48 plus 0 to 752 eighths gives 48/8 = 6 up to 800/8 = 100.
        problem.demands.push_back({"P" + std::to_string(part),
                                   Rational::fraction(48 + static_cast<long long>(random() % 753), 8).value(), quantity,
                                   0});
        pieces += quantity;
        if (pieces >= 500)
            break;
    }
    double proven = 0, runs = 0, gap = 0;
    for (auto _ : state) {
        const SolvedPlan solved = solveBest(problem, {10, {}});
        proven += solved.optimal();
        // With no lower bound the plan's whole value counts as gap, so one such run raises the
        // average sharply.
        gap += solved.costs.inObjective(solved.value - solved.lowerBound.value_or(0));
        ++runs;
    }
    state.counters["optimal"] = proven / runs;
    state.counters["gap_in"] = gap / runs;
    // Solved once more outside the timed loop, to set first fit's value against it without adding
    // to the measured time.
    const SolvedPlan best = solveBest(problem, {10, {}});
    state.counters["ffd_over_in"] = best.costs.inObjective(solveFirstFit(problem, {10, {}}).value - best.value);
}

}  // namespace

// Seeds 1 to 5 are reported as five separate benchmarks, so "optimal" is the share of runs proven
// on one list.
BENCHMARK(bestOnShopList)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(ffdAgainstWindow)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(plannerEndToEnd)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Comes before the benchmarks so that the setting is in place for the first solve.
    keepHeapRoomForSolves();  // as tilsa-plan does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
