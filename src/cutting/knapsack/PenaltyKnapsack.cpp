#include "cutting/knapsack/PenaltyKnapsack.h"

#include "cutting/core/WorkMeter.h"

#include <algorithm>
#include <numeric>

namespace {

// 32 MB of table at most.
constexpr Int128 kMostCells = Int128{1} << 22;
constexpr long long kMostNodes = 1 << 20;

// Copies of `copies` at most, each of `size`, that a fill can hold, as
// powers of two: each bundle a 0/1 item of the table, which so covers
// every count.
std::vector<long long> bundlesOf(long long size, long long copies, long long capacity)
{
    std::vector<long long> bundles;
    long long left = size == 0 ? copies : std::min(copies, capacity / size);
    for (long long bundle = 1; left > 0; bundle *= 2) {
        bundles.push_back(std::min(bundle, left));
        left -= bundles.back();
    }
    return bundles;
}

// Items that a fill takes as one: an item alone, or the items that pairs
// `together` join, each of which it then holds as often as the others.
struct Unit {
    std::vector<std::size_t> items;
    long long size = 0, value = 0, maxCopies = 0;
};

std::vector<Unit> unitsOf(const std::vector<KnapsackItem>& items, const KnapsackPairs& pairs)
{
    std::vector<std::size_t> root(items.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](std::size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (const auto& [a, b] : pairs.together)
        if (items[a].maxCopies > 0 && items[b].maxCopies > 0)
            root[find(a)] = find(b);
    std::vector<Unit> units;
    std::vector<std::size_t> unitOf(items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t& unit = unitOf[find(i)];
        if (unit == items.size()) {
            unit = units.size();
            units.push_back({{}, 0, 0, items[i].maxCopies});
        }
        Unit& u = units[unit];
        u.items.push_back(i);
        u.size += items[i].size;
        u.value += items[i].value;
        u.maxCopies = std::min(u.maxCopies, items[i].maxCopies);
    }
    return units;
}

// The units worth taking: of some value, with room for one.
std::vector<std::size_t> usefulUnits(const std::vector<Unit>& units, long long capacity)
{
    std::vector<std::size_t> useful;
    for (std::size_t u = 0; u < units.size(); ++u)
        if (units[u].value > 0 && units[u].maxCopies > 0 && units[u].size <= capacity)
            useful.push_back(u);
    return useful;
}

// Search::table_, kept between calls on each thread.
thread_local std::vector<long long> tableMemory;

class Search {
public:
    Search(const std::vector<KnapsackItem>& items, long long capacity, const std::vector<KnapsackPenalty>& penalties,
           const KnapsackPairs& pairs)
        : items_(items), units_(unitsOf(items, pairs)), order_(usefulUnits(units_, capacity)),
          width_(static_cast<std::size_t>(capacity) + 1), penalties_(penalties), held_(penalties.size(), 0),
          copies_(units_.size(), 0), best_(units_.size(), 0)
    {
        // Largest first: the search decides the units that fill most first.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return units_[a].size > units_[b].size; });
        cutsOf_.resize(items.size());
        for (std::size_t c = 0; c < penalties.size(); ++c)
            if (penalties[c].weight > 0)
                for (const std::size_t item : penalties[c].items)
                    cutsOf_[item].push_back(c);
        std::vector<std::size_t> unitOf(items.size());
        for (std::size_t u = 0; u < units_.size(); ++u)
            for (const std::size_t i : units_[u].items)
                unitOf[i] = u;
        apartFrom_.resize(units_.size());
        for (const auto& [a, b] : pairs.apart) {
            apartFrom_[unitOf[a]].push_back(unitOf[b]);
            apartFrom_[unitOf[b]].push_back(unitOf[a]);
        }
        fillTable();
    }

    void run() { dive(0, static_cast<long long>(width_) - 1, 0); }
    KnapsackFill fill() const
    {
        KnapsackFill fill;
        fill.copies.assign(items_.size(), 0);
        for (std::size_t u = 0; u < units_.size(); ++u)
            for (const std::size_t item : units_[u].items)
                fill.copies[item] = best_[u];
        fill.value = bestValue_;
        fill.upperBound = std::max(bestValue_, openBound_);
        fill.work = ticks::pass(items_.size()) + ticks::table(cells_) + nodes_;
        return fill;
    }

private:
    // most(k, room): the best fill without penalties or rules apart of the
    // units from position k of the order on, within `room`; row
    // order_.size() is 0. Column generation prices thousands of times: the
    // table's memory is kept from one call to the next, as byTable's, and
    // every row but the last is written before it is read.
    void fillTable()
    {
        table_.resize((order_.size() + 1) * width_);
        std::fill(table_.end() - static_cast<std::ptrdiff_t>(width_), table_.end(), 0);
        for (std::size_t k = order_.size(); k-- > 0;) {
            const Unit& unit = units_[order_[k]];
            long long* row = &table_[k * width_];
            std::copy(row + width_, row + 2 * width_, row);
            for (const long long copies : bundlesOf(unit.size, unit.maxCopies, static_cast<long long>(width_) - 1)) {
                const std::size_t size = static_cast<std::size_t>(copies * unit.size);
                const long long value = copies * unit.value;
                cells_ += width_;
                for (std::size_t c = width_; c-- > size;)
                    row[c] = std::max(row[c], row[c - size] + value);
            }
        }
    }
    long long most(std::size_t k, long long room) const { return table_[k * width_ + static_cast<std::size_t>(room)]; }

    // What taking `copies` of unit u more costs in penalties; held_ counts
    // them in.
    Int128 take(std::size_t u, long long copies)
    {
        Int128 cost = 0;
        for (const std::size_t item : units_[u].items)
            for (const std::size_t c : cutsOf_[item]) {
                const long long before = held_[c];
                held_[c] += copies;
                cost += Int128{penalties_[c].weight} * (held_[c] / 2 - before / 2);
            }
        return cost;
    }

    // Penalties only grow as units are added, and rules apart only remove
    // fills, so the value so far plus the best fill of the rest without
    // either bounds the subtree.
    void dive(std::size_t k, long long room, Int128 value)
    {
        if (value > bestValue_) {
            bestValue_ = value;
            best_ = copies_;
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
        const std::size_t u = order_[k];
        const Unit& unit = units_[u];
        long long fit = unit.size == 0 ? unit.maxCopies : std::min(unit.maxCopies, room / unit.size);
        for (const std::size_t other : apartFrom_[u])
            if (copies_[other] > 0)
                fit = 0;
        for (long long copies = fit; copies >= 0; --copies) {
            const Int128 penalty = take(u, copies);
            copies_[u] = copies;
            dive(k + 1, room - copies * unit.size, value + Int128{copies} * unit.value - penalty);
            take(u, -copies);
        }
        copies_[u] = 0;
    }

    const std::vector<KnapsackItem>& items_;
    std::vector<Unit> units_;
    std::vector<std::size_t> order_;
    std::size_t width_;
    const std::vector<KnapsackPenalty>& penalties_;
    std::vector<std::vector<std::size_t>> cutsOf_;     // per item, the penalties it counts in
    std::vector<std::vector<std::size_t>> apartFrom_;  // per unit, those it may not share a fill with
    std::vector<long long> held_;                      // per penalty, copies of its items taken
    std::vector<long long> copies_, best_;             // per unit: taken so far, in the best fill
    std::vector<long long>& table_ = tableMemory;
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
            bundles += static_cast<Int128>(bundlesOf(item.size, item.maxCopies, capacity).size());
    return Int128{capacity + 1} * (bundles + 1) <= kMostCells;
}

KnapsackFill bestKnapsackWithPenalties(const std::vector<KnapsackItem>& items, long long capacity,
                                       const std::vector<KnapsackPenalty>& penalties, const KnapsackPairs& pairs)
{
    Search search(items, capacity, penalties, pairs);
    search.run();
    return search.fill();
}
