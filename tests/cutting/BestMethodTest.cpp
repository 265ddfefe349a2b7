#include "BestMethod.h"
#include "CuttingTesting.h"
#include "FirstFitDecreasing.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

CuttingProblem oneLength(double length, std::vector<Demand> pieces, double kerf = 0, double trim = 0)
{
    return {"d", unlimited({length}), std::move(pieces), kerf, trim};
}

SolvedPlan solve(const CuttingProblem& problem, double seconds = 10)
{
    SolvedPlan solved = solveBest(problem, {seconds, {}});
    expectSound(problem, solved.result);
    EXPECT_TRUE(solved.bounded);
    EXPECT_EQ(solved.value, objectiveValue(problem, solved.result.plan));
    EXPECT_LE(solved.lowerBound, solved.value + 1e-9);
    // Never worse than first fit decreasing.
    EXPECT_LE(solved.value, objectiveValue(problem, firstFitDecreasing(problem).plan) + 1e-9);
    return solved;
}

// `bars` bars' worth of triplets that fill a bar of 1000 exactly, shuffled:
// the optimum is `bars`, and first fit decreasing usually needs more.
std::vector<Demand> triplets(int bars, std::mt19937_64& random)
{
    std::vector<Demand> pieces;
    for (int b = 0; b < bars; ++b) {
        const long long a = 250 + static_cast<long long>(random() % 150);
        const long long c = 250 + static_cast<long long>(random() % 150);
        pieces.push_back({"", static_cast<double>(a), 1, 0});
        pieces.push_back({"", static_cast<double>(c), 1, 0});
        pieces.push_back({"", static_cast<double>(1000 - a - c), 1, 0});
    }
    std::shuffle(pieces.begin(), pieces.end(), random);
    return pieces;
}

TEST(BestMethod, FindsAndProvesTheOptimumWhereFirstFitLosesBars)
{
    // First fit decreasing: {5,5} {4,4} {3,3,3} {3}; the optimum {5,5} {4,3,3} {4,3,3}.
    const CuttingProblem small = oneLength(10, demands({{5, 2}, {4, 2}, {3, 4}}));
    ASSERT_EQ(firstFitDecreasing(small).plan.bars.size(), 4u);
    SolvedPlan solved = solve(small);
    EXPECT_EQ(solved.result.plan.bars.size(), 3u);
    EXPECT_TRUE(solved.optimal);
    EXPECT_EQ(solved.objective, "bars");

    std::mt19937_64 random(5);
    int firstFitLost = 0;
    for (int round = 0; round < 4; ++round) {
        const CuttingProblem problem = oneLength(1000, triplets(30, random));
        firstFitLost += firstFitDecreasing(problem).plan.bars.size() > 30;
        solved = solve(problem);
        EXPECT_EQ(solved.result.plan.bars.size(), 30u) << "round " << round;
        EXPECT_TRUE(solved.optimal);
        EXPECT_EQ(solved.lowerBound, 30);
    }
    EXPECT_GT(firstFitLost, 0);
}

TEST(BestMethod, KerfAndTrimAreHonouredAtTheBoundary)
{
    // Pairs of 60 + 39.875 with a kerf of 1/8 fill 100 exactly: one pair a bar.
    CuttingProblem pairs = oneLength(100, demands({{60, 5}, {39.875, 5}}), 0.125);
    SolvedPlan solved = solve(pairs);
    EXPECT_EQ(solved.result.plan.bars.size(), 5u);
    EXPECT_TRUE(solved.optimal);
    // A trim of one ulp's worth more breaks every pair.
    pairs.trim = 1.0 / 1024;
    solved = solve(pairs);
    EXPECT_EQ(solved.result.plan.bars.size(), 8u);  // 60s alone, 39.875s two a bar
    EXPECT_TRUE(solved.optimal);
}

