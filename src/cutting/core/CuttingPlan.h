#pragma once

// A plan for one CuttingProblem: the bars to cut, each from one stock type,
// with its pieces in cut order, named by their demand.

#include <cstdint>
#include <vector>

struct Bar {
    std::size_t stockType;            // index into CuttingProblem::stock
    std::vector<std::uint32_t> cuts;  // demand indices, in cut order
};

struct CuttingPlan {
    std::vector<Bar> bars;
};
