/*
 * Prices new patterns for the LP: duals become whole weights, a knapsack per stock type finds the
 * pattern worth most, and knapsack upper bounds feed the lower bounds. The result of bounding() is
 * passed to price(), which only reads it, so it holds while the LP's demand, ranges and costs stay
 * as they were. Weights, penalties and the Lagrangian bound share one shift; reducedCost() and
 * variants() work on the unscaled duals instead.
 */
#include "cutting/lp/PatternPricing.h"

#include "cutting/core/Budgets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

PatternPricer::PatternPricer(const MasterLp& lp, const PieceCovers& covers) : lp_(lp), pieceCovers_(covers)
{
    // Cuts and pairs serve the least cost only, and only where the table
    // behind the penalised knapsack stays small.
    const IntegerModel& model = lp_.model();
    penaltyPricing_ = lp_.goal() == MasterLp::Goal::leastCost;
    const std::vector<long long> ones(model.items.size(), 1);
    // One type whose table is too large turns penalties off for the whole LP. No duals exist yet,
    // hence the weights of 1. Without exact sizes both sets must fit, since price() runs a
    // knapsack over each.
    for (std::size_t t = 0; t < model.capacity.size() && penaltyPricing_; ++t)
        penaltyPricing_ = penaltyKnapsackFits(lp_.knapsackItems(ones, false), model.capacity[t]) &&
                          (model.exact || penaltyKnapsackFits(lp_.knapsackItems(ones, true), model.boundCapacity[t]));
}

PatternPricer::Bounding PatternPricer::bounding() const
{
    Bounding bounding;
    bounding.pieces = std::accumulate(lp_.demand().begin(), lp_.demand().end(), 0LL);
    // The weights' room is set by the costs the bound multiplies; finding
    // whether the stock suffices multiplies none.
    bounding.costs = lp_.costs();
    // With zero costs the covers decide only whether enough bars exist.
    if (lp_.goal() == MasterLp::Goal::cutEveryPiece)
        std::fill(bounding.costs.ofType.begin(), bounding.costs.ofType.end(), 0);
    bounding.ranges = barRanges(lp_.most(), bounding.pieces);
    for (std::size_t t = 0; t < bounding.ranges.size(); ++t)
        bounding.ranges[t].least = lp_.least()[t];
    bounding.pieceCovers = pieceCovers_.of(lp_.demand());
    return bounding;
}

std::vector<KnapsackPenalty> PatternPricer::penalties(const std::vector<double>& duals, int shift) const
{
    // A <= row's dual is at most zero; as for the weights, rounding it
    // down costs precision, never validity. Capped far below what could
    // overflow the knapsack's sums.
    std::vector<KnapsackPenalty> penalties;
    for (std::size_t c = 0; c < lp_.cuts().size(); ++c) {
        const double dual = -duals[static_cast<std::size_t>(lp_.cutRow(c))];
        // At shift 4 a dual of -0.8 becomes 0.8 * 16 = 12.8, floored to 12. One of the wrong sign
        // or not finite gives 0 but still gets its entry, because price() pairs penalties[c] with
        // cut c.
        const double scaled = std::isfinite(dual) && dual > 0 ? std::floor(std::ldexp(dual, shift)) : 0.0;
        penalties.push_back({lp_.cuts()[c].items, static_cast<long long>(std::min(scaled, 0x1p61))});
    }
    return penalties;
}

KnapsackFill PatternPricer::priced(const std::vector<KnapsackItem>& items, long long capacity,
                                   const std::vector<KnapsackPenalty>& penalties) const
{
    return penalties.empty() && lp_.pairs().empty()
               ? bestKnapsack(items, capacity)
               : bestKnapsackWithPenalties(items, capacity, penalties, lp_.pairs());
}

