#pragma once

// Small builders for cutting problems, and the check every plan a test
// produces goes through.

#include "CuttingResult.h"
#include "Verifier.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// Unlimited stock of each length, cost its length.
inline std::vector<StockType> unlimited(std::initializer_list<double> lengths)
{
    std::vector<StockType> stock;
    for (double length : lengths)
        stock.push_back({length, std::nullopt, length});
    return stock;
}

// Demands of (length, quantity), part numbers P1, P2, ...
inline std::vector<Demand> demands(std::initializer_list<std::pair<double, long long>> pieces)
{
    std::vector<Demand> list;
    for (const auto& [length, quantity] : pieces)
        list.push_back({"P" + std::to_string(list.size() + 1), length, quantity, static_cast<int>(list.size() + 1)});
    return list;
}

// Fails the test unless the verifier accepts the plan of a result that
// placed every piece.
inline void expectSound(const CuttingProblem& problem, const CuttingResult& result)
{
    EXPECT_TRUE(result.leftOver.empty());
    const std::string fault = verifyPlan(problem, result.plan);
    EXPECT_EQ(fault, "");
}

// Each bar's cut lengths, in order.
inline std::vector<std::vector<double>> barLengths(const CuttingProblem& problem, const CuttingPlan& plan)
{
    std::vector<std::vector<double>> bars;
    for (const Bar& bar : plan.bars) {
        std::vector<double>& lengths = bars.emplace_back();
        for (std::uint32_t demand : bar.cuts)
            lengths.push_back(problem.demands[demand].length);
    }
    return bars;
}
