#pragma once

// The optimum of a small problem, found apart from the methods and in
// exact integers: every pattern of every stock type enumerated in a whole
// unit of its own, and the least value over the bars of each pattern by a
// memoized search over the pieces left and the bars on hand (each bar
// takes the first length still wanted, so every plan is met once). For a
// few lengths of a few pieces each. Bars from the rack are worth nothing;
// among plans of the least value, the least rack length cut.

#include "cutting/core/CuttingProblem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct ExactOptimum {
    bool exists = false;    // some plan cuts every piece from the stock on hand
    Int128 value = 0;       // of the best plan, in units of 1 / perUnit
    Int128 perUnit = 1;     // of the objective: bars, inches bought or cost
    Int128 rackLength = 0;  // cut from the rack by the best plan, in units of 1 / perLength
    Int128 perLength = 1;
};

namespace exactoptimum {

inline Int128 commonMultiple(Int128 a, Int128 b) { return a / greatestCommonDivisor(a, b) * b; }

// `value` in units of 1 / `per`, which its denominator divides.
inline Int128 whole(Rational value, Int128 per) { return value.numerator() * (per / value.denominator()); }

struct Search {
    std::vector<std::vector<std::vector<long long>>> patterns;  // per stock type
    std::vector<std::pair<Int128, Int128>> cost;                // per stock type: worth, rack length
    std::map<std::pair<std::vector<long long>, std::vector<long long>>, std::optional<std::pair<Int128, Int128>>> memo;

    std::optional<std::pair<Int128, Int128>> least(const std::vector<long long>& left,
                                                   const std::vector<long long>& counts)
    {
        std::size_t first = 0;
        while (first < left.size() && left[first] == 0)
            ++first;
        if (first == left.size())
            return std::pair<Int128, Int128>{0, 0};
        const auto key = std::make_pair(left, counts);
        if (const auto known = memo.find(key); known != memo.end())
            return known->second;
        std::optional<std::pair<Int128, Int128>> best;
        for (std::size_t t = 0; t < patterns.size(); ++t) {
            if (counts[t] == 0)
                continue;
            for (const std::vector<long long>& pattern : patterns[t]) {
                bool fits = pattern[first] > 0;
                for (std::size_t i = 0; i < left.size() && fits; ++i)
                    fits = pattern[i] <= left[i];
                if (!fits)
                    continue;
                std::vector<long long> rest = left, restCounts = counts;
                for (std::size_t i = 0; i < left.size(); ++i)
                    rest[i] -= pattern[i];
                if (restCounts[t] > 0)
                    --restCounts[t];
                if (const std::optional<std::pair<Int128, Int128>> more = least(rest, restCounts)) {
                    const std::pair<Int128, Int128> total{cost[t].first + more->first, cost[t].second + more->second};
                    if (!best || total < *best)
                        best = total;
                }
            }
        }
        memo[key] = best;
        return best;
    }
};

}  // namespace exactoptimum

inline ExactOptimum exactOptimum(const CuttingProblem& problem)
{
    using namespace exactoptimum;
    std::map<Rational, long long> wanted;
    for (const Demand& demand : problem.demands)
        wanted[demand.length] += demand.quantity;
    Int128 unit = commonMultiple(problem.kerf.denominator(), problem.trim.denominator());
    for (const auto& [length, count] : wanted)
        unit = commonMultiple(unit, length.denominator());
    for (const StockType& type : problem.stock)
        unit = commonMultiple(unit, type.length.denominator());

    // A bar holds c1 ... cn when (c1 + K) + ... + (cn + K) <= L - T + K.
    std::vector<Int128> size;
    std::vector<long long> most;
    for (const auto& [length, count] : wanted) {
        size.push_back(whole(length, unit) + whole(problem.kerf, unit));
        most.push_back(count);
    }
    Search search;
    ExactOptimum optimum;
    const auto rack = [](const StockType& type) { return type.onHand && type.count; };
    const bool lengthCosts = std::all_of(problem.stock.begin(), problem.stock.end(),
                                         [&](const StockType& type) { return rack(type) || type.cost == type.length; });
    const long long bought =
        std::count_if(problem.stock.begin(), problem.stock.end(), [&](const StockType& type) { return !rack(type); });
    std::vector<Rational> worth;
    for (const StockType& type : problem.stock) {
        worth.push_back(rack(type) ? Rational(0) : bought == 1 ? Rational(1) : lengthCosts ? type.length : type.cost);
        optimum.perUnit = commonMultiple(optimum.perUnit, worth.back().denominator());
    }
    std::vector<long long> counts;
    for (std::size_t t = 0; t < problem.stock.size(); ++t) {
        const StockType& type = problem.stock[t];
        search.cost.push_back({whole(worth[t], optimum.perUnit), rack(type) ? whole(type.length, unit) : 0});
        counts.push_back(type.count ? *type.count : -1);
        const Int128 room = whole(type.length, unit) - whole(problem.trim, unit) + whole(problem.kerf, unit);
        std::vector<std::vector<long long>>& patterns = search.patterns.emplace_back();
        std::vector<long long> pattern(size.size(), 0);
        const auto enumerate = [&](auto& self, std::size_t i, Int128 left) -> void {
            if (i == size.size()) {
                if (std::any_of(pattern.begin(), pattern.end(), [](long long c) { return c > 0; }))
                    patterns.push_back(pattern);
                return;
            }
            for (pattern[i] = 0; pattern[i] <= most[i] && pattern[i] * size[i] <= left; ++pattern[i])
                self(self, i + 1, left - pattern[i] * size[i]);
            pattern[i] = 0;
        };
        enumerate(enumerate, 0, room);
    }
    const std::optional<std::pair<Int128, Int128>> least = search.least(most, counts);
    optimum.exists = least.has_value();
    optimum.value = least ? least->first : 0;
    optimum.rackLength = least ? least->second : 0;
    optimum.perLength = unit;
    return optimum;
}
