#include "cutting/lp/Stabilisation.h"

#include "cutting/core/Budgets.h"
#include "cutting/lp/MasterLp.h"
#include "cutting/lp/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

void DualCenter::restart(std::vector<double> duals)
{
    duals_ = std::move(duals);
    value_.reset();
}

void DualCenter::resume(std::size_t rows)
{
    // An empty center stays empty, so that weight() gives 0 instead of pulling toward zeros.
    if (!duals_.empty())
        duals_.resize(rows, 0.0);
    value_.reset();
}

double DualCenter::weight(bool missed, bool smoothing) const
{
    return missed || duals_.empty() ? 0 : !value_ ? 1 : smoothing ? kSmoothing : 0;
}

std::vector<double> DualCenter::toward(double weight, const std::vector<double>& duals) const
{
    std::vector<double> at = duals;
    // At weight 0 the center is not read, as it may be empty; otherwise it needs an entry for
    // every row. Weight 0.25 with center 4 and dual 8 gives 7.
    for (std::size_t r = 0; r < at.size() && weight != 0; ++r)
        at[r] = weight * duals_[r] + (1 - weight) * duals[r];
    return at;
}

void DualCenter::offer(const std::vector<double>& at, double value)
{
    // After a reset the first offer wins whatever its value; later ties keep the older center.
    if (!value_ || value > *value_) {
        duals_ = at;
        value_ = value;
    }
}

bool DualCenter::meets(double lpValue, Int128 step) const
{
    // Needs an offer since the last reset, as value_ is read unchecked once step is positive. A
    // value of 1200 at step 100 is compared as 12.
    return step > 0 &&
           *value_ / static_cast<double>(step) >= lpValue - kReducedCostTolerance * std::max(1.0, std::abs(lpValue));
}

std::vector<double> firstCenter(const MasterLp& lp)
{
    const IntegerModel& model = lp.model();
    // With a rack, at what is bought: the rack's bars are few and all but
    // free, and would start every length near nothing.
    const Costs& costs = lp.costs();
    bool anyBought = false;
    for (std::size_t t = 0; t < model.capacity.size(); ++t)
        anyBought = anyBought || (lp.most()[t] != 0 && costs.bought(t));
    double perUnit = std::numeric_limits<double>::infinity();
    // Costs of 50 for 100 and 90 for 200 give 0.5 and 0.45 per unit, so a piece of 40 starts at
    // 18. With no usable type perUnit stays infinite and the center all zero.
    for (std::size_t t = 0; t < model.capacity.size(); ++t)
        if (lp.most()[t] != 0 && model.capacity[t] > 0 && (costs.bought(t) || !anyBought))
            perUnit = std::min(perUnit, lp.lpCost()[t] / static_cast<double>(model.capacity[t]));
    std::vector<double> center(static_cast<std::size_t>(lp.rows()), 0.0);
    for (std::size_t i = 0; i < model.items.size() && std::isfinite(perUnit); ++i)
        center[i] = perUnit * static_cast<double>(model.items[i].size);
    return center;
}

// A stand-in's flow is carried by patterns holding its longer piece, one
// of which each cuts as the shorter instead; longest first, so that a
// chain of stand-ins passes down through the patterns made before.
void addPatternsUndoingStandIns(MasterLp& lp, WorkMeter& meter)
{
    std::vector<std::pair<Pattern, double>> used;  // with their values, as they change
    for (std::size_t p = 0; p < lp.patterns().size(); ++p)
        if (const double value = lp.patternValue(p); value > kUsedTolerance)
            used.emplace_back(lp.patterns()[p], value);
    std::vector<Pattern> made;
    for (const MasterLp::StandIn& standIn : lp.standIns()) {
        double left = lp.columnValue(standIn.column);
        if (left <= kUsedTolerance)
            continue;
        meter.add(ticks::pass(used.size()));
        // The list grows while it is walked, hence indices: a pattern with two longer pieces at
        // value 1 and 2 left to move is changed once, then its changed copy again.
        for (std::size_t u = 0; u < used.size() && left > kUsedTolerance; ++u) {
            if (used[u].first.copies[standIn.longer] == 0 || used[u].second <= kUsedTolerance)
                continue;
            const double moved = std::min(left, used[u].second);
            Pattern changed = used[u].first;
            --changed.copies[standIn.longer];
            ++changed.copies[standIn.longer + 1];
            used[u].second -= moved;
            left -= moved;
            used.emplace_back(changed, moved);
            made.push_back(std::move(changed));
        }
    }
    for (const Pattern& pattern : made)
        lp.addPattern(pattern);
}
