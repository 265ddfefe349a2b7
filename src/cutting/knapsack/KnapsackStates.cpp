#include "cutting/knapsack/KnapsackStates.h"

#include "cutting/knapsack/FractionalBound.h"

#include <algorithm>
#include <cstdint>

namespace {

// Under 2^20 nodes of 8 bytes, each fill in its two lists (24 bytes) but
// the first with a node of its own, 56 MB at most.
constexpr std::size_t kMostNodes = (1 << 20) - 1;

struct Node {  // a bundle taken, after those of `parent`
    std::uint32_t parent;
    std::uint32_t bundle;
};

struct State {
    long long size;
    long long value;
    std::uint32_t node;  // 0: no bundle
};

// The bundles still to weigh, by size, with the most value of one bundle
// up to each size: a fill with room for at most one more bundle gains at
// most the most valuable that fits, a bound far below the fractional one
// when bundles are large.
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

// What the bundles still to weigh could add to a fill, over the bundles
// ordered by value per unit of size, best first, in passes that each weigh
// one more bundle and ask with the room falling.
class GainsLeft {
public:
    explicit GainsLeft(const std::vector<Bundle>& bundles) : left_(bundles)
    {
        for (const Bundle& bundle : bundles)
            bound_.add(bundle.size, bundle.value, 1);
    }
    // Begins the pass that weighs bundle p: those after it are left.
    void beginPass(std::size_t p)
    {
        left_.remove(p);
        from_ = p + 1;
        split_ = bound_.last();
        fits_ = left_.count();
    }
    // Whether they could add more than `most` to a fill with `room`. A fill
    // with no room for any of them is final: it has been weighed against
    // the best already.
    bool couldAdd(long long room, long long most)
    {
        const int holds = left_.holds(room);
        if (holds == 0)
            return false;
        return holds == 1 ? left_.mostWithin(room, fits_) > most : !bound_.atMost(from_, room, most, split_);
    }

private:
    FractionalBound bound_;
    BundlesLeft left_;
    std::size_t from_ = 0, split_ = 0, fits_ = 0;
};

// The fills without a bundle and those with it too, merged by size; of
// two of one size, the one worth more first.
class MergedBySize {
public:
    MergedBySize(const std::vector<State>& states, const Bundle& bundle, long long capacity)
        : states_(states), size_(bundle.size), value_(bundle.value), capacity_(capacity)
    {
    }
    // The next fill, or false once both lists are done; `taken` tells
    // whether it holds the bundle, its node still the one it extends.
    bool next(State& state, bool& taken)
    {
        const bool withLeft = with_ < states_.size() && states_[with_].size + size_ <= capacity_;
        if (without_ == states_.size() && !withLeft)
            return false;
        if (withLeft && (without_ == states_.size() || states_[with_].size + size_ < states_[without_].size ||
                         (states_[with_].size + size_ == states_[without_].size &&
                          states_[with_].value + value_ > states_[without_].value))) {
            state = {states_[with_].size + size_, states_[with_].value + value_, states_[with_].node};
            taken = true;
            ++with_;
        } else {
            state = states_[without_++];
            taken = false;
        }
        return true;
    }

private:
    const std::vector<State>& states_;
    long long size_, value_, capacity_;
    std::size_t without_ = 0, with_ = 0;
};

// Sets the copies of the bundles' items to those of the chain of nodes
// that ends at `last`.
void copiesOfChain(const std::vector<Bundle>& bundles, const std::vector<Node>& nodes, std::uint32_t last,
                   std::vector<long long>& copies)
{
    for (const Bundle& bundle : bundles)
        copies[bundle.item] = 0;
    for (std::uint32_t node = last; node != 0; node = nodes[node].parent) {
        const Bundle& bundle = bundles[nodes[node].bundle];
        copies[bundle.item] += bundle.copies;
    }
}

}  // namespace

bool fillByStates(std::vector<Bundle> bundles, long long capacity, long long known, long long mostSteps,
                  KnapsackFill& fill, long long& steps)
{
    std::sort(bundles.begin(), bundles.end(),
              [](const Bundle& a, const Bundle& b) { return Int128{a.value} * b.size > Int128{b.value} * a.size; });
    GainsLeft gains(bundles);

    std::vector<Node>& nodes = tableMemory<Table::stateNodes, Node>();
    std::vector<State>& states = tableMemory<Table::states, State>();
    std::vector<State>& next = tableMemory<Table::nextStates, State>();
    nodes.assign(1, {0, 0});
    long long bestValue = known;
    std::uint32_t bestNode = 0;
    states.assign(1, {0, 0, 0});
    for (std::size_t p = 0; p < bundles.size(); ++p) {
        if (steps > mostSteps)
            return false;
        gains.beginPass(p);
        next.clear();
        // A fill is kept only if it is worth more than every smaller one.
        long long mostSoFar = -1;
        MergedBySize merged(states, bundles[p], capacity);
        State state;
        bool taken;
        while (merged.next(state, taken)) {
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
            if (gains.couldAdd(capacity - state.size, bestValue - state.value))
                next.push_back(state);
        }
        states.swap(next);
    }
    if (bestNode == 0)
        return true;
    fill.value += bestValue - known;
    copiesOfChain(bundles, nodes, bestNode, fill.copies);
    return true;
}
