// Long offcuts, measured two ways.
//
//   OffcutsBench BEFORE_TILSA_PLAN AFTER_TILSA_PLAN [--lists N] [--seed K] [--kind TEXT] [--pieces P] [--work W]
//
// N shop lists of each kind in ShopLists.h (one of a fixed kind; --kind
// keeps the kinds whose name holds TEXT), made from a seed, are planned by
// both builds of tilsa-plan (one from before a change, say) with a time
// limit of 5 s and read back from their JSON: per kind, how often the two
// plans have the same value in every dimension, the mean sum over bars of
// the squared leftover ("waste"), and the median and mean longest offcut,
// in the list's units. Then, in this process, consolidateOffcuts on first
// fit's plan of a list of P pieces (default 20,000, far more than any shop
// list), with a budget of W (default kConsolidationWork): its time, its
// repacks, and the same figures before and after.

#include "LongLists.h"
#include "PlannerRuns.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "cutting/heuristics/Offcuts.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The figures of one plan over all its dimensions, from its JSON.
struct Figures {
    bool planned = false;
    std::vector<double> values;  // per dimension
    double squares = 0;          // sum over bars of the squared leftover
    double longest = 0;          // offcut, 0 for none
};

Figures figuresOf(const PlannerRun& run)
{
    Figures figures;
    if (run.plan.is_null())
        return figures;
    figures.planned = true;
    for (const nlohmann::json& dimension : run.plan["dimensions"]) {
        figures.values.push_back(dimension["value"].get<double>());
        for (const nlohmann::json& bar : dimension["bars"]) {
            const double waste = bar["waste"];
            figures.squares += waste * waste;
            if (bar["offcut"].is_number())
                figures.longest = std::max(figures.longest, bar["offcut"].get<double>());
        }
    }
    return figures;
}

double mean(const std::vector<double>& values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return values.empty() ? 0 : total / static_cast<double>(values.size());
}

void compareBuilds(const std::string& before, const std::string& after, int lists, std::uint64_t seed,
                   const std::string& only)
{
    const ScratchFolder folder("tilsa-offcuts");
    const std::vector<std::string> options = {"--time-limit", "5"};
    std::printf("| kind | lists | same value | mean sum r^2 before | after | median longest offcut before | after | "
                "mean longest before | after |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const ShopKind& kind : shopKinds()) {
        if (kind.name.find(only) == std::string::npos)
            continue;
        Random random(seed);
        int same = 0;
        std::vector<double> squares[2], longest[2];
        const int count = kind.fixed ? 1 : lists;
        for (int k = 0; k < count; ++k) {
            const ShopList list = kind.make(random, k);
            const Figures figures[2] = {figuresOf(runPlanner(before, folder, list, options)),
                                        figuresOf(runPlanner(after, folder, list, options))};
            if (!figures[0].planned || !figures[1].planned || figures[0].values != figures[1].values)
                continue;  // only plans of the same value compare
            ++same;
            for (int b = 0; b < 2; ++b) {
                squares[b].push_back(figures[b].squares);
                longest[b].push_back(figures[b].longest);
            }
        }
        std::printf("| %s | %d | %d | %.0f | %.0f | %.3f | %.3f | %.3f | %.3f |\n", kind.name.c_str(), count, same,
                    mean(squares[0]), mean(squares[1]), median(longest[0]), median(longest[1]), mean(longest[0]),
                    mean(longest[1]));
        std::fflush(stdout);
    }
}

// Sum of squared leftovers and the longest leftover, in inches.
std::pair<double, double> leftoverFigures(const CuttingProblem& problem, const CuttingPlan& plan)
{
    const double perInch = static_cast<double>(exactUnits(problem).value().perLength);
    const OffcutScore score = offcutScore(problem, plan);
    double squares = 0;
    for (Int128 r : score.leftovers)
        squares += (static_cast<double>(r) / perInch) * (static_cast<double>(r) / perInch);
    return {squares, score.leftovers.empty() ? 0 : static_cast<double>(score.leftovers.front()) / perInch};
}

void timeConsolidation(long long pieces, long long work, std::uint64_t seed)
{
    Random random(seed);
    const CuttingProblem problem = longEighthsList(pieces, random);
    CuttingPlan plan = firstFitDecreasing(problem).plan;
    const auto [squaresBefore, longestBefore] = leftoverFigures(problem, plan);
    const auto start = std::chrono::steady_clock::now();
    const int repacks = consolidateOffcuts(problem, plan, work);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto [squaresAfter, longestAfter] = leftoverFigures(problem, plan);
    std::printf("\nconsolidateOffcuts on first fit's plan of %lld pieces (eighths, 144\" bars, kerf 1/8), %zu bars, "
                "work %lld: %.3f s, %d repacks; sum r^2 %.0f -> %.0f in^2; longest leftover %.3f\" -> %.3f\"\n",
                pieces, plan.bars.size(), work, seconds, repacks, squaresBefore, squaresAfter, longestBefore,
                longestAfter);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: OffcutsBench BEFORE_TILSA_PLAN AFTER_TILSA_PLAN [--lists N] [--seed K] [--kind TEXT] "
                     "[--pieces P] [--work W]\n");
        return 2;
    }
    int lists = 20;
    std::uint64_t seed = 1;
    long long pieces = 20'000, work = kConsolidationWork;
    std::string only;
    for (int a = 3; a + 1 < argc; a += 2) {
        if (!std::strcmp(argv[a], "--lists"))
            lists = std::atoi(argv[a + 1]);
        else if (!std::strcmp(argv[a], "--seed"))
            seed = std::strtoull(argv[a + 1], nullptr, 10);
        else if (!std::strcmp(argv[a], "--kind"))
            only = argv[a + 1];
        else if (!std::strcmp(argv[a], "--pieces"))
            pieces = std::atoll(argv[a + 1]);
        else if (!std::strcmp(argv[a], "--work"))
            work = std::atoll(argv[a + 1]);
    }
    compareBuilds(argv[1], argv[2], lists, seed, only);
    timeConsolidation(pieces, work, seed);
}