PatternPricer::Pricing PatternPricer::price(const std::vector<double>& duals, const Bounding& bounding,
                                            WorkMeter& meter) const
{
    const IntegerModel& model = lp_.model();
    Pricing pricing;
    const DualWeights weights = dualWeights(lp_.itemDuals(duals), lp_.demand(), bounding.costs);
    const std::vector<KnapsackItem> items = lp_.knapsackItems(weights.weight, false);
    const std::vector<KnapsackItem> boundItems = model.exact ? items : lp_.knapsackItems(weights.weight, true);
    const std::vector<KnapsackPenalty> penalties = this->penalties(duals, weights.shift);
    Int128 required = weights.ofDemand;
    // A penalty of 12 with a limit of 3 lowers a demand worth 100 to 64. The product is widened
    // first, as a weight near the cap could overflow long long.
    for (std::size_t c = 0; c < lp_.cuts().size(); ++c)
        required -= Int128{penalties[c].weight} * cutLimit(lp_.cuts()[c], lp_.demand());
    std::vector<Int128> mostPerBar;
    for (std::size_t t = 0; t < model.capacity.size(); ++t) {
        const KnapsackFill fill = priced(items, model.capacity[t], penalties);
        meter.add(fill.work);
        // With exact sizes one knapsack gives both pattern and bound; otherwise the bound needs
        // its own run over the bound sizes.
        if (model.exact) {
            mostPerBar.push_back(fill.upperBound);
        } else {
            const KnapsackFill most = priced(boundItems, model.boundCapacity[t], penalties);
            meter.add(most.work);
            mostPerBar.push_back(most.upperBound);
        }
        // A type that may not be used yields no pattern, but keeps its entry in mostPerBar, which
        // is indexed by type.
        if (lp_.most()[t] != 0)
            pricing.best.push_back({t, fill.copies});
    }
    // Copied, so that this pricing's cover does not stay in the bounding for the next.
    std::vector<BarCover> covers = bounding.pieceCovers;
    covers.push_back({mostPerBar, required});
    const LeastBarCost least = leastBarCost(bounding.costs.ofType, bounding.ranges, covers, kBarCountWork);
    pricing.provenShort = least.status == LeastBarCost::Status::infeasible;
    pricing.leastBarCost = least.value;
    if (lp_.goal() == MasterLp::Goal::leastCost)
        pricing.lagrangian =
            lagrangianBound(lp_.costs(), lp_.most(), bounding.pieces, weights.shift, required, mostPerBar);
    return pricing;
}

double PatternPricer::reducedCost(const Pattern& pattern, const std::vector<double>& duals) const
{
    const std::size_t items = lp_.model().items.size();
    // Cost less each row's dual times the column's entry; type t's count row sits at items + t. A
    // bar costing 10 with a count dual of -1 and two copies at dual 4 gives 10 + 1 - 8 = 3; only a
    // negative result can lower the LP's value.
    double cost = lp_.lpCost()[pattern.stockType] - duals[items + pattern.stockType];
    for (std::size_t i = 0; i < items; ++i)
        cost -= duals[i] * static_cast<double>(pattern.copies[i]);
    for (std::size_t c = 0; c < lp_.cuts().size(); ++c)
        cost -= duals[static_cast<std::size_t>(lp_.cutRow(c))] *
                static_cast<double>(cutCopies(lp_.cuts()[c], pattern.copies));
    return cost;
}

std::vector<Pattern> PatternPricer::variants(const Pattern& pattern, const std::vector<double>& duals) const
{
    const IntegerModel& model = lp_.model();
    long long room = model.capacity[pattern.stockType];
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)
        room -= pattern.copies[i] * model.items[i].size;
    std::vector<Pattern> found;
    for (std::size_t out = 0; out < pattern.copies.size(); ++out) {
        if (pattern.copies[out] == 0)
            continue;
        // A bar of 100 holding two 40s has room 20, so taking one out leaves 60 to refill.
        Pattern variant = pattern;
        --variant.copies[out];
        // Refilled with the piece worth most that fits, again and again.
        for (long long left = room + model.items[out].size;;) {
            std::optional<std::size_t> best;
            // The piece just removed is barred, as it could simply rebuild the pattern. Copies
            // stop at the demand, which also ends the loop; on equal duals the lower index wins.
            for (std::size_t i = 0; i < variant.copies.size(); ++i)
                if (i != out && variant.copies[i] < lp_.demand()[i] && model.items[i].size <= left && duals[i] > 0 &&
                    (!best || duals[i] > duals[*best]))
                    best = i;
            if (!best)
                break;
            ++variant.copies[*best];
            left -= model.items[*best].size;
        }
        found.push_back(std::move(variant));
    }
    return found;
}
