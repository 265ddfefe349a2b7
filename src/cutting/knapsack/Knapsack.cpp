#include "cutting/knapsack/Knapsack.h"

#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/KnapsackSearch.h"
#include "cutting/knapsack/KnapsackStates.h"
#include "cutting/knapsack/KnapsackTable.h"
#include "cutting/knapsack/Tables.h"

#include <algorithm>
#include <limits>

namespace {

constexpr Int128 kTableCells = 5'000'000;
// Up to here the table comes first; above, it is the fallback of
// fillByStates.
constexpr Int128 kSmallTableCells = 1 << 20;
constexpr long long kMostSearchNodes = 1 << 21;
constexpr long long kFirstSearchNodes = 1 << 9;

// The items of some value, size and room for one; those of value and no
// size are taken whole into `fill`.
std::vector<std::size_t> usefulItems(const std::vector<KnapsackItem>& items, long long capacity, KnapsackFill& fill)
{
    std::vector<std::size_t> useful;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const KnapsackItem& item = items[i];
        if (item.value <= 0 || item.maxCopies <= 0)
            continue;
        if (item.size == 0) {
            fill.copies[i] = item.maxCopies;
            fill.value += Int128{item.value} * item.maxCopies;
        } else if (item.size <= capacity) {
            useful.push_back(i);
        }
    }
    return useful;
}

// The copies of the `useful` items as bundles, valued only where
// `valuesFit`: where the values of all of them together fit 64 bits, as
// the sums of the dynamic programming must.
std::vector<Bundle> bundlesOf(const std::vector<KnapsackItem>& items, const std::vector<std::size_t>& useful,
                              long long capacity, bool& valuesFit)
{
    std::vector<Bundle> bundles;
    Int128 total = 0;
    for (std::size_t i : useful) {
        const KnapsackItem& item = items[i];
        forEachBundle(item.size, item.maxCopies, capacity, [&](long long copies) {
            total += Int128{copies} * item.value;
            bundles.push_back({i, copies, copies * item.size, 0});
        });
    }
    valuesFit = total < std::numeric_limits<long long>::max();
    if (valuesFit)
        for (Bundle& bundle : bundles)
            bundle.value = bundle.copies * items[bundle.item].value;
    return bundles;
}

// `fill` and the best fill of the bundles by the table, exact, after
// `work` ticks and the table's `cells`.
KnapsackFill tableFill(KnapsackFill fill, const std::vector<Bundle>& bundles, long long capacity, long long work,
                       Int128 cells)
{
    if (!bundles.empty())
        fillByTable(bundles, capacity, fill);
    fill.work = work + ticks::table(cells);
    fill.upperBound = fill.value;
    return fill;
}

// The search over the `useful` items, ordered best first, its fills
// starting from `copies`: those of the items taken whole.
KnapsackSearch searchOf(const std::vector<KnapsackItem>& items, const std::vector<std::size_t>& useful,
                        const std::vector<long long>& copies, long long capacity, long long mostNodes)
{
    KnapsackSearch search{items, useful, copies, copies, mostNodes, 0, 0, 0, {}, {}};
    search.prepare();
    search.branch(0, capacity, 0);
    return search;
}

// `fill` and the best fill the search found, bounded by the nodes it left,
// after `work` ticks and its nodes.
KnapsackFill searchFill(const KnapsackFill& fill, const KnapsackSearch& search, long long work)
{
    KnapsackFill found = fill;
    found.copies = search.best;
    found.value += search.bestValue;
    found.upperBound = found.value - search.bestValue + std::max(search.bestValue, search.openBound);
    found.work = work + search.nodes;
    return found;
}

}  // namespace

KnapsackFill bestKnapsack(const std::vector<KnapsackItem>& items, long long capacity)
{
    KnapsackFill fill;
    fill.copies.assign(items.size(), 0);
    std::vector<std::size_t> useful = usefulItems(items, capacity, fill);
    bool valuesFit = false;
    const std::vector<Bundle> bundles = bundlesOf(items, useful, capacity, valuesFit);
    const Int128 cells = Int128{capacity + 1} * static_cast<Int128>(bundles.size());
    const bool tableFits = valuesFit && cells <= kTableCells;
    long long work = ticks::pass(items.size());
    if (bundles.empty() || (tableFits && cells <= kSmallTableCells))
        return tableFill(fill, bundles, capacity, work, cells);
    // A large capacity: a short search first, whose fill lets fillByStates
    // keep few fills; then fillByStates or, if it gives up after as much
    // work as the table or the long search would take, one of those.
    std::sort(useful.begin(), useful.end(), [&](std::size_t a, std::size_t b) {
        return Int128{items[a].value} * items[b].size > Int128{items[b].value} * items[a].size;
    });
    const KnapsackSearch first =
        searchOf(items, useful, fill.copies, capacity, valuesFit ? kFirstSearchNodes : kMostSearchNodes);
    if (!valuesFit || first.nodes <= first.mostNodes)
        return searchFill(fill, first, work);
    KnapsackFill found = searchFill(fill, first, work);
    work = found.work;
    long long steps = 0;
    const long long mostSteps = ticks::kFillsWeighed * (tableFits ? ticks::table(cells) : kMostSearchNodes);
    const bool done = fillByStates(bundles, capacity, static_cast<long long>(first.bestValue), mostSteps, found, steps);
    work += steps / ticks::kFillsWeighed;
    if (!done)
        return tableFits ? tableFill(fill, bundles, capacity, work, cells)
                         : searchFill(fill, searchOf(items, useful, fill.copies, capacity, kMostSearchNodes), work);
    found.upperBound = found.value;
    found.work = work;
    return found;
}
