#include "cutting/core/PieceAttribution.h"

#include "cutting/core/BarOrder.h"

#include "PlanOrder.h"

#include <algorithm>
#include <map>

void attributeInPlanOrder(const CuttingProblem& problem, CuttingPlan& plan)
{
    struct Length {
        std::vector<std::uint32_t> demands;  // of one length, in cut-list order
        long long handedOut = 0;
        PlanOrderWalk walk;
    };
    orderForTheSaw(problem, plan);
    std::map<Rational, Length> byLength;
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
        byLength[problem.demands[d].length].demands.push_back(d);
    for (Bar& bar : plan.bars)
        for (std::uint32_t& cut : bar.cuts) {
            Length& length = byLength[problem.demands[cut].length];
            const std::size_t part = length.walk.partOf(length.handedOut++, length.demands.size(), [&](std::size_t p) {
                return problem.demands[length.demands[p]].quantity;
            });
            // Only a plan that cuts more than the demands ask has pieces
            // past them all: the last demand takes those.
            cut = length.demands[std::min(part, length.demands.size() - 1)];
        }
}
