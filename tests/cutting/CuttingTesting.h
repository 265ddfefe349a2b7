#pragma once

// Small builders for cutting problems, and the check every plan a test
// produces goes through.

#include "cutting/Verifier.h"
#include "cutting/core/CuttingResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(Rational value, std::ostream* out) { *out << value.numerator() << "/" << value.denominator(); }

// A length as written: dec("32.610758") is that decimal exactly.
inline Rational dec(const char* text) { return Rational::decimal(text).value(); }

inline Rational fraction(long long num, long long den) { return Rational::fraction(num, den).value(); }

// A double that is a binary fraction (eighths, say), exactly.
inline Rational exactly(double value)
{
    int exponent = 0;
    const auto mantissa = static_cast<long long>(std::ldexp(std::frexp(value, &exponent), 53));
    exponent -= 53;
    return (exponent >= 0 ? Rational::fraction(Int128{mantissa} << exponent, 1)
                          : Rational::fraction(mantissa, Int128{1} << -exponent))
        .value();
}

// Unlimited stock of each length, cost its length.
inline std::vector<StockType> unlimited(std::initializer_list<Rational> lengths)
{
    std::vector<StockType> stock;
    for (Rational length : lengths)
        stock.push_back({length, std::nullopt, length});
    return stock;
}

// Demands of (length, quantity), part numbers P1, P2, ...
inline std::vector<Demand> demands(std::initializer_list<std::pair<Rational, long long>> pieces)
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
inline std::vector<std::vector<Rational>> barLengths(const CuttingProblem& problem, const CuttingPlan& plan)
{
    std::vector<std::vector<Rational>> bars;
    for (const Bar& bar : plan.bars) {
        std::vector<Rational>& lengths = bars.emplace_back();
        for (std::uint32_t demand : bar.cuts)
            lengths.push_back(problem.demands[demand].length);
    }
    return bars;
}
