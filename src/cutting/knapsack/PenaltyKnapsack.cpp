#include "cutting/knapsack/PenaltyKnapsack.h"

#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/Tables.h"

#include <algorithm>
#include <numeric>

namespace {

// 32 MB of table at most.
constexpr Int128 kMostCells = Int128{1} << 22;
constexpr long long kMostNodes = 1 << 20;

// Items that a fill takes as one: an item alone, or the items that pairs
// `together` join, each of which it then holds as often as the others.
struct ItemGroup {
    std::vector<std::size_t> items;
    long long size = 0, value = 0, maxCopies = 0;
};

std::vector<ItemGroup> groupsOf(const std::vector<KnapsackItem>& items, const KnapsackPairs& pairs)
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
    std::vector<ItemGroup> groups;
    std::vector<std::size_t> groupOf(items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t& group = groupOf[find(i)];
        if (group == items.size()) {
            group = groups.size();
            groups.push_back({{}, 0, 0, items[i].maxCopies});
        }
        ItemGroup& u = groups[group];
        u.items.push_back(i);
        u.size += items[i].size;
        u.value += items[i].value;
        u.maxCopies = std::min(u.maxCopies, items[i].maxCopies);
    }
    return groups;
}

// The groups worth taking: of some value, with room for one.
std::vector<std::size_t> usefulGroups(const std::vector<ItemGroup>& groups, long long capacity)
{
    std::vector<std::size_t> useful;
    for (std::size_t u = 0; u < groups.size(); ++u)
        if (groups[u].value > 0 && groups[u].maxCopies > 0 && groups[u].size <= capacity)
            useful.push_back(u);
    return useful;
}

class PenaltyBranchAndBound {
public:
    PenaltyBranchAndBound(const std::vector<KnapsackItem>& items, long long capacity,
                          const std::vector<KnapsackPenalty>& penalties, const KnapsackPairs& pairs)
        : items_(items), groups_(groupsOf(items, pairs)), order_(usefulGroups(groups_, capacity)),
          width_(static_cast<std::size_t>(capacity) + 1), penalties_(penalties), held_(penalties.size(), 0),
          copies_(groups_.size(), 0), best_(groups_.size(), 0)
    {
        // Largest first: the search decides the groups that fill most first.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return groups_[a].size > groups_[b].size; });
        cutsOf_.resize(items.size());
        for (std::size_t c = 0; c < penalties.size(); ++c)
            if (penalties[c].weight > 0)
                for (const std::size_t item : penalties[c].items)
                    cutsOf_[item].push_back(c);
        std::vector<std::size_t> groupOf(items.size());
        for (std::size_t u = 0; u < groups_.size(); ++u)
            for (const std::size_t i : groups_[u].items)
                groupOf[i] = u;
        apartFrom_.resize(groups_.size());
        for (const auto& [a, b] : pairs.apart) {
            apartFrom_[groupOf[a]].push_back(groupOf[b]);
            apartFrom_[groupOf[b]].push_back(groupOf[a]);
        }
        fillTable();
    }

    void run() { branch(0, static_cast<long long>(width_) - 1, 0); }
    KnapsackFill fill() const
    {
        KnapsackFill fill;
        fill.copies.assign(items_.size(), 0);
        for (std::size_t u = 0; u < groups_.size(); ++u)
            for (const std::size_t item : groups_[u].items)
                fill.copies[item] = best_[u];
        fill.value = bestValue_;
        fill.upperBound = std::max(bestValue_, openBound_);
        fill.work = ticks::pass(items_.size()) + ticks::table(cells_) + nodes_;
        return fill;
    }

private:
    // most(k, room): the best fill without penalties or rules apart of the
    // groups from position k of the order on, within `room`; row
    // order_.size() is 0. Column generation prices thousands of times: the
    // table's memory is kept from one call to the next, as fillByTable's, and
    // every row but the last is written before it is read.
    void fillTable()
    {
        table_.resize((order_.size() + 1) * width_);
        std::fill(table_.end() - static_cast<std::ptrdiff_t>(width_), table_.end(), 0);
        for (std::size_t k = order_.size(); k-- > 0;) {
            const ItemGroup& group = groups_[order_[k]];
            long long* row = &table_[k * width_];
            std::copy(row + width_, row + 2 * width_, row);
            forEachBundle(group.size, group.maxCopies, static_cast<long long>(width_) - 1, [&](long long copies) {
                const std::size_t size = static_cast<std::size_t>(copies * group.size);
                const long long value = copies * group.value;
                cells_ += width_;
                for (std::size_t c = width_; c-- > size;)
                    row[c] = std::max(row[c], row[c - size] + value);
            });
        }
    }
    long long most(std::size_t k, long long room) const { return table_[k * width_ + static_cast<std::size_t>(room)]; }

    // What taking `copies` of group u more costs in penalties; held_ counts
    // them in.
    Int128 take(std::size_t u, long long copies)
    {
        Int128 cost = 0;
        for (const std::size_t item : groups_[u].items)
            for (const std::size_t c : cutsOf_[item]) {
                const long long before = held_[c];
                held_[c] += copies;
                cost += Int128{penalties_[c].weight} * (held_[c] / 2 - before / 2);
            }
        return cost;
    }

    // Penalties only grow as groups are added, and rules apart only remove
    // fills, so the value so far plus the best fill of the rest without
    // either bounds the subtree.
    void branch(std::size_t k, long long room, Int128 value)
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
        const ItemGroup& group = groups_[u];
        long long fit = group.size == 0 ? group.maxCopies : std::min(group.maxCopies, room / group.size);
        for (const std::size_t other : apartFrom_[u])
            if (copies_[other] > 0)
                fit = 0;
        for (long long copies = fit; copies >= 0; --copies) {
            const Int128 penalty = take(u, copies);
            copies_[u] = copies;
            branch(k + 1, room - copies * group.size, value + Int128{copies} * group.value - penalty);
            take(u, -copies);
        }
        copies_[u] = 0;
    }

    const std::vector<KnapsackItem>& items_;
    std::vector<ItemGroup> groups_;
    std::vector<std::size_t> order_;
    std::size_t width_;
    const std::vector<KnapsackPenalty>& penalties_;
    std::vector<std::vector<std::size_t>> cutsOf_;     // per item, the penalties it counts in
    std::vector<std::vector<std::size_t>> apartFrom_;  // per group, those it may not share a fill with
    std::vector<long long> held_;                      // per penalty, copies of its items taken
    std::vector<long long> copies_, best_;             // per group: taken so far, in the best fill
    std::vector<long long>& table_ = tableMemory<Table::penalised, long long>();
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
            forEachBundle(item.size, item.maxCopies, capacity, [&](long long) { ++bundles; });
    return Int128{capacity + 1} * (bundles + 1) <= kMostCells;
}

KnapsackFill bestKnapsackWithPenalties(const std::vector<KnapsackItem>& items, long long capacity,
                                       const std::vector<KnapsackPenalty>& penalties, const KnapsackPairs& pairs)
{
    PenaltyBranchAndBound search(items, capacity, penalties, pairs);
    search.run();
    return search.fill();
}
