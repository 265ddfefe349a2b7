#include "cutting/heuristics/FirstFitDecreasing.h"

#include "FirstFitIndex.h"
#include "LongestFirst.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/core/WorkMeter.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// The open bars of one stock type, in an index of their used lengths.
template <class Units>
struct TypeBars {
    Units usable;      // L - T
    long long onHand;  // bars of this type still to be opened
    FirstFitIndex<Units> index{64};
    std::vector<std::size_t> barNumbers;             // local to global bar number
    std::size_t found = FirstFitIndex<Units>::npos;  // first local bar with room for the current length
};

struct Placement {
    std::uint32_t bar;
    std::uint32_t demand;
    long long count;
};

template <class Units>
struct SortedDemand {
    Units length;
    long long quantity;
    std::uint32_t demand;
};

// The demands longest first, equal lengths in cut-list order. Reading
// lengths and quantities from this list, in order, rather than from the
// demands spares a cache miss per demand.
template <class Units, class Key>
std::vector<SortedDemand<Units>> demandsLongestFirst(const CuttingProblem& problem, const ExactUnits& units)
{
    std::vector<SortedDemand<Units>> items;
    items.reserve(problem.demands.size());
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
        items.push_back({static_cast<Units>(units.pieces[d]), problem.demands[d].quantity, d});
    radixSort<Key>(items,
                   [](const SortedDemand<Units>& item) { return static_cast<Key>(~static_cast<Key>(item.length)); });
    return items;
}

// The index of each type finds the first of its bars with room exactly (see
// FirstFitIndex); the first bar overall is the one opened earliest among
// those. A type's found bar stays the first with room for a length until a
// piece goes there, since bars only ever fill up.
template <class Units, class Key>
CuttingResult firstFit(const CuttingProblem& problem, const ExactUnits& units)
{
    using Index = FirstFitIndex<Units>;
    const Units kerf = static_cast<Units>(units.kerf);
    std::vector<TypeBars<Units>> types;
    for (std::size_t t = 0; t < problem.stock.size(); ++t) {
        const StockType& type = problem.stock[t];
        types.push_back({static_cast<Units>(units.usable[t]),
                         type.count ? *type.count : std::numeric_limits<long long>::max(),
                         Index(64),
                         {}});
    }
    std::vector<std::size_t> longestFirst(types.size());
    std::iota(longestFirst.begin(), longestFirst.end(), 0);
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return types[a].usable > types[b].usable; });

    const std::vector<SortedDemand<Units>> order = demandsLongestFirst<Units, Key>(problem, units);

    CuttingResult result;
    std::vector<std::size_t> barTypes;  // per global bar, the type it was opened at
    std::vector<Units> barUsed;         // per global bar, the left side of the bar rule
    std::vector<Placement> placements;
    Units lastLength = -1;
    for (const auto& [piece, quantity, d] : order) {
        const Units step = kerf + piece;
        if (piece != lastLength)
            for (TypeBars<Units>& type : types)
                type.found = type.index.firstFit(step, type.usable);
        lastLength = piece;

        for (long long left = quantity; left > 0;) {
            TypeBars<Units>* chosen = nullptr;
            for (TypeBars<Units>& type : types)
                if (type.found != Index::npos &&
                    (!chosen || type.barNumbers[type.found] < chosen->barNumbers[chosen->found]))
                    chosen = &type;

            std::size_t local = 0;
            Units used = 0;
            long long placed = 0;
            if (chosen) {
                local = chosen->found;
                used = chosen->index.usedLength(local);
            } else {
                const auto opened = std::find_if(longestFirst.begin(), longestFirst.end(),
                                                 [&](std::size_t t) { return types[t].onHand > 0; });
                if (opened == longestFirst.end() || piece > types[*opened].usable) {
                    result.leftOver.push_back({d, left});
                    break;
                }
                chosen = &types[*opened];
                --chosen->onHand;
                local = chosen->barNumbers.size();
                chosen->barNumbers.push_back(barTypes.size());
                barTypes.push_back(*opened);
                barUsed.push_back(0);
                used = piece;
                placed = 1;
            }
            // The bars before this one have no room for this length, so the
            // next pieces go here for as long as they fit.
            while (placed < left && hasRoom(used, step, chosen->usable)) {
                used = used + step;
                ++placed;
            }
            chosen->index.set(local, used);
            barUsed[chosen->barNumbers[local]] = used;
            chosen->found =
                hasRoom(used, step, chosen->usable) ? local : chosen->index.firstFitAfter(local, step, chosen->usable);
            placements.push_back({static_cast<std::uint32_t>(chosen->barNumbers[local]), d, placed});
            left -= placed;
        }
    }

    std::vector<std::size_t> sizes(barTypes.size(), 0);
    for (const Placement& placement : placements)
        sizes[placement.bar] += static_cast<std::size_t>(placement.count);
    result.plan.bars.resize(barTypes.size());
    for (std::size_t b = 0; b < barTypes.size(); ++b)
        result.plan.bars[b].cuts.reserve(sizes[b]);
    for (const Placement& placement : placements)
        result.plan.bars[placement.bar].cuts.insert(result.plan.bars[placement.bar].cuts.end(),
                                                    static_cast<std::size_t>(placement.count), placement.demand);

    // Each bar, in the order opened, gives its type back and takes the
    // shortest type on hand that holds it; its own is always among them.
    std::vector<std::size_t> shortestFirst(longestFirst.rbegin(), longestFirst.rend());
    for (std::size_t b = 0; b < barTypes.size(); ++b) {
        ++types[barTypes[b]].onHand;
        for (std::size_t t : shortestFirst)
            if (types[t].onHand > 0 && barUsed[b] <= types[t].usable) {
                --types[t].onHand;
                result.plan.bars[b].stockType = t;
                break;
            }
    }
    return result;
}

}  // namespace

long long firstFitTicks(const CuttingProblem& problem, const CuttingPlan& plan)
{
    const auto demands = static_cast<long long>(problem.demands.size());
    const auto barTypes = static_cast<long long>(plan.bars.size() * problem.stock.size());
    return ticks::firstFit(demands, totalPieces(problem), barTypes);
}

std::vector<std::uint32_t> piecesFittingNoStock(const CuttingProblem& problem)
{
    std::vector<std::uint32_t> misfits;
    const Rational trim = problem.trim;
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d) {
        // c + T <= L, in fractions that cannot overflow.
        const Rational piece = problem.demands[d].length;
        const Int128 num =
            Int128{piece.numerator()} * trim.denominator() + Int128{trim.numerator()} * piece.denominator();
        const Int128 den = Int128{piece.denominator()} * trim.denominator();
        const bool fits = std::any_of(problem.stock.begin(), problem.stock.end(), [&](const StockType& type) {
            return compareFractions(num, den, type.length.numerator(), type.length.denominator()) <= 0;
        });
        if (!fits)
            misfits.push_back(d);
    }
    return misfits;
}

// Sums in the index never pass twice the reach, so 64 bits do for all but
// the largest units.
CuttingResult firstFitDecreasing(const CuttingProblem& problem)
{
    const ExactUnits units = exactUnits(problem).value();
    if (units.reach < (Int128{1} << 61))
        return firstFit<std::int64_t, std::uint64_t>(problem, units);
    return firstFit<Int128, UInt128>(problem, units);
}
