/*
 * Turns a planned dimension into the sums and sentences that a report shows. Bars are first
 * counted by stock type, then summed into a bought part and a rack part, and the texts are made
 * from those sums, rounded only at that point. The claim of optimality rests on something else:
 * the solver's value is compared with its lower bound, first as a whole, then in the bought part
 * alone, and what gap remains is put into words.
 */
#include "PlannedCuts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// The result runs parallel to the stock list, with 0 for a type no bar uses: bars of types 0, 2
// and 0 out of three types give 2, 0, 1.
std::vector<long long> barsOfEachType(const PlannedDimension& dimension)
{
    std::vector<long long> bars(dimension.problem.stock.size(), 0);
    for (const Bar& bar : dimension.plan().bars)
        ++bars[bar.stockType];
    return bars;
}

// Needs an `onHand` entry for each stock type. Only bought types add to the cost; a rack bar adds
// its length and count. The pieces' length comes from the demands and not from the bars' cuts, so
// it fits the bars only when the plan places every demanded piece.
PlanFigures figuresOf(const PlannedDimension& dimension)
{
    const CuttingProblem& problem = dimension.problem;
    const std::vector<long long> barsOfType = barsOfEachType(dimension);
    PlanFigures figures;
    figures.bars = dimension.plan().bars.size();
    for (std::size_t t = 0; t < problem.stock.size(); ++t)
        if (dimension.onHand[t]) {
            figures.rackBars += static_cast<std::size_t>(barsOfType[t]);
            figures.rack.add(problem.stock[t].length, barsOfType[t]);
        } else {
            figures.bought.add(problem.stock[t].length, barsOfType[t]);
            figures.cost.add(problem.stock[t].cost, barsOfType[t]);
        }
    for (const Demand& demand : problem.demands)
        figures.piecesLength.add(demand.length, demand.quantity);
    return figures;
}

// Whatever is cut into and does not end up in a piece counts as waste, an offcut that is kept
// included. With 200 bought, 100 from the rack and 270 in pieces it is 100 * 30 / 300 = 10. A plan
// without bars gives 0 instead of dividing by zero.
double PlanFigures::wastePercent() const
{
    const double cutLength = bought.nearestDouble() + rack.nearestDouble();
    return cutLength > 0 ? 100 * (cutLength - piecesLength.nearestDouble()) / cutLength : 0;
}

std::string boughtText(const PlannedDimension& dimension, const PlanFigures& figures, const LengthFormat& format)
{
    if (std::none_of(dimension.onHand.begin(), dimension.onHand.end(), [](bool onHand) { return onHand; }))
        return format.text(figures.bought) + " bought";
    // A cost equal to the length would only repeat the length, so it is shown when at least one
    // type that is not from the rack is priced otherwise.
    const bool costs = std::any_of(dimension.problem.stock.begin(), dimension.problem.stock.end(),
                                   [](const StockType& type) { return !fromRack(type) && type.cost != type.length; });
    std::string text = std::to_string(figures.bars - figures.rackBars) + " bought (" + format.text(figures.bought);
    // Rounded to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    if (costs)
        text += ", cost " + numberText(std::round(figures.cost.nearestDouble() * 100) / 100);
    return text + "), " + std::to_string(figures.rackBars) + " from the rack (" + format.text(figures.rack) + ")";
}

