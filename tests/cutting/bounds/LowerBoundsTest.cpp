#include "cutting/bounds/LowerBounds.h"
#include "CuttingTesting.h"
#include "ExactOptimum.h"
#include "SmallLists.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/knapsack/Knapsack.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

IntegerModel modelOf(const CuttingProblem& problem) { return integerModel(problem, exactUnits(problem).value()); }

std::string decimal(Int128 value)
{
    if (value < 0)
        return "-" + decimal(-value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

Costs costsOfTypes(const std::vector<Int128>& ofType)
{
    Costs costs;
    costs.objective = Objective::cost;
    costs.ofType = ofType;
    costs.step = 0;
    for (const Int128 cost : ofType)
        costs.step = greatestCommonDivisor(costs.step, cost);
    return costs;
}

constexpr Int128 power(int exponent) { return Int128{1} << exponent; }

// Lengths are whole numbers with no kerf unless a case says otherwise, so
// the model's sizes are the lengths (over their common divisor, which L2
// does not see). In each comment: C the capacity, K the least size of the
// small pieces; big pieces are above C - K, middle ones in (C/2, C - K],
// small ones in [K, C/2], and L2(K) = big + middle + the bars of C that
// the small ones need beyond the room the middle ones leave.
TEST(MartelloTothL2, MatchesHandWorkedGroups)
{
    struct Case {
        const char* what;
        CuttingProblem problem;
        std::size_t type;
        long long l2;
    };
    const Case cases[] = {
        // C = 10, pieces 7 7 4 4 4 3 (29 in all: the length alone gives 3).
        // K = 0: middle 7 7, room 6; small 4 4 4 3 = 15, 9 over: 2 + 1 = 3.
        // K = 3: big none; middle 7 7, room 6; small 15: 3 again.
        // K = 4: big 7 7 (above 6); middle none; small 4 4 4 = 12: 2 + 2 = 4.
        {"big pieces whose room only small ones can use",
         {"d", unlimited({10}), demands({{7, 2}, {4, 3}, {3, 1}}), 0, 0},
         0,
         4},
        // C = 10, pieces 6 6 4 4 3.
        // K = 0: middle 6 6, room 8; small 4 4 3 = 11, 3 over: 2 + 1 = 3.
        // K = 3: big none (above 7); the same groups: 3.
        // K = 4: middle 6 6, room 8; small 4 4 = 8, none over: 2.
        {"pieces over half a bar each, the rest filling their room",
         {"d", unlimited({10}), demands({{6, 2}, {4, 2}, {3, 1}}), 0, 0},
         0,
         3},
        // C = 10, pieces 5 5 5: none is above half.
        // K = 0 or 5: small 15, no room: ceil(15 / 10) = 2.
        {"pieces of exactly half a bar share one", {"d", unlimited({10}), demands({{5, 3}}), 0, 0}, 0, 2},
        // A kerf of 1: sizes 5 + 1 = 6, C = 10 + 1 = 11, and 6 is above 5.5.
        // K = 0: middle 6 6 6: 3 (5 + 1 + 5 = 11 is past the bar of 10).
        {"a kerf makes halves too long to share", {"d", unlimited({10}), demands({{5, 3}}), 1, 0}, 0, 3},
        // C = 10, pieces 10 10 1.
        // K = 0: middle 10 10, room 0; small 1: 2 + 1 = 3.
        // K = 1: big 10 10 (above 9); small 1: 2 + 1 = 3.
        {"pieces that fill a bar", {"d", unlimited({10}), demands({{10, 2}, {1, 1}}), 0, 0}, 0, 3},
        // The first list on bars of 10 or 20: `type` picks 10 (4, as
        // above) or 20: no piece above 10, so for every K the small ones
        // alone, at most 29: ceil(29 / 20) = 2.
        {"several types, the shorter", {"d", unlimited({10, 20}), demands({{7, 2}, {4, 3}, {3, 1}}), 0, 0}, 0, 4},
        {"several types, the longer", {"d", unlimited({10, 20}), demands({{7, 2}, {4, 3}, {3, 1}}), 0, 0}, 1, 2},
        // A trim of 2 leaves nothing of a bar of 1: C = 0, no bound. On
        // the bar of 10, C = 8: no piece above 4; K = 0 or 3: small 12: 2.
        {"a type of no room", {"d", unlimited({1, 10}), demands({{3, 4}}), 0, 2}, 0, 0},
        {"the type beside it with room", {"d", unlimited({1, 10}), demands({{3, 4}}), 0, 2}, 1, 2},
        // C = 2^62 - 1 and ten million pieces of 2^61 - 1, two a bar: their
        // sum is past 64 bits. K = 2^61 - 1: small n (2^61 - 1), and
        // (2^61 - 1) / (2^62 - 1) is a hair under 1/2: ceil is n / 2.
        {"sums past 64 bits",
         {"d", unlimited({dec("4611686018427387903")}), demands({{dec("2305843009213693951"), kMaxPlannerPieces}}), 0,
          0},
         0,
         kMaxPlannerPieces / 2},
        // C = 2^63 - 2, pieces 2^62 - 1 (twice) and 1: of no common divisor
        // and past 2^62, so the model's unit is 2, with sizes rounded down
        // and capacities up for bounds: C = 2^62 - 1, sizes 2^61 - 1 and 0.
        // The two long pieces, exactly half a bar in fact, leave room
        // beside them: K = 0: small 2^62 - 2: 1 bar, where the bar rule
        // needs 2 (the 1 has no room beside them). Rounded the other way,
        // for plans (C = 2^62 - 1, sizes 2^61 and 1), the two would be
        // above half and L2 2: a bound must not read those.
        {"a coarse model rounds in the bound's favour",
         {"d", unlimited({dec("9223372036854775806")}), demands({{dec("4611686018427387903"), 2}, {1, 1}}), 0, 0},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(martelloTothL2(modelOf(c.problem), c.type), c.l2);
    }
}

// Each with lambda, the price of a unit of weight, where the bound is
//     lambda required + sum over limited t of u_t min(0, c_t - lambda W_t)
// worked out at every lambda the bound tries: the least c_t / W_t of the
// unlimited types (which no lambda may pass), the c_t / W_t of limited
// types below it, and with no unlimited type, step / 2^shift.
TEST(LagrangianBound, MatchesHandWorkedLambdas)
{
    struct Case {
        const char* what;
        std::vector<Int128> costs;  // per type; the step is their greatest common divisor
        std::vector<long long> counts;
        long long pieces;
        int shift;
        Int128 required;
        std::vector<Int128> mostPerBar;
        std::optional<Int128> bound;
        double value;
    };
    const Case cases[] = {
        // lambda = 1/10: 25/10 = 2.5, up to 3 bars.
        {"one unlimited type", {1}, {-1}, 100, 4, 25, {10}, 3, 2.5},
        // lambda = 6/9 (4/5 is past it): 6 * 22 / 9 = 14.67, up to 15, and
        // up to the step of 2: 16. At 4/5 it would be 17.6: more than a
        // plan of 6-cost bars alone need.
        {"rounded up to the costs' step", {6, 4}, {-1, -1}, 100, 0, 22, {9, 5}, 16, 132.0 / 9},
        // lambda = 12/8: 1.5 * 50 + 2 min(0, 10 - 15) + min(0, 20 - 15) = 65;
        // lambda = 10/10: 50 + 2 min(0, 0) + min(0, 20 - 10) = 50; 20/10 is
        // past 12/8, where the unlimited type's term would fall without end.
        // 65 up to the step of 2: 66. (Two 10s hold 20, 30 more need 3.75
        // bars of 12: 65, the LP's value.)
        {"limited types below and above the unlimited one's lambda",
         {10, 12, 20},
         {2, -1, 1},
         100,
         0,
         50,
         {10, 8, 10},
         66,
         65},
        // No unlimited type: lambda = 2/2^3 = 0.25: 12.75, no term below 0;
        // lambda = 10/10: 51 + 3 min(0, 0) + 4 min(0, 12 - 8) = 51;
        // lambda = 12/8: 76.5 + 3 min(0, 10 - 15) + 4 min(0, 0) = 61.5.
        // Up to the step of 2: 62.
        {"only limited types", {10, 12}, {3, 4}, 100, 3, 51, {10, 8}, 62, 61.5},
        // lambda = 3/4: 15 + min(10, 2) min(0, 1 - 3) = 11 (with all ten
        // bars on hand, -5); lambda = 1/4: 5.
        {"bars on hand count no more than the pieces", {1, 3}, {10, -1}, 2, 0, 20, {4, 4}, 11, 11},
        // lambda = 5/4: 12.5 + min(0, 0 - 7.5) = 5; lambda = 0/6: 0. Step 5.
        {"a free bar on the rack", {0, 5}, {1, -1}, 100, 0, 10, {6, 4}, 5, 5},
        // The first type holds none of the weight: lambda = 2/5: 24/5 = 4.8.
        {"an unlimited type that holds no weight limits nothing", {1, 2}, {-1, -1}, 100, 0, 12, {0, 5}, 5, 4.8},
        // lambda = 0/5: 0, and with every cost 0 every plan is worth 0.
        {"all free", {0}, {-1}, 100, 0, 10, {5}, 0, 0},
        // 2^100 * 2^40 is past 128 bits.
        {"lambda times the weight past 128 bits", {power(100)}, {-1}, 100, 0, power(40), {1}, std::nullopt, 0},
        // lambda = 2^100 / 2^0, the step's: lambda W = 2^140 in the term;
        // lambda = 2^100 / 2^40, its own: c_t = 2^140 over the same 2^40.
        {"a limited type's term past 128 bits", {power(100)}, {1 << 23}, 1 << 23, 0, 1, {power(40)}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LagrangianBound> found =
            lagrangianBound(costsOfTypes(c.costs), c.counts, c.pieces, c.shift, c.required, c.mostPerBar);
        ASSERT_EQ(found.has_value(), c.bound.has_value());
        if (!found)
            continue;
        EXPECT_EQ(decimal(found->bound), decimal(*c.bound));
        EXPECT_DOUBLE_EQ(found->value, c.value);
    }
}

// floor(y 2^shift), from the double's own bits: its 53-bit mantissa
// shifted, not the arithmetic the weights use.
Int128 floorScaled(double dual, int shift)
{
    if (!std::isfinite(dual) || dual <= 0)
        return 0;
    int exponent = 0;
    const auto mantissa = static_cast<Int128>(std::ldexp(std::frexp(dual, &exponent), 53));
    const int up = exponent - 53 + shift;
    if (up >= 0)
        return mantissa << up;
    return -up >= 64 ? 0 : mantissa >> -up;
}

TEST(DualWeights, FloorUsableDualsAndCountTheRestAsZero)
{
    const Costs bars = costsOfTypes({1});
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

    // Only 0.5 and 0.25 count: at shift s, 2^(s - 1) and 2^(s - 2), and
    // w.d = 3 2^(s - 1) + 4 2^(s - 2) = 5 2^(s - 1). With a cost of 1 the
    // room is wide: the shift keeps every bit of a double's mantissa.
    const DualWeights plain = dualWeights({0.5, 0.25, -1, nan, inf, -inf, -0.0}, {3, 4, 1, 1, 1, 1, 1}, bars);
    ASSERT_GE(plain.shift, 53);
    ASSERT_EQ(plain.weight.size(), 7u);
    EXPECT_EQ(plain.weight[0], 1LL << (plain.shift - 1));
    EXPECT_EQ(plain.weight[1], 1LL << (plain.shift - 2));
    for (std::size_t i = 2; i < plain.weight.size(); ++i)
        EXPECT_EQ(plain.weight[i], 0) << "dual " << i;
    EXPECT_EQ(decimal(plain.ofDemand), decimal(5 * (Int128{1} << (plain.shift - 1))));

    // With nothing usable there is no weight at all; nor where the duals
    // are too large for the room a cost of 2^90 leaves (7 bits): still a
    // weight per item, which the pricing reads.
    const DualWeights none = dualWeights({0, -2, nan}, {1, 2, 3}, bars);
    EXPECT_EQ(none.weight, std::vector<long long>(3, 0));
    EXPECT_TRUE(none.ofDemand == 0);
    const DualWeights tooLarge = dualWeights({1000, 3}, {1, 2}, costsOfTypes({power(90)}));
    EXPECT_EQ(tooLarge.weight, std::vector<long long>(2, 0));
    EXPECT_TRUE(tooLarge.ofDemand == 0);

    // Duals of every magnitude, some unusable, from a few costs: every
    // weight the floor of its dual at the shift (never above it), and
    // ofDemand their sum against the demand.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::vector<Int128> dearest = {1, 1000, power(40)};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<double> duals;
        std::vector<long long> demand;
        for (int i = 0, n = 1 + static_cast<int>(random() % 6); i < n; ++i) {
            const double roll = unit(random);
            duals.push_back(roll < 0.1    ? -unit(random)
                            : roll < 0.15 ? nan
                                          : std::ldexp(unit(random), -40 + static_cast<int>(random() % 48)));
            demand.push_back(1 + static_cast<long long>(random() % 1000));
        }
        const Costs costs = costsOfTypes({dearest[random() % dearest.size()], 1});
        const DualWeights weights = dualWeights(duals, demand, costs);
        ASSERT_EQ(weights.weight.size(), duals.size());
        ASSERT_GE(weights.shift, 0);
        Int128 ofDemand = 0;
        for (std::size_t i = 0; i < duals.size(); ++i) {
            EXPECT_EQ(weights.weight[i], static_cast<long long>(floorScaled(duals[i], weights.shift)))
                << "dual " << duals[i] << " at shift " << weights.shift;
            ofDemand += Int128{weights.weight[i]} * demand[i];
        }
        EXPECT_EQ(decimal(weights.ofDemand), decimal(ofDemand));
    }
}

// The weights leave room for the bound's products. With every type
// limited at the most bars a list can have, or none, and a bar of any type
// holding all of w.d (none holds more), the bound is the cheapest bar, at
// lambda = c_min / w.d, where its products are the largest the weights
// allow: from costs of 1 to the dearest costsOf takes, they must fit.
TEST(DualWeights, LeaveRoomForTheBoundsProducts)
{
    struct Case {
        std::vector<Int128> costs;
        Int128 bound;
    };
    const Case cases[] = {
        {{1}, 1},         {{1, 2, 3}, 1}, {{power(40) + 1, 3, 5}, 3}, {{power(90) + 1, power(89)}, power(89)},
        {{power(96)}, 0},  // no bits left for weights: no weight, an idle bound
    };
    const std::vector<double> duals = {0.75, 1.0 / 3, 2.5, 1e-9};
    const std::vector<long long> demand = {1, 7, 3, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE("dearest " + decimal(c.costs[0]) + ", types " + std::to_string(c.costs.size()));
        const Costs costs = costsOfTypes(c.costs);
        const DualWeights weights = dualWeights(duals, demand, costs);
        ASSERT_EQ(weights.weight.size(), duals.size());
        for (const bool limited : {true, false}) {
            const std::vector<long long> counts(c.costs.size(), limited ? kMaxPlannerPieces : -1);
            const std::vector<Int128> mostPerBar(c.costs.size(), weights.ofDemand);
            const std::optional<LagrangianBound> found =
                lagrangianBound(costs, counts, kMaxPlannerPieces, weights.shift, weights.ofDemand, mostPerBar);
            ASSERT_TRUE(found) << (limited ? "limited" : "unlimited");
            EXPECT_EQ(decimal(found->bound), decimal(c.bound)) << (limited ? "limited" : "unlimited");
        }
    }
}

// Duals as the LP's first ones: each length worth its share of the bar
// cheapest per unit, times a random factor, some left out.
std::vector<double> someDuals(const IntegerModel& model, const Costs& costs, std::mt19937_64& random)
{
    double perUnit = std::numeric_limits<double>::infinity();
    for (std::size_t t = 0; t < model.boundCapacity.size(); ++t)
        if (model.boundCapacity[t] > 0)
            perUnit = std::min(perUnit, static_cast<double>(costs.ofType[t]) / model.boundCapacity[t]);
    std::uniform_real_distribution<double> factor(0.5, 1.5);
    std::vector<double> duals;
    for (const ItemType& item : model.items)
        duals.push_back(random() % 6 == 0 ? -1.0 : perUnit * item.boundSize * factor(random));
    return duals;
}

// On the small random lists the method is checked on: L2 (one stock type)
// and the Lagrangian bound at the weights of any duals, with W_t the
// exact knapsack over the bound sizes, are never above the exact optimum.
TEST(LowerBounds, NeverExceedTheExactOptimumOnSmallLists)
{
    int lists = 0, oneType = 0, l2Meets = 0, lagrangianMeets = 0;
    for (const ListKind& kind : kListKinds) {
        std::mt19937_64 random(29);
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(std::string(kind.name) + ", round " + std::to_string(round));
            const CuttingProblem problem = kind.make(random);
            const ExactOptimum optimum = exactOptimum(problem);
            if (!optimum.exists)
                continue;
            ++lists;
            const IntegerModel model = modelOf(problem);
            const Costs costs = costsOf(problem).value();
            if (problem.stock.size() == 1) {
                ++oneType;
                const long long l2 = martelloTothL2(model, 0);
                const int against = compareFractions(l2, 1, optimum.value, optimum.perUnit);
                EXPECT_LE(against, 0) << "L2 " << l2;
                l2Meets += against == 0;
            }
            std::vector<long long> demand;
            long long pieces = 0;
            for (const ItemType& item : model.items)
                demand.push_back(item.demand), pieces += item.demand;
            bool meets = false;
            for (int draw = 0; draw < 4; ++draw) {
                const DualWeights weights = dualWeights(someDuals(model, costs, random), demand, costs);
                std::vector<KnapsackItem> items;
                for (std::size_t i = 0; i < model.items.size(); ++i)
                    items.push_back({model.items[i].boundSize, model.items[i].demand, weights.weight[i]});
                std::vector<Int128> mostPerBar;
                for (const long long capacity : model.boundCapacity)
                    mostPerBar.push_back(bestKnapsack(items, capacity).upperBound);
                const std::optional<LagrangianBound> bound =
                    lagrangianBound(costs, countsOf(problem), pieces, weights.shift, weights.ofDemand, mostPerBar);
                ASSERT_TRUE(bound);
                const int against = compareFractions(bound->bound, costs.perUnit, optimum.value, optimum.perUnit);
                EXPECT_LE(against, 0) << "draw " << draw << ": " << decimal(bound->bound) << " / "
                                      << decimal(costs.perUnit) << " against " << decimal(optimum.value) << " / "
                                      << decimal(optimum.perUnit);
                meets = meets || against == 0;
            }
            lagrangianMeets += meets;
        }
    }
    // The bounds are not idle: on many lists they are the optimum itself.
    EXPECT_GT(lists, 150);
    EXPECT_GT(l2Meets, oneType / 2);
    EXPECT_GT(lagrangianMeets, lists / 4);
}

}  // namespace
