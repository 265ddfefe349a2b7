// --fewer-patterns, measured two ways.
//
//   FewerPatternsBench TILSA_PLAN [--lists N] [--seeds K] [--kind TEXT] [--pieces P]
//
// For seeds 1 to K (default 2), N shop lists of each kind in ShopLists.h
// (one of a fixed kind; --kind keeps the kinds whose name holds TEXT) are
// planned by TILSA_PLAN without and with --fewer-patterns, with a time
// limit that does not bind, so that both runs end on their work and find
// the same plan before the option reworks it. Per kind and seed: the
// different bars summed over the lists, without and with the option (and
// whether the run with it counted as many before it reworked the plan,
// and kept every value, bound and claim), and the time the option adds,
// median and worst of (with - without) over the lists. Then, in this
// process, reducePatterns on first fit's plan of a list of P pieces
// (default 20,000, far more than any shop list) with its whole budget: the
// time the most it can add takes.

#include "LongLists.h"
#include "PlannerRuns.h"
#include "cutting/heuristics/FewerPatterns.h"
#include "cutting/heuristics/FirstFitDecreasing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The different bars of a plan over all its dimensions, from its JSON: a
// stock length and the lengths cut from it.
long long differentBarsOf(const nlohmann::json& plan)
{
    long long different = 0;
    for (const nlohmann::json& dimension : plan["dimensions"]) {
        std::set<std::pair<double, std::vector<double>>> patterns;
        for (const nlohmann::json& bar : dimension["bars"]) {
            std::vector<double> lengths;
            for (const nlohmann::json& cut : bar["cuts"])
                lengths.push_back(cut["length"]);
            std::sort(lengths.begin(), lengths.end());
            patterns.emplace(bar["stockLength"], lengths);
        }
        different += static_cast<long long>(patterns.size());
    }
    return different;
}

// Whether the run with the option claims what the run without it does and
// counted that plan's different bars before reworking it.
bool sameClaim(const nlohmann::json& without, const nlohmann::json& with)
{
    if (without["dimensions"].size() != with["dimensions"].size())
        return false;
    long long before = 0;
    for (std::size_t d = 0; d < with["dimensions"].size(); ++d) {
        const nlohmann::json &a = without["dimensions"][d], &b = with["dimensions"][d];
        for (const char* key : {"objective", "value", "lowerBound", "optimal", "barCount", "materialBought", "cost"})
            if (a[key] != b[key])
                return false;
        before += b["differentBarsBefore"].get<long long>();
    }
    return before == differentBarsOf(without);
}

void compareRuns(const std::string& program, int lists, int seeds, const std::string& only)
{
    const ScratchFolder folder("tilsa-fewer-patterns");
    const std::vector<std::string> without = {"--time-limit", "600"};
    std::vector<std::string> with = without;
    with.push_back("--fewer-patterns");
    std::printf("| kind | seed | lists | different bars without | with | same claim and count | median s without | "
                "median s added | worst s added |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const ShopKind& kind : shopKinds()) {
        if (kind.name.find(only) == std::string::npos)
            continue;
        for (int seed = 1; seed <= (kind.fixed ? 1 : seeds); ++seed) {
            Random random(static_cast<std::uint64_t>(seed));
            long long barsWithout = 0, barsWith = 0;
            int same = 0, count = kind.fixed ? 1 : lists;
            std::vector<double> seconds, added;
            for (int k = 0; k < count; ++k) {
                const ShopList list = kind.make(random, k);
                const PlannerRun runs[2] = {runPlanner(program, folder, list, without),
                                            runPlanner(program, folder, list, with)};
                if (runs[0].plan.is_null() || runs[1].plan.is_null())
                    continue;
                barsWithout += differentBarsOf(runs[0].plan);
                barsWith += differentBarsOf(runs[1].plan);
                same += sameClaim(runs[0].plan, runs[1].plan);
                seconds.push_back(runs[0].seconds);
                added.push_back(runs[1].seconds - runs[0].seconds);
            }
            std::printf("| %s | %d | %d | %lld | %lld | %d | %.3f | %.3f | %.3f |\n", kind.name.c_str(), seed, count,
                        barsWithout, barsWith, same, median(seconds), median(added),
                        added.empty() ? 0.0 : *std::max_element(added.begin(), added.end()));
            std::fflush(stdout);
        }
    }
}

void timeReduction(long long pieces)
{
    Random random(1);
    const CuttingProblem problem = longEighthsList(pieces, random);
    CuttingPlan plan = firstFitDecreasing(problem).plan;
    const std::size_t before = differentBars(problem, plan);
    const auto start = std::chrono::steady_clock::now();
    reducePatterns(problem, plan);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\nreducePatterns on first fit's plan of %lld pieces (eighths, 144\" bars, kerf 1/8), %zu bars, "
                "work %lld: %.3f s, different bars %zu -> %zu\n",
                pieces, plan.bars.size(), kFewerPatternsWork, seconds, before, differentBars(problem, plan));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: FewerPatternsBench TILSA_PLAN [--lists N] [--seeds K] [--kind TEXT] [--pieces P]\n");
        return 2;
    }
    int lists = 10, seeds = 2;
    long long pieces = 20'000;
    std::string only;
    for (int a = 2; a + 1 < argc; a += 2) {
        if (!std::strcmp(argv[a], "--lists"))
            lists = std::atoi(argv[a + 1]);
        else if (!std::strcmp(argv[a], "--seeds"))
            seeds = std::atoi(argv[a + 1]);
        else if (!std::strcmp(argv[a], "--kind"))
            only = argv[a + 1];
        else if (!std::strcmp(argv[a], "--pieces"))
            pieces = std::atoll(argv[a + 1]);
        else {
            std::fprintf(stderr, "FewerPatternsBench: unknown option %s\n", argv[a]);
            return 2;
        }
    }
    compareRuns(argv[1], lists, seeds, only);
    timeReduction(pieces);
}
