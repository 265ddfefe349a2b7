#include "cutting/bounds/LowerBounds.h"

#include <algorithm>
#include <cmath>

// For every K in [0, C/2]: the pieces above C - K take a bar each, those in
// (C/2, C - K] too, and the pieces in [K, C/2] need whatever room the
// second group leaves, bars of C beyond it. K runs over 0 and the sizes.
// Sums are in 128 bits: sizes below 2^62 times at most kMaxPlannerPieces.
long long martelloTothL2(const IntegerModel& model, std::size_t type)
{
    const Int128 capacity = model.boundCapacity[type];
    if (capacity == 0)
        return 0;
    struct Size {
        Int128 size;
        long long count;
    };
    std::vector<Size> sizes;
    for (const ItemType& item : model.items)
        sizes.push_back({item.boundSize, item.demand});
    std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.size > b.size; });

    std::vector<Int128> ks = {0};
    for (const Size& s : sizes)
        if (2 * s.size <= capacity)
            ks.push_back(s.size);
    Int128 best = 0;
    for (const Int128 k : ks) {
        Int128 big = 0, middle = 0, middleSum = 0, smallSum = 0;
        for (const Size& s : sizes) {
            if (s.size > capacity - k)
                big += s.count;
            else if (2 * s.size > capacity)
                middle += s.count, middleSum += s.size * s.count;
            else if (s.size >= k)
                smallSum += s.size * s.count;
        }
        const Int128 room = middle * capacity - middleSum;
        const Int128 extra = smallSum > room ? ceilingQuotient(smallSum - room, capacity) : 0;
        best = std::max(best, big + middle + extra);
    }
    return static_cast<long long>(best);
}

namespace {

// Bars on hand that a bound counts: a plan has no more bars than pieces.
Int128 barsThatCount(long long count, long long pieces) { return std::min(count, pieces); }

// The weights' bits: the bound multiplies a cost, a weight sum and a count
// of bars (below 2^24, see kMaxPlannerPieces) over the stock types, in 128
// bits.
int weightBits(const Costs& costs)
{
    Int128 dearest = 1;
    for (const Int128 cost : costs.ofType)
        dearest = std::max(dearest, cost);
    const int bits = 124 - 24 - bitLength(dearest) - bitLength(static_cast<Int128>(costs.ofType.size()) + 1);
    return std::min(bits, 60);
}

}  // namespace

DualWeights dualWeights(const std::vector<double>& duals, const std::vector<long long>& demand, const Costs& costs)
{
    DualWeights weights;
    weights.weight.assign(duals.size(), 0);
    const auto usable = [](double dual) { return std::isfinite(dual) && dual > 0 ? dual : 0.0; };
    double total = 0;
    for (std::size_t i = 0; i < duals.size(); ++i)
        total += usable(duals[i]) * static_cast<double>(demand[i]);
    // w.d stays below 2^(bits - 1), and the shift at most the bits, so that
    // a cost times 2^shift fits as well.
    const int bits = weightBits(costs);
    if (!(total > 0) || bits < 2)
        return weights;
    // Duals too large for the room the costs leave weigh nothing: a bound
    // of nothing, but one that holds.
    const int shift = std::min(bits, bits - 2 - std::ilogb(total));
    if (shift < 0)
        return weights;
    weights.shift = shift;
    for (std::size_t i = 0; i < duals.size(); ++i) {
        weights.weight[i] = static_cast<long long>(std::floor(std::ldexp(usable(duals[i]), weights.shift)));
        weights.ofDemand += Int128{weights.weight[i]} * demand[i];
    }
    return weights;
}

std::optional<LagrangianBound> lagrangianBound(const Costs& costs, const std::vector<long long>& counts,
                                               long long pieces, int shift, Int128 required,
                                               const std::vector<Int128>& mostPerBar)
{
    // Lambda as scale / per. The bound is concave in lambda, linear between
    // the lambdas at which c_t = lambda W_t for a limited type, so its most
    // lies at one of those or at the largest lambda the unlimited types
    // allow; the costs' step, the LP's own unit, is one more to try.
    std::vector<std::pair<Int128, Int128>> lambdas = {{std::max<Int128>(costs.step, 1), Int128{1} << shift}};
    std::optional<std::size_t> limiting;
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] < 0 && mostPerBar[t] > 0 &&
            (!limiting || costs.ofType[t] * mostPerBar[*limiting] < costs.ofType[*limiting] * mostPerBar[t]))
            limiting = t;
    if (limiting)
        lambdas = {{costs.ofType[*limiting], mostPerBar[*limiting]}};
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] >= 0 && mostPerBar[t] > 0 &&
            (!limiting || costs.ofType[t] * mostPerBar[*limiting] < costs.ofType[*limiting] * mostPerBar[t]))
            lambdas.push_back({costs.ofType[t], mostPerBar[t]});

    std::optional<LagrangianBound> best;
    for (const auto& [scale, per] : lambdas) {
        // (scale required + sum over limited t of u_t min(0, c_t per - scale W_t)) / per
        std::optional<Int128> num = checkedProduct(scale, required);
        for (std::size_t t = 0; t < counts.size() && num; ++t) {
            if (counts[t] < 0)
                continue;
            const std::optional<Int128> price = checkedProduct(costs.ofType[t], per);
            const std::optional<Int128> held = checkedProduct(scale, mostPerBar[t]);
            const std::optional<Int128> loss =
                price && held ? checkedProduct(barsThatCount(counts[t], pieces), std::min<Int128>(0, *price - *held))
                              : std::nullopt;
            num = loss ? checkedSum(*num, *loss) : std::nullopt;
        }
        if (num) {
            const LagrangianBound at{roundedUpToPlanValue(costs, *num, per),
                                     static_cast<double>(*num) / static_cast<double>(per)};
            best = best ? LagrangianBound{std::max(best->bound, at.bound), std::max(best->value, at.value)} : at;
        }
    }
    return best;
}
