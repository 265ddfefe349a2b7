#include "optimizeCuts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The used lengths of the stocks in a tree of minimums, eight children to a
// node so that a search reads one cache line per level. IEEE addition is
// monotone (a <= b implies a + p <= b + p after rounding), so when the
// smallest used length under a node fails `used + piece <= stockLength`,
// every stock under it fails: descending into the first child that passes
// finds exactly the stock a walk from the first stock would. Stocks not yet
// opened hold +inf, which never passes.
class FirstFitIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Room for `capacity` stocks before the tree has to grow.
    explicit FirstFitIndex(std::size_t capacity) { build(capacity); }

    double usedLength(std::size_t stock) const { return leaves()[stock]; }

    // The first stock whose used length plus `piece` is <= stockLength;
    // npos when no stock passes.
    std::size_t firstFit(double piece, double stockLength) const
    {
        return nodes_[0] + piece <= stockLength ? descend(0, 0, piece, stockLength) : npos;
    }

    // The same among the stocks after `stock`. The next piece of a run
    // searches from where the last one went, which is usually close by.
    std::size_t firstFitAfter(std::size_t stock, double piece, double stockLength) const
    {
        std::size_t node = stock;
        for (std::size_t level = offsets_.size() - 1; level > 0; --level) {
            const std::size_t first = node % kFanOut + 1;
            const unsigned passing = passingChildren(&nodes_[offsets_[level] + node - first + 1], piece, stockLength);
            const unsigned after = passing >> first << first;
            if (after != 0)
                return descend(level, node - first + 1 + static_cast<std::size_t>(__builtin_ctz(after)), piece,
                               stockLength);
            node /= kFanOut;
        }
        return npos;
    }

    // Gives a stock its used length, which only ever grows once the stock
    // is open; a stock past the end opens the next one. A parent changes
    // only when its minimum does, so most updates stop a level or two above
    // the leaf.
    void set(std::size_t stock, double usedLength)
    {
        if (stock >= leafCount())
            grow();
        std::size_t node = stock;
        double& leaf = nodes_[offsets_.back() + node];
        double before = leaf;
        leaf = usedLength;
        for (std::size_t level = offsets_.size() - 1; level > 0; --level) {
            const double* group = &nodes_[offsets_[level] + node / kFanOut * kFanOut];
            node /= kFanOut;
            double& parent = nodes_[offsets_[level - 1] + node];
            const double old = parent;
            double minimum = old;
            if (usedLength < old) {
                minimum = usedLength;
            } else if (before == old) {  // the group's smallest has grown
                minimum = group[0];
                for (std::size_t k = 1; k < kFanOut; ++k)
                    minimum = std::min(minimum, group[k]);
            }
            if (minimum == old)
                return;
            parent = minimum;
            before = old;
            usedLength = minimum;
        }
    }

private:
    static constexpr std::size_t kFanOut = 8;

    // Bit k set when child k of the group passes.
    static unsigned passingChildren(const double* group, double piece, double stockLength)
    {
        unsigned passing = 0;
        for (unsigned k = 0; k < kFanOut; ++k)
            passing |= static_cast<unsigned>(group[k] + piece <= stockLength) << k;
        return passing;
    }

    // The first stock under `node` that passes; the node must pass.
    std::size_t descend(std::size_t level, std::size_t node, double piece, double stockLength) const
    {
        for (++level; level < offsets_.size(); ++level) {
            const unsigned passing = passingChildren(&nodes_[offsets_[level] + node * kFanOut], piece, stockLength);
            node = node * kFanOut + static_cast<std::size_t>(__builtin_ctz(passing));
        }
        return node;
    }

    const double* leaves() const { return &nodes_[offsets_.back()]; }
    std::size_t leafCount() const { return nodes_.size() - offsets_.back(); }

    static std::size_t wholeGroups(std::size_t nodes) { return (nodes + kFanOut - 1) / kFanOut * kFanOut; }

    // All levels in one array, from the root (one node, padded to a group)
    // down to the leaves. Every level is a whole number of child groups;
    // what no stock fills holds +inf.
    void build(std::size_t leafCount)
    {
        std::vector<std::size_t> sizes = {wholeGroups(std::max(leafCount, kFanOut * kFanOut))};
        while (sizes.back() > kFanOut)
            sizes.push_back(wholeGroups(sizes.back() / kFanOut));
        sizes.push_back(kFanOut);
        offsets_.clear();
        std::size_t total = 0;
        for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) {
            offsets_.push_back(total);
            total += *size;
        }
        nodes_.assign(total, std::numeric_limits<double>::infinity());
    }

    void grow()
    {
        const std::vector<double> old(leaves(), leaves() + leafCount());
        build(2 * old.size());
        for (std::size_t i = 0; i < old.size() && old[i] != std::numeric_limits<double>::infinity(); ++i)
            set(i, old[i]);
    }

    std::vector<double> nodes_;
    std::vector<std::size_t> offsets_;  // of each level in nodes_, root first
};

struct Run {
    double length;
    long long count;
};

