#pragma once

// Bin-packing instances as cutting problems: one unlimited stock length
// (the capacity, at a cost of its length) and a demand per distinct size.

#include "cutting/core/CuttingProblem.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

inline CuttingProblem binPacking(long long capacity, const std::vector<long long>& sizes)
{
    std::map<long long, long long> quantities;
    for (long long size : sizes)
        ++quantities[size];
    CuttingProblem problem;
    problem.stock = {{capacity, std::nullopt, capacity}};
    for (const auto& [size, quantity] : quantities)
        problem.demands.push_back({"", size, quantity, 0});
    return problem;
}

// A file of the classic sets: the count of items, the capacity, then the
// items' sizes.
inline CuttingProblem readBinPacking(const std::string& path)
{
    std::ifstream file(path);
    long long count = 0, capacity = 0;
    file >> count >> capacity;
    std::vector<long long> sizes;
    for (long long k = 0, size = 0; k < count && file >> size; ++k)
        sizes.push_back(size);
    return binPacking(capacity, sizes);
}
