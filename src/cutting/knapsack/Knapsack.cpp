#include "cutting/knapsack/Knapsack.h"

#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/Tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr Int128 kTableCells = 5'000'000;
// Up to here the table comes first; above, it is the fallback of byStates.
constexpr Int128 kSmallTableCells = 1 << 20;
constexpr long long kMostSearchNodes = 1 << 21;
constexpr long long kFirstSearchNodes = 1 << 9;
// byStates: under 2^20 nodes of 8 bytes, each fill in its two lists (24
// bytes) but the first with a node of its own, 56 MB at most.
constexpr std::size_t kMostNodes = (1 << 20) - 1;

struct Bundle {  // a power-of-two bundle of one item's copies
    std::size_t item;
    long long copies;
    long long size;
    long long value;
};

// The table's values are sums of bundle values: the caller checks that
// all of them together fit 64 bits.
void byTable(const std::vector<Bundle>& bundles, long long capacity, KnapsackFill& fill)
{
    std::vector<long long>& best = tableMemory<Table::values, long long>();
    std::vector<unsigned char>& taken = tableMemory<Table::taken, unsigned char>();  // a row of capacities per bundle
    const std::size_t width = static_cast<std::size_t>(capacity) + 1;
    best.assign(width, 0);
    taken.assign(bundles.size() * width, 0);
    for (std::size_t p = 0; p < bundles.size(); ++p) {
        const std::size_t size = static_cast<std::size_t>(bundles[p].size);
        unsigned char* row = &taken[p * width];
        for (std::size_t c = width; c-- > size;) {
            const long long with = best[c - size] + bundles[p].value;
            if (with > best[c]) {
                best[c] = with;
                row[c] = 1;
            }
        }
    }
    fill.value += best[width - 1];
    std::size_t c = width - 1;
    for (std::size_t p = bundles.size(); p-- > 0;)
        if (taken[p * width + c]) {
            fill.copies[bundles[p].item] += bundles[p].copies;
            c -= static_cast<std::size_t>(bundles[p].size);
        }
}

// The greedy fractional fill of blocks ordered by value per unit of size,
// best first, rounded down, which no fill in whole numbers beats: whole
// blocks up to the first that does not fit whole, found by binary search
// over the running sums, then a fraction of it.
class FractionalBound {
public:
    // A block of `copies` of one size and value.
    void add(long long size, long long value, long long copies)
    {
        sizeBefore_.push_back(sizeBefore_.back() + Int128{size} * copies);
        valueBefore_.push_back(valueBefore_.back() + Int128{value} * copies);
        size_.push_back(size);
        value_.push_back(value);
    }
    // Of the blocks from position k on, within `room`.
    Int128 from(std::size_t k, long long room) const
    {
        const Int128 limit = sizeBefore_[k] + room;
        const std::size_t end = static_cast<std::size_t>(
            std::upper_bound(sizeBefore_.begin() + static_cast<std::ptrdiff_t>(k), sizeBefore_.end(), limit) -
            sizeBefore_.begin());
        // Positions k .. end-2 fit whole; end-1 is the first that does not.
        const std::size_t whole = end - 1;
        Int128 value = valueBefore_[whole] - valueBefore_[k];
        if (whole < size_.size())
            value += (limit - sizeBefore_[whole]) * value_[whole] / size_[whole];
        return value;
    }

    // Whether from(k, room) <= most, without a division. A caller asking
    // with k fixed and room falling keeps `split` from one call to the
    // next, set to last() at first: the last position whose blocks from k
    // on fit whole, which only falls.
    bool atMost(std::size_t k, long long room, Int128 most, std::size_t& split) const
    {
        const Int128 limit = sizeBefore_[k] + room;
        while (sizeBefore_[split] > limit)
            --split;
        const Int128 left = most - (valueBefore_[split] - valueBefore_[k]);
        if (left < 0)
            return false;
        if (split == last())
            return true;
        // floor(room left * value / size) <= left, as whole numbers.
        return (limit - sizeBefore_[split]) * value_[split] < (left + 1) * size_[split];
    }
    std::size_t last() const { return sizeBefore_.size() - 1; }

private:
    std::vector<Int128> sizeBefore_{0}, valueBefore_{0};  // summed over the blocks before each position
    std::vector<long long> size_, value_;                 // of one copy, per block
};

