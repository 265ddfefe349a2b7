#include "CuttingTesting.h"

namespace {

// Two pieces of 50 and one of 40 from bars of 100 (two on hand) with a kerf
// of 1: {50, 40} uses 91 of 100; {50, 50} needs 101.
CuttingProblem problem()
{
    CuttingProblem problem;
    problem.stock = {{100, 2, 100}};
    problem.demands = demands({{50, 2}, {40, 1}});
    problem.kerf = 1;
    return problem;
}

TEST(Verifier, AcceptsASoundPlan)
{
    EXPECT_EQ(verifyPlan(problem(), {{{0, {0, 1}}, {0, {0}}}}), "");
}

TEST(Verifier, NamesWhatIsWrong)
{
    struct Case {
        const char* what;
        CuttingPlan plan;
        const char* fault;
    };
    const Case cases[] = {
        {"a piece twice", {{{0, {0, 1}}, {0, {0, 0}}}}, "bar 2 does not hold its pieces"},
        {"a piece missing", {{{0, {0, 1}}}}, "demand 1 is cut 1 times, not 2"},
        {"more bars than on hand", {{{0, {0}}, {0, {0}}, {0, {1}}}}, "stock type 1 is used 3 times, but 2 are on hand"},
        {"a piece too many", {{{0, {0, 1}}, {0, {0, 1}}}}, "demand 2 is cut 2 times, not 1"},
        {"kerf between pieces", {{{0, {0, 0}}, {0, {1}}}}, "bar 1 does not hold its pieces"},
        {"no such type", {{{1, {0, 1}}, {0, {0}}}}, "bar 1 is cut from a stock type that does not exist"},
        {"no such demand", {{{0, {0, 7}}}}, "bar 1 cuts a piece of no demand"},
        {"an empty bar", {{{0, {0, 1}}, {0, {0}}, {0, {}}}}, "bar 3 has no cuts"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifyPlan(problem(), c.plan), c.fault) << c.what;
}

TEST(Verifier, AppliesTheRuleInDoubleWithoutTolerance)
{
    // 0.1 + (0 + 0.2) is 0.30000000000000004: above a bar of 0.3.
    CuttingProblem tight;
    tight.stock = unlimited({0.3});
    tight.demands = demands({{0.1, 1}, {0.2, 1}});
    EXPECT_EQ(verifyPlan(tight, {{{0, {0, 1}}}}), "bar 1 does not hold its pieces");
    tight.stock[0].length = 0.1 + 0.2;
    EXPECT_EQ(verifyPlan(tight, {{{0, {0, 1}}}}), "");
}

}  // namespace
