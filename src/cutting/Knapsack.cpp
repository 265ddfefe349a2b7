#include "Knapsack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr double kTableCells = 5e6;

struct Piece {  // a power-of-two bundle of one item's copies
    std::size_t item;
    long long copies;
    long long size;
    double value;
};

KnapsackFill byTable(const std::vector<KnapsackItem>& items, const std::vector<Piece>& pieces, long long capacity)
{
    // Column generation prices thousands of times: the table's memory is
    // kept from one call to the next rather than asked of the system anew.
    thread_local std::vector<double> best;
    thread_local std::vector<unsigned char> taken;  // piece by piece, a row of capacities each
    const std::size_t width = static_cast<std::size_t>(capacity) + 1;
    best.assign(width, 0.0);
    taken.assign(pieces.size() * width, 0);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const std::size_t size = static_cast<std::size_t>(pieces[p].size);
        unsigned char* row = &taken[p * width];
        for (std::size_t c = width; c-- > size;) {
            const double with = best[c - size] + pieces[p].value;
            if (with > best[c]) {
                best[c] = with;
                row[c] = 1;
            }
        }
    }
    KnapsackFill fill;
    fill.copies.assign(items.size(), 0);
    fill.value = best[width - 1];
    std::size_t c = width - 1;
    for (std::size_t p = pieces.size(); p-- > 0;)
        if (taken[p * width + c]) {
            fill.copies[pieces[p].item] += pieces[p].copies;
            c -= static_cast<std::size_t>(pieces[p].size);
        }
    return fill;
}

struct Search {
    const std::vector<KnapsackItem>& items;
    std::vector<std::size_t> order;  // by value per unit, best first
    std::vector<long long> current, best;
    double bestValue = 0;
    // Over `order` from each position on: the smallest size, and the sizes
    // and values of all copies summed from the start.
    std::vector<long long> smallestFrom, sizeBefore;
    std::vector<double> valueBefore;

    void prepare()
    {
        const std::size_t n = order.size();
        smallestFrom.assign(n + 1, std::numeric_limits<long long>::max());
        sizeBefore.assign(n + 1, 0);
        valueBefore.assign(n + 1, 0);
        for (std::size_t k = n; k-- > 0;)
            smallestFrom[k] = std::min(smallestFrom[k + 1], items[order[k]].size);
        for (std::size_t k = 0; k < n; ++k) {
            const KnapsackItem& item = items[order[k]];
            sizeBefore[k + 1] = sizeBefore[k] + item.size * item.maxCopies;
            valueBefore[k + 1] = valueBefore[k] + item.value * static_cast<double>(item.maxCopies);
        }
    }

    // The greedy fractional fill from position k on, which no fill beats:
    // whole items up to the first that does not fit whole, found by binary
    // search over the running sums, then a fraction of it.
    double bound(std::size_t k, long long room) const
    {
        const long long limit = sizeBefore[k] + room;
        const std::size_t end = static_cast<std::size_t>(
            std::upper_bound(sizeBefore.begin() + static_cast<std::ptrdiff_t>(k), sizeBefore.end(), limit) -
            sizeBefore.begin());
        // Positions k .. end-2 fit whole; end-1 is the first that does not.
        const std::size_t whole = end - 1;
        double value = valueBefore[whole] - valueBefore[k];
        if (whole < order.size()) {
            const KnapsackItem& item = items[order[whole]];
            const long long left = limit - sizeBefore[whole];
            value += item.value * static_cast<double>(left) / static_cast<double>(item.size);
        }
        return value;
    }

    void dive(std::size_t k, long long room, double value)
    {
        if (value > bestValue) {
            bestValue = value;
            best = current;
        }
        if (k == order.size() || room < smallestFrom[k] ||
            value + bound(k, room) <= bestValue * (1 + 1e-12) + 1e-12)
            return;
        const KnapsackItem& item = items[order[k]];
        const long long most = std::min(item.maxCopies, room / item.size);
        for (long long copies = most; copies >= 0; --copies) {
            current[order[k]] = copies;
            dive(k + 1, room - copies * item.size, value + static_cast<double>(copies) * item.value);
        }
        current[order[k]] = 0;
    }
};

}  // namespace

KnapsackFill bestKnapsack(const std::vector<KnapsackItem>& items, long long capacity)
{
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const KnapsackItem& item = items[i];
        if (item.value <= 0 || item.size > capacity || item.maxCopies <= 0)
            continue;
        long long left = std::min(item.maxCopies, capacity / item.size);
        for (long long bundle = 1; left > 0; bundle *= 2) {
            const long long copies = std::min(bundle, left);
            pieces.push_back({i, copies, copies * item.size, static_cast<double>(copies) * item.value});
            left -= copies;
        }
    }
    if (static_cast<double>(capacity + 1) * static_cast<double>(pieces.size()) <= kTableCells)
        return byTable(items, pieces, capacity);

    Search search{items, {}, std::vector<long long>(items.size(), 0), std::vector<long long>(items.size(), 0), 0, {}, {}, {}};
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value > 0 && items[i].size <= capacity && items[i].maxCopies > 0)
            search.order.push_back(i);
    std::sort(search.order.begin(), search.order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].value * static_cast<double>(items[b].size) > items[b].value * static_cast<double>(items[a].size);
    });
    search.prepare();
    search.dive(0, capacity, 0);
    return {search.bestValue, search.best};
}
