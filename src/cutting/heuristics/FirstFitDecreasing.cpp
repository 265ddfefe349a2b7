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

// The bars first fit opens, in the order opened, each at the longest
// type on hand. The index of each type finds the first of its bars with
// room exactly (see FirstFitIndex); the first bar overall is the one
// opened earliest among those. A type's found bar stays the first with
// room for a length until a piece goes there, since bars only ever fill
// up.
template <class Units>
class FirstFitBars {
public:
    FirstFitBars(const CuttingProblem& problem, const ExactUnits& units) : kerf_(static_cast<Units>(units.kerf))
    {
        for (std::size_t t = 0; t < problem.stock.size(); ++t) {
            const StockType& type = problem.stock[t];
            types_.push_back({static_cast<Units>(units.usable[t]),
                              type.count ? *type.count : std::numeric_limits<long long>::max(),
                              Index(64),
                              {}});
        }
        longestFirst_.resize(types_.size());
        std::iota(longestFirst_.begin(), longestFirst_.end(), 0);
        std::stable_sort(longestFirst_.begin(), longestFirst_.end(),
                         [&](std::size_t a, std::size_t b) { return types_[a].usable > types_[b].usable; });
    }

    // Places `quantity` pieces of demand d, `piece` long, none longer than
    // those placed before; returns how many of them no type on hand takes.
    long long place(Units piece, long long quantity, std::uint32_t d)
    {
        const Units step = kerf_ + piece;
        if (piece != lastLength_)
            for (TypeBars<Units>& type : types_)
                type.found = type.index.firstFit(step, type.usable);
        lastLength_ = piece;

        for (long long left = quantity; left > 0;) {
            TypeBars<Units>* chosen = firstWithRoom();
            std::size_t local = 0;
            Units used = 0;
            long long placed = 0;
            if (chosen) {
                local = chosen->found;
                used = chosen->index.usedLength(local);
            } else {
                chosen = open(piece);
                if (!chosen)
                    return left;
                local = chosen->barNumbers.size() - 1;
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
            barUsed_[chosen->barNumbers[local]] = used;
            chosen->found =
                hasRoom(used, step, chosen->usable) ? local : chosen->index.firstFitAfter(local, step, chosen->usable);
            placements_.push_back({static_cast<std::uint32_t>(chosen->barNumbers[local]), d, placed});
            left -= placed;
        }
        return 0;
    }

    // The bars, each with the pieces placed in it.
    void writeCuts(CuttingPlan& plan) const
    {
        std::vector<std::size_t> sizes(barTypes_.size(), 0);
        for (const Placement& placement : placements_)
            sizes[placement.bar] += static_cast<std::size_t>(placement.count);
        plan.bars.resize(barTypes_.size());
        for (std::size_t b = 0; b < barTypes_.size(); ++b)
            plan.bars[b].cuts.reserve(sizes[b]);
        for (const Placement& placement : placements_)
            plan.bars[placement.bar].cuts.insert(plan.bars[placement.bar].cuts.end(),
                                                 static_cast<std::size_t>(placement.count), placement.demand);
    }

    // Each bar, in the order opened, gives its type back and takes the
    // shortest type on hand that holds it; its own is always among them.
    void takeShortestTypes(CuttingPlan& plan)
    {
        std::vector<std::size_t> shortestFirst(longestFirst_.rbegin(), longestFirst_.rend());
        for (std::size_t b = 0; b < barTypes_.size(); ++b) {
            ++types_[barTypes_[b]].onHand;
            for (std::size_t t : shortestFirst)
                if (types_[t].onHand > 0 && barUsed_[b] <= types_[t].usable) {
                    --types_[t].onHand;
                    plan.bars[b].stockType = t;
                    break;
                }
        }
    }

private:
    using Index = FirstFitIndex<Units>;

    // Of the types' found bars, the one opened first; nothing when none
    // has room.
    TypeBars<Units>* firstWithRoom()
    {
        TypeBars<Units>* chosen = nullptr;
        for (TypeBars<Units>& type : types_)
            if (type.found != Index::npos &&
                (!chosen || type.barNumbers[type.found] < chosen->barNumbers[chosen->found]))
                chosen = &type;
        return chosen;
    }

    // Opens a bar at the longest type on hand for a piece of `piece`;
    // nothing when no type is left or the longest cannot hold it.
    TypeBars<Units>* open(Units piece)
    {
        const auto opened = std::find_if(longestFirst_.begin(), longestFirst_.end(),
                                         [&](std::size_t t) { return types_[t].onHand > 0; });
        if (opened == longestFirst_.end() || piece > types_[*opened].usable)
            return nullptr;
        TypeBars<Units>& type = types_[*opened];
        --type.onHand;
        type.barNumbers.push_back(barTypes_.size());
        barTypes_.push_back(*opened);
        barUsed_.push_back(0);
        return &type;
    }

    Units kerf_;
    std::vector<TypeBars<Units>> types_;
    std::vector<std::size_t> longestFirst_;
    std::vector<std::size_t> barTypes_;  // per global bar, the type it was opened at
    std::vector<Units> barUsed_;         // per global bar, the left side of the bar rule
    std::vector<Placement> placements_;
    Units lastLength_ = -1;
};

template <class Units, class Key>
CuttingResult firstFit(const CuttingProblem& problem, const ExactUnits& units)
{
    FirstFitBars<Units> bars(problem, units);
    CuttingResult result;
    for (const auto& [piece, quantity, d] : demandsLongestFirst<Units, Key>(problem, units)) {
        const long long left = bars.place(piece, quantity, d);
        if (left > 0)
            result.leftOver.push_back({d, left});
    }
    bars.writeCuts(result.plan);
    bars.takeShortestTypes(result.plan);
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