// Gives the shortest text that reads back as the same double, whatever the locale: 6.0 gives "6".
// to_chars writes no terminating zero, so the string is built up to the end it returns.
std::string numberText(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string numberText(Rational value) { return numberText(value.nearestDouble()); }

namespace {

// What the plan is proven to be the least of: "no plan costs less", or
// with a rack both parts, "least bought cost, then least rack length cut".
std::string leastText(const Costs& costs, bool buysNothing)
{
    // With the rack ranked, the claim has two parts in order of weight; the first is dropped when
    // there is nothing to buy.
    if (costs.rackFirst()) {
        const std::string rack = "least rack length cut";
        if (buysNothing)
            return rack;
        return (costs.objective == Objective::bars       ? "fewest bars bought, then "
                : costs.objective == Objective::material ? "least material bought, then "
                                                         : "least bought cost, then ") +
               rack;
    }
    if (buysNothing)
        return "nothing is bought";
    return costs.objective == Objective::bars       ? "no plan uses fewer bars"
           : costs.objective == Objective::material ? "no plan buys less material"
                                                    : "no plan costs less";
}

// Rounds to three decimals, then sets the inch mark right after the number but any other unit
// after a space: 12.3456 in inches gives 12.346".
std::string lengthText(double length, const LengthFormat& format)
{
    const std::string unit = format.unit == LengthUnit::in ? "\"" : std::string(" ") + unitName(format.unit);
    return numberText(std::round(length * 1000) / 1000) + unit;
}

}  // namespace

bool buysNothing(const PlannedDimension& dimension)
{
    return std::all_of(dimension.problem.stock.begin(), dimension.problem.stock.end(), fromRack);
}

// Compares only the bought part of value and bound, so it can hold for a plan that is not optimal:
// 3 bars bought in both, but more rack length cut than the bound. The bound is tested before it is
// read.
bool boughtProven(const SolvedPlan& solved)
{
    return solved.finding == Finding::plan && solved.lowerBound &&
           solved.costs.boughtUnits(solved.value) == solved.costs.boughtUnits(*solved.lowerBound);
}

// The cases go from the strongest claim to the weakest, and each relies on the ones before it
// having returned. Without a bound and without a stop there is nothing to claim, and the text is
// empty.
std::string optimalityText(const PlannedDimension& dimension, const LengthFormat& format)
{
    const SolvedPlan& solved = dimension.solved;
    if (!solved.lowerBound && !dimension.stopped)
        return {};
    const Costs& costs = solved.costs;
    const Objective objective = costs.objective;
    if (solved.optimal())
        return "optimal: " + leastText(costs, buysNothing(dimension));
    const std::string notProven =
        dimension.stopped ? "stopped before the end: not proven optimal" : "not proven optimal";
    // From here on the bound is there, and the code below reads it without asking again.
    if (!solved.lowerBound)
        return notProven;
    // What it buys may be proven where the rack length it cuts is not.
    if (costs.rackFirst() && boughtProven(solved)) {
        const double rackGap = costs.rackLength(solved.value) - costs.rackLength(*solved.lowerBound);
        const std::string cutting = "cutting up to " + lengthText(rackGap, format) + " less from the rack";
        const std::string stopped = dimension.stopped ? "stopped before the end: " : "";
        if (buysNothing(dimension))
            return stopped + "not proven optimal: a plan may exist " + cutting;
        // `false` is right here, as the case where nothing is bought has just returned.
        return "optimal in what it buys (" + leastText(Costs{objective}, false) + "); " + stopped +
               "a plan may exist buying as " + (objective == Objective::bars ? "few" : "little") + " and " + cutting;
    }
    // After a stop the text already holds a colon, so a semicolon joins the next part.
    const std::string mayExist = notProven + (dimension.stopped ? "; " : ": ") + "a plan may exist ";
    // The difference is taken in units and divided only at the end: 700 against 500 units at 100
    // per unit is a gap of 2, told as "2 bars fewer" when bars are counted.
    const double gap =
        nearestDouble(costs.boughtUnits(solved.value) - costs.boughtUnits(*solved.lowerBound), costs.perUnit);
    if (objective == Objective::bars) {
        const long long bars = std::llround(gap);
        return mayExist + "with up to " + std::to_string(bars) + (bars == 1 ? " bar" : " bars") + " fewer";
    }
    const std::string amount = numberText(std::round(gap * 1000) / 1000);
    return objective == Objective::material ? mayExist + "with up to " + lengthText(gap, format) + " less material"
                                            : mayExist + "costing up to " + amount + " less";
}
