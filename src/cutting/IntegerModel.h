#pragma once

// A CuttingProblem in whole units, for the methods that need integers (the
// knapsacks of column generation). With kerf K and trim T, a bar of length
// L holds pieces c1 ... cn exactly when (c1 + K) + ... + (cn + K) <= L - T
// + K, so each piece takes its length plus one kerf and each bar offers
// L - T + K.
//
// The unit is the coarsest that makes every length, the kerf and the trim
// whole: 1/8" for eighths, 1/1000" for three decimals. Where none does
// (or the numbers would grow too large), sizes are rounded up and
// capacities down for plans (so a plan of the model is a plan of the
// problem, up to rounding in the bar rule, which every plan is checked
// against), and the other way for bounds.

#include "CuttingProblem.h"

#include <cstdint>
#include <vector>

struct ItemType {
    double length;      // inches
    long long demand;   // pieces of that length, over all demands
    long long size;     // units a piece takes in a plan
    long long boundSize;  // units it takes at least, for bounds
};

struct IntegerModel {
    double unitsPerInch = 1;
    bool exact = false;               // sizes and capacities are exactly the problem's
    std::vector<ItemType> items;      // distinct lengths, longest first
    std::vector<long long> capacity;       // per stock type, for plans
    std::vector<long long> boundCapacity;  // per stock type, for bounds
};

IntegerModel integerModel(const CuttingProblem& problem);
