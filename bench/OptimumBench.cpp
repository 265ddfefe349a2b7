// The method "best" on the classic bin-packing instances with proven optima
// in ../shared/bpp (or the folder given), or on lists of the AI or ANI kind
// made from a seed (HardLists.h): per set, how many it proves optimal within
// the time limit, the median and worst time, and the bars above the optimum
// where it does not prove. A line WRONG names a plan the verifier refuses,
// one below the optimum, or a proof of another value. A plain program rather
// than a Google benchmark: each instance is one measured run.
//
//   OptimumBench [FOLDER] [--seconds S] [--work W] [--every K] [--set NAME] [--each]
//   OptimumBench --generate ai|ani [--items N] [--count K] [--seed S] [--seconds S] [--work W] [--each]
//
// --each prints a line per instance: its time, work, dives, nodes and LP
// solves, to see where a set's time goes.
// Generated lists have 202 (AI) or 201 (ANI) items unless --items says.

#include "BinPacking.h"
#include "HardLists.h"
#include "cutting/BestMethod.h"
#include "cutting/Verifier.h"
#include "cutting/lp/SolverHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Instance {
    std::string set, name;
    long long optimum;
    CuttingProblem problem;
};

// The instances of ../shared/bpp listed in optima.tsv, every `every`-th, of
// the set `only` if not empty.
std::vector<Instance> classicInstances(const std::string& folder, int every, const std::string& only)
{
    std::ifstream optima(folder + "/optima.tsv");
    if (!optima) {
        std::fprintf(stderr, "OptimumBench: no %s/optima.tsv\n", folder.c_str());
        std::exit(1);
    }
    std::vector<Instance> instances;
    std::string line;
    std::getline(optima, line);
    for (int k = 0; std::getline(optima, line); ++k) {
        std::istringstream fields(line);
        Instance instance;
        std::string capacity, items;
        std::getline(fields, instance.set, '\t');
        std::getline(fields, instance.name, '\t');
        std::getline(fields, capacity, '\t');
        std::getline(fields, items, '\t');
        fields >> instance.optimum;
        if ((only.empty() || instance.set == only) && k % every == 0) {
            instance.problem = readBinPacking(folder + "/" + instance.set + "/" + instance.name + ".txt");
            instances.push_back(std::move(instance));
        }
    }
    return instances;
}

std::vector<Instance> generatedInstances(const std::string& family, long long items, int count, std::uint64_t seed)
{
    const bool nonIrup = family == "ani";
    if (!nonIrup && family != "ai") {
        std::fprintf(stderr, "OptimumBench: --generate takes ai or ani, not %s\n", family.c_str());
        std::exit(2);
    }
    if (items == 0)
        items = nonIrup ? 201 : 202;
    std::mt19937_64 random(seed);
    std::vector<Instance> instances;
    const std::string set = (nonIrup ? "ANI " : "AI ") + std::to_string(items);
    for (int k = 0; k < count; ++k) {
        try {
            const hardlists::HardList list = hardlists::makeHardList(nonIrup, items, random);
            instances.push_back(
                {set, "#" + std::to_string(k + 1), list.optimum, binPacking(list.capacity, list.sizes)});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "OptimumBench: %s\n", error.what());
            std::exit(2);
        }
    }
    return instances;
}

}  // namespace

int main(int argc, char** argv)
{
    keepHeapRoomForSolves();  // as tilsa-plan does
    std::string folder = "../shared/bpp", only, family;
    double seconds = 10;
    long long work = kDefaultWork;
    int every = 1, count = 10;
    bool each = false;
    long long items = 0;
    std::uint64_t seed = 1;
    for (int a = 1; a < argc; ++a) {
        if (!std::strcmp(argv[a], "--seconds") && a + 1 < argc)
            seconds = std::atof(argv[++a]);
        else if (!std::strcmp(argv[a], "--work") && a + 1 < argc)
            work = std::atoll(argv[++a]);
        else if (!std::strcmp(argv[a], "--every") && a + 1 < argc)
            every = std::atoi(argv[++a]);
        else if (!std::strcmp(argv[a], "--set") && a + 1 < argc)
            only = argv[++a];
        else if (!std::strcmp(argv[a], "--generate") && a + 1 < argc)
            family = argv[++a];
        else if (!std::strcmp(argv[a], "--items") && a + 1 < argc)
            items = std::atoll(argv[++a]);
        else if (!std::strcmp(argv[a], "--count") && a + 1 < argc)
            count = std::atoi(argv[++a]);
        else if (!std::strcmp(argv[a], "--seed") && a + 1 < argc)
            seed = std::strtoull(argv[++a], nullptr, 10);
        else if (!std::strcmp(argv[a], "--each"))
            each = true;
        else
            folder = argv[a];
    }
    const std::vector<Instance> instances =
        family.empty() ? classicInstances(folder, every, only) : generatedInstances(family, items, count, seed);

    struct SetFigures {
        int count = 0, proven = 0, optimumFound = 0;
        long long barsAbove = 0;
        std::vector<double> times;
    };
    std::map<std::string, SetFigures> sets;
    for (const Instance& instance : instances) {
        const CuttingProblem& problem = instance.problem;
        SolveLimits limits;
        limits.seconds = seconds;
        limits.work = work;
        const SolvedPlan solved = solveBest(problem, limits);
        const std::string fault = verifyPlan(problem, solved.result.plan);
        SetFigures& figures = sets[instance.set];
        ++figures.count;
        figures.times.push_back(solved.stats.seconds);
        const long long bars = static_cast<long long>(solved.result.plan.bars.size());
        figures.proven += solved.optimal() && bars == instance.optimum;
        figures.optimumFound += bars == instance.optimum;
        figures.barsAbove += bars - instance.optimum;
        const double bound = solved.costs.inObjective(solved.lowerBound.value_or(0));
        if (!fault.empty() || bars < instance.optimum || bound > static_cast<double>(instance.optimum) ||
            (solved.optimal() && bars != instance.optimum))
            std::printf("WRONG %s %s: %lld bars, bound %.0f, optimum %lld, %s\n", instance.set.c_str(),
                        instance.name.c_str(), bars, bound, instance.optimum, fault.c_str());
        if (each)
            std::printf("  %s %s: %lld bars, %s, %.3f s, work %lld, %d dives, %lld nodes, %lld LP solves, "
                        "%zu patterns\n",
                        instance.set.c_str(), instance.name.c_str(), bars, solved.optimal() ? "proven" : "open",
                        solved.stats.seconds, solved.stats.work, solved.stats.dives, solved.stats.nodes,
                        solved.stats.lpSolves, solved.stats.patterns);
        if (!solved.optimal())
            std::printf("  not proven: %s %s: %lld bars (optimum %lld), bound %.0f, %.2f s, %d dives, LP %.4f, "
                        "%lld LP solves, %zu patterns\n",
                        instance.set.c_str(), instance.name.c_str(), bars, instance.optimum, bound,
                        solved.stats.seconds, solved.stats.dives, solved.stats.lpValue, solved.stats.lpSolves,
                        solved.stats.patterns);
        std::fflush(stdout);
    }
    std::printf("\n| set | instances | proven optimal | optimum found | median s | worst s | bars above optimum |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (auto& [set, figures] : sets) {
        std::sort(figures.times.begin(), figures.times.end());
        std::printf("| %s | %d | %d | %d | %.3f | %.2f | %lld |\n", set.c_str(), figures.count, figures.proven,
                    figures.optimumFound, figures.times[figures.times.size() / 2], figures.times.back(),
                    figures.barsAbove);
    }
}
