#include "cutting/core/PieceAttribution.h"

#include <map>

void attributeInPlanOrder(const CuttingProblem& problem, CuttingPlan& plan)
{
    struct Queue {
        std::vector<std::uint32_t> demands;  // of one length, in cut-list order
        std::size_t next = 0;
        long long handedOut = 0;  // pieces given to demands[next]
    };
    std::map<Rational, Queue> byLength;
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
        byLength[problem.demands[d].length].demands.push_back(d);
    for (Bar& bar : plan.bars)
        for (std::uint32_t& cut : bar.cuts) {
            Queue& queue = byLength[problem.demands[cut].length];
            while (queue.next + 1 < queue.demands.size() &&
                   queue.handedOut == problem.demands[queue.demands[queue.next]].quantity) {
                ++queue.next;
                queue.handedOut = 0;
            }
            cut = queue.demands[queue.next];
            ++queue.handedOut;
        }
}
