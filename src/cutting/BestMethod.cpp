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

// The method "best" on one problem, phase by phase: first fit and the
// bounds that need no LP, the root relaxation, a first dive, then two
// workers; each phase only where the ones before have not proven a plan.
class BestSearch {
public:
    BestSearch(const CuttingProblem& problem, const SolveLimits& limits)
        : problem_(problem), limits_(limits), start_(Clock::now()), meter_(meterOf(limits, start_)),
          model_(integerModel(problem, exactUnits(problem).value()))
    {
    }

    SolvedPlan run()
    {
        solved_ = firstFit(problem_, model_, meter_);
        if (solved_.finding == Finding::stockShort)
            return ended(std::move(solved_), meter_, limits_, start_);
        firstFitOnly_ = solved_;
        if (solved_.finding == Finding::plan)
            best_ = solved_.value;
        if (boundWithoutLp())
            return ended(std::move(finished(problem_, solved_)), meter_, limits_, start_);
        solveRelaxation();
        search_.emplace(problem_, model_, costs(), *lp_, meter_, best_, solved_.lowerBound);
        tree_.emplace(model_, costs(), countsOf(problem_), *lp_, *search_, meter_, *solved_.lowerBound);
        search_->dive(0);  // which usually suffices
        takeBest(*search_);
        if (!search_->done())
            searchOnTwoWorkers();
        return result();
    }

private:
    const Costs& costs() const { return solved_.costs; }

    // Martello and Toth's L2 with one stock type, and the least cost of
    // whole bars that hold the pieces: whether they prove first fit's plan,
    // or the search is to stop.
    bool boundWithoutLp()
    {
        raiseBound(0);
        if (problem_.stock.size() == 1)
            raiseBound(martelloTothL2(model_, 0) * costs().ofType[0]);
        covers_.emplace(model_);
        const LeastBarCost pieceBound = pieceCoverBound(*covers_, costs(), countsOf(problem_));
        if (pieceBound.status != LeastBarCost::Status::infeasible)
            raiseBound(pieceBound.value);
        report();
        return meets() || meter_.interrupted();
    }

    // The pattern LP's first solve, seeded with first fit's bars.
    void solveRelaxation()
    {
        lp_.emplace(model_, *covers_, costs(), countsOf(problem_));
        for (const Bar& bar : solved_.result.plan.bars) {
            meter_.add(ticks::lookUp(model_.items.size()));
            Pattern pattern;
            if (patternOf(bar, problem_, model_, pattern))
                lp_->addPattern(pattern);
        }
        const PatternLp::Solution root = lp_->solveFirst(meter_, limits_.threads);
        if (root.bound)
            raiseBound(*root.bound);
        if (root.solved)
            solved_.stats.lpValue = costs().lpInObjective(root.value);
        report();
    }

    // Two workers (TwoWorkers.h): this one branch and price, the other dives
    // from the root by lot, in an LP of its own (never CBC, which is not
    // safe in two threads), from what this one knows now.
    void searchOnTwoWorkers()
    {
        const std::vector<Pattern> pool = lp_->patterns();
        const std::optional<Int128> startBest = best_, startBound = solved_.lowerBound;
        runTwoWorkers(
            limits_.threads > 1, [&](Meetings& meetings) { branchAndPrice(meetings); },
            [&](Meetings& meetings) {
                helper_.emplace(problem_, model_, *covers_, costs(), pool, meterOf(limits_, start_), startBest,
                                startBound);
                diveByLot(meetings, *helper_);
            });
        meter_.setCheckpoint(kMeetingTicks, {});
    }

    // Rounds of branch and price, each with half the work left (dives from
    // its nodes among it); after the first, once bin completion to the
    // bound, and price and branch over the patterns made with a quarter.
    void branchAndPrice(Meetings& meetings)
    {
        PatternSearch& search = *search_;
        meetAt(meetings, 0, meter_, search);
        for (int round = 0; !search.done(); ++round) {
            const bool explored = tree_->explore(treeRoundWork(meter_.left()));
            raiseBound(tree_->bound());
            if (!explored)
                break;
            if (round == 1 && !search.done())
                search.completeToBound(kCompletionWork);
            if (round > 0 && !search.done())
                search.combinePatterns(combiningWork(meter_.left()));
            takeBest(search);
        }
        meetings.leave(0, {search.bestValue(), search.lowerBound()});
    }

    // Dives from the root with more and more discrepancies, choosing by lot
    // among near equals.
    static void diveByLot(Meetings& meetings, Helper& helper)
    {
        meetAt(meetings, 1, helper.meter, helper.search);
        helper.search.perturb(kHelperSeed);
        for (int discrepancies = 1; discrepancies <= kMaxDiscrepancies && !helper.search.done(); ++discrepancies)
            helper.search.dive(discrepancies);
        meetings.leave(1, {helper.search.bestValue(), helper.search.lowerBound()});
    }

    // The best plan of both workers with what they proved, or first fit's
    // partial plan where neither found one.
    SolvedPlan result()
    {
        takeBest(*search_);
        if (helper_) {
            takeBest(helper_->search);
            if (helper_->search.lowerBound())
                raiseBound(*helper_->search.lowerBound());
            solved_.stats.work = helper_->meter.used();
            solved_.stats.dives = helper_->search.dives();
        }
        solved_.stats.lpSolves = lp_->iterations();
        solved_.stats.nodes = tree_->nodes();
        solved_.stats.dives += search_->dives();
        solved_.stats.patterns = lp_->patterns().size();
        if (solved_.finding != Finding::plan) {
            SolvedPlan partial = firstFitOnly_;
            partial.stats = solved_.stats;
            return ended(std::move(partial), meter_, limits_, start_);
        }
        // Plans name each piece by the first demand of its length until here.
        finished(problem_, solved_);
        report();
        return ended(std::move(solved_), meter_, limits_, start_);
    }

    // A search's best plan, where it is better than the best so far.
    void takeBest(const PatternSearch& from)
    {
        if (from.bestValue() && (!best_ || *from.bestValue() < *best_)) {
            best_ = from.bestValue();
            solved_.result = {from.best(), {}};
            solved_.finding = Finding::plan;
            solved_.value = *best_;
        }
        report();
    }

    void raiseBound(Int128 bound) { raiseTo(solved_.lowerBound, bound); }
    bool meets() const { return best_ && solved_.lowerBound && meetsBound(*best_, *solved_.lowerBound); }

    void report()
    {
        solved_.stats.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        if (limits_.progress && solved_.lowerBound)
            limits_.progress({solved_.stats.seconds,
                              best_ ? costs().inObjective(*best_) : std::numeric_limits<double>::infinity(),
                              costs().inObjective(*solved_.lowerBound)});
    }

    const CuttingProblem& problem_;
    const SolveLimits& limits_;
    const Clock::time_point start_;
    WorkMeter meter_;
    const IntegerModel model_;
    SolvedPlan solved_;
    // When first fit runs out of the stock on hand, the search may still
    // find a plan that fits it; else first fit's pieces left over stand.
    SolvedPlan firstFitOnly_;
    std::optional<Int128> best_;
    // Made phase by phase, each from those before it.
    std::optional<PieceCovers> covers_;
    std::optional<PatternLp> lp_;
    std::optional<PatternSearch> search_;
    std::optional<BranchAndPrice> tree_;
    std::optional<Helper> helper_;
};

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
    return BestSearch(problem, limits).run();
}
