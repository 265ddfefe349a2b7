#include "cutting/core/BarOrder.h"

#include <algorithm>
#include <numeric>

namespace {

// Each demand's place among the distinct lengths, longest first, so that
// cuts compare by a number.
std::vector<std::uint32_t> lengthRanks(const CuttingProblem& problem)
{
    const std::vector<Demand>& demands = problem.demands;
    std::vector<std::uint32_t> byLength(demands.size());
    std::iota(byLength.begin(), byLength.end(), 0u);
    std::sort(byLength.begin(), byLength.end(),
              [&](std::uint32_t a, std::uint32_t b) { return demands[a].length > demands[b].length; });
    std::vector<std::uint32_t> rank(demands.size());
    for (std::size_t k = 1; k < byLength.size(); ++k)
        rank[byLength[k]] =
            rank[byLength[k - 1]] + (demands[byLength[k]].length != demands[byLength[k - 1]].length ? 1 : 0);
    return rank;
}

// Moves the bars in place so that the new k-th is the old order[k]; a plan
// of millions of bars is not copied.
void permute(std::vector<Bar>& bars, std::vector<std::size_t> order)
{
    const std::size_t done = order.size();
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == done)
            continue;
        Bar held = std::move(bars[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            bars[at] = std::move(bars[from]);
            order[at] = done;
            at = from;
        }
        bars[at] = std::move(held);
        order[at] = done;
    }
}

}  // namespace

void orderForTheSaw(const CuttingProblem& problem, CuttingPlan& plan)
{
    const std::vector<std::uint32_t> rank = lengthRanks(problem);
    const auto longer = [&](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; };
    for (Bar& bar : plan.bars)
        std::stable_sort(bar.cuts.begin(), bar.cuts.end(), longer);

    // Bars by kind, each kind in plan order; then the kinds by their first.
    const std::vector<Bar>& bars = plan.bars;
    const auto kindBefore = [&](std::size_t a, std::size_t b) {
        if (bars[a].stockType != bars[b].stockType)
            return bars[a].stockType < bars[b].stockType;
        return std::lexicographical_compare(bars[a].cuts.begin(), bars[a].cuts.end(), bars[b].cuts.begin(),
                                            bars[b].cuts.end(), longer);
    };
    std::vector<std::size_t> order(bars.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), kindBefore);
    std::vector<std::size_t> firstOfKind(bars.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        firstOfKind[order[k]] = k == 0 || kindBefore(order[k - 1], order[k]) ? order[k] : firstOfKind[order[k - 1]];
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return firstOfKind[a] < firstOfKind[b]; });
    permute(plan.bars, std::move(order));
}