// A key whose unsigned order is the descending order of the length: the
// IEEE bits with negative numbers flipped whole and positive ones by their
// sign bit, which orders them ascending, then all flipped.
std::uint64_t descendingKey(double length)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &length, sizeof bits);
    const std::uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    return ~ascending;
}

// Sorts by descending length with a least-significant-digit radix sort,
// eleven bits a pass, which for many parts is several times faster than a
// comparison sort. Digits that all runs share are skipped.
void sortLongestFirst(std::vector<Run>& runs)
{
    constexpr unsigned kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::uint64_t> keys(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        keys[i] = descendingKey(runs[i].length);
    std::vector<Run> sortedRuns(runs.size());
    std::vector<std::uint64_t> sortedKeys(runs.size());
    std::vector<std::size_t> starts(kBuckets);
    for (unsigned shift = 0; shift < 64; shift += kBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (std::uint64_t key : keys)
            ++starts[(key >> shift) & (kBuckets - 1)];
        if (std::find(starts.begin(), starts.end(), runs.size()) != starts.end())
            continue;
        std::size_t start = 0;
        for (std::size_t& bucket : starts)
            start += std::exchange(bucket, start);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::size_t at = starts[(keys[i] >> shift) & (kBuckets - 1)]++;
            sortedRuns[at] = runs[i];
            sortedKeys[at] = keys[i];
        }
        runs.swap(sortedRuns);
        keys.swap(sortedKeys);
    }
}

// The pieces longest first, as runs of equal length with their count: equal
// lengths cannot be told apart, so sorting the parts stands for sorting the
// pieces.
std::vector<Run> piecesLongestFirst(const std::vector<Part>& parts)
{
    std::vector<Run> runs;
    runs.reserve(parts.size());
    for (const Part& part : parts)
        if (part.quantity > 0)
            runs.push_back({part.length, part.quantity});
    sortLongestFirst(runs);

    std::size_t merged = 0;
    for (const Run& run : runs) {
        if (merged > 0 && runs[merged - 1].length == run.length)
            runs[merged - 1].count += run.count;
        else
            runs[merged++] = run;
    }
    runs.resize(merged);
    return runs;
}

// `count` pieces of run `run` went into stock `stock`. Thirty-two bits
// index more stocks and runs than any plan that fits in memory has.
struct Placement {
    std::uint32_t stock;
    std::uint32_t run;
    long long count;
};

}  // namespace

void optimizeCuts(const std::vector<Part>& parts, double stockLength, std::vector<StockCuts>& stocks)
{
    const std::vector<Run> runs = piecesLongestFirst(parts);
    // Sized for the stocks the pieces would fill end to end, so that the
    // index and the placements rarely have to grow.
    double totalLength = 0;
    for (const Run& run : runs)
        totalLength += run.length * static_cast<double>(run.count);
    const double stocksToFill = totalLength / stockLength;
    const std::size_t expectedStocks =
        stocksToFill > 0 && stocksToFill < 1e8 ? static_cast<std::size_t>(stocksToFill * 1.125) : 0;
    std::vector<Placement> placements;
    placements.reserve(runs.size() + expectedStocks);

    // Used lengths are running totals: the cuts added in placement order
    // from 0.0, bit for bit the sums a fresh walk over each stock gives.
    FirstFitIndex index(stocks.size() + expectedStocks);
    std::size_t stockCount = stocks.size();
    for (std::size_t s = 0; s < stocks.size(); ++s) {
        double used = 0.0;
        for (double cut : stocks[s])
            used = used + cut;
        index.set(s, used);
    }

    for (std::uint32_t r = 0; r < runs.size(); ++r) {
        const double piece = runs[r].length;
        std::size_t s = FirstFitIndex::npos;
        for (long long left = runs[r].count; left > 0;) {
            s = s == FirstFitIndex::npos ? index.firstFit(piece, stockLength)
                                         : index.firstFitAfter(s, piece, stockLength);
            double used = 0.0;
            if (s == FirstFitIndex::npos)
                s = stockCount++;
            else
                used = index.usedLength(s);
            // The stocks before s have no room for this length, so the next
            // pieces of the run go here for as long as they pass, and then
            // to a stock after it.
            long long placed = 0;
            do {
                used = used + piece;
                ++placed;
            } while (placed < left && used + piece <= stockLength);
            index.set(s, used);
            placements.push_back({static_cast<std::uint32_t>(s), r, placed});
            left -= placed;
        }
    }

    // Each stock's cuts are allocated once, at their final size: growing
    // hundreds of thousands of small lists one cut at a time costs more than
    // the packing.
    std::vector<std::size_t> sizes(stockCount);
    for (std::size_t s = 0; s < stocks.size(); ++s)
        sizes[s] = stocks[s].size();
    for (const Placement& placement : placements)
        sizes[placement.stock] += static_cast<std::size_t>(placement.count);
    stocks.resize(stockCount);
    for (std::size_t s = 0; s < stockCount; ++s)
        stocks[s].reserve(sizes[s]);
    for (const Placement& placement : placements) {
        StockCuts& cuts = stocks[placement.stock];
        for (long long k = 0; k < placement.count; ++k)
            cuts.push_back(runs[placement.run].length);
    }
}
