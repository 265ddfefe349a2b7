#include "cutting/Verifier.h"

#include <algorithm>
#include <string>

namespace {

// One bar of `type` by the objective, of what is bought.
Rational worthOf(Objective objective, const StockType& type)
{
    return objective == Objective::bars ? Rational(1) : objective == Objective::material ? type.length : type.cost;
}

// A value with a rack orders plans by what they buy only if every bought
// type's worth is a whole number of the costs' steps and the rack's scale
// passes the most rack length any plan can cut.
std::string rackScaleFault(const CuttingProblem& problem, const Costs& costs)
{
    long long pieces = 0;
    for (const Demand& demand : problem.demands)
        pieces += demand.quantity;
    FractionSum most;
    for (const StockType& type : problem.stock) {
        if (fromRack(type)) {
            most.add(type.length, std::min(*type.count, pieces));
            continue;
        }
        // worth = k boughtStep / perUnit for a whole k
        const Rational worth = worthOf(costs.objective, type);
        const std::optional<Int128> steps = checkedProduct(costs.boughtStep, worth.denominator());
        const std::optional<Int128> units = checkedProduct(worth.numerator(), costs.perUnit);
        const bool whole = steps && units && (*steps == 0 ? *units == 0 : *units % *steps == 0);
        if (!whole)
            return "its value does not count what is bought in whole steps";
    }
    const std::optional<Int128> scale = checkedProduct(costs.rackScale, most.den);
    const std::optional<Int128> rack = checkedProduct(most.num, costs.rackPerLength);
    if (!most.exact || !scale || !rack || *scale <= *rack)
        return "its value lets rack length outweigh what is bought";
    return {};
}

}  // namespace

// Written apart from the methods on purpose: it sums each bar itself, by the
// rule as stated and in fractions, rather than through the whole units the
// methods use.
std::string verifyPlan(const CuttingProblem& problem, const CuttingPlan& plan)
{
    std::vector<long long> cut(problem.demands.size(), 0);
    std::vector<long long> used(problem.stock.size(), 0);
    for (std::size_t b = 0; b < plan.bars.size(); ++b) {
        const Bar& bar = plan.bars[b];
        const std::string name = "bar " + std::to_string(b + 1);
        if (bar.stockType >= problem.stock.size())
            return name + " is cut from a stock type that does not exist";
        if (bar.cuts.empty())
            return name + " has no cuts";
        // c1 + (K + c2) + ... + (K + cn) + T against L.
        FractionSum length;
        length.add(problem.trim);
        for (std::size_t k = 0; k < bar.cuts.size(); ++k) {
            const std::uint32_t demand = bar.cuts[k];
            if (demand >= problem.demands.size())
                return name + " cuts a piece of no demand";
            ++cut[demand];
            if (k > 0)
                length.add(problem.kerf);
            length.add(problem.demands[demand].length);
        }
        const Rational stock = problem.stock[bar.stockType].length;
        if (!length.exact || compareFractions(length.num, length.den, stock.numerator(), stock.denominator()) > 0)
            return name + " does not hold its pieces";
        ++used[bar.stockType];
    }
    for (std::size_t d = 0; d < cut.size(); ++d)
        if (cut[d] != problem.demands[d].quantity)
            return "demand " + std::to_string(d + 1) + " is cut " + std::to_string(cut[d]) + " times, not " +
                   std::to_string(problem.demands[d].quantity);
    for (std::size_t t = 0; t < used.size(); ++t)
        if (problem.stock[t].count && used[t] > *problem.stock[t].count)
            return "stock type " + std::to_string(t + 1) + " is used " + std::to_string(used[t]) + " times, but " +
                   std::to_string(*problem.stock[t].count) + " are on hand";
    return {};
}

std::string verifyClaim(const CuttingProblem& problem, const SolvedPlan& solved)
{
    if (solved.finding != Finding::plan || !solved.result.leftOver.empty())
        return "it claims a plan without one";
    const std::string fault = verifyPlan(problem, solved.result.plan);
    if (!fault.empty())
        return fault;
    // What the plan buys, by the objective, and the rack length it cuts.
    FractionSum worth, rack;
    for (const Bar& bar : solved.result.plan.bars) {
        const StockType& type = problem.stock[bar.stockType];
        if (fromRack(type))
            rack.add(type.length);
        else
            worth.add(worthOf(solved.costs.objective, type));
    }
    const Costs& costs = solved.costs;
    const bool anyRack = std::any_of(problem.stock.begin(), problem.stock.end(), fromRack);
    if (costs.rackFirst() && !anyRack)
        return "its objective has a rack the stock has not";
    if (solved.value < 0 || !worth.exact || !rack.exact)
        return "its value is not what its bars are worth";
    if (!costs.rackFirst()) {
        if (compareFractions(worth.num, worth.den, solved.value, costs.perUnit) != 0)
            return "its value is not what its bars are worth";
    } else {
        if (const std::string scaleFault = rackScaleFault(problem, costs); !scaleFault.empty())
            return scaleFault;
        const Int128 bought = solved.value / costs.rackScale, cut = solved.value % costs.rackScale;
        const std::optional<Int128> boughtUnits = checkedProduct(bought, costs.boughtStep);
        if (!boughtUnits || compareFractions(worth.num, worth.den, *boughtUnits, costs.perUnit) != 0)
            return "its value is not what its bars buy";
        if (compareFractions(rack.num, rack.den, cut, costs.rackPerLength) != 0)
            return "its value is not the rack length it cuts";
    }
    if (solved.lowerBound && *solved.lowerBound > solved.value)
        return "its lower bound is above its value";
    return {};
}