TEST(BestMethod, SeveralLengthsWithCountsBuyTheLeastMaterial)
{
    // 4 x 70 and 2 x 50: the least material is 388, as 288 (70 x 4) + 100
    // (50 x 2) or as 144 + 144 (70 x 2 each) + 100.
    CuttingProblem problem{"d", {{288, 1, 288}, {144, 2, 144}, {100, std::nullopt, 100}},
                           demands({{70, 4}, {50, 2}}), 0, 0};
    const SolvedPlan solved = solve(problem);
    EXPECT_EQ(solved.objective, "material");
    EXPECT_EQ(solved.value, 144 + 144 + 100);
    EXPECT_TRUE(solved.optimal);

    // Costs given: the offcut on the rack is free, so it is used first.
    problem.stock = {{288, 1, 0}, {144, 2, 60}, {100, std::nullopt, 45}};
    const SolvedPlan cheapest = solve(problem);
    EXPECT_EQ(cheapest.objective, "cost");
    EXPECT_EQ(cheapest.value, 45);  // the free 288 takes the 70s, a 100 the 50s
    EXPECT_TRUE(cheapest.optimal);
}

TEST(BestMethod, FindsAPlanWithinTheStockOnHandWhereFirstFitRunsOut)
{
    // First fit needs four bars of 10 for these; three are on hand, and enough.
    CuttingProblem problem{"d", {{10, 3, 10}}, demands({{5, 2}, {4, 2}, {3, 4}}), 0, 0};
    ASSERT_FALSE(firstFitDecreasing(problem).leftOver.empty());
    const SolvedPlan solved = solveBest(problem, {10, {}});
    expectSound(problem, solved.result);
    EXPECT_EQ(solved.result.plan.bars.size(), 3u);
    EXPECT_TRUE(solved.optimal);

    // Two bars hold 20 of the 30: pieces are left over, as first fit says.
    problem.stock[0].count = 2;
    EXPECT_FALSE(solveBest(problem, {10, {}}).result.leftOver.empty());
}

TEST(BestMethod, AShortTimeLimitStillGivesASoundPlanAndATrueBound)
{
    std::mt19937_64 random(9);
    const CuttingProblem problem = oneLength(1000, triplets(80, random));
    const SolvedPlan solved = solve(problem, 0.1);
    EXPECT_LE(solved.lowerBound, 80);
    EXPECT_GE(solved.result.plan.bars.size(), 80u);
}

TEST(BestMethod, NeverTrustsWholeUnitsOverTheRuleInDouble)
{
    // In decimals 0.1 + 0.2 fills 0.3; in double it is 0.30000000000000004.
    const CuttingProblem problem = oneLength(0.3, demands({{0.1, 1}, {0.2, 1}}));
    const SolvedPlan solved = solve(problem);
    EXPECT_EQ(solved.result.plan.bars.size(), 2u);
}

// The fewest bars by trying every assignment of pieces to bars.
std::size_t fewestBarsByHand(std::vector<double> pieces, double capacity)
{
    std::sort(pieces.begin(), pieces.end(), std::greater<>());
    std::size_t best = pieces.size();
    std::vector<double> bars;
    std::function<void(std::size_t)> place = [&](std::size_t k) {
        if (bars.size() >= best)
            return;
        if (k == pieces.size()) {
            best = bars.size();
            return;
        }
        for (std::size_t b = 0; b < bars.size(); ++b)
            if (bars[b] + pieces[k] <= capacity) {
                bars[b] += pieces[k];
                place(k + 1);
                bars[b] -= pieces[k];
            }
        bars.push_back(pieces[k]);
        place(k + 1);
        bars.pop_back();
    };
    place(0);
    return best;
}

TEST(BestMethod, AgreesWithExhaustiveSearchOnSmallLists)
{
    std::mt19937_64 random(17);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int count = 4 + static_cast<int>(random() % 9);
        std::vector<double> pieces;
        std::vector<Demand> list;
        for (int k = 0; k < count; ++k) {
            pieces.push_back(static_cast<double>(10 + random() % 60));
            list.push_back({"", pieces.back(), 1, 0});
        }
        const SolvedPlan solved = solve(oneLength(100, list));
        EXPECT_EQ(solved.result.plan.bars.size(), fewestBarsByHand(pieces, 100));
        EXPECT_TRUE(solved.optimal);
    }
}

}  // namespace
