#include "cutting/BestMethod.h"

#include "cutting/bounds/BarCountBound.h"
#include "cutting/bounds/LowerBounds.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/OptionalBounds.h"
#include "cutting/core/PatternPlans.h"
#include "cutting/core/PieceAttribution.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "cutting/heuristics/Offcuts.h"
#include "cutting/lp/PatternLp.h"
#include "cutting/lp/StockShortage.h"
#include "cutting/search/BranchAndPrice.h"
#include "cutting/search/PatternSearch.h"
#include "cutting/search/TwoWorkers.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;

// The search's budget of work, which the wall-clock cap from `start` or
// the stop flag may interrupt. A cap of more than a century is none.
WorkMeter meterOf(const SolveLimits& limits, Clock::time_point start)
{
    std::optional<Clock::time_point> deadline;
    if (limits.seconds < 3e9)
        deadline = start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(0.0, limits.seconds)));
    const std::atomic<bool>* stop = limits.stop;
    return WorkMeter(limits.work,
                     [stop, deadline] { return (stop && stop->load()) || (deadline && Clock::now() >= *deadline); });
}

// The plan as the search ends: its work, time, and why it ended.
SolvedPlan ended(SolvedPlan solved, const WorkMeter& meter, const SolveLimits& limits, Clock::time_point start)
{
    SolveStats& stats = solved.stats;
    stats.work += meter.used();  // beside the other worker's, if any
    stats.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (solved.optimal() || solved.finding == Finding::stockShort)
        stats.end = SearchEnd::proven;
    else if (meter.wasInterrupted())
        stats.end = limits.stop && limits.stop->load() ? SearchEnd::stopped : SearchEnd::timeLimit;
    else
        stats.end = meter.exhausted() ? SearchEnd::workLimit : SearchEnd::exhausted;
    return solved;
}

// The second worker's dives draw their choices from this.
constexpr std::uint64_t kHelperSeed = 20261216;

// The second worker's search, in an LP of its own seeded with `pool`.
struct Helper {
    Helper(const CuttingProblem& problem, const IntegerModel& model, const PieceCovers& covers, const Costs& costs,
           const std::vector<Pattern>& pool, WorkMeter workMeter, std::optional<Int128> best,
           std::optional<Int128> bound)
        : meter(std::move(workMeter)), lp(model, covers, costs, countsOf(problem)),
          search(problem, model, costs, lp, meter, best, bound)
    {
        for (const Pattern& pattern : pool)
            lp.addPattern(pattern);
    }
    WorkMeter meter;
    PatternLp lp;
    PatternSearch search;
};

// Worker `w` meets the other every kMeetingTicks of its work, telling its
// search what both know.
void meetAt(Meetings& meetings, int w, WorkMeter& meter, PatternSearch& search)
{
    meter.setCheckpoint(kMeetingTicks, [&meetings, w, &search] {
        const BestAndBound both = meetings.meet(w, {search.bestValue(), search.lowerBound()});
        if (both.best)
            search.offer(*both.best);
        if (both.bound)
            search.raiseLowerBound(*both.bound);
    });
}

// First fit's plan; where it runs out of stock, its partial plan, with the
// stock proven short or not.
SolvedPlan firstFit(const CuttingProblem& problem, const IntegerModel& model, WorkMeter& meter)
{
    SolvedPlan solved;
    solved.costs = costsOf(problem).value();
    solved.result = firstFitDecreasing(problem);
    meter.add(firstFitTicks(problem, solved.result.plan));
    if (solved.result.leftOver.empty()) {
        attributeInPlanOrder(problem, solved.result.plan);
        solved.value = planValue(solved.costs, solved.result.plan);
    } else {
        solved.finding = stockProvenShort(model, countsOf(problem), meter) ? Finding::stockShort : Finding::noPlanFound;
    }
    return solved;
}

// The plan with its offcuts consolidated and its pieces named in plan
// order; first fit's own plan is left as first fit made it.
SolvedPlan& finished(const CuttingProblem& problem, SolvedPlan& solved)
{
    if (solved.finding == Finding::plan) {
        consolidateOffcuts(problem, solved.result.plan);
        attributeInPlanOrder(problem, solved.result.plan);
    }
    return solved;
}

}  // namespace

SolvedPlan solveFirstFit(const CuttingProblem& problem, const SolveLimits& limits)
{
    const Clock::time_point start = Clock::now();
    WorkMeter meter = meterOf(limits, start);
    const IntegerModel model = integerModel(problem, exactUnits(problem).value());
    return ended(firstFit(problem, model, meter), meter, limits, start);
}

