#include "IntegerModel.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kLargestUnits = 1e12;

// Whether `value` inches are a whole number of units at `scale`; exactly,
// or within rounding of the decimal it was written as.
bool whole(double value, double scale, bool exactly)
{
    const double units = value * scale;
    if (!(std::fabs(units) < kLargestUnits))
        return false;
    const double error = std::fabs(units - std::round(units));
    return exactly ? error == 0 : error <= 1e-7 * std::max(1.0, std::fabs(units));
}

}  // namespace

IntegerModel integerModel(const CuttingProblem& problem)
{
    IntegerModel model;
    std::vector<double> values = {problem.kerf, problem.trim};
    for (const StockType& type : problem.stock)
        values.push_back(type.length);
    for (const Demand& demand : problem.demands)
        values.push_back(demand.length);

    // Powers of two first: binary fractions are exact in double, and so is
    // every sum the bar rule makes of them. Then decimals.
    std::vector<std::pair<double, bool>> scales;
    for (int bits = 0; bits <= 16; ++bits)
        scales.push_back({std::ldexp(1.0, bits), true});
    for (double decimal = 10; decimal <= 1e6; decimal *= 10)
        for (int bits = 0; bits <= 6; ++bits)
            scales.push_back({decimal * std::ldexp(1.0, bits), false});
    bool found = false;
    model.unitsPerInch = 1e6;
    for (const auto& [scale, binary] : scales)
        if (std::all_of(values.begin(), values.end(), [&](double v) { return whole(v, scale, binary); })) {
            model.unitsPerInch = scale;
            model.exact = binary;
            found = true;
            break;
        }
    const double s = model.unitsPerInch;
    const auto nearest = [&](double v) { return static_cast<long long>(std::llround(v * s)); };
    const auto up = [&](double v) { return found ? nearest(v) : static_cast<long long>(std::ceil(v * s)); };
    const auto down = [&](double v) { return found ? nearest(v) : static_cast<long long>(std::floor(v * s)); };

    std::map<double, long long, std::greater<>> demandOfLength;
    for (const Demand& demand : problem.demands)
        demandOfLength[demand.length] += demand.quantity;
    for (const auto& [length, demand] : demandOfLength)
        model.items.push_back({length, demand, up(length) + up(problem.kerf), down(length) + down(problem.kerf)});
    for (const StockType& type : problem.stock) {
        const long long capacity = down(type.length) - up(problem.trim) + down(problem.kerf);
        model.capacity.push_back(capacity);
        // Decimals that double cannot hold exactly may round in the bar
        // rule's favour by less than a unit.
        model.boundCapacity.push_back(up(type.length) - down(problem.trim) + up(problem.kerf) + (model.exact ? 0 : 1));
    }
    return model;
}
