/*
 * Gathers every length to find one common unit, then converts each by it, keeping the order of the
 * stock and the demands.
 */
#include "cutting/core/ExactUnits.h"

#include <algorithm>

std::optional<ExactUnits> exactUnits(const CuttingProblem& problem)
{
    std::vector<Rational> lengths = {problem.kerf, problem.trim};
    for (const StockType& type : problem.stock)
        lengths.push_back(type.length);
    for (const Demand& demand : problem.demands)
        lengths.push_back(demand.length);
    ExactUnits units;
    const std::optional<Int128> unit = commonUnit(lengths, kMostExactUnits);
    if (!unit)
        return std::nullopt;
    units.perLength = *unit;
    bool fits = true;
    const auto inExactUnits = [&](const Rational& length) {
        const std::optional<Int128> value = inUnits(length, units.perLength);
        // One failure keeps this false while the conversion runs on; the test at the end then
        // discards the result.
        fits = fits && value && *value < kMostExactUnits;
        return value.value_or(0);
    };
    units.kerf = inExactUnits(problem.kerf);
    const Int128 trim = inExactUnits(problem.trim);
    for (const StockType& type : problem.stock) {
        // In eighths, a bar of 96 with trim 1/2 and kerf 1/8 has 768 - 4 = 764 usable, so a reach
        // of 765.
        units.usable.push_back(inExactUnits(type.length) - trim);
        units.reach = std::max(units.reach, units.usable.back() + units.kerf);
    }
    for (const Demand& demand : problem.demands)
        units.pieces.push_back(inExactUnits(demand.length));
    // Usable and kerf can each be below the limit while their sum is not.
    if (!fits || units.reach >= kMostExactUnits)
        return std::nullopt;
    return units;
}
