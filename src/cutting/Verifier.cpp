#include "cutting/Verifier.h"

#include <string>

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
    FractionSum worth;
    for (const Bar& bar : solved.result.plan.bars) {
        const StockType& type = problem.stock[bar.stockType];
        worth.add(solved.costs.objective == Objective::bars       ? Rational(1)
                  : solved.costs.objective == Objective::material ? type.length
                                                                  : type.cost);
    }
    if (!worth.exact || solved.value < 0 ||
        compareFractions(worth.num, worth.den, solved.value, solved.costs.perUnit) != 0)
        return "its value is not what its bars are worth";
    if (solved.lowerBound && *solved.lowerBound > solved.value)
        return "its lower bound is above its value";
    return {};
}
