#pragma once

// What a plan is worth and what is on hand: the objective methods minimise
// and the figures they round their bounds to.

#include "CuttingPlan.h"
#include "CuttingProblem.h"

#include <string>
#include <vector>

// "bars" with one stock type; with several, "material" (inches bought)
// when every cost is its length, else "cost".
std::string objectiveOf(const CuttingProblem& problem);

// What one bar of each stock type adds to the objective.
std::vector<double> costsOf(const CuttingProblem& problem);

double objectiveValue(const CuttingProblem& problem, const CuttingPlan& plan);

// The step between the objectives plans can have: plans cost sums of the
// bars' costs, so multiples of their greatest common divisor (1 for bars;
// a cent for costs in cents). 0 when the costs share no such unit.
double costUnit(const std::vector<double>& costs);

// The smallest objective a plan can have at or above an LP value.
double roundedUp(double value, const std::vector<double>& costs);

// Bars on hand per stock type; -1 for as many as needed.
std::vector<long long> countsOf(const CuttingProblem& problem);
