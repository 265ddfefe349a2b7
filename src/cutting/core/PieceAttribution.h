#pragma once

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

// Names each piece by the demand it is cut for, as every report names
// parts (PlanOrder.h): the pieces of a length go to the demands of that
// length in plan order, so that every output names the same part for the
// same piece. The plan must cut every demand's quantity.
void attributeInPlanOrder(const CuttingProblem& problem, CuttingPlan& plan);
