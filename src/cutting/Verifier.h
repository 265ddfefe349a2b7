#pragma once

#include "CuttingPlan.h"
#include "CuttingProblem.h"

#include <string>

// Checks a plan against its problem, independently of how it was made:
// every piece of every demand cut exactly once, every bar within its stock
// length by the bar rule, and no stock type used more often than it is on
// hand. Gives what is wrong, or an empty text when the plan is sound.
std::string verifyPlan(const CuttingProblem& problem, const CuttingPlan& plan);
