#include "cutting/core/IntegerModel.h"

#include <algorithm>
#include <map>

namespace {

// Capacities stay below this, so that a knapsack's room plus a size never
// overflows 64 bits.
constexpr Int128 kMostModelUnits = Int128{1} << 62;

}  // namespace

IntegerModel integerModel(const CuttingProblem& problem, const ExactUnits& units)
{
    // Per distinct length, longest first: its demand and c + K in exact units.
    std::map<Rational, std::pair<long long, Int128>, std::greater<>> lengths;
    for (std::size_t d = 0; d < problem.demands.size(); ++d) {
        auto& [demand, size] = lengths[problem.demands[d].length];
        demand += problem.demands[d].quantity;
        size = units.pieces[d] + units.kerf;
    }
    std::vector<Int128> rooms;  // per stock type, L - T + K in exact units
    for (const Int128 usable : units.usable)
        rooms.push_back(std::max<Int128>(0, usable + units.kerf));

    // The coarsest unit that is still exact: the greatest common divisor.
    Int128 unit = 0;
    for (const auto& [length, item] : lengths)
        unit = greatestCommonDivisor(unit, item.second);
    for (const Int128 room : rooms)
        unit = greatestCommonDivisor(unit, room);
    const Int128 widest = *std::max_element(rooms.begin(), rooms.end());
    IntegerModel model;
    model.exact = widest / unit < kMostModelUnits;
    if (!model.exact) {
        unit = 1;
        while (ceilingQuotient(widest, unit) >= kMostModelUnits)
            unit *= 2;
    }
    const auto down = [&](Int128 value) { return static_cast<long long>(value / unit); };
    const auto up = [&](Int128 value) { return static_cast<long long>(ceilingQuotient(value, unit)); };
    for (const auto& [length, item] : lengths)
        model.items.push_back({length, item.first, up(item.second), down(item.second)});
    for (const Int128 room : rooms) {
        model.capacity.push_back(down(room));
        model.boundCapacity.push_back(up(room));
    }
    return model;
}

std::vector<long long> demandOf(const IntegerModel& model)
{
    std::vector<long long> demand;
    for (const ItemType& item : model.items)
        demand.push_back(item.demand);
    return demand;
}

long long totalPieces(const IntegerModel& model)
{
    long long pieces = 0;
    for (const ItemType& item : model.items)
        pieces += item.demand;
    return pieces;
}
