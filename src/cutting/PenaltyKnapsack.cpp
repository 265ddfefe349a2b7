#include "PenaltyKnapsack.h"

#include <algorithm>

namespace {

// 32 MB of table at most.
constexpr Int128 kMostCells = Int128{1} << 22;
constexpr long long kMostNodes = 1 << 20;

// Copies of the item that a fill can hold, as powers of two: each bundle
// a 0/1 item of the table, which so covers every count.
std::vector<long long> bundlesOf(const KnapsackItem& item, long long capacity)
{
    std::vector<long long> bundles;
    long long left = item.size == 0 ? item.maxCopies : std::min(item.maxCopies, capacity / item.size);
    for (long long bundle = 1; left > 0; bundle *= 2) {
        bundles.push_back(std::min(bundle, left));
        left -= bundles.back();
    }
    return bundles;
}

// The items worth taking: of some value, with room for one.
std::vector<std::size_t> usefulItems(const std::vector<KnapsackItem>& items, long long capacity)
{
    std::vector<std::size_t> useful;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value > 0 && items[i].maxCopies > 0 && items[i].size <= capacity)
            useful.push_back(i);
    return useful;
}

class Search {
public:
    Search(const std::vector<KnapsackItem>& items, long long capacity, const std::vector<KnapsackPenalty>& penalties)
        : items_(items), order_(usefulItems(items, capacity)), width_(static_cast<std::size_t>(capacity) + 1),
          penalties_(penalties), held_(penalties.size(), 0), current_(items.size(), 0), best_(items.size(), 0)
    {
        // Largest first: the search decides the items that fill most first.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return items[a].size > items[b].size; });
        cutsOf_.resize(items.size());
        for (std::size_t c = 0; c < penalties.size(); ++c)
            if (penalties[c].weight > 0)
                for (const std::size_t item : penalties[c].items)
                    cutsOf_[item].push_back(c);
        fillTable();
    }

    void run() { dive(0, static_cast<long long>(width_) - 1, 0); }
    KnapsackFill fill() const
    {
        KnapsackFill fill;
        fill.copies = best_;
        fill.value = bestValue_;
        fill.upperBound = std::max(bestValue_, openBound_);
        fill.work = 1 + static_cast<long long>(items_.size() / 16) + static_cast<long long>(cells_ / 512) + nodes_;
        return fill;
    }

private:
    // most(k, room): the best fill without penalties of the items from
    // position k of the order on, within `room`; row order_.size() is 0.
    void fillTable()
    {
        table_.assign((order_.size() + 1) * width_, 0);
        for (std::size_t k = order_.size(); k-- > 0;) {
            const KnapsackItem& item = items_[order_[k]];
            long long* row = &table_[k * width_];
            std::copy(row + width_, row + 2 * width_, row);
            for (const long long copies : bundlesOf(item, static_cast<long long>(width_) - 1)) {
                const std::size_t size = static_cast<std::size_t>(copies * item.size);
                const long long value = copies * item.value;
                cells_ += width_;
                for (std::size_t c = width_; c-- > size;)
                    row[c] = std::max(row[c], row[c - size] + value);
            }
        }
    }
    long long most(std::size_t k, long long room) const { return table_[k * width_ + static_cast<std::size_t>(room)]; }

    // What taking `copies` of `item` more costs in penalties; held_ counts
    // them in.
    Int128 take(std::size_t item, long long copies)
    {
        Int128 cost = 0;
        for (const std::size_t c : cutsOf_[item]) {
            const long long before = held_[c];
            held_[c] += copies;
            cost += Int128{penalties_[c].weight} * (held_[c] / 2 - before / 2);
        }
        return cost;
    }

    // Penalties only grow as items are added, so the value so far plus the
    // best fill of the rest without them bounds the subtree.
    void dive(std::size_t k, long long room, Int128 value)
    {
        if (value > bestValue_) {
            bestValue_ = value;
            best_ = current_;
        }
        if (k == order_.size())
            return;
        const Int128 bound = value + most(k, room);
        if (bound <= bestValue_)
            return;
        if (++nodes_ > kMostNodes) {
            openBound_ = std::max(openBound_, bound);
            return;
        }
        const std::size_t i = order_[k];
        const KnapsackItem& item = items_[i];
        const long long fit = item.size == 0 ? item.maxCopies : std::min(item.maxCopies, room / item.size);
        for (long long copies = fit; copies >= 0; --copies) {
            const Int128 penalty = take(i, copies);
            current_[i] = copies;
            dive(k + 1, room - copies * item.size, value + Int128{copies} * item.value - penalty);
            take(i, -copies);
        }
        current_[i] = 0;
    }

    const std::vector<KnapsackItem>& items_;
    std::vector<std::size_t> order_;
    std::size_t width_;
    const std::vector<KnapsackPenalty>& penalties_;
    std::vector<std::vector<std::size_t>> cutsOf_;  // per item, the penalties it counts in
    std::vector<long long> held_;                   // per penalty, copies of its items taken
    std::vector<long long> table_;
    std::vector<long long> current_, best_;
    Int128 bestValue_ = 0, openBound_ = 0;
    Int128 cells_ = 0;
    long long nodes_ = 0;
};

}  // namespace

bool penaltyKnapsackFits(const std::vector<KnapsackItem>& items, long long capacity)
{
    Int128 bundles = 0;
    for (const KnapsackItem& item : items)
        if (item.maxCopies > 0 && item.size <= capacity)
            bundles += static_cast<Int128>(bundlesOf(item, capacity).size());
    return Int128{capacity + 1} * (bundles + 1) <= kMostCells;
}

KnapsackFill bestKnapsackWithPenalties(const std::vector<KnapsackItem>& items, long long capacity,
                                       const std::vector<KnapsackPenalty>& penalties)
{
    Search search(items, capacity, penalties);
    search.run();
    return search.fill();
}
