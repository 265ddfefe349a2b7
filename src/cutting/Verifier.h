#pragma once

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"
#include "cutting/core/SolvedPlan.h"

#include <string>

// Checks a plan against its problem, independently of how it was made:
// every piece of every demand cut exactly once, every bar within its stock
// length by the bar rule in exact fractions, and no stock type used more
// often than it is on hand. Gives what is wrong, or an empty text when the
// plan is sound.
std::string verifyPlan(const CuttingProblem& problem, const CuttingPlan& plan);

// Checks what a method claims of a plan it found: the plan is sound, its
// value is what its bars are worth (with a rack, what its bought bars are
// worth and the rack length it cuts, on a scale that keeps the two apart),
// and its lower bound is no more than that value.
std::string verifyClaim(const CuttingProblem& problem, const SolvedPlan& solved);
