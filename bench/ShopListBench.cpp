// tilsa-plan on shop lists (ShopLists.h): per kind, how many lists it plans,
// how many it proves optimal, the median and worst time of a run, and the
// median gap between plan and bound where it does not prove. The lists are
// made from a seed as CSV files in a temporary folder and the given binary is
// run on each, its JSON read back, so that the same lists measure any build
// of tilsa-plan (one from before a change, say). A plain program rather than
// a Google benchmark: each run is one measured figure.
//
//   ShopListBench TILSA_PLAN [--lists N] [--seconds S] [--seed K] [--kind TEXT] [--each] [-- OPTION...]
//
// --seconds is passed as --time-limit (default 10) unless the options after
// -- give one; those go to every run of TILSA_PLAN, after the list's own.
// --kind runs only the kinds whose name holds TEXT; --each prints every
// list's status, values and bounds (per dimension), time, and a digest of
// its whole JSON plan as well, so that two builds' plans can be told equal
// list by list.

#include "PlannerRuns.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one run's JSON says over all its dimensions.
struct Outcome {
    bool planned = false, proven = false;
    double value = 0, bound = 0;  // summed; the bound counts 0 where there is none
    std::string values, bounds;   // per dimension, for --each
    std::uint64_t digest = 0;     // FNV-1a of the JSON plan as written back
};

Outcome outcomeOf(const PlannerRun& run)
{
    Outcome outcome;
    if (run.plan.is_null())
        return outcome;
    outcome.planned = outcome.proven = true;
    outcome.digest = 0xcbf29ce484222325;
    for (const char c : run.plan.dump())
        outcome.digest = (outcome.digest ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    for (const nlohmann::json& dimension : run.plan["dimensions"]) {
        outcome.proven = outcome.proven && dimension["optimal"].get<bool>();
        outcome.value += dimension["value"].get<double>();
        if (dimension["lowerBound"].is_number())
            outcome.bound += dimension["lowerBound"].get<double>();
        outcome.values += (outcome.values.empty() ? "" : " ") + dimension["value"].dump();
        outcome.bounds += (outcome.bounds.empty() ? "" : " ") + dimension["lowerBound"].dump();
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ShopListBench TILSA_PLAN [--lists N] [--seconds S] [--seed K] [--kind TEXT] "
                             "[--each] [-- OPTION...]\n");
        return 2;
    }
    const std::string program = argv[1];
    int lists = 20;
    std::string seconds = "10", only;
    std::uint64_t seed = 1;
    bool each = false;
    std::vector<std::string> options;
    for (int a = 2; a < argc; ++a) {
        if (!std::strcmp(argv[a], "--lists") && a + 1 < argc)
            lists = std::atoi(argv[++a]);
        else if (!std::strcmp(argv[a], "--seconds") && a + 1 < argc)
            seconds = argv[++a];
        else if (!std::strcmp(argv[a], "--seed") && a + 1 < argc)
            seed = std::strtoull(argv[++a], nullptr, 10);
        else if (!std::strcmp(argv[a], "--kind") && a + 1 < argc)
            only = argv[++a];
        else if (!std::strcmp(argv[a], "--each"))
            each = true;
        else if (!std::strcmp(argv[a], "--")) {
            options.assign(argv + a + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "ShopListBench: unknown option %s\n", argv[a]);
            return 2;
        }
    }
    if (std::none_of(options.begin(), options.end(),
                     [](const std::string& option) { return option.rfind("--time-limit", 0) == 0; }))
        options.insert(options.begin(), {"--time-limit", seconds});
    const ScratchFolder folder("tilsa-shop-lists");

    std::printf("| kind | lists | planned | proven optimal | median s | worst s | median gap where unproven |\n"
                "|---|---|---|---|---|---|---|\n");
    std::string details;
    for (const ShopKind& kind : shopKinds()) {
        if (kind.name.find(only) == std::string::npos)
            continue;
        Random random(seed);
        int planned = 0, proven = 0;
        std::vector<double> times, gaps;  // gaps: (value - bound) / value
        const int count = kind.fixed ? 1 : lists;
        for (int k = 0; k < count; ++k) {
            const PlannerRun run = runPlanner(program, folder, kind.make(random, k), options);
            const Outcome outcome = outcomeOf(run);
            times.push_back(run.seconds);
            planned += outcome.planned;
            proven += outcome.proven;
            if (outcome.planned && !outcome.proven)
                gaps.push_back(outcome.value > 0 ? (outcome.value - outcome.bound) / outcome.value : 0);
            if (each) {
                char line[512];
                std::snprintf(line, sizeof line, "%s %d: status %d, value %s, bound %s, %.3f s, plan %016llx\n",
                              kind.name.c_str(), k, run.status, outcome.planned ? outcome.values.c_str() : "-",
                              outcome.planned ? outcome.bounds.c_str() : "-", run.seconds,
                              static_cast<unsigned long long>(outcome.digest));
                details += line;
            }
        }
        char gap[32] = "-";
        if (!gaps.empty())
            std::snprintf(gap, sizeof gap, "%.1f%%", 100 * median(gaps));
        std::printf("| %s | %d | %d | %d | %.3f | %.2f | %s |\n", kind.name.c_str(), count, planned, proven,
                    median(times), *std::max_element(times.begin(), times.end()), gap);
        std::fflush(stdout);
    }
    std::printf("%s", details.c_str());
}
