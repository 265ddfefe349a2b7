#pragma once

// A long list to time the plan's reworking on (OffcutsBench,
// FewerPatternsBench): first fit's plan of it has thousands of bars.

#include "ShopLists.h"
#include "cutting/core/CuttingProblem.h"

#include <algorithm>
#include <optional>

// `pieces` pieces of 6" to 100" in eighths, 1 to 40 of a length, on
// unlimited 144" bars with a kerf of 1/8".
inline CuttingProblem longEighthsList(long long pieces, Random& random)
{
    CuttingProblem problem{"d", {{144, std::nullopt, 144}}, {}, Rational::fraction(1, 8).value(), 0};
    for (long long placed = 0; placed < pieces;) {
        const long long quantity = std::min(pieces - placed, between(random, 1, 40));
        problem.demands.push_back({"", Rational::fraction(between(random, 8 * 6, 8 * 100), 8).value(), quantity, 0});
        placed += quantity;
    }
    return problem;
}