// The bundles byStates has still to weigh, by size, with the most value of
// one bundle up to each size: a fill with room for at most one more bundle
// gains at most the most valuable that fits, a bound far below the
// fractional one when bundles are large.
class BundlesLeft {
public:
    explicit BundlesLeft(const std::vector<Bundle>& bundles)
    {
        std::vector<std::size_t> order(bundles.size());
        for (std::size_t p = 0; p < order.size(); ++p)
            order[p] = p;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return bundles[a].size < bundles[b].size; });
        for (std::size_t p : order) {
            bundle_.push_back(p);
            size_.push_back(bundles[p].size);
            value_.push_back(bundles[p].value);
        }
        mostValue_.resize(order.size());
        fillMostValue(0);
    }
    void remove(std::size_t bundle)
    {
        const auto at = std::find(bundle_.begin(), bundle_.end(), bundle) - bundle_.begin();
        bundle_.erase(bundle_.begin() + at);
        size_.erase(size_.begin() + at);
        value_.erase(value_.begin() + at);
        mostValue_.pop_back();
        fillMostValue(static_cast<std::size_t>(at));
    }
    // How many bundles `room` holds: 0, 1, or 2 for two or more.
    int holds(long long room) const
    {
        if (size_.empty() || room < size_[0])
            return 0;
        return size_.size() < 2 || room - size_[0] < size_[1] ? 1 : 2;
    }
    // The most value of one bundle within `room`. A caller asking with room
    // falling keeps `fits` from one call to the next, set to count() at
    // first: how many bundles are no larger than the room, which only falls.
    long long mostWithin(long long room, std::size_t& fits) const
    {
        while (fits > 0 && size_[fits - 1] > room)
            --fits;
        return fits == 0 ? 0 : mostValue_[fits - 1];
    }
    std::size_t count() const { return size_.size(); }

private:
    void fillMostValue(std::size_t from)
    {
        for (std::size_t k = from; k < value_.size(); ++k)
            mostValue_[k] = std::max(k == 0 ? 0 : mostValue_[k - 1], value_[k]);
    }

    std::vector<std::size_t> bundle_;
    std::vector<long long> size_, value_, mostValue_;
};

// Dynamic programming over the fills worth keeping rather than over every
// capacity: after each bundle, the fills of the bundles so far that no other
// beats in both size and value, less those whose fractional bound over the
// bundles left cannot beat the best fill yet. With a large capacity and
// values not all in one proportion to sizes, these are far fewer than the
// capacities. Each fill remembers its bundles as a chain of nodes. `fill`
// holds a fill whose bundles are worth `known`, which it replaces by the
// best if that is worth more (true), or it gives up once it has made
// kMostNodes nodes or weighed more than `mostSteps` fills (false, `fill`
// untouched); `steps` counts the fills it weighed. Values as in byTable.
bool byStates(std::vector<Bundle> bundles, long long capacity, long long known, long long mostSteps, KnapsackFill& fill,
              long long& steps)
{
    std::sort(bundles.begin(), bundles.end(),
              [](const Bundle& a, const Bundle& b) { return Int128{a.value} * b.size > Int128{b.value} * a.size; });
    FractionalBound bound;
    for (const Bundle& bundle : bundles)
        bound.add(bundle.size, bundle.value, 1);
    BundlesLeft left(bundles);

    struct Node {  // a bundle taken, after those of `parent`
        std::uint32_t parent;
        std::uint32_t bundle;
    };
    struct State {
        long long size;
        long long value;
        std::uint32_t node;  // 0: no bundle
    };
    std::vector<Node>& nodes = tableMemory<Table::stateNodes, Node>();
    std::vector<State>& states = tableMemory<Table::states, State>();
    std::vector<State>& next = tableMemory<Table::nextStates, State>();
    nodes.assign(1, {0, 0});
    long long bestValue = known;
    std::uint32_t bestNode = 0;
    states.assign(1, {0, 0, 0});
    for (std::size_t p = 0; p < bundles.size(); ++p) {
        const long long size = bundles[p].size, value = bundles[p].value;
        if (steps > mostSteps)
            return false;
        left.remove(p);
        next.clear();
        // Merged by size, the fills without this bundle and those with it;
        // a fill is kept only if it is worth more than every smaller one.
        long long mostSoFar = -1;
        std::size_t without = 0, with = 0, split = bound.last(), fits = left.count();
        for (;;) {
            const bool withLeft = with < states.size() && states[with].size + size <= capacity;
            if (without == states.size() && !withLeft)
                break;
            State state;
            bool taken;
            if (withLeft && (without == states.size() || states[with].size + size < states[without].size ||
                             (states[with].size + size == states[without].size &&
                              states[with].value + value > states[without].value))) {
                state = {states[with].size + size, states[with].value + value, states[with].node};
                taken = true;
                ++with;
            } else {
                state = states[without++];
                taken = false;
            }
            ++steps;
            if (state.value <= mostSoFar)
                continue;
            mostSoFar = state.value;
            if (taken) {
                if (nodes.size() >= kMostNodes)
                    return false;
                nodes.push_back({state.node, static_cast<std::uint32_t>(p)});
                state.node = static_cast<std::uint32_t>(nodes.size() - 1);
                if (state.value > bestValue) {
                    bestValue = state.value;
                    bestNode = state.node;
                }
            }
            // A fill with no room for any bundle left is final: it has been
            // weighed against the best already.
            const long long room = capacity - state.size;
            const int holds = left.holds(room);
            if (holds == 0)
                continue;
            const long long most = bestValue - state.value;
            if (holds == 1 ? left.mostWithin(room, fits) <= most : bound.atMost(p + 1, room, most, split))
                continue;
            next.push_back(state);
        }
        states.swap(next);
    }
    if (bestNode == 0)
        return true;
    fill.value += bestValue - known;
    for (const Bundle& bundle : bundles)
        fill.copies[bundle.item] = 0;
    for (std::uint32_t node = bestNode; node != 0; node = nodes[node].parent) {
        const Bundle& bundle = bundles[nodes[node].bundle];
        fill.copies[bundle.item] += bundle.copies;
    }
    return true;
}

