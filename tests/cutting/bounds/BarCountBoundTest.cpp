#include "cutting/bounds/BarCountBound.h"
#include "CuttingTesting.h"
#include "ExactOptimum.h"
#include "cutting/BestMethod.h"
#include "cutting/core/ExactUnits.h"

#include <random>

namespace {

// The least cost by trying every count in the ranges; nothing when none
// meets the covers.
std::optional<Int128> leastByEveryCount(const std::vector<Int128>& costs, const std::vector<BarRange>& ranges,
                                        const std::vector<BarCover>& covers)
{
    std::optional<Int128> best;
    std::vector<long long> n;
    for (const BarRange& range : ranges)
        n.push_back(range.least);
    for (;;) {
        bool meets = true;
        for (const BarCover& cover : covers) {
            Int128 held = 0;
            for (std::size_t t = 0; t < n.size(); ++t)
                held += cover.perBar[t] * n[t];
            meets = meets && held >= cover.required;
        }
        if (meets) {
            Int128 cost = 0;
            for (std::size_t t = 0; t < n.size(); ++t)
                cost += costs[t] * n[t];
            best = std::min(best.value_or(cost), cost);
        }
        std::size_t t = 0;
        while (t < n.size() && n[t] == ranges[t].most)
            n[t] = ranges[t].least, ++t;
        if (t == n.size())
            return best;
        ++n[t];
    }
}

TEST(BarCountBound, FindsTheLeastCostOfWholeBarsThatEveryCoverAllows)
{
    std::mt19937_64 random(3);
    const auto upTo = [&](long long most) {
        return static_cast<long long>(random() % static_cast<std::uint64_t>(most + 1));
    };
    int infeasible = 0, cutShort = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t types = 1 + upTo(3);
        std::vector<Int128> costs;
        std::vector<BarRange> ranges;
        for (std::size_t t = 0; t < types; ++t) {
            costs.push_back(upTo(4) == 0 ? 0 : 1 + upTo(20));  // some free, as offcuts on the rack are
            const long long least = upTo(3) == 0 ? upTo(2) : 0;
            ranges.push_back({least, least + upTo(6)});
        }
        std::vector<BarCover> covers(1 + upTo(2));
        for (BarCover& cover : covers) {
            for (std::size_t t = 0; t < types; ++t)
                cover.perBar.push_back(upTo(3) == 0 ? 0 : upTo(15));
            cover.required = upTo(70);
        }
        const std::optional<Int128> least = leastByEveryCount(costs, ranges, covers);
        const LeastBarCost found = leastBarCost(costs, ranges, covers, kBarCountWork);
        if (!least) {
            ++infeasible;
            EXPECT_EQ(found.status, LeastBarCost::Status::infeasible);
            continue;
        }
        ASSERT_EQ(found.status, LeastBarCost::Status::bound);
        EXPECT_TRUE(found.value == *least)
            << static_cast<long long>(found.value) << " against " << static_cast<long long>(*least);
        // Cut short, the bound is weaker but still true.
        const LeastBarCost hurried = leastBarCost(costs, ranges, covers, 2);
        cutShort += hurried.status == LeastBarCost::Status::unknown;
        if (hurried.status != LeastBarCost::Status::infeasible) {
            EXPECT_TRUE(hurried.value <= *least);
        }
    }
    EXPECT_GT(infeasible, 20);
    EXPECT_GT(cutShort, 20);
}

