/*
 * Pins down how first fit decreasing packs: against the window's own packing in doubles, and on
 * small problems worked out by hand, some of which turn on the last decimal. Plans mostly come
 * through solve, which hands the result to expectSound before a test looks at it. Lengths stay
 * exact fractions in the problem and the plan, and become doubles for the comparison with
 * optimizeCuts.
 */
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "CuttingTesting.h"
#include "cutting/core/ExactUnits.h"
#include "optimizeCuts.h"

#include <cstring>
#include <random>

namespace {

CuttingProblem problemOf(std::vector<StockType> stock, std::vector<Demand> pieces, Rational kerf = 0, Rational trim = 0)
{
    return {"d", std::move(stock), std::move(pieces), kerf, trim};
}

CuttingResult solve(const CuttingProblem& problem)
{
    CuttingResult result = firstFitDecreasing(problem);
    expectSound(problem, result);
    return result;
}

using Bars = std::vector<std::vector<Rational>>;

// The window's plan of `parts` on bars of `stockLength`, and first fit's
// of the same pieces, each bar's lengths as doubles.
std::pair<std::vector<StockCuts>, std::vector<StockCuts>> bothPlans(const std::vector<Part>& parts, int stockLength)
{
    std::vector<StockCuts> window;
    optimizeCuts(parts, stockLength, window);
    // No kerf and no trim, since optimizeCuts is given nothing but parts and a stock length.
    CuttingProblem problem = problemOf(unlimited({stockLength}), {});
    for (const Part& part : parts)
        problem.demands.push_back({"", exactly(part.length), part.quantity, 0});
    std::vector<StockCuts> planner;
    for (const std::vector<Rational>& bar : barLengths(problem, solve(problem).plan)) {
        StockCuts& cuts = planner.emplace_back();
        // An eighth of this size is a double exactly, so nothing is rounded here and the bytes can
        // be compared.
        for (const Rational& length : bar)
            cuts.push_back(length.nearestDouble());
    }
    return {window, planner};
}

// Sums of eighths this small are exact in double too, so both sides decide every fit alike and any
// difference is one of packing order.
TEST(FirstFitDecreasing, MatchesTheWindowsPackingBitForBitInEighths)
{
    std::mt19937_64 random(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Stock runs from 100 to 399, and a part from 1/8 up to the whole stock length, so each
        // part fits a bar. About one part in three repeats the length before it as an entry of its
        // own, which tests how equal lengths are ordered.
        const int stockLength = static_cast<int>(random() % 300 + 100);
        std::vector<Part> parts;
        const int count = static_cast<int>(random() % 40) + 1;
        for (int p = 0; p < count; ++p) {
            // Eighths up to the stock length, near its divisors, and repeats.
            const double length = random() % 3 == 0 && !parts.empty()
                                      ? parts.back().length
                                      : static_cast<double>(random() % (8 * stockLength) + 1) / 8;
            parts.push_back({"", length, static_cast<int>(random() % 9) + 1, "d"});
        }
        const auto [window, planner] = bothPlans(parts, stockLength);
        // Must stop the test on a mismatch, as the loop below indexes both plans by the same bar.
        // Inside it the sizes are compared first, so that memcmp reads no further than either bar
        // goes.
        ASSERT_EQ(planner.size(), window.size());
        for (std::size_t b = 0; b < planner.size(); ++b)
            ASSERT_TRUE(planner[b].size() == window[b].size() &&
                        std::memcmp(planner[b].data(), window[b].data(), planner[b].size() * sizeof(double)) == 0)
                << "bar " << b;
    }
}

TEST(FirstFitDecreasing, DiffersFromTheWindowWhereDoubleRounds)
{
    // 6.4 + 1.8 + 1.8 is 10 on paper; in double it is 10.000000000000002,
    // so the window opens a second bar and the exact rule does not.
    std::vector<StockCuts> window;
    optimizeCuts({{"", 6.4, 1, "d"}, {"", 1.8, 2, "d"}}, 10, window);
    EXPECT_EQ(window, (std::vector<StockCuts>{{6.4, 1.8}, {1.8}}));

    const CuttingProblem problem = problemOf(unlimited({10}), demands({{dec("6.4"), 1}, {dec("1.8"), 2}}));
    EXPECT_EQ(barLengths(problem, solve(problem).plan), (Bars{{dec("6.4"), dec("1.8"), dec("1.8")}}));
}

TEST(FirstFitDecreasing, KerfAndTrimDecideExactly)
{
    // 3 x 21.8 with a kerf of 0.1 is 65.6 to the last digit.
    struct Case {
        Rational stockLength, kerf, trim;
        std::size_t bars;
    };
    // Three pieces have two kerfs between them: 3 x 21.8 + 2 x 0.1 = 65.6. The first and third
    // cases fill the bar exactly, the third as 66.1 - 0.5. The others miss by 10^-16 of stock or
    // trim, or by 2 x 10^-16 where the kerf grows, and need a second bar.
    const Case cases[] = {
        {dec("65.6"), dec("0.1"), 0, 1},
        {dec("65.5999999999999999"), dec("0.1"), 0, 2},
        {dec("66.1"), dec("0.1"), dec("0.5"), 1},
        {dec("66.1"), dec("0.1"), dec("0.5000000000000001"), 2},
        {dec("65.6"), dec("0.1000000000000001"), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stockLength.nearestDouble());
        const CuttingProblem problem =
            problemOf(unlimited({c.stockLength}), demands({{dec("21.8"), 3}}), c.kerf, c.trim);
        EXPECT_EQ(solve(problem).plan.bars.size(), c.bars);
    }
}

TEST(FirstFitDecreasing, OpensTheLongestStockAndCutsEachBarFromTheShortestThatHoldsIt)
{
    // After 100 + 100 the 90 would make 290, over 288, so it opens a second bar; the 40 still goes
    // back to the first, which then holds 240. That is too long for 144, so the first bar stays a
    // 288.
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
    // The 288 takes two 140s. The third 140 leaves only 4 of its 144 bar, so the 100 needs the
    // last one.
    CuttingResult result = solve(problem);
    EXPECT_EQ(barLengths(problem, result.plan), (Bars{{140, 140}, {140}, {100}}));
    EXPECT_EQ(result.plan.bars[0].stockType, 0u);

    problem.demands = demands({{140, 4}, {100, 2}});
    // Now the four 140s use up all three bars. This calls first fit directly, not through solve,
    // because the plan cannot meet the whole demand.
    result = firstFitDecreasing(problem);
    ASSERT_EQ(result.leftOver.size(), 1u);
    EXPECT_EQ(result.leftOver[0].demand, 1u);
    EXPECT_EQ(result.leftOver[0].count, 2);  // the 100s: no stock is left for them
    CuttingProblem placed = problem;
    // With the demand for 100s set to what was cut of them, none, verifyPlan can still check the
    // four 140s and the stock counts.
    placed.demands[1].quantity = 0;
    EXPECT_EQ(verifyPlan(placed, result.plan), "");
}

TEST(FirstFitDecreasing, NamesPiecesThatNoStockHolds)
{
    // The longest stock gives 144 - 0.5 = 143.5. The second piece fits it exactly, while the third
    // is 10^-14 too long; the answer names pieces by their index in the demands.
    const CuttingProblem problem =
        problemOf(unlimited({96, 144}), demands({{144, 1}, {dec("143.5"), 1}, {dec("143.50000000000001"), 1}, {10, 1}}),
                  0, dec("0.5"));
    EXPECT_EQ(piecesFittingNoStock(problem), (std::vector<std::uint32_t>{0, 2}));
}

TEST(FirstFitDecreasing, DecidesExactlyWhereTheCommonUnitPassesSixtyFourBits)
{
    // Over 10^17 * 3: two of 33.3333333333333333 with a kerf of 10^-17 and a
    // third between them come to 66.66666666666666662 + 1/3, which
    // 66.99999999999999996 holds and 66.99999999999999995 does not.
    const Rational third = fraction(1, 3);
    for (const auto& [stock, bars] : {std::pair{dec("66.99999999999999996"), 1u}, {dec("66.99999999999999995"), 2u}}) {
        const CuttingProblem problem = problemOf(
            unlimited({stock}), demands({{dec("33.3333333333333333"), 2}, {third, 1}}), dec("0.00000000000000001"));
        const std::optional<ExactUnits> units = exactUnits(problem);
        ASSERT_TRUE(units);
        // Keeps the case honest: in units of 1 / (3 x 10^17) a bar of 67 is about 2 x 10^19, past
        // 2^63, which is about 9.2 x 10^18. The shorter stock misses the sum by a single such
        // unit.
        EXPECT_GT(units->reach, Int128{1} << 63);
        EXPECT_EQ(solve(problem).plan.bars.size(), bars);
    }
}

}  // namespace
