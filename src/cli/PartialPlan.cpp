#include "PartialPlan.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <set>

namespace {

// Tries of one more piece: enough for the few lengths a cut list leaves
// out, a bound on the time for a long one.
constexpr int kMostTries = 24;

// The pieces `held` of each demand, without the demands none of which is.
CuttingProblem heldPieces(const CuttingProblem& problem, const std::vector<long long>& held)
{
    CuttingProblem planned = problem;
    planned.demands.clear();
    for (std::size_t d = 0; d < problem.demands.size(); ++d)
        if (held[d] > 0) {
            planned.demands.push_back(problem.demands[d]);
            planned.demands.back().quantity = held[d];
        }
    return planned;
}

}  // namespace

std::optional<PartialPlan> planWhatTheStockHolds(const CuttingProblem& problem, const SolvedPlan& shortPlan, bool best,
                                                 const SolveLimits& limits)
{
    std::vector<long long> held(problem.demands.size());
    for (std::size_t d = 0; d < held.size(); ++d)
        held[d] = problem.demands[d].quantity;
    for (const LeftOver& left : shortPlan.result.leftOver)
        held[left.demand] -= left.count;
    // Every solve within what is left of the seconds `limits` gives them all.
    const auto start = std::chrono::steady_clock::now();
    const auto limitsLeft = [&] {
        SolveLimits left = limits;
        left.seconds = limits.seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return left;
    };
    PartialPlan plan{heldPieces(problem, held), {}, {}};
    if (!plan.planned.demands.empty()) {
        plan.solved = best ? solveBest(plan.planned, limitsLeft()) : solveFirstFit(plan.planned, limitsLeft());
        if (plan.solved.finding != Finding::plan)
            return std::nullopt;
    }
    if (best) {
        // Longest first; equal lengths in cut-list order.
        std::vector<std::size_t> order(problem.demands.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return problem.demands[a].length > problem.demands[b].length;
        });
        int tries = 0;
        std::set<Rational> tooLong;  // a piece of such a length found no room: another will not
        for (std::size_t d : order)
            while (held[d] < problem.demands[d].quantity && !tooLong.count(problem.demands[d].length) &&
                   tries++ < kMostTries && limitsLeft().seconds > 0) {
                ++held[d];
                CuttingProblem more = heldPieces(problem, held);
                SolvedPlan solved = solveBest(more, limitsLeft());
                if (solved.finding != Finding::plan) {
                    --held[d];
                    tooLong.insert(problem.demands[d].length);
                    break;
                }
                plan = {std::move(more), std::move(solved), {}};
            }
    }
    for (std::size_t d = 0; d < held.size(); ++d)
        if (held[d] < problem.demands[d].quantity) {
            plan.leftOut.push_back(problem.demands[d]);
            plan.leftOut.back().quantity = problem.demands[d].quantity - held[d];
        }
    return plan;
}