// The covers of a problem's pieces, as the method works them out before
// any LP, against the exact optimum.
TEST(BarCountBound, PieceCoversBoundTheOptimumAndProveShortStock)
{
    const Rational eighth = fraction(1, 8);
    const Rational biggest = dec("9223372036854775807");  // in length and in cost
    enum class Expect { noPlan, atMostTheOptimum, theOptimum };
    struct Case {
        const char* what;
        CuttingProblem problem;
        Expect expect;
        bool exhaustive = true;  // small enough for the exact optimum's search
    };
    const Case cases[] = {
        // The README's 1 x 1: three 240s and a 120 ($146.50) hold 840.5" of
        // the 926.75" the pieces take with their kerfs, so four 240s
        // ($166) are the least; the bound of fractional bars is below.
        {"costs whose least lies between the LP's and the next whole bar",
         {"1 x 1",
          {{240, std::nullopt, dec("41.5")}, {120, std::nullopt, 22}},
          demands({{54, 6}, {dec("30.25"), 12}, {dec("11.75"), 20}}),
          eighth,
          0},
         Expect::theOptimum},
        // A cabinet's oak: its pieces take 726 1/2" with their kerfs, and
        // any purchase under two 288" bars ($288) brings at most 432" to
        // the 288" on the rack. Too many patterns for the exact search:
        // a verified plan of $288 shows the bound to be the optimum.
        {"a cabinet's oak with offcuts on the rack",
         {"oak 1x2",
          {{288, std::nullopt, 144}, {144, std::nullopt, 80}, {120, 1, 0}, {96, 1, 0}, {72, 1, 0}},
          demands({{dec("34.5"), 4}, {dec("30.25"), 6}, {dec("14.75"), 4}, {dec("21.5"), 6}, {84, 2}, {17, 3}}),
          eighth,
          fraction(1, 2)},
         Expect::theOptimum,
         false},
        // 20" of pieces for two bars of 10, but a bar fills only 8 of them.
        {"bars on hand whose best fill is less than their length",
         {"d", {{10, 2, 10}}, demands({{4, 5}}), 0, 0},
         Expect::noPlan},
        {"more long pieces than bars on hand that hold one",
         {"d", {{10, 2, 10}, {5, std::nullopt, 5}}, demands({{6, 3}, {1, 4}}), 0, 0},
         Expect::noPlan},
        // Costs and sizes so large that the material's products pass 128
        // bits: that cover is left out, and the longest pieces still give
        // three bars of the cheapest that holds one.
        {"the largest costs and lengths",
         {"d",
          {{biggest, std::nullopt, biggest}, {dec("6148914691236517205"), std::nullopt, dec("4611686018427387904")}},
          demands({{dec("5000000000000000000"), 3}, {dec("100"), 2}}),
          0,
          0},
         Expect::theOptimum},
        {"several lengths, some counted, costs not in proportion",
         {"d",
          {{dec("96.5"), 2, 12}, {144, 1, 15}, {dec("72.25"), std::nullopt, 10}},
          demands({{dec("40.5"), 3}, {31, 4}, {dec("20.125"), 3}}),
          eighth,
          0},
         Expect::atMostTheOptimum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IntegerModel model = integerModel(c.problem, exactUnits(c.problem).value());
        const Costs costs = costsOf(c.problem).value();
        const LeastBarCost found = pieceCoverBound(PieceCovers(model), costs, countsOf(c.problem));
        if (c.expect == Expect::noPlan) {
            EXPECT_EQ(found.status, LeastBarCost::Status::infeasible);
            EXPECT_FALSE(exactOptimum(c.problem).exists);
            continue;
        }
        ASSERT_EQ(found.status, LeastBarCost::Status::bound);
        if (c.exhaustive) {
            const ExactOptimum optimum = exactOptimum(c.problem);
            EXPECT_LE(compareFractions(found.value, costs.perUnit, optimum.value, optimum.perUnit), 0);
        }
        // A plan that the verifier accepts is worth the optimum or more.
        const SolvedPlan solved = solveBest(c.problem, {10, {}});
        ASSERT_EQ(solved.finding, Finding::plan);
        expectSound(c.problem, solved.result);
        EXPECT_TRUE(found.value <= solved.value);
        if (c.expect == Expect::theOptimum) {
            EXPECT_TRUE(found.value == solved.value);
        }
    }

    // Without the search over whole bars, the README's 1 x 1 is unproven.
    const CuttingProblem readme = cases[0].problem;
    const IntegerModel model = integerModel(readme, exactUnits(readme).value());
    const std::vector<Int128> costs = costsOf(readme).value().ofType;
    const LeastBarCost fractional = leastBarCost(costs, barRanges({-1, -1}, 38), PieceCovers(model).of({6, 12, 20}), 0);
    EXPECT_EQ(fractional.status, LeastBarCost::Status::unknown);
    EXPECT_TRUE(fractional.value < 166 * 2);
}

}  // namespace
