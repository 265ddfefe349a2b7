#pragma once

// A CuttingProblem in whole units of 64 bits, for the knapsacks of column
// generation and for the bounds. With kerf K and trim T, a bar of length L
// holds pieces c1 ... cn exactly when (c1 + K) + ... + (cn + K) <= L - T +
// K, so each piece takes its length plus one kerf and each bar offers
// L - T + K.
//
// Exact when the problem's exact units (ExactUnits), divided by their
// greatest common divisor, keep every capacity below 2^62: sizes and
// capacities are then the problem's, for plans and bounds alike. Else the
// unit is coarser, a power of two of exact units, and every figure is
// rounded to it in the safe direction: for plans, sizes up and capacities
// down, so that every pattern of the model holds in fact; for bounds,
// sizes down and capacities up, so that every pattern that holds in fact
// is one of the model, whose optimum is then no worse than the problem's.

#include "cutting/core/CuttingProblem.h"
#include "cutting/core/ExactUnits.h"

#include <vector>

struct ItemType {
    Rational length;
    long long demand;     // pieces of that length, over all demands
    long long size;       // units a piece takes in a plan: at least its share
    long long boundSize;  // units it takes for bounds: at most its share
};

struct IntegerModel {
    bool exact = false;                    // sizes and capacities are exactly the problem's
    std::vector<ItemType> items;           // distinct lengths, longest first
    std::vector<long long> capacity;       // per stock type, for plans: at most its room
    std::vector<long long> boundCapacity;  // per stock type, for bounds: at least its room
};

IntegerModel integerModel(const CuttingProblem& problem, const ExactUnits& units);

// The pieces of each item, and of all.
std::vector<long long> demandOf(const IntegerModel& model);
long long totalPieces(const IntegerModel& model);
