#include "cutting/heuristics/Offcuts.h"

#include "cutting/core/BarRule.h"
#include "cutting/core/Budgets.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/core/Objective.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Limbs = std::array<std::uint64_t, 5>;

// sum += value * 2^(64 * limb)
void addAt(Limbs& sum, UInt128 value, std::size_t limb)
{
    for (; value != 0 && limb < sum.size(); ++limb) {
        const UInt128 total = UInt128{sum[limb]} + static_cast<std::uint64_t>(value);
        sum[limb] = static_cast<std::uint64_t>(total);
        value = (value >> 64) + (total >> 64);
    }
}

void addSquare(Limbs& sum, Int128 r)
{
    const auto low = static_cast<std::uint64_t>(static_cast<UInt128>(r));
    const auto high = static_cast<std::uint64_t>(static_cast<UInt128>(r) >> 64);
    addAt(sum, UInt128{low} * low, 0);
    addAt(sum, UInt128{low} * high, 1);
    addAt(sum, UInt128{low} * high, 1);
    addAt(sum, UInt128{high} * high, 2);
}

// A piece of one of two bars, and the demand that names it.
struct Piece {
    Int128 size;  // its length and one kerf, in exact units
    std::uint32_t demand;
};

// Pieces of one size: `count` from `first` on in the pieces, longest first.
struct Length {
    Int128 size;
    std::size_t first, count;
};

// The fullest fill of `room` from `lengths` (longest first) that fills
// more than `floor`, if there is one: depth first, most copies first, cut
// off where every piece left could not beat the best so far, and done
// when the room is full. Its vectors serve one search after another.
class FullestFill {
public:
    // Copies per length; false when no fill beats the floor.
    bool find(const std::vector<Length>& lengths, Int128 room, Int128 floor)
    {
        lengths_ = &lengths;
        sizeFrom_.assign(lengths.size() + 1, 0);
        for (std::size_t k = lengths.size(); k-- > 0;)
            sizeFrom_[k] = sizeFrom_[k + 1] + lengths[k].size * static_cast<Int128>(lengths[k].count);
        current_.assign(lengths.size(), 0);
        bestFill_ = floor;
        found_ = false;
        nodes_ = 0;
        search(0, room, 0);
        return found_;
    }
    const std::vector<std::size_t>& best() const { return best_; }
    long long nodes() const { return nodes_; }

private:
    const std::vector<Length>* lengths_ = nullptr;
    std::vector<Int128> sizeFrom_;  // of every piece from each length on
    std::vector<std::size_t> current_, best_;
    Int128 bestFill_ = 0;
    bool found_ = false;
    long long nodes_ = 0;

    void search(std::size_t k, Int128 room, Int128 fill)
    {
        ++nodes_;
        if (fill > bestFill_) {
            bestFill_ = fill;
            best_ = current_;
            found_ = true;
        }
        const std::vector<Length>& lengths = *lengths_;
        if (k == lengths.size() || room == 0 || fill + std::min(room, sizeFrom_[k]) <= bestFill_ ||
            nodes_ >= kNodesPerPair)
            return;
        const Int128 fits = room / lengths[k].size;
        const std::size_t most =
            fits < static_cast<Int128>(lengths[k].count) ? static_cast<std::size_t>(fits) : lengths[k].count;
        for (std::size_t copies = most + 1; copies-- > 0;) {
            current_[k] = copies;
            search(k + 1, room - lengths[k].size * static_cast<Int128>(copies),
                   fill + lengths[k].size * static_cast<Int128>(copies));
        }
        current_[k] = 0;
    }
};

class Consolidation {
public:
    Consolidation(const CuttingProblem& problem, CuttingPlan& plan) : units_(exactUnits(problem).value()), plan_(plan)
    {
        for (const Bar& bar : plan.bars)
            left_.push_back(leftoverUnits(units_, bar));
    }

    const std::vector<Int128>& left() const { return left_; }

