#include "cutting/BestMethod.h"
#include "CuttingTesting.h"
#include "ExactOptimum.h"
#include "SmallLists.h"
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "cutting/search/BranchAndPrice.h"

#include <algorithm>
#include <random>

namespace {

// Bars of `bar` units and a piece for each of `lengths`, in whole units.
struct OnePieceEach {
    long long bar;
    std::vector<long long> lengths;
};

CuttingProblem problemOf(const OnePieceEach& list)
{
    std::vector<Demand> pieces;
    for (const long long length : list.lengths)
        pieces.push_back({"", length, 1, static_cast<int>(pieces.size() + 1)});
    return oneLength(list.bar, std::move(pieces));
}

// a / perA against b / perB.
int compareValues(Int128 a, Int128 perA, Int128 b, Int128 perB) { return compareFractions(a, perA, b, perB); }

// The method's plan, checked: sound, its claim true, never worse than
// first fit decreasing.
SolvedPlan solve(const CuttingProblem& problem, double seconds = 10)
{
    SolvedPlan solved = solveBest(problem, {seconds, {}});
    EXPECT_EQ(solved.finding, Finding::plan);
    expectSound(problem, solved.result);
    EXPECT_EQ(verifyClaim(problem, solved), "");
    EXPECT_TRUE(solved.lowerBound);
    const CuttingResult firstFit = firstFitDecreasing(problem);
    if (firstFit.leftOver.empty()) {
        EXPECT_TRUE(solved.value <= planValue(solved.costs, firstFit.plan));
    }
    return solved;
}

// Bars, or the objective's own number, as the nearest double.
double valueOf(const SolvedPlan& solved) { return solved.costs.inObjective(solved.value); }
double boundOf(const SolvedPlan& solved) { return solved.costs.inObjective(solved.lowerBound.value_or(-1)); }

// `bars` bars' worth of triplets that fill a bar of 1000 exactly, shuffled:
// the optimum is `bars`, and first fit decreasing usually needs more.
std::vector<Demand> triplets(int bars, std::mt19937_64& random)
{
    std::vector<Demand> pieces;
    for (int b = 0; b < bars; ++b) {
        const long long a = 250 + static_cast<long long>(random() % 150);
        const long long c = 250 + static_cast<long long>(random() % 150);
        for (long long length : {a, c, 1000 - a - c})
            pieces.push_back({"", length, 1, 0});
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
    EXPECT_TRUE(solved.optimal());
    EXPECT_EQ(solved.costs.objective, Objective::bars);

    std::mt19937_64 random(5);
    int firstFitLost = 0;
    for (int round = 0; round < 4; ++round) {
        const CuttingProblem problem = oneLength(1000, triplets(30, random));
        firstFitLost += firstFitDecreasing(problem).plan.bars.size() > 30;
        solved = solve(problem);
        EXPECT_EQ(solved.result.plan.bars.size(), 30u) << "round " << round;
        EXPECT_TRUE(solved.optimal());
    }
    EXPECT_GT(firstFitLost, 0);
}

// The lists of the report that found false claims, each with its truth.
TEST(BestMethod, TellsTheTruthOnTheListsThatOnceGotItWrong)
{
    const Rational bar3600mm = dec("141.73228346456693"), kerf4mm = dec("0.15748031496062992");
    struct Case {
        const char* list;
        CuttingProblem problem;
        double optimum;
    };
    const Case cases[] = {
        {"decimals filling 144 exactly",
         oneLength(144, demands({{dec("32.610758"), 6}, {dec("20.508946"), 2}, {dec("25.65878"), 2}})), 2},
        {"decimals filling 120 exactly",
         oneLength(120, demands({{dec("17.01774"), 6}, {dec("16.696099"), 6}, {dec("26.286161"), 6}})), 3},
        {"millimetres with a kerf",
         oneLength(bar3600mm, demands({{dec("32.93307086614173"), 4}, {dec("25.078740157480315"), 6}}), kerf4mm), 2},
        {"millimetres, one length", oneLength(bar3600mm, demands({{dec("17.578740157480315"), 16}}), kerf4mm), 2},
        {"thirds", oneLength(8, demands({{fraction(4, 3), 18}})), 3},
        {"counted stock first fit cannot fill",
         {"d", {{120, 3, 120}}, demands({{52, 3}, {dec("34.75"), 2}, {29, 4}}), 0, 0},
         3},
        {"counted stock in eighths",
         {"d", {{144, 3, 144}}, demands({{dec("61.375"), 3}, {dec("50.75"), 2}, {dec("31.25"), 4}}), 0, 0},
         3},
        {"decimals on several lengths",
         {"d", unlimited({dec("96.5"), dec("144.1")}), demands({{dec("10.1"), 5}}), 0, 0},
         96.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const SolvedPlan solved = solve(c.problem);
        EXPECT_EQ(valueOf(solved), c.optimum);
        EXPECT_EQ(boundOf(solved), c.optimum);
        EXPECT_TRUE(solved.optimal());
    }
}

TEST(BestMethod, KerfAndTrimAreHonouredAtTheBoundary)
{
    // Pairs of 60 + 39.875 with a kerf of 1/8 fill 100 exactly: one pair a bar.
    CuttingProblem pairs = oneLength(100, demands({{60, 5}, {dec("39.875"), 5}}), dec("0.125"));
    SolvedPlan solved = solve(pairs);
    EXPECT_EQ(solved.result.plan.bars.size(), 5u);
    EXPECT_TRUE(solved.optimal());
    // A trim of a thousandth breaks every pair.
    pairs.trim = dec("0.001");
    solved = solve(pairs);
    EXPECT_EQ(solved.result.plan.bars.size(), 8u);  // 60s alone, 39.875s two a bar
    EXPECT_TRUE(solved.optimal());
    // So does one of 10^-17, finer than the bounds' 64 bits tell from
    // nothing: the plan is the same, and the bound stays below it.
    pairs.trim = dec("0.00000000000000001");
    solved = solve(pairs);
    EXPECT_EQ(solved.result.plan.bars.size(), 8u);
}

TEST(BestMethod, SeveralLengthsWithCountsBuyTheLeastMaterial)
{
    // 4 x 70 and 2 x 50: the least material is 388, as 288 (70 x 4) + 100
    // (50 x 2) or as 144 + 144 (70 x 2 each) + 100.
    CuttingProblem problem{
        "d", {{288, 1, 288}, {144, 2, 144}, {100, std::nullopt, 100}}, demands({{70, 4}, {50, 2}}), 0, 0};
    const SolvedPlan solved = solve(problem);
    EXPECT_EQ(solved.costs.objective, Objective::material);
    EXPECT_EQ(valueOf(solved), 144 + 144 + 100);
    EXPECT_TRUE(solved.optimal());

    // Costs given: the offcut on the rack is free, so it is used first.
    problem.stock = {{288, 1, 0}, {144, 2, 60}, {100, std::nullopt, dec("45.5")}};
    const SolvedPlan cheapest = solve(problem);
    EXPECT_EQ(cheapest.costs.objective, Objective::cost);
    EXPECT_EQ(valueOf(cheapest), 45.5);  // the free 288 takes the 70s, a 100 the 50s
    EXPECT_TRUE(cheapest.optimal());
}

TEST(BestMethod, CallsTheStockShortOnlyWhenItProvesIt)
{
    // First fit needs four bars of 10 for these; three are on hand, and enough.
    CuttingProblem problem{"d", {{10, 3, 10}}, demands({{5, 2}, {4, 2}, {3, 4}}), 0, 0};
    ASSERT_FALSE(firstFitDecreasing(problem).leftOver.empty());
    EXPECT_EQ(solve(problem).result.plan.bars.size(), 3u);

    struct Case {
        const char* what;
        std::vector<StockType> stock;
        std::vector<Demand> pieces;
    };
    const Case proven[] = {
        {"more length than the bars", {{10, 2, 10}}, demands({{5, 2}, {4, 2}, {3, 4}})},
        // 6 + 6 > 10: one 6 a bar, and only two bars on hand.
        {"pieces that cannot share a bar", {{10, 2, 10}}, demands({{6, 3}})},
        // The 200s fit only the 288s on hand; the unlimited 144s change nothing.
        {"pieces only counted stock holds", {{288, 1, 288}, {144, std::nullopt, 144}}, demands({{200, 2}, {10, 50}})},
    };
    for (const Case& c : proven) {
        const CuttingProblem shortOfStock{"d", c.stock, c.pieces, 0, 0};
        const SolvedPlan solved = solveBest(shortOfStock, {10, {}});
        EXPECT_EQ(solved.finding, Finding::stockShort) << c.what;
        EXPECT_FALSE(solved.result.leftOver.empty()) << c.what;
        EXPECT_FALSE(exactOptimum(shortOfStock).exists) << c.what;
        EXPECT_EQ(solveFirstFit(shortOfStock, {10, {}}).finding, Finding::stockShort) << c.what;
    }

    // Without the time to search, first fit's failure proves nothing: the
    // pieces it leaves over are named, and a plan may exist.
    const SolvedPlan hurried = solveBest(problem, {0, {}});
    EXPECT_EQ(hurried.finding, Finding::noPlanFound);
    EXPECT_FALSE(hurried.result.leftOver.empty());
    EXPECT_EQ(solveFirstFit(problem, {10, {}}).finding, Finding::noPlanFound);
}

TEST(BestMethod, AShortTimeLimitStillGivesASoundPlanAndATrueBound)
{
    std::mt19937_64 random(9);
    const CuttingProblem problem = oneLength(1000, triplets(80, random));
    const SolvedPlan solved = solve(problem, 0.1);
    EXPECT_LE(boundOf(solved), 80);
    EXPECT_GE(solved.result.plan.bars.size(), 80u);
}

TEST(BestMethod, TakesTheLargestLengthsAndQuantitiesTheInputAllows)
{
    // Lengths of nineteen digits, the most pieces a run takes, and bars
    // whose units are far beyond 64 bits when summed.
    const Rational stock = dec("9223372036854775807"), piece = dec("3074457345618258602");
    const CuttingProblem huge = oneLength(
        stock, demands({{piece, kMaxPlannerPieces / 2}, {dec("1537228672809129301"), kMaxPlannerPieces / 2}}));
    const SolvedPlan solved = solveBest(huge, {30, {}});
    EXPECT_EQ(verifyClaim(huge, solved), "");
    EXPECT_TRUE(solved.optimal());
    // Three of `piece` are one short of the stock and the others are
    // halves of it: a bar holds three pieces' worth at most.
    EXPECT_EQ(valueOf(solved), static_cast<double>(kMaxPlannerPieces / 4));

    // Eighteen-digit decimals over several lengths with decimal costs.
    CuttingProblem costly{"d",
                          {{dec("999999.999999999999"), 3, dec("99999999.99")},
                           {dec("333333.333333333333"), std::nullopt, dec("33333333.34")}},
                          demands({{dec("333333.333333333333"), 9}, {dec("0.000000000001"), 1}}),
                          0,
                          0};
    const SolvedPlan dear = solve(costly);
    EXPECT_TRUE(dear.optimal());
    EXPECT_EQ(exactOptimum(costly).exists, true);

    // Costs near 2^50 with no common divisor: the LP's duals are too large
    // for the weights' room, which then weigh nothing rather than fail.
    const CuttingProblem nearTwoToFifty{"d",
                                        {{100, std::nullopt, 1125899906842625}, {90, std::nullopt, 1125899906842623}},
                                        demands({{30, 7}, {45, 5}, {20, 6}, {37, 3}}),
                                        0,
                                        0};
    solve(nearTwoToFifty);
}

// The claims of the method against the exact optimum, on small random
// lists of each kind lengths come in.
TEST(BestMethod, ClaimsOnlyWhatTheExactOptimumBearsOut)
{
    for (const ListKind& kind : kListKinds) {
        std::mt19937_64 random(21);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(std::string(kind.name) + ", round " + std::to_string(round));
            const CuttingProblem problem = kind.make(random);
            ASSERT_TRUE(piecesFittingNoStock(problem).empty());
            const ExactOptimum optimum = exactOptimum(problem);
            const SolvedPlan solved = solveBest(problem, {10, {}});
            if (!optimum.exists) {
                EXPECT_EQ(solved.finding, Finding::stockShort);  // small lists: proven short
                continue;
            }
            ASSERT_EQ(solved.finding, Finding::plan);  // small lists: the search finds one
            EXPECT_EQ(verifyClaim(problem, solved), "");
            ASSERT_TRUE(solved.lowerBound);
            const Int128 per = solved.costs.perUnit;
            EXPECT_LE(compareValues(*solved.lowerBound, per, optimum.value, optimum.perUnit), 0);
            EXPECT_LE(compareValues(optimum.value, optimum.perUnit, solved.value, per), 0);
            // Small lists: every one proven, by branching where the LP
            // splits bars between lengths.
            EXPECT_TRUE(solved.optimal());
            EXPECT_EQ(compareValues(solved.value, per, optimum.value, optimum.perUnit), 0);
        }
    }
}

// With a rack: the least bought first, then the least rack length cut,
// both against the exact optimum; only the claims it bears out.
TEST(BestMethod, TakesTheRackFirstAndCutsTheLeastOfIt)
{
    for (const ListKind& kind : kRackListKinds) {
        std::mt19937_64 random(34);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(std::string(kind.name) + ", round " + std::to_string(round));
            const CuttingProblem problem = kind.make(random);
            ASSERT_TRUE(piecesFittingNoStock(problem).empty());
            const ExactOptimum optimum = exactOptimum(problem);
            ASSERT_TRUE(optimum.exists);  // bought stock without a count
            const SolvedPlan solved = solveBest(problem, {10, {}});
            ASSERT_EQ(solved.finding, Finding::plan);
            EXPECT_EQ(verifyClaim(problem, solved), "");
            ASSERT_TRUE(solved.costs.rackFirst());
            ASSERT_TRUE(solved.lowerBound);
            const Costs& costs = solved.costs;
            EXPECT_EQ(compareValues(costs.boughtUnits(solved.value), costs.perUnit, optimum.value, optimum.perUnit), 0);
            EXPECT_EQ(compareValues(costs.rackUnits(solved.value), costs.rackPerLength, optimum.rackLength,
                                    optimum.perLength),
                      0);
            // The bound holds of the optimum, in both parts.
            const Int128 bought = costs.boughtUnits(*solved.lowerBound);
            const int boughtOrder = compareValues(bought, costs.perUnit, optimum.value, optimum.perUnit);
            EXPECT_LE(boughtOrder, 0);
            if (boughtOrder == 0) {
                EXPECT_LE(compareValues(costs.rackUnits(*solved.lowerBound), costs.rackPerLength, optimum.rackLength,
                                        optimum.perLength),
                          0);
            }
            EXPECT_TRUE(solved.optimal());
        }
    }
    // Rack lengths as CAD writes them are too fine for the LP to weigh
    // beside what is bought: the rack is free, and only what is bought is
    // claimed.
    const CuttingProblem cad{
        "d",
        {{96, std::nullopt, dec("31.9")}, rackBar(millimetres(1234), 1), rackBar(millimetres(987), 2)},
        demands({{30, 3}, {20, 2}})};
    const SolvedPlan solved = solveBest(cad, {10, {}});
    EXPECT_FALSE(solved.costs.rackFirst());
    EXPECT_EQ(verifyClaim(cad, solved), "");
    EXPECT_TRUE(solved.optimal());
    // 1234 mm holds 20 + 20, each 987 mm one 30: the last 30 on a bar bought.
    EXPECT_EQ(solved.value, 1);
}

// Among plans that buy the same, the one that cuts the least rack length,
// even where cutting more would leave longer offcuts.
TEST(BestMethod, CutsTheShorterRackBars)
{
    struct Case {
        const char* what;
        CuttingProblem problem;
        std::vector<long long> barsOfType;  // that the plan cuts
    };
    const Case cases[] = {
        {"the shorter of two",
         {"d", {{96, std::nullopt, 96}, rackBar(80, 1), rackBar(60, 1)}, demands({{50, 1}})},
         {0, 0, 1}},
        {"one long rather than two short, whose offcuts would be longer",
         {"d", {{96, std::nullopt, 96}, rackBar(35, 2), rackBar(60, 1)}, demands({{30, 2}})},
         {0, 0, 1}},
        {"the rack beside a bar it must buy",
         {"d", {{96, std::nullopt, 10}, rackBar(70, 1), rackBar(55, 1)}, demands({{90, 1}, {50, 1}})},
         {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolvedPlan solved = solveBest(c.problem, {10, {}});
        ASSERT_EQ(solved.finding, Finding::plan);
        EXPECT_EQ(verifyClaim(c.problem, solved), "");
        EXPECT_TRUE(solved.optimal());
        std::vector<long long> cut(c.problem.stock.size(), 0);
        for (const Bar& bar : solved.result.plan.bars)
            ++cut[bar.stockType];
        EXPECT_EQ(cut, c.barsOfType);
    }
}

// The search ends on counted work, not on the clock: the same problem
// gives the same plan, bound and work however long each step took, and
// whether its two workers ran at once or took turns.
TEST(BestMethod, EndsOnItsWorkWithTheSamePlanEveryRun)
{
    std::mt19937_64 random(13);
    std::vector<Demand> pieces;
    for (int k = 0; k < 60; ++k)
        pieces.push_back({"", fraction(between(random, 100, 900), 8), between(random, 2, 12), k + 1});
    const CuttingProblem problem{"d",
                                 {{288, 40, 250}, {144, std::nullopt, 135}, {96, std::nullopt, 92}},
                                 pieces,
                                 fraction(1, 8),
                                 fraction(1, 2)};
    SolveLimits limits;
    limits.work = 60'000;
    const SolvedPlan first = solveBest(problem, limits);
    SolveLimits turns = limits;
    turns.threads = 1;
    const SolvedPlan second = solveBest(problem, turns);
    // The route is the point here: the search ran to its count of work,
    // not to a proof, and the second run counted the same work to its end.
    EXPECT_EQ(first.stats.end, SearchEnd::workLimit);
    EXPECT_GE(first.stats.work, limits.work);
    EXPECT_EQ(second.stats.work, first.stats.work);
    EXPECT_EQ(verifyClaim(problem, first), "");
    EXPECT_EQ(verifyClaim(problem, second), "");
    EXPECT_TRUE(second.value == first.value);
    EXPECT_TRUE(second.lowerBound == first.lowerBound);
    ASSERT_EQ(second.result.plan.bars.size(), first.result.plan.bars.size());
    for (std::size_t b = 0; b < first.result.plan.bars.size(); ++b) {
        EXPECT_EQ(second.result.plan.bars[b].stockType, first.result.plan.bars[b].stockType) << "bar " << b;
        EXPECT_EQ(second.result.plan.bars[b].cuts, first.result.plan.bars[b].cuts) << "bar " << b;
    }
}

// A piece or a few of each length, a fifth to three fifths of the bar, in
// lists whose optimum is a bar above the LP's bound rounded up, so that
// no dive proves it: branch and price splits on pairs of pieces (one
// stock type: every node after the root is a pair's). The proof must be
// the exact optimum.
TEST(BestMethod, BranchesOnPairsOfPiecesToTheExactOptimum)
{
    const OnePieceEach lists[] = {
        {72, {32, 37, 39, 34, 27, 35, 16, 22, 40, 31, 22, 36, 34, 36, 38, 25, 36, 23, 15, 37, 28}},
        {144, {46, 48, 30, 51, 34, 71, 78, 47, 70, 30, 80, 49, 71, 83, 56}},
        {81, {26, 27, 30, 41, 40, 40, 44, 17, 34, 28, 44, 34, 26, 27, 18}},
        {139, {36, 32, 60, 61, 73, 40, 46, 28, 55, 45, 69, 58, 37, 68, 49, 45, 56, 68, 38}},
    };
    for (const OnePieceEach& list : lists) {
        SCOPED_TRACE(testing::Message() << "bar " << list.bar);
        const CuttingProblem problem = problemOf(list);
        const ExactOptimum optimum = exactOptimum(problem);
        const SolvedPlan solved = solveBest(problem, SolveLimits{});
        EXPECT_EQ(verifyClaim(problem, solved), "");
        // What the test is about: lists no dive can prove, and a proof
        // that comes from branching, not from the root.
        EXPECT_GT(optimum.value, static_cast<Int128>(std::ceil(solved.stats.lpValue)) * optimum.perUnit);
        EXPECT_GT(solved.stats.nodes, 1);
        EXPECT_TRUE(solved.optimal());
        EXPECT_EQ(compareValues(solved.value, solved.costs.perUnit, optimum.value, optimum.perUnit), 0);
    }
}

// Lists of the same kind whose first dive used to miss the optimum: its
// LP's patterns rounded up where their pieces are all still to cut leave
// a few bars' worth, which bin completion fills within the waste left
// (the first two), or does once the dive's last bars are handed back (the
// rest, which took branch and price before). The first dive now finds the
// plan the bound proves, with no tree.
TEST(BestMethod, FirstDiveRoundsUpAndCompletesTheRest)
{
    const OnePieceEach lists[] = {
        {167, {57, 84, 62, 37, 34, 66, 40, 79, 51, 55, 57, 46, 63, 79}},
        {64, {30, 22, 19, 34, 29, 33, 20, 19, 18, 32, 15, 26, 23, 29, 25}},
        {62, {18, 34, 15, 26, 15, 27, 15, 25, 32, 30, 18, 17, 13, 15}},
        {131, {36, 33, 58, 65, 50, 57, 77, 36, 66, 60, 31, 55, 65, 77, 38, 62}},
        {122, {36, 24, 62, 55, 52, 58, 58, 54, 32, 63, 68, 57, 31, 70, 57, 47}},
        {100, {51, 44, 25, 51, 57, 44, 41, 43, 32, 38, 22, 27, 60, 43}},
        {136, {79, 39, 68, 48, 38, 36, 54, 56, 58, 62, 81, 29, 64, 79}},
    };
    for (const OnePieceEach& list : lists) {
        SCOPED_TRACE(testing::Message() << "bar " << list.bar);
        const CuttingProblem problem = problemOf(list);
        const SolvedPlan solved = solveBest(problem, SolveLimits{});
        EXPECT_EQ(verifyClaim(problem, solved), "");
        EXPECT_TRUE(solved.optimal());
        // What the test is about: the first dive's plan is the proven
        // one, with no second dive and no tree.
        EXPECT_EQ(solved.stats.dives, 1);
        EXPECT_EQ(solved.stats.nodes, 0);
    }
}

// Fifteen lengths in thirds and sevenths of an inch whose LP is whole and
// whose lengths have several pieces each, so the tree has nothing to split
// by: its 22-bar plan (21" to spare in all) is one the dives kept missing,
// and bin completion finds.
TEST(BestMethod, ProvesATightListWhoseTreeCannotSplit)
{
    const CuttingProblem problem = oneLength(96, demands({{fraction(92, 3), 5},
                                                          {fraction(418, 7), 1},
                                                          {fraction(411, 7), 1},
                                                          {fraction(65, 3), 4},
                                                          {fraction(267, 7), 8},
                                                          {fraction(20, 3), 1},
                                                          {fraction(260, 7), 4},
                                                          {fraction(335, 7), 7},
                                                          {fraction(327, 7), 8},
                                                          {fraction(155, 3), 1},
                                                          {fraction(124, 7), 8},
                                                          {fraction(61, 7), 8},
                                                          {fraction(317, 7), 2},
                                                          {fraction(389, 7), 2},
                                                          {fraction(37, 3), 8}}));
    const SolvedPlan solved = solve(problem);
    EXPECT_EQ(valueOf(solved), 22);
    EXPECT_TRUE(solved.optimal());
}

// Fifteen pieces, one per edge of the Petersen graph, sized so that the
// five of each perfect matching fill a bar exactly: the LP needs 3 bars,
// but no 3 bars hold them all (the graph has no 3 disjoint perfect
// matchings), so the optimum, 4, is above the LP's bound rounded up. At
// `scale` times the lengths, plus one for each piece (no four are near a
// bar's length, no six fit one): the same list, in units of no common
// divisor.
CuttingProblem petersenList(long long scale)
{
    const long long delta[] = {83, -36, 43, -21, -26, 73, -52, -24, 63, -60, 11, -77, 61, -26, -12};
    std::vector<Demand> pieces;
    for (const long long d : delta)
        pieces.push_back({"", (601 + d) * scale + 1, 1, static_cast<int>(pieces.size() + 1)});
    return oneLength(3005 * scale + 5, pieces);
}

TEST(BestMethod, CutsProveAnOptimumAboveTheLpBoundRoundedUp)
{
    const CuttingProblem problem = petersenList(1);
    const ExactOptimum optimum = exactOptimum(problem);
    ASSERT_TRUE(optimum.value == 4 * optimum.perUnit);
    const SolvedPlan solved = solveBest(problem, SolveLimits{});
    EXPECT_EQ(verifyClaim(problem, solved), "");
    EXPECT_EQ(valueOf(solved), 4);
    EXPECT_TRUE(solved.optimal());
}

// At a thousand times the lengths the table behind the pricing with cuts
// would be too large: the LP takes none, and nothing proves the optimum.
// Both workers search to the end of their dives, at once or in turns, to
// the same plan.
TEST(BestMethod, TwoWorkersGiveTheSamePlanAtOnceOrInTurns)
{
    const CuttingProblem problem = petersenList(1000);
    SolveLimits together;
    together.work = 200'000;
    SolveLimits turns = together;
    turns.threads = 1;
    const SolvedPlan first = solveBest(problem, together), second = solveBest(problem, turns);
    EXPECT_EQ(verifyClaim(problem, first), "");
    EXPECT_EQ(verifyClaim(problem, second), "");
    EXPECT_EQ(valueOf(first), 4);
    EXPECT_FALSE(first.optimal());
    // The two workers are what the test compares: more dives than the
    // first one and the second worker's kMaxDiscrepancies, so both dove,
    // and in turns they counted the same work.
    EXPECT_GT(first.stats.dives, kMaxDiscrepancies + 1);
    EXPECT_EQ(second.stats.work, first.stats.work);
    EXPECT_TRUE(second.value == first.value);
    EXPECT_TRUE(second.lowerBound == first.lowerBound);
    ASSERT_EQ(second.result.plan.bars.size(), first.result.plan.bars.size());
    for (std::size_t b = 0; b < first.result.plan.bars.size(); ++b)
        EXPECT_EQ(second.result.plan.bars[b].cuts, first.result.plan.bars[b].cuts) << "bar " << b;
}

}  // namespace
