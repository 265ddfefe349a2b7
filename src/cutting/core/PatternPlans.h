#pragma once

// Between the patterns of the whole-unit model and the bars of a plan.

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Pattern.h"

#include <cstdint>
#include <vector>

// The first demand of each item type's length: plans made from patterns
// name pieces by it until attributeInPlanOrder hands them out over all
// demands of that length.
std::vector<std::uint32_t> demandOfItems(const CuttingProblem& problem, const IntegerModel& model);

// A bar cutting the pattern's pieces, longest first. It holds them: the
// model's sizes for plans are never below the pieces' own.
Bar barOf(const Pattern& pattern, const std::vector<std::uint32_t>& demandOfItem);

// A plan's bar as a pattern of the model, when the model's capacity for
// plans holds it.
bool patternOf(const Bar& bar, const CuttingProblem& problem, const IntegerModel& model, Pattern& pattern);