    // Repacks bars x and y when that moves their leftovers apart. However
    // their pieces are shared, the leftovers add up to the same S (each
    // bar keeps its type and some pieces, so the kerfs are as many), so
    // r_x^2 + r_y^2 rises exactly when the smaller leftover falls: a bar
    // filled fuller than either is now leaves the other more than either,
    // which therefore holds its rest. Counts the nodes searched in `work`.
    bool repack(std::size_t x, std::size_t y, long long& work)
    {
        gatherPieces(x, y);
        Int128 total = 0;
        for (const Piece& piece : pieces_)
            total += piece.size;
        Int128 least = std::min(left_[x], left_[y]);
        std::optional<std::size_t> full;  // the bar filled
        for (const std::size_t bar : {x, y}) {
            if (bar == y && plan_.bars[x].stockType == plan_.bars[y].stockType)
                break;  // the same fill again
            // A bar of this type holds pieces whose sizes sum to no more than this.
            const Int128 room = units_.usable[plan_.bars[bar].stockType] + units_.kerf;
            if (total <= room) {
                // Every piece on one bar would free the other, which
                // changes the plan's value: the shortest stays behind.
                if (room - (total - lengths_.back().size) >= least)
                    continue;
                taken_.clear();
                for (const Length& length : lengths_)
                    taken_.push_back(length.count);
                --taken_.back();
                least = room - (total - lengths_.back().size);
            } else {
                const bool found = search_.find(lengths_, room, room - least);
                work -= search_.nodes();
                if (!found)
                    continue;
                taken_ = search_.best();
                least = room;
                for (std::size_t k = 0; k < lengths_.size(); ++k)
                    least -= lengths_[k].size * static_cast<Int128>(taken_[k]);
            }
            full = bar;
        }
        if (!full)
            return false;
        const std::size_t other = *full == x ? y : x;
        Bar& filled = plan_.bars[*full];
        Bar& rest = plan_.bars[other];
        filled.cuts.clear();
        rest.cuts.clear();
        for (std::size_t k = 0; k < lengths_.size(); ++k)
            for (std::size_t c = 0; c < lengths_[k].count; ++c)
                (c < taken_[k] ? filled : rest).cuts.push_back(pieces_[lengths_[k].first + c].demand);
        left_[x] = leftoverUnits(units_, plan_.bars[x]);
        left_[y] = leftoverUnits(units_, plan_.bars[y]);
        return true;
    }

private:
    ExactUnits units_;
    CuttingPlan& plan_;
    std::vector<Int128> left_;  // per bar
    // Of the pair being repacked, reused from one pair to the next.
    std::vector<Piece> pieces_;
    std::vector<Length> lengths_;
    std::vector<std::size_t> taken_;  // copies per length for the filled bar
    FullestFill search_;

    void gatherPieces(std::size_t x, std::size_t y)
    {
        pieces_.clear();
        for (const std::size_t b : {x, y})
            for (const std::uint32_t d : plan_.bars[b].cuts)
                pieces_.push_back({units_.pieces[d] + units_.kerf, d});
        // Longest first, equal ones in the order they are cut.
        std::stable_sort(pieces_.begin(), pieces_.end(),
                         [](const Piece& a, const Piece& b) { return a.size > b.size; });
        lengths_.clear();
        for (std::size_t p = 0; p < pieces_.size(); ++p)
            if (p == 0 || pieces_[p].size != pieces_[p - 1].size)
                lengths_.push_back({pieces_[p].size, p, 1});
            else
                ++lengths_.back().count;
    }
};

}  // namespace

bool operator<(const OffcutScore& a, const OffcutScore& b)
{
    if (a.squares != b.squares)
        return std::lexicographical_compare(a.squares.rbegin(), a.squares.rend(), b.squares.rbegin(), b.squares.rend());
    return a.leftovers < b.leftovers;
}

OffcutScore offcutScore(const CuttingProblem& problem, const CuttingPlan& plan)
{
    const ExactUnits units = exactUnits(problem).value();
    OffcutScore score;
    std::vector<long long> left = countsOf(problem);
    for (const Bar& bar : plan.bars) {
        const Int128 r = leftoverUnits(units, bar);
        addSquare(score.squares, r);
        score.leftovers.push_back(r);
        --left[bar.stockType];
    }
    // A bar from the rack that the plan leaves whole is still there. Those
    // past one a piece are left whole by every plan alike: not counted.
    const long long pieces = totalPieces(problem);
    for (std::size_t t = 0; t < problem.stock.size(); ++t)
        if (fromRack(problem.stock[t]))
            for (long long k = std::max(0LL, *problem.stock[t].count - pieces); k < left[t]; ++k) {
                const Int128 whole = inUnits(problem.stock[t].length, units.perLength).value();
                addSquare(score.squares, whole);
                score.leftovers.push_back(whole);
            }
    std::sort(score.leftovers.begin(), score.leftovers.end(), std::greater<>());
    return score;
}

int consolidateOffcuts(const CuttingProblem& problem, CuttingPlan& plan, long long work)
{
    Consolidation consolidation(problem, plan);
    const std::vector<Int128>& left = consolidation.left();
    // The pass in which each bar last changed.
    std::vector<long long> changedIn(plan.bars.size(), 0);
    int repacks = 0;
    for (long long pass = 1;; ++pass) {
        // Bars with something left, emptiest first; pairs by the sum of
        // their places in that order, so that the pairs of the emptiest
        // bars, where most is to gain, come before the work runs out.
        std::vector<std::size_t> order;
        for (std::size_t b = 0; b < plan.bars.size(); ++b)
            if (left[b] > 0)
                order.push_back(b);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left[a] > left[b]; });
        const std::size_t n = order.size();
        bool changed = false;
        for (std::size_t sum = 1; sum + 1 < 2 * n; ++sum)
            for (std::size_t i = sum < n ? 0 : sum - n + 1; 2 * i < sum; ++i) {
                const std::size_t x = order[i], y = order[sum - i];
                if (--work < 0)
                    return repacks;
                // A pair neither of whose bars changed since the last pass
                // began was found wanting then, or in the pass before.
                if (pass > 1 && changedIn[x] < pass - 1 && changedIn[y] < pass - 1)
                    continue;
                if (left[x] > 0 && left[y] > 0 && consolidation.repack(x, y, work)) {
                    changedIn[x] = changedIn[y] = pass;
                    changed = true;
                    ++repacks;
                }
            }
        if (!changed)
            return repacks;
    }
}
