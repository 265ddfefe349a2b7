#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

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
            const std::size_t groupStart = node / kFanOut * kFanOut;
            const unsigned passing = passingChildren(&nodes_[offsets_[level] + groupStart], piece, stockLength);
            const unsigned afterNode = passing & ~((2u << (node - groupStart)) - 1);
            if (afterNode != 0)
                return descend(level, groupStart + static_cast<std::size_t>(__builtin_ctz(afterNode)), piece,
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
