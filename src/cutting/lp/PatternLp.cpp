#include "cutting/lp/PatternLp.h"

#include "cutting/core/Budgets.h"
#include "cutting/core/OptionalBounds.h"
#include "cutting/lp/PatternsThroughEveryLength.h"
#include "cutting/lp/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

PatternLp::PatternLp(const IntegerModel& model, const PieceCovers& covers, const Costs& costs,
                     std::vector<long long> count, Goal goal)
    : master_(model, costs, std::move(count), goal), pricer_(master_, covers)
{
}

std::size_t PatternLp::addCuts(const Solution& solution, WorkMeter& meter)
{
    if (!pricer_.takesPenalties() || master_.cuts().size() >= kMostCuts)
        return 0;
    const Separation found = violatedCuts(master_.patterns(), solution.patterns, master_.demand(), master_.knownCuts(),
                                          std::min(kCutsPerRound, kMostCuts - master_.cuts().size()));
    meter.add(ticks::pass(solution.patterns.size() * master_.model().items.size() + found.candidates));
    for (const SubsetRowCut& cut : found.cuts)
        master_.addCut(cut);
    return found.cuts.size();
}

void PatternLp::addPatternsThroughEveryLength(WorkMeter& meter)
{
    ::addPatternsThroughEveryLength(master_, master_.duals(), meter, 1);
}

PatternLp::Solution PatternLp::solve(WorkMeter& meter) { return generateColumns(meter, false, 1); }

PatternLp::Solution PatternLp::solveFirst(WorkMeter& meter, int threads)
{
    return generateColumns(meter, master_.goal() == Goal::leastCost, threads);
}

struct PatternLp::Round {
    bool added = false;             // a pattern priced joined the LP
    bool atLpDuals = false;         // the last pricing was at the LP's own duals
    bool centerMeetsValue = false;  // the center bounds as much as the LP's value
};

PatternLp::Solution PatternLp::generateColumns(WorkMeter& meter, bool stabilised, int threads)
{
    Solution solution;
    const PatternPricer::Bounding bounding = pricer_.bounding();
    // The demand decides which rules bind.
    master_.applyPairs();
    std::optional<Int128> lpBound;  // the Lagrangian alone
    bool standIns = startPricing(stabilised, meter, threads);
    for (;;) {
        ++iterations_;
        if (!master_.solve(meter))
            return solution;
        solution.value = master_.value();
        const Round round = priceRound(master_.duals(), bounding, stabilised, solution, lpBound, meter);
        if (solution.provenShort)
            return solution;
        const bool converged = !round.added && (round.atLpDuals || round.centerMeetsValue);
        // Whole bars may bound the value long before the LP converges; the
        // dives want its converged solution, so only the LP's own bound ends
        // column generation early.
        const Int128 step = master_.costs().step;
        const bool boundReachesValue =
            lpBound && step > 0 && static_cast<double>(*lpBound / step) >= std::ceil(solution.value - kWholeTolerance);
        if ((converged || boundReachesValue) && standIns) {
            addPatternsUndoingStandIns(master_, meter);
            master_.openStandIns(standIns = false);  // on to the LP of patterns alone
            continue;
        }
        if (converged) {
            solution.converged = true;
            break;
        }
        if (boundReachesValue || meter.ended())
            break;
    }
    // The last LP, before the columns just added.
    solution.solved = true;
    solution.feasible = master_.feasible();
    master_.openStandIns(false);
    solution.patterns = master_.usedPatterns();
    solution.barsOfType = master_.barsOfType();
    return solution;
}

// Each solve prices first at the duals that bounded best in the last
// (whose demand, in a dive or a node, differs a little): where they bound
// as much as the LP's value, that is its optimum at once.
bool PatternLp::startPricing(bool stabilised, WorkMeter& meter, int threads)
{
    if (!stabilised) {
        center_.resume(static_cast<std::size_t>(master_.rows()));
        return false;
    }
    center_.restart(firstCenter(master_));
    ::addPatternsThroughEveryLength(master_, center_.duals(), meter, threads);
    const bool standIns = !master_.standIns().empty();
    master_.openStandIns(standIns);
    return standIns;
}

PatternLp::Round PatternLp::priceRound(const std::vector<double>& duals, const PatternPricer::Bounding& bounding,
                                       bool stabilised, Solution& solution, std::optional<Int128>& lpBound,
                                       WorkMeter& meter)
{
    // At the center itself until its bound is known; then, smoothing, a
    // share of the way from the LP's duals to it; then, or if nothing
    // found there prices out at the LP's duals, at those.
    Round round;
    for (bool missed = false; !round.added && !round.atLpDuals && !round.centerMeetsValue && !meter.ended();) {
        const double weight = center_.weight(missed, stabilised);
        missed = weight < 1;
        round.atLpDuals = weight == 0;
        const std::vector<double> at = center_.toward(weight, duals);
        const PatternPricer::Pricing pricing = pricer_.price(at, bounding, meter);
        if (pricing.provenShort) {
            solution.provenShort = true;
            return round;
        }
        if (pricing.lagrangian)
            raiseTo(lpBound, pricing.lagrangian->bound);
        if (master_.goal() == Goal::leastCost) {
            const Int128 bound = std::max(lpBound.value_or(pricing.leastBarCost), pricing.leastBarCost);
            raiseTo(solution.bound, bound);
            center_.offer(at,
                          pricing.lagrangian ? pricing.lagrangian->value : -std::numeric_limits<double>::infinity());
            round.centerMeetsValue = center_.meets(solution.value, master_.costs().step);
            if (round.centerMeetsValue)
                break;
        }
        round.added = addPricedOut(pricing.best, at, duals);
    }
    return round;
}

bool PatternLp::addPricedOut(const std::vector<Pattern>& best, const std::vector<double>& at,
                             const std::vector<double>& duals)
{
    bool added = false;
    for (const Pattern& pattern : best) {
        const double tolerance =
            std::max(kReducedCostTolerance, kReducedCostShare * master_.lpCost()[pattern.stockType]);
        if (pricer_.reducedCost(pattern, duals) >= -tolerance)
            continue;
        added = master_.addPattern(pattern) || added;
        addNeighbours(pattern, at, duals, tolerance);
    }
    return added;
}

// Its neighbours cost little to make and often price out too: fewer
// iterations for the same LP. Those one swap away join where they price
// out; with one stock type, so do the best few of those two swaps away.
void PatternLp::addNeighbours(const Pattern& pattern, const std::vector<double>& at, const std::vector<double>& duals,
                              double tolerance)
{
    std::vector<std::pair<double, Pattern>> twoAway;
    for (const Pattern& variant : pricer_.variants(pattern, at)) {
        if (pricer_.reducedCost(variant, duals) < -tolerance)
            master_.addPattern(variant);
        if (master_.model().capacity.size() == 1)
            for (Pattern& second : pricer_.variants(variant, at))
                if (const double cost = pricer_.reducedCost(second, duals); cost < -tolerance)
                    twoAway.emplace_back(cost, std::move(second));
    }
    std::stable_sort(twoAway.begin(), twoAway.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t joined = 0;
    for (auto it = twoAway.begin(); it != twoAway.end() && joined < kTwoSwapsAway; ++it)
        joined += master_.addPattern(it->second) ? 1 : 0;
}
