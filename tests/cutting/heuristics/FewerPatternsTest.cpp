/*
 * Checks that reducePatterns recuts a plan into fewer different bar patterns while the plan keeps
 * its worth. Plans written by hand have their exact bars compared; first fit's plans of random
 * lists are held to rules that any result must meet. Where bars may change, expectSameValue
 * compares the plan before with the plan after. reducePatterns changes the plan it is handed and
 * returns by how many the patterns fell, so the tests run it on a copy and keep the original to
 * compare with.
 */
#include "cutting/heuristics/FewerPatterns.h"
#include "CuttingTesting.h"
#include "cutting/core/Objective.h"
#include "cutting/heuristics/FirstFitDecreasing.h"

#include <map>
#include <random>

namespace {

// Bars per stock type: what the value of a plan is made of.
std::map<std::size_t, std::size_t> barsPerType(const CuttingPlan& plan)
{
    // A type without bars gets no entry, so two of these maps are equal only if the plans use the
    // same types, and each type equally often.
    std::map<std::size_t, std::size_t> bars;
    for (const Bar& bar : plan.bars)
        ++bars[bar.stockType];
    return bars;
}

// The plan after the reduction cuts the same pieces, soundly, on as many
// bars of each stock type, at the same value.
void expectSameValue(const CuttingProblem& problem, const CuttingPlan& before, const CuttingPlan& after)
{
    EXPECT_EQ(verifyPlan(problem, after), "");
    EXPECT_EQ(barsPerType(after), barsPerType(before));
    const Costs costs = costsOf(problem).value();
    EXPECT_TRUE(planValue(costs, after) == planValue(costs, before));
}

TEST(FewerPatterns, MergesPatternsIntoFewerThatCutTheSamePieces)
{
    // `fewer` is by how many the different patterns drop; `after` has the bars and their cuts in
    // order, so a plan with the right patterns in another order fails too.
    struct Case {
        const char* what;
        Rational kerf;
        std::vector<Demand> pieces;
        CuttingPlan plan;
        std::size_t fewer;
        std::vector<std::vector<Rational>> after;
    };
    // A bar is its stock type, then indexes into the pieces: {0, {0, 2, 2}} of 50, 30, 20 is a 50
    // and two 20s. In the first case 40 + 40 takes 85 with the kerf and four 20s take 95; recut,
    // both bars are 40 + 20 + 20 at 90. In the last, 50 + 30 and 30 + 30 + 20 + 20 hold the pieces
    // of 50 + 20 + 20 and 30 + 30 + 30; the latter and 30 + 20 + 20 then share out as 30 + 30 + 20
    // twice.
    const Case cases[] = {
        {"two bars share their pieces evenly: one pattern twice",
         5,
         demands({{40, 2}, {20, 4}}),
         {{{0, {0, 0}}, {0, {1, 1, 1, 1}}}},
         1,
         {{40, 20, 20}, {40, 20, 20}}},
        {"three patterns, no two of which merge, become two; the two that put both 50s on a bar do not fit",
         0,
         demands({{50, 2}, {30, 3}, {20, 4}}),
         {{{0, {0, 2, 2}}, {0, {0, 1}}, {0, {1, 1, 2, 2}}}},
         1,
         {{30, 30, 30}, {50, 20, 20}, {50, 20, 20}}},
        {"the same three beside a fourth bar that the merge makes again: its bars join it",
         0,
         demands({{50, 2}, {30, 6}, {20, 4}}),
         {{{0, {0, 2, 2}}, {0, {0, 1}}, {0, {1, 1, 2, 2}}, {0, {1, 1, 1}}}},
         2,
         {{30, 30, 30}, {30, 30, 30}, {50, 20, 20}, {50, 20, 20}}},
        {"a merge makes a pair that merges in the next pass: four patterns become two",
         0,
         demands({{50, 2}, {30, 4}, {20, 6}}),
         {{{0, {0, 2, 2}}, {0, {0, 1}}, {0, {1, 1, 2, 2}}, {0, {1, 2, 2}}}},
         2,
         {{50, 20, 20}, {50, 20, 20}, {30, 30, 20}, {30, 30, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CuttingProblem problem{"d", unlimited({100}), c.pieces, c.kerf, 0};
        // A case that is unsound as written would say nothing about the merge, so it stops here.
        ASSERT_EQ(verifyPlan(problem, c.plan), "");
        CuttingPlan plan = c.plan;
        EXPECT_EQ(reducePatterns(problem, plan), c.fewer);
        EXPECT_EQ(differentBars(problem, plan), differentBars(problem, c.plan) - c.fewer);
        EXPECT_EQ(barLengths(problem, plan), c.after);
        expectSameValue(problem, c.plan, plan);
    }
}

TEST(FewerPatterns, APlanWithNothingToMergeStaysAsItIs)
{
    struct Case {
        const char* what;
        std::vector<StockType> stock;
        std::vector<Demand> pieces;
        CuttingPlan plan;
    };
    // Three 40s cannot be halved between two equal bars. In the second case 40 + 20 + 20 would fit
    // both bars, so only the stock type stands in the way. In the third both bars hold a 20 and a
    // 40 and count as one pattern, whatever the order of the cuts.
    const Case cases[] = {
        {"the pieces of two bars do not share out evenly",
         unlimited({100}),
         demands({{40, 3}, {20, 3}}),
         {{{0, {0, 0, 1}}, {0, {0, 1, 1}}}}},
        {"bars of two stock types never merge, though their pieces would share out",
         unlimited({100, 120}),
         demands({{40, 2}, {20, 4}}),
         {{{0, {0, 0}}, {1, {1, 1, 1, 1}}}}},
        {"one pattern already, its cuts in an order of their own",
         unlimited({100}),
         demands({{20, 2}, {40, 2}}),
         {{{0, {0, 1}}, {0, {1, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CuttingProblem problem{"d", c.stock, c.pieces, 0, 0};
        ASSERT_EQ(verifyPlan(problem, c.plan), "");
        CuttingPlan plan = c.plan;
        EXPECT_EQ(reducePatterns(problem, plan), 0u);
        // Compares the order of the cuts as well, so a plan returned with its bars merely sorted
        // would fail.
        EXPECT_EQ(barLengths(problem, plan), barLengths(problem, c.plan));
    }
}

// Patterns that repeat are what a merge needs; first fit's plans of shop
// sized lists, with a kerf and a trim and two stock types, have merges to
// make. Whatever it does, the plan stays sound at its value; the work is
// counted, so two runs give the same plan, and no work leaves it as it was.
TEST(FewerPatterns, KeepsTheValueAndGivesTheSamePlanOnEveryRun)
{
    std::mt19937_64 random(7);
    std::size_t merged = 0;
    for (int list = 0; list < 20; ++list) {
        SCOPED_TRACE(list);
        CuttingProblem problem{"d", unlimited({96, 144}), {}, fraction(1, 8), fraction(1, 2)};
        const int lengths = 3 + static_cast<int>(random() % 10);
        // Lengths run from 6 to 65 7/8 in eighths, 1 to 12 of each, so even the longest fits a 96
        // bar less its trim of 1/2 and first fit leaves nothing over.
        for (int k = 0; k < lengths; ++k)
            problem.demands.push_back({"", fraction(8 * 6 + static_cast<long long>(random() % (8 * 60)), 8),
                                       1 + static_cast<long long>(random() % 12)});
        const CuttingPlan firstFit = firstFitDecreasing(problem).plan;
        CuttingPlan plan = firstFit, again = firstFit, untouched = firstFit;
        const std::size_t fewer = reducePatterns(problem, plan);
        merged += fewer;
        EXPECT_EQ(differentBars(problem, plan), differentBars(problem, firstFit) - fewer);
        expectSameValue(problem, firstFit, plan);
        EXPECT_EQ(reducePatterns(problem, again), fewer);
        EXPECT_EQ(barLengths(problem, again), barLengths(problem, plan));
        // The third argument is the work allowed: with 0 even a plan that has merges to make must
        // come back unchanged.
        EXPECT_EQ(reducePatterns(problem, untouched, 0), 0u);
        EXPECT_EQ(barLengths(problem, untouched), barLengths(problem, firstFit));
    }
    // Without this the loop would also pass if no list had anything to merge.
    EXPECT_GT(merged, 0u);
}

}  // namespace
