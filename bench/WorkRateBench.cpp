// How fast the method "best" counts its work: ticks per second of the
// processor time it takes (WorkMeter.h), which a busy machine changes less
// than wall-clock time, per kind of list; the counts are calibrated to
// about a million. A kind far from the rest has work that is counted too
// little or too much. A plain program: each list is one measured run.
//
//   WorkRateBench [FOLDER] [--every K] [--work TICKS] [--each]
//
// FOLDER holds the classic instances (optima.tsv and the sets, as
// OptimumBench reads them), of which every K-th is run (default 20);
// --each prints every list's figures as it goes.

#include "BinPacking.h"
#include "cutting/BestMethod.h"
#include "cutting/lp/SolverHeap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937_64;

Rational eighthsOf(long long eighths) { return Rational::fraction(eighths, 8).value(); }

long long between(Random& random, long long least, long long most)
{
    return least + static_cast<long long>(random() % static_cast<std::uint64_t>(most - least + 1));
}

// `lengths` lengths in eighths from 6" to 90", `most` pieces each at most.
std::vector<Demand> eighths(Random& random, int lengths, long long most)
{
    std::vector<Demand> demands;
    for (int k = 0; k < lengths; ++k)
        demands.push_back({"", eighthsOf(between(random, 48, 720)), between(random, 1, most), k + 1});
    return demands;
}

struct Kind {
    const char* name;
    std::function<CuttingProblem(Random&)> make;
    int lists;
};

const Kind kKinds[] = {
    {"one length, kerf",
     [](Random& random) {
         return CuttingProblem{"d",
                               {{144, std::nullopt, 144}},
                               eighths(random, static_cast<int>(between(random, 5, 40)), 12),
                               eighthsOf(1),
                               0};
     },
     20},
    {"several lengths, costs",
     [](Random& random) {
         return CuttingProblem{"d",
                               {{288, std::nullopt, 250}, {144, std::nullopt, 135}, {96, std::nullopt, 92}},
                               eighths(random, static_cast<int>(between(random, 5, 40)), 12),
                               eighthsOf(1),
                               eighthsOf(4)};
     },
     20},
    {"counted and bought",
     [](Random& random) {
         return CuttingProblem{"d",
                               {{120, between(random, 1, 3), 0}, {192, std::nullopt, 192}, {144, std::nullopt, 144}},
                               eighths(random, static_cast<int>(between(random, 5, 40)), 12),
                               0,
                               0};
     },
     20},
    {"thousands of pieces",
     [](Random& random) {
         return CuttingProblem{"d",
                               {{288, std::nullopt, 288}, {144, std::nullopt, 150}},
                               eighths(random, static_cast<int>(between(random, 20, 60)), 200),
                               eighthsOf(1),
                               0};
     },
     4},
};

struct Rates {
    long long ticks = 0;
    double seconds = 0;
    std::vector<double> perList;  // ticks per second of the lists that took 10 ms or more
};

bool each = false;  // every list's figures on standard error too

void measure(const CuttingProblem& problem, long long work, Rates& rates)
{
    SolveLimits limits;
    limits.work = work;
    const std::clock_t start = std::clock();
    const SolvedPlan solved = solveBest(problem, limits);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (each)
        std::fprintf(stderr, "%12lld ticks %8.3f s %12.0f/s %6lld LP iterations %s\n", solved.stats.work, seconds,
                     static_cast<double>(solved.stats.work) / std::max(seconds, 1e-9), solved.stats.lpSolves,
                     solved.optimal() ? "proven" : "");
    rates.ticks += solved.stats.work;
    rates.seconds += seconds;
    if (seconds >= 0.01)
        rates.perList.push_back(static_cast<double>(solved.stats.work) / seconds);
}

void print(const char* name, Rates& rates)
{
    std::sort(rates.perList.begin(), rates.perList.end());
    const auto at = [&](double share) {
        return rates.perList.empty()
                   ? 0.0
                   : rates.perList[static_cast<std::size_t>(share * static_cast<double>(rates.perList.size() - 1))];
    };
    std::printf("%-24s %12lld %9.2f %12.0f %6zu %12.0f %12.0f %12.0f\n", name, rates.ticks, rates.seconds,
                rates.seconds > 0 ? static_cast<double>(rates.ticks) / rates.seconds : 0.0, rates.perList.size(), at(0),
                at(0.5), at(1));
}

}  // namespace

int main(int argc, char** argv)
{
    keepHeapRoomForSolves();  // as tilsa-plan does
    std::string folder = "../shared/bpp";
    int every = 20;
    long long work = kDefaultWork;
    for (int a = 1; a < argc; ++a) {
        if (!std::strcmp(argv[a], "--every") && a + 1 < argc)
            every = std::atoi(argv[++a]);
        else if (!std::strcmp(argv[a], "--each"))
            each = true;
        else if (!std::strcmp(argv[a], "--work") && a + 1 < argc)
            work = std::atoll(argv[++a]);
        else
            folder = argv[a];
    }
    std::printf("%-24s %12s %9s %12s %6s %12s %12s %12s\n", "kind", "ticks", "seconds", "ticks/s", "lists", "least/s",
                "median/s", "most/s");
    Rates all;
    const auto add = [&](const Rates& rates) {
        all.ticks += rates.ticks;
        all.seconds += rates.seconds;
        all.perList.insert(all.perList.end(), rates.perList.begin(), rates.perList.end());
    };

    std::ifstream optima(folder + "/optima.tsv");
    if (optima) {
        std::map<std::string, Rates> sets;
        std::string line;
        std::getline(optima, line);
        for (int k = 0; std::getline(optima, line); ++k) {
            std::istringstream fields(line);
            std::string set, name;
            std::getline(fields, set, '\t');
            std::getline(fields, name, '\t');
            if (k % every == 0)
                measure(readBinPacking(folder + "/" + set + "/" + name + ".txt"), work, sets[set]);
        }
        for (auto& [set, rates] : sets) {
            print(set.c_str(), rates);
            add(rates);
        }
    } else {
        std::fprintf(stderr, "WorkRateBench: no %s/optima.tsv; shop lists only\n", folder.c_str());
    }
    for (const Kind& kind : kKinds) {
        Random random(1);
        Rates rates;
        for (int k = 0; k < kind.lists; ++k)
            measure(kind.make(random), work, rates);
        print(kind.name, rates);
        add(rates);
    }
    print("all", all);
    return 0;
}
