/*
 * Feeds verifyPlan and verifyClaim plans written by hand and compares the exact message that comes
 * back, an empty one meaning accepted. A bar is written as its stock type followed by its demands,
 * both indexed from zero, while the messages count from one. The later tests start from a sound
 * claim and change its value, bound, finding or costs, so that each refusal can be traced to that
 * change.
 */
#include "CuttingTesting.h"

#include <functional>

namespace {

// Two pieces of 50 and one of 40 from bars of 100 (three on hand) with a
// kerf of 1: {50, 40} uses 91 of 100; {50, 50} needs 101.
CuttingProblem problem(long long onHand = 3)
{
    CuttingProblem problem;
    problem.stock = {{100, onHand, 100}};
    problem.demands = demands({{50, 2}, {40, 1}});
    problem.kerf = 1;
    return problem;
}

TEST(Verifier, AcceptsASoundPlan) { EXPECT_EQ(verifyPlan(problem(), {{{0, {0, 1}}, {0, {0}}}}), ""); }

TEST(Verifier, NamesWhatIsWrong)
{
    struct Case {
        const char* what;
        long long onHand;
        CuttingPlan plan;
        const char* fault;
    };
    // Most plans are right except in the point named: three bars with two on hand, for instance,
    // still cut each piece the right number of times. The plan with demand 7 also lacks pieces,
    // yet the bar's fault is the one reported.
    const Case cases[] = {
        {"a piece twice", 3, {{{0, {0, 1}}, {0, {0}}, {0, {0}}}}, "demand 1 is cut 3 times, not 2"},
        {"a piece missing", 3, {{{0, {0, 1}}}}, "demand 1 is cut 1 times, not 2"},
        {"more bars than on hand",
         2,
         {{{0, {0}}, {0, {0}}, {0, {1}}}},
         "stock type 1 is used 3 times, but 2 are on hand"},
        {"a piece too many", 3, {{{0, {0, 1}}, {0, {0, 1}}}}, "demand 2 is cut 2 times, not 1"},
        {"kerf between pieces", 3, {{{0, {0, 0}}, {0, {1}}}}, "bar 1 does not hold its pieces"},
        {"no such type", 3, {{{1, {0, 1}}, {0, {0}}}}, "bar 1 is cut from a stock type that does not exist"},
        {"no such demand", 3, {{{0, {0, 7}}}}, "bar 1 cuts a piece of no demand"},
        {"an empty bar", 3, {{{0, {0, 1}}, {0, {0}}, {0, {}}}}, "bar 3 has no cuts"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifyPlan(problem(c.onHand), c.plan), c.fault) << c.what;
}

TEST(Verifier, AppliesTheRuleInExactFractionsWhereDoubleRoundsEitherWay)
{
    struct Case {
        const char* what;
        Rational stock, kerf, piece;
        long long pieces;
        bool holds;
    };
    const Case cases[] = {
        // 0.1 + 0.2 is 0.30000000000000004 in double: above a bar of 0.3.
        {"fits exactly, misses in double", dec("0.3"), 0, dec("0.1"), 3, true},
        {"3 x 21.8 with kerf 0.1 fill 65.6", dec("65.6"), dec("0.1"), dec("21.8"), 3, true},
        // Three of 0.333333333333333334 are 1.000000000000000002; their
        // doubles sum to 1.
        {"fits in double, misses exactly", 1, 0, dec("0.333333333333333334"), 3, false},
        {"a bar longer by 10^-16", dec("65.6000000000000001"), dec("0.1"), dec("21.8"), 3, true},
        {"a bar shorter by 10^-16", dec("65.5999999999999999"), dec("0.1"), dec("21.8"), 3, false},
    };
    for (const Case& c : cases) {
        CuttingProblem problem;
        problem.stock = unlimited({c.stock});
        problem.kerf = c.kerf;
        problem.demands = demands({{c.piece, c.pieces}});
        // The parentheses matter: they make c.pieces copies of demand 0 in one bar, where braces
        // would make a list of two numbers. Stock is unlimited and the quantity matches, so only
        // the length rule decides.
        const CuttingPlan plan{{{0, std::vector<std::uint32_t>(static_cast<std::size_t>(c.pieces), 0)}}};
        EXPECT_EQ(verifyPlan(problem, plan), c.holds ? "" : "bar 1 does not hold its pieces") << c.what;
    }
    // The double rule would say the opposite of the first and third.
    EXPECT_GT(0.1 + 0.2, 0.3);
    const double third = dec("0.333333333333333334").nearestDouble();
    EXPECT_EQ(third + third + third, 1.0);
}

TEST(Verifier, ChecksTheClaimBesideThePlan)
{
    SolvedPlan solved;
    solved.costs = costsOf(problem()).value();
    solved.result.plan = {{{0, {0, 1}}, {0, {0}}}};
    // Only one length is bought, so the value counts bars, and this plan uses two.
    solved.value = 2;
    solved.lowerBound = 2;
    EXPECT_EQ(verifyClaim(problem(), solved), "");
    solved.value = 3;
    EXPECT_EQ(verifyClaim(problem(), solved), "its value is not what its bars are worth");
    solved.value = 2;
    solved.lowerBound = 3;
    EXPECT_EQ(verifyClaim(problem(), solved), "its lower bound is above its value");
    // The bound is still above the value here, but the finding is the fault reported.
    solved.finding = Finding::noPlanFound;
    EXPECT_EQ(verifyClaim(problem(), solved), "it claims a plan without one");
}

}  // namespace

// With a rack the value is what the plan buys, then the rack length it
// cuts: a claim that gets either wrong, or whose scale lets rack length
// outweigh a bar bought, is refused.
TEST(Verifier, ChecksBothPartsOfAValueWithARack)
{
    CuttingProblem rack = problem();
    rack.stock = {{100, std::nullopt, 100}, {60, 2, 0, true}};
    SolvedPlan sound;
    sound.costs = costsOf(rack).value();
    // One 50 comes from a 60 offcut, and the other 50 with the 40 takes 91 of a bought 100. The
    // plan therefore buys one bar and cuts 60 from the rack, the two parts the forgeries below
    // change.
    sound.result.plan = {{{1, {0}}, {0, {0, 1}}}};
    sound.value = planValue(sound.costs, sound.result.plan);
    EXPECT_EQ(verifyClaim(rack, sound), "");

    struct Forged {
        const char* what;
        std::function<void(SolvedPlan&)> forge;
        const char* fault;
    };
    const Forged forged[] = {
        {"more rack length", [](SolvedPlan& s) { s.value += s.costs.step; },
         "its value is not the rack length it cuts"},
        {"one more bar bought", [](SolvedPlan& s) { s.value += s.costs.rackScale; },
         "its value is not what its bars buy"},
        {"a scale the rack outweighs",
         [](SolvedPlan& s) {
             // One bought bar now weighs the same as 60 of rack length, though the rack holds 120.
             // The value is worked out again with the new scale, one bar plus 60 of rack, so that
             // it agrees with the plan and the scale alone is at fault.
             s.costs.rackScale = 60 * s.costs.rackPerLength;
             s.value = s.costs.rackScale + 60 * s.costs.rackPerLength;
         },
         "its value lets rack length outweigh what is bought"},
        {"no rack length", [](SolvedPlan& s) { s.costs = costsOf(problem()).value(); },
         "its value is not what its bars are worth"},
    };
    for (const Forged& f : forged) {
        // Each forgery works on a fresh copy, so changes do not add up from case to case.
        SolvedPlan claim = sound;
        f.forge(claim);
        EXPECT_EQ(verifyClaim(rack, claim), f.fault) << f.what;
    }
    CuttingProblem bought = rack;
    // Length and count stay as they were, so the plan still holds; only the rack is gone, while
    // the claim's costs still allow for one.
    bought.stock[1] = {60, 2, 60};
    EXPECT_EQ(verifyClaim(bought, sound), "its objective has a rack the stock has not");
}