SolvedPlan solveBest(const CuttingProblem& problem, const SolveLimits& limits)
{
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    WorkMeter meter = meterOf(limits, start);

    const IntegerModel model = integerModel(problem, exactUnits(problem).value());
    SolvedPlan solved = firstFit(problem, model, meter);
    if (solved.finding == Finding::stockShort)
        return ended(std::move(solved), meter, limits, start);
    // When first fit runs out of the stock on hand, the search may still
    // find a plan that fits it; else first fit's pieces left over stand.
    const SolvedPlan firstFitOnly = solved;
    const Costs& costs = solved.costs;
    std::optional<Int128> best;
    if (solved.finding == Finding::plan)
        best = solved.value;

    const auto report = [&] {
        solved.stats.seconds = elapsed();
        if (limits.progress && solved.lowerBound)
            limits.progress({solved.stats.seconds,
                             best ? costs.inObjective(*best) : std::numeric_limits<double>::infinity(),
                             costs.inObjective(*solved.lowerBound)});
    };
    const auto raiseBound = [&](Int128 bound) { raiseTo(solved.lowerBound, bound); };
    const auto meets = [&] { return best && solved.lowerBound && meetsBound(*best, *solved.lowerBound); };
    raiseBound(0);
    if (problem.stock.size() == 1)
        raiseBound(martelloTothL2(model, 0) * costs.ofType[0]);
    const PieceCovers covers(model);
    const LeastBarCost pieceBound = pieceCoverBound(covers, costs, countsOf(problem));
    if (pieceBound.status != LeastBarCost::Status::infeasible)
        raiseBound(pieceBound.value);
    report();
    if (meets() || meter.interrupted())
        return ended(std::move(finished(problem, solved)), meter, limits, start);

    // The relaxation, seeded with first fit's bars.
    PatternLp lp(model, covers, costs, countsOf(problem));
    for (const Bar& bar : solved.result.plan.bars) {
        meter.add(ticks::lookUp(model.items.size()));
        Pattern pattern;
        if (patternOf(bar, problem, model, pattern))
            lp.addPattern(pattern);
    }
    const PatternLp::Solution root = lp.solveFirst(meter, limits.threads);
    if (root.bound)
        raiseBound(*root.bound);
    if (root.solved)
        solved.stats.lpValue =
            static_cast<double>(root.value) * static_cast<double>(costs.step) / static_cast<double>(costs.perUnit);
    report();

    PatternSearch search(problem, model, costs, lp, meter, best, solved.lowerBound);
    BranchAndPrice tree(model, costs, countsOf(problem), lp, search, meter, *solved.lowerBound);
    // A search's best plan, where it is better than the best so far.
    const auto takeBest = [&](const PatternSearch& from) {
        if (from.bestValue() && (!best || *from.bestValue() < *best)) {
            best = from.bestValue();
            solved.result = {from.best(), {}};
            solved.finding = Finding::plan;
            solved.value = *best;
        }
        report();
    };
    // One dive from the root first, which usually suffices. Then two
    // workers (TwoWorkers.h): this one branch and price, with half the
    // work left (dives from its nodes among it), then once bin completion
    // to the bound, and price and branch over the patterns made with a
    // quarter; the other dives from the root with more and more
    // discrepancies, choosing by lot among near equals, in an LP of its
    // own (never CBC, which is not safe in two threads).
    search.dive(0);
    takeBest(search);
    std::optional<Helper> helper;
    if (!search.done()) {
        // What the other worker starts from, taken before this one goes on.
        const std::vector<Pattern> pool = lp.patterns();
        const std::optional<Int128> startBest = best, startBound = solved.lowerBound;
        runTwoWorkers(
            limits.threads > 1,
            [&](Meetings& meetings) {
                meetAt(meetings, 0, meter, search);
                for (int round = 0; !search.done(); ++round) {
                    const bool explored = tree.explore(treeRoundWork(meter.left()));
                    raiseBound(tree.bound());
                    if (!explored)
                        break;
                    if (round == 1 && !search.done())
                        search.completeToBound(kCompletionWork);
                    if (round > 0 && !search.done())
                        search.combinePatterns(combiningWork(meter.left()));
                    takeBest(search);
                }
                meetings.leave(0, {search.bestValue(), search.lowerBound()});
            },
            [&](Meetings& meetings) {
                helper.emplace(problem, model, covers, costs, pool, meterOf(limits, start), startBest, startBound);
                meetAt(meetings, 1, helper->meter, helper->search);
                helper->search.perturb(kHelperSeed);
                for (int discrepancies = 1; discrepancies <= kMaxDiscrepancies && !helper->search.done();
                     ++discrepancies)
                    helper->search.dive(discrepancies);
                meetings.leave(1, {helper->search.bestValue(), helper->search.lowerBound()});
            });
        meter.setCheckpoint(kMeetingTicks, {});
    }
    takeBest(search);
    if (helper) {
        takeBest(helper->search);
        if (helper->search.lowerBound())
            raiseBound(*helper->search.lowerBound());
        solved.stats.work = helper->meter.used();
        solved.stats.dives = helper->search.dives();
    }
    solved.stats.lpSolves = lp.iterations();
    solved.stats.nodes = tree.nodes();
    solved.stats.dives += search.dives();
    solved.stats.patterns = lp.patterns().size();
    if (solved.finding != Finding::plan) {
        SolvedPlan partial = firstFitOnly;
        partial.stats = solved.stats;
        return ended(std::move(partial), meter, limits, start);
    }
    // Plans name each piece by the first demand of its length until here.
    finished(problem, solved);
    report();
    return ended(std::move(solved), meter, limits, start);
}
