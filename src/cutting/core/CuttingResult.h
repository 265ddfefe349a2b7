#pragma once

// What a method cuts: the plan, and the pieces it could not place.

#include "cutting/core/CuttingPlan.h"

#include <cstdint>
#include <vector>

// Pieces of a demand that the stock on hand could not take.
struct LeftOver {
    std::uint32_t demand;
    long long count;
};

struct CuttingResult {
    CuttingPlan plan;
    std::vector<LeftOver> leftOver;  // empty when every piece is placed
};