struct BranchAndBound {
    const std::vector<KnapsackItem>& items;
    std::vector<std::size_t> order;  // by value per unit of size, best first
    std::vector<long long> current, best;
    long long mostNodes;
    Int128 bestValue = 0;
    Int128 openBound = 0;  // the most that the nodes left unsearched could give
    long long nodes = 0;
    std::vector<long long> smallestFrom;  // over `order` from each position on
    FractionalBound bound;                // over `order`, all copies of each item a block

    void prepare()
    {
        const std::size_t n = order.size();
        smallestFrom.assign(n + 1, std::numeric_limits<long long>::max());
        for (std::size_t k = n; k-- > 0;)
            smallestFrom[k] = std::min(smallestFrom[k + 1], items[order[k]].size);
        for (std::size_t k = 0; k < n; ++k) {
            const KnapsackItem& item = items[order[k]];
            bound.add(item.size, item.value, item.maxCopies);
        }
    }

    void branch(std::size_t k, long long room, Int128 value)
    {
        if (value > bestValue) {
            bestValue = value;
            best = current;
        }
        if (k == order.size() || room < smallestFrom[k])
            return;
        const Int128 most = value + bound.from(k, room);
        if (most <= bestValue)
            return;
        if (++nodes > mostNodes) {
            openBound = std::max(openBound, most);
            return;
        }
        const KnapsackItem& item = items[order[k]];
        const long long copiesThatFit = std::min(item.maxCopies, room / item.size);
        for (long long copies = copiesThatFit; copies >= 0; --copies) {
            current[order[k]] = copies;
            branch(k + 1, room - copies * item.size, value + Int128{copies} * item.value);
        }
        current[order[k]] = 0;
    }
};

}  // namespace

KnapsackFill bestKnapsack(const std::vector<KnapsackItem>& items, long long capacity)
{
    KnapsackFill fill;
    fill.copies.assign(items.size(), 0);
    std::vector<std::size_t> useful;  // of some value, size and room for one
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

    std::vector<Bundle> bundles;
    Int128 total = 0;
    for (std::size_t i : useful) {
        const KnapsackItem& item = items[i];
        forEachBundle(item.size, item.maxCopies, capacity, [&](long long copies) {
            total += Int128{copies} * item.value;
            bundles.push_back({i, copies, copies * item.size, 0});
        });
    }
    const bool valuesFit = total < std::numeric_limits<long long>::max();
    if (valuesFit)
        for (Bundle& bundle : bundles)
            bundle.value = bundle.copies * items[bundle.item].value;
    const Int128 cells = Int128{capacity + 1} * static_cast<Int128>(bundles.size());
    const bool tableFits = valuesFit && cells <= kTableCells;
    long long work = ticks::pass(items.size());
    const auto tableFill = [&] {
        if (!bundles.empty())
            byTable(bundles, capacity, fill);
        fill.work = work + ticks::table(cells);
        fill.upperBound = fill.value;
        return fill;
    };
    if (bundles.empty() || (tableFits && cells <= kSmallTableCells))
        return tableFill();
    // A large capacity: a short search first, whose fill lets byStates
    // keep few fills; then byStates or, if it gives up after as much work
    // as the table or the long search would take, one of those.
    std::sort(useful.begin(), useful.end(), [&](std::size_t a, std::size_t b) {
        return Int128{items[a].value} * items[b].size > Int128{items[b].value} * items[a].size;
    });
    const auto searchOf = [&](long long mostNodes) {
        BranchAndBound search{items, useful, fill.copies, fill.copies, mostNodes, 0, 0, 0, {}, {}};
        search.prepare();
        search.branch(0, capacity, 0);
        return search;
    };
    const auto searchFill = [&](const BranchAndBound& search) {
        KnapsackFill found = fill;
        found.copies = search.best;
        found.value += search.bestValue;
        found.upperBound = found.value - search.bestValue + std::max(search.bestValue, search.openBound);
        found.work = work + search.nodes;
        return found;
    };
    const BranchAndBound first = searchOf(valuesFit ? kFirstSearchNodes : kMostSearchNodes);
    if (!valuesFit || first.nodes <= first.mostNodes)
        return searchFill(first);
    KnapsackFill found = searchFill(first);
    work = found.work;
    long long steps = 0;
    const long long mostSteps = ticks::kFillsWeighed * (tableFits ? ticks::table(cells) : kMostSearchNodes);
    const bool done = byStates(bundles, capacity, static_cast<long long>(first.bestValue), mostSteps, found, steps);
    work += steps / ticks::kFillsWeighed;
    if (!done)
        return tableFits ? tableFill() : searchFill(searchOf(kMostSearchNodes));
    found.upperBound = found.value;
    found.work = work;
    return found;
}
