#pragma once

// A column of the pattern LP: a stock type and how many pieces of each
// length of the model (IntegerModel) one bar of it holds.

#include <cstddef>
#include <vector>

struct Pattern {
    std::size_t stockType;
    std::vector<long long> copies;  // per item type of the model
};
