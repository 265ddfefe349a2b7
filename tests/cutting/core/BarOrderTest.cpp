#include "CuttingTesting.h"
#include "cutting/core/PieceAttribution.h"

#include <gtest/gtest.h>

namespace {

// Bars that cut alike, whichever demands of a length name their pieces,
// come together in the order the first of each kind comes, their cuts
// longest first; the pieces are then handed to the parts in that order.
TEST(BarOrder, BarsThatCutAlikeComeTogetherLongestCutFirstBeforeThePartsAreNamed)
{
    CuttingProblem problem;
    problem.stock = unlimited({100, 80});
    problem.demands = demands({{30, 3}, {50, 3}, {70, 2}, {30, 1}});
    CuttingPlan plan;
    plan.bars = {{0, {0, 1}}, {0, {2, 0}}, {1, {1}}, {0, {1, 3}}, {0, {0, 2}}};
    attributeInPlanOrder(problem, plan);

    EXPECT_EQ(verifyPlan(problem, plan), "");
    const std::vector<std::vector<Rational>> lengths = {{50, 30}, {50, 30}, {70, 30}, {70, 30}, {50}};
    EXPECT_EQ(barLengths(problem, plan), lengths);
    std::vector<std::size_t> stockTypes;
    std::vector<std::vector<std::string>> parts;
    for (const Bar& bar : plan.bars) {
        stockTypes.push_back(bar.stockType);
        std::vector<std::string>& names = parts.emplace_back();
        for (std::uint32_t d : bar.cuts)
            names.push_back(problem.demands[d].partNumber);
    }
    EXPECT_EQ(stockTypes, (std::vector<std::size_t>{0, 0, 0, 0, 1}));
    const std::vector<std::vector<std::string>> expected = {
        {"P2", "P1"}, {"P2", "P1"}, {"P3", "P1"}, {"P3", "P4"}, {"P2"}};
    EXPECT_EQ(parts, expected);
}

}  // namespace
