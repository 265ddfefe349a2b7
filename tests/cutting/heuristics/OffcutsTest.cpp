/*
 * Checks that consolidateOffcuts moves pieces between bars until the leftovers lie as far apart as
 * they can, and that offcutScore ranks plans by the exact sum of the squares of their leftovers.
 * The helpers reckon leftovers in fractions, independently of the code under test. Hand-made plans
 * fix the exact result, random pairs of bars are held against a search of all splits, and the last
 * test drives the score through numbers wider than 128 bits.
 */
#include "cutting/heuristics/Offcuts.h"
#include "CuttingTesting.h"
#include "cutting/core/Objective.h"

#include <algorithm>
#include <random>

namespace {

// Exact, like all the arithmetic in these helpers; value() throws if a result does not fit, so a
// test cannot go on with a wrong number.
Rational minus(Rational a, Rational b) { return sum(a, product(b, -1).value()).value(); }

// What a bar leaves, in fractions, apart from the methods' units.
Rational leftover(const CuttingProblem& problem, const Bar& bar)
{
    Rational used = 0;
    // The kerf is charged before every piece but the first: 59.875 and 30 with a kerf of 1/8 use
    // 90 and leave 10 of 100.
    for (std::size_t k = 0; k < bar.cuts.size(); ++k)
        used = sum(used, sum(k == 0 ? Rational(0) : problem.kerf, problem.demands[bar.cuts[k]].length).value()).value();
    return minus(minus(problem.stock[bar.stockType].length, problem.trim), used);
}

// Looks at the first two bars alone, so the plan must have both. The order of the two does not
// matter.
Rational spread(const CuttingProblem& problem, const CuttingPlan& plan)
{
    const Rational a = leftover(problem, plan.bars[0]), b = leftover(problem, plan.bars[1]);
    return a < b ? minus(b, a) : minus(a, b);
}

CuttingPlan planOf(std::vector<Bar> bars) { return {std::move(bars)}; }

TEST(Consolidation, OneRepackTurnsTwoShortLeftoversIntoOneLong)
{
    struct Case {
        const char* what;
        std::vector<StockType> stock;
        Rational kerf;
        std::vector<Demand> pieces;
        CuttingPlan plan;
        std::vector<std::vector<Rational>> after;
    };
    // First case: 10 and 9 7/8 are left before; after it 59.875 + 1/8 + 40 fills one bar and the
    // other keeps 19 7/8. Second: 60 and 80 become 90 and 50. Third: 20 on the 100 bar and 13 on
    // the 80 become 33 and 0, as 50 + 30 is exactly 80. The total left is the same before and
    // after; only its division changes.
    const Case cases[] = {
        {"two leftovers of 10\" become one of 19 7/8\" and a full bar",
         unlimited({100}),
         fraction(1, 8),
         demands({{dec("59.875"), 1}, {30, 1}, {50, 1}, {40, 1}}),
         planOf({{0, {0, 1}}, {0, {2, 3}}}),
         {{dec("59.875"), 40}, {50, 30}}},
        {"every piece would fit one bar: the shortest stays on the other, so no bar is freed",
         unlimited({100}),
         0,
         demands({{30, 1}, {10, 1}, {20, 1}}),
         planOf({{0, {0, 1}}, {0, {2}}}),
         {{10}, {30, 20}}},
        {"two stock types at costs of their own: each bar keeps its type, and the one that fills exactly is filled",
         {{100, std::nullopt, 7}, {80, std::nullopt, 9}},
         0,
         demands({{50, 1}, {30, 1}, {45, 1}, {22, 1}}),
         planOf({{0, {0, 1}}, {1, {2, 3}}}),
         {{45, 22}, {50, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CuttingProblem problem{"d", c.stock, c.pieces, c.kerf, 0};
        ASSERT_EQ(verifyPlan(problem, c.plan), "");
        CuttingPlan plan = c.plan;
        // The return value counts the repacks made.
        EXPECT_EQ(consolidateOffcuts(problem, plan), 1);
        EXPECT_EQ(barLengths(problem, plan), c.after);
        EXPECT_EQ(verifyPlan(problem, plan), "");
        const Costs costs = costsOf(problem).value();
        EXPECT_TRUE(planValue(costs, plan) == planValue(costs, c.plan));
        EXPECT_TRUE(offcutScore(problem, c.plan) < offcutScore(problem, plan));
    }
}

TEST(Consolidation, APlanThatCannotImproveStaysAsItIs)
{
    struct Case {
        const char* what;
        std::vector<Demand> pieces;
        CuttingPlan plan;
    };
    // The full bar leaves 0 and the other 20, which is as far apart as a total of 20 goes. In the
    // second case two 60s cannot share a bar, nor can a 60 take both 30s, so 10 and 10 is the only
    // outcome. A single bar has no partner to trade with.
    const Case cases[] = {
        {"a full bar", demands({{60, 1}, {40, 1}, {50, 1}, {30, 1}}), planOf({{0, {0, 1}}, {0, {2, 3}}})},
        {"no split leaves less than 10\" on either bar", demands({{60, 2}, {30, 2}}),
         planOf({{0, {0, 1}}, {0, {0, 1}}})},
        {"one bar", demands({{60, 1}}), planOf({{0, {0}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CuttingProblem problem{"d", unlimited({100}), c.pieces, 0, 0};
        CuttingPlan plan = c.plan;
        EXPECT_EQ(consolidateOffcuts(problem, plan), 0);
        EXPECT_EQ(barLengths(problem, plan), barLengths(problem, c.plan));
    }
}

// Two bars are as far apart as they can be after one repack: their
// leftovers differ as much as in the best of every way to share their
// pieces, found by trying each.
TEST(Consolidation, TwoBarsEndAsFarApartAsAnySplitOfTheirPiecesAllows)
{
    std::mt19937_64 random(20);
    // From `from` up to, but not including, `to`, in steps of 1/8.
    const auto eighths = [&](long long from, long long to) {
        return fraction(from * 8 + static_cast<long long>(random() % static_cast<unsigned long long>((to - from) * 8)),
                        8);
    };
    int repacked = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // The draws stand inside braces, which fixes their order from left to right; as function
        // arguments the order could differ between compilers and so could the problems.
        CuttingProblem problem{"d", {}, {}, random() % 2 ? fraction(1, 8) : 0, random() % 2 ? fraction(1, 2) : 0};
        for (int t = 0; t < 2; ++t) {
            const Rational length = eighths(60, 100);
            problem.stock.push_back({length, std::nullopt, length});
        }
        // Three to eight pieces keep the search below at 254 splits or fewer. About a third of
        // them are 20 long, so equal lengths turn up often.
        const std::size_t count = 3 + random() % 6;
        for (std::size_t d = 0; d < count; ++d)
            problem.demands.push_back({"P", random() % 3 ? eighths(5, 40) : 20, 1});

        // A plan that holds: the pieces dealt at random to a bar of each type.
        CuttingPlan plan{{{0, {}}, {1, {}}}};
        for (std::uint32_t d = 0; d < count; ++d)
            plan.bars[random() % 2].cuts.push_back(d);
        // A bar must not be empty: with both in use there are always count - 2 kerfs, so the
        // leftovers have one fixed total and a wider spread means a larger sum of squares.
        if (plan.bars[0].cuts.empty() || plan.bars[1].cuts.empty() || verifyPlan(problem, plan) != "")
            continue;

        Rational widest = spread(problem, plan);
        // Bit d of `split` says which bar piece d goes to. The bounds leave out no bits and all
        // bits, which would empty a bar: three pieces give 1 to 6. The bars differ in type, so a
        // split and its mirror image are both tried.
        for (unsigned split = 1; split + 1 < (1u << count); ++split) {
            CuttingPlan other{{{0, {}}, {1, {}}}};
            for (std::uint32_t d = 0; d < count; ++d)
                other.bars[(split >> d) & 1].cuts.push_back(d);
            if (verifyPlan(problem, other) == "")
                widest = std::max(widest, spread(problem, other));
        }
        const CuttingPlan before = plan;
        repacked += consolidateOffcuts(problem, plan);
        ASSERT_EQ(verifyPlan(problem, plan), "");
        EXPECT_EQ(plan.bars[0].stockType, 0u);
        EXPECT_EQ(plan.bars[1].stockType, 1u);
        EXPECT_EQ(spread(problem, plan), widest);
        // Not worse, rather than better: a plan that was already as wide as possible stays as it
        // is.
        EXPECT_FALSE(offcutScore(problem, plan) < offcutScore(problem, before));
    }
    // Guards against a test that passes because nearly all rounds were skipped or had nothing to
    // improve.
    EXPECT_GT(repacked, 50);
}

// Lengths in fractions whose common denominator is near 2^115: squared
// leftovers pass 2^220, and plans that differ by 10^-11 of an inch still
// compare as their sums of squares do.
TEST(OffcutScore, SumsAndComparesSquaresExactlyPast128Bits)
{
    const long long three = 282429536481, five = 152587890625, seven = 96889010407;  // 3^24, 5^16, 7^13
    // Just under 1/2, 1/4, 1/4, and 1/8, on bars of 1.
    const CuttingProblem problem{"d", unlimited({1}),
                                 demands({{fraction(three - 1, 2 * three), 1},
                                          {fraction(five - 1, 4 * five), 1},
                                          {fraction(seven - 1, 4 * seven), 1},
                                          {fraction(1, 8), 1}}),
                                 0, 0};
    // Leftovers about 3/8 and 1/2; then about 1/4 and 5/8 twice, where
    // the last are apart by (7^-13 - 5^-16) / 2 more.
    const CuttingPlan nearer = planOf({{0, {0, 3}}, {0, {1, 2}}});
    // Roughly, the squares sum to 9/64 + 16/64 = 25/64 for `nearer` and 4/64 + 25/64 = 29/64 for
    // both others, so the last two plans are told apart only by the tiny amounts their pieces fall
    // short.
    const CuttingPlan apart = planOf({{0, {0, 2}}, {0, {1, 3}}});
    const CuttingPlan furthest = planOf({{0, {0, 1}}, {0, {2, 3}}});
    EXPECT_TRUE(offcutScore(problem, nearer) < offcutScore(problem, apart));
    EXPECT_TRUE(offcutScore(problem, apart) < offcutScore(problem, furthest));
    EXPECT_FALSE(offcutScore(problem, furthest) < offcutScore(problem, apart));
    // A plan does not score below itself, so the comparison is a strict one.
    EXPECT_FALSE(offcutScore(problem, apart) < offcutScore(problem, apart));

    // Two leftovers of 2^64 - 1 units (the unit 1/(2^64 - 1), from the
    // lengths of stock no bar uses): 2^129 - 2^66 + 2, a carry from each limb.
    const CuttingProblem carries{"d",
                                 unlimited({2, fraction(1, 3 * 5 * 17 * 257), fraction(1, 641LL * 65537 * 6700417)}),
                                 demands({{1, 2}}), 0, 0};
    // Limbs of 64 bits, lowest first. One square is 2^128 - 2^65 + 1, with limbs 1 and 2^64 - 2;
    // twice that gives 2 in the lowest and 2^65 - 4 in the next, which keeps 2^64 - 4 and carries
    // 1 into the third.
    const std::array<std::uint64_t, 5> squares = {2, ~std::uint64_t{0} - 3, 1, 0, 0};
    EXPECT_EQ(offcutScore(carries, planOf({{0, {0}}, {0, {0}}})).squares, squares);
}

}  // namespace
