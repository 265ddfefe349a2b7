#include "cutting/lp/PatternLp.h"
#include "cutting/bounds/BarCountBound.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/PatternPlans.h"
#include "cutting/heuristics/FirstFitDecreasing.h"

#include "CuttingTesting.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Distinct lengths, one piece or two of each, from `least` to `most`
// eighths.
std::vector<Demand> distinctLengths(int count, long long least, long long most, std::mt19937_64& random)
{
    std::vector<Demand> list;
    for (long long eighths = least; static_cast<int>(list.size()) < count; eighths += 1 + random() % 3)
        list.push_back({"", fraction(std::min(eighths, most), 8), 1 + static_cast<long long>(random() % 2),
                        static_cast<int>(list.size() + 1)});
    return list;
}

}  // namespace

// The first solve lets pieces stand in for shorter ones and prices at
// smoothed duals; what it hands on must be the LP of patterns alone, as
// the plain column generation's: its patterns, those that undo the
// stand-ins among them, fit their bars and cover the demand, and its value
// is never below the optimum of the LP.
TEST(PatternLp, FirstSolveEndsOnPatternsAlone)
{
    std::mt19937_64 random(5);
    const CuttingProblem lists[] = {
        {"d", unlimited({120}), distinctLengths(60, 160, 560, random), 0, 0},
        {"d", unlimited({96}), distinctLengths(40, 100, 700, random), fraction(1, 8), fraction(1, 2)},
        {"d",
         {{dec("120.5"), 4, dec("120.5")}, {96, std::nullopt, 90}, {dec("60.25"), 6, dec("64.5")}},
         distinctLengths(50, 120, 400, random),
         fraction(1, 8),
         0},
    };
    for (const CuttingProblem& problem : lists) {
        SCOPED_TRACE(problem.demands.size());
        const IntegerModel model = integerModel(problem, exactUnits(problem).value());
        const PieceCovers covers(model);
        const Costs costs = costsOf(problem).value();
        std::vector<PatternLp::Solution> solutions;
        for (const bool first : {false, true}) {
            PatternLp lp(model, covers, costs, countsOf(problem));
            for (const Bar& bar : firstFitDecreasing(problem).plan.bars) {
                Pattern pattern;
                if (patternOf(bar, problem, model, pattern))
                    lp.addPattern(pattern);
            }
            WorkMeter meter(1'000'000'000);
            solutions.push_back(first ? lp.solveFirst(meter) : lp.solve(meter));
            const PatternLp::Solution& solution = solutions.back();
            ASSERT_TRUE(solution.solved);
            EXPECT_TRUE(solution.feasible);
            std::vector<double> cut(model.items.size(), 0);
            for (const auto& [p, x] : solution.patterns)
                for (std::size_t i = 0; i < cut.size(); ++i)
                    cut[i] += x * static_cast<double>(lp.patterns()[p].copies[i]);
            for (std::size_t i = 0; i < cut.size(); ++i)
                EXPECT_GE(cut[i], static_cast<double>(model.items[i].demand) - 1e-6) << "length " << i;
            // Those made from stand-ins too: every pattern fits its bar.
            for (const Pattern& pattern : lp.patterns()) {
                long long length = 0;
                for (std::size_t i = 0; i < pattern.copies.size(); ++i)
                    length += pattern.copies[i] * model.items[i].size;
                EXPECT_LE(length, model.capacity[pattern.stockType]);
            }
        }
        // A converged value is the LP's optimum: no value of patterns
        // alone lies below it.
        for (int k = 0; k < 2; ++k)
            if (solutions[k].converged) {
                EXPECT_GE(solutions[1 - k].value, solutions[k].value - 1e-6);
            }
    }
}
