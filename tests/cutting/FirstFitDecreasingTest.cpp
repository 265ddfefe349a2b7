/*
 * Checks firstFitDecreasing against optimizeCuts on seeded random lists, then against small
 * problems worked out by hand. solve packs a problem and sends the plan through the verifier, and
 * barLengths turns the plan back into lengths to compare. Where pieces are meant to be left over
 * the packer is called directly, since solve fails the test on any leftover.
 */
#include "CuttingTesting.h"
#include "FirstFitDecreasing.h"
#include "optimizeCuts.h"

#include <cmath>
#include <cstring>
#include <random>

namespace {

CuttingProblem problemOf(std::vector<StockType> stock, std::vector<Demand> pieces, double kerf = 0, double trim = 0)
{
    return {"d", std::move(stock), std::move(pieces), kerf, trim};
}

CuttingResult solve(const CuttingProblem& problem)
{
    CuttingResult result = firstFitDecreasing(problem);
    expectSound(problem, result);
    return result;
}

using Bars = std::vector<std::vector<double>>;

TEST(FirstFitDecreasing, MatchesTheWindowsPackingBitForBit)
{
    std::mt19937_64 random(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Part> parts;
        const int count = static_cast<int>(random() % 40) + 1;
        for (int p = 0; p < count; ++p) {
            // Decimals near the stock length's divisors, and repeats.
            const double length = random() % 3 == 0 && !parts.empty()
                                      ? parts.back().length
                                      : static_cast<double>(random() % 28800 + 1) / 100.0;
            parts.push_back({"", length, static_cast<int>(random() % 9) + 1, "d"});
        }
        const double stockLength = static_cast<double>(random() % 300 + 100);
        std::vector<StockCuts> expected;
        optimizeCuts(parts, stockLength, expected);

        CuttingProblem problem = problemOf(unlimited({stockLength}), {});
        for (const Part& part : parts)
            problem.demands.push_back({"", part.length, part.quantity, 0});
        bool fitsAll = true;
        for (const Part& part : parts)
            fitsAll = fitsAll && part.length <= stockLength;
        // Parts run up to 288 while the stock can be as short as 100. A part too long would be
        // left over, which solve counts as a failure, so such rounds are skipped.
        if (!fitsAll)
            continue;
        const Bars bars = barLengths(problem, solve(problem).plan);
        // The loop below indexes expected by the plan's bars, so a differing count has to end the
        // test here.
        ASSERT_EQ(bars.size(), expected.size());
        for (std::size_t b = 0; b < bars.size(); ++b)
            ASSERT_TRUE(bars[b].size() == expected[b].size() &&
                        std::memcmp(bars[b].data(), expected[b].data(), bars[b].size() * sizeof(double)) == 0)
                << "bar " << b;
    }
}

TEST(FirstFitDecreasing, KerfAndTrimDecideAtTheLastUlp)
{
    // 33 + (0.125 + 33) + (0.125 + 33) is 99.25, and a trim of 0.5 makes 99.75.
    const double exact = 99.75;
    const double short1 = std::nextafter(exact, 0.0);
    struct Case {
        double stockLength, kerf, trim;
        std::size_t bars;
    };
    // The first case fills its bar exactly. In the others the third piece no longer fits: the
    // stock is one step of a double shorter, a trim of 0.625 needs 99.875, or a kerf of 0.25 needs
    // 99 + 0.5 + 0.5 = 100.
    const Case cases[] = {
        {exact, 0.125, 0.5, 1},
        {short1, 0.125, 0.5, 2},
        {exact, 0.125, 0.625, 2},
        {exact, 0.25, 0.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stockLength);
        const CuttingProblem problem = problemOf(unlimited({c.stockLength}), demands({{33, 3}}), c.kerf, c.trim);
        EXPECT_EQ(solve(problem).plan.bars.size(), c.bars);
    }
}

TEST(FirstFitDecreasing, OpensTheLongestStockAndCutsEachBarFromTheShortestThatHoldsIt)
{
    // The 90 would bring the first bar to 290, past 288, but the later 40 still goes in and makes
    // 240. That is more than 144 holds, so this bar stays on the longest stock.
    const CuttingProblem problem = problemOf(unlimited({96, 288, 144}), demands({{100, 2}, {90, 1}, {40, 1}}));
    const CuttingResult result = solve(problem);
    // 288: {100, 100, 40}; then 90 alone, moved to a 96" bar.
    ASSERT_EQ(result.plan.bars.size(), 2u);
    EXPECT_EQ(barLengths(problem, result.plan), (Bars{{100, 100, 40}, {90}}));
    EXPECT_EQ(result.plan.bars[0].stockType, 1u);
    EXPECT_EQ(result.plan.bars[1].stockType, 0u);
}

TEST(FirstFitDecreasing, LimitedCountsOpenShorterStockAndLeaveWhatNothingTakes)
{
    // One 288" offcut on the rack, then 144" bars, two of them.
    CuttingProblem problem = problemOf({{288, 1, 288}, {144, 2, 144}}, demands({{140, 3}, {100, 1}}));
    CuttingResult result = solve(problem);
    EXPECT_EQ(barLengths(problem, result.plan), (Bars{{140, 140}, {140}, {100}}));
    EXPECT_EQ(result.plan.bars[0].stockType, 0u);

    problem.demands = demands({{140, 4}, {100, 2}});
    result = firstFitDecreasing(problem);
    ASSERT_EQ(result.leftOver.size(), 1u);
    EXPECT_EQ(result.leftOver[0].demand, 1u);
    EXPECT_EQ(result.leftOver[0].count, 2);  // the 100s: no stock is left for them
    // The verifier wants each demand cut exactly as often as its quantity says, so the unplaced
    // 100s are set to zero in a copy before the plan is checked.
    CuttingProblem placed = problem;
    placed.demands[1].quantity = 0;
    EXPECT_EQ(verifyPlan(placed, result.plan), "");
}

TEST(FirstFitDecreasing, NamesPiecesThatNoStockHolds)
{
    // The trim leaves 143.5 of the longer bar: the 143.5 piece just fits, and the 144 piece,
    // demand 0, does not.
    const CuttingProblem problem = problemOf(unlimited({96, 144}), demands({{144, 1}, {143.5, 1}, {10, 1}}), 0, 0.5);
    EXPECT_EQ(piecesFittingNoStock(problem), (std::vector<std::uint32_t>{0}));
}

}  // namespace
