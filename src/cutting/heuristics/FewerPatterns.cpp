#include "cutting/heuristics/FewerPatterns.h"

#include "cutting/core/ExactUnits.h"
#include "cutting/core/PieceAttribution.h"
#include "cutting/core/WorkMeter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

// A pattern's pieces: copies per length, by length index (longest first),
// lengths it has none of left out.
using Copies = std::vector<std::pair<std::uint32_t, long long>>;

struct Group {
    std::size_t stockType;
    Copies pattern;
    long long bars;
    bool merged = false;  // into the groups that replaced it
};

// The patterns that replace some groups: one, or two.
struct Merge {
    Copies first, second;
    long long firstBars = 0, secondBars = 0;  // secondBars 0: one pattern
};

// x with c * x = m (mod d) and 0 <= x < d / g, g = gcd(c, d), which must
// divide m.
long long solveCongruence(long long c, long long m, long long d)
{
    const long long g = std::gcd(c, d);
    const long long step = d / g;
    // The inverse of c / g modulo step, by the extended Euclidean algorithm.
    long long r0 = (c / g) % step, r1 = step, s0 = 1, s1 = 0;
    while (r1 != 0) {
        const long long q = r0 / r1;
        std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
        std::tie(s0, s1) = std::make_pair(s1, s0 - q * s1);
    }
    const Int128 x = (static_cast<Int128>(m / g % step) * ((s0 % step + step) % step)) % step;
    return static_cast<long long>(x);
}

class PatternMerging {
public:
    PatternMerging(const CuttingProblem& problem, const CuttingPlan& plan, long long work)
        : units_(exactUnits(problem).value()), meter_(work)
    {
        // Lengths longest first, so that a search fills the hardest first.
        std::map<Int128, std::uint32_t, std::greater<>> lengths;
        for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
            lengths.emplace(units_.pieces[d], d);
        std::map<Int128, std::uint32_t, std::greater<>> indexOf;
        for (const auto& [size, demand] : lengths) {
            indexOf.emplace(size, static_cast<std::uint32_t>(sizes_.size()));
            sizes_.push_back(size + units_.kerf);
            demandOf_.push_back(demand);
        }
        std::map<std::pair<std::size_t, Copies>, std::size_t> groupOf;
        for (const Bar& bar : plan.bars) {
            std::map<std::uint32_t, long long> copies;
            for (std::uint32_t cut : bar.cuts)
                ++copies[indexOf.at(units_.pieces[cut])];
            const auto key = std::make_pair(bar.stockType, Copies(copies.begin(), copies.end()));
            const auto [at, added] = groupOf.emplace(key, groups_.size());
            if (added)
                groups_.push_back({bar.stockType, key.second, 0});
            ++groups_[at->second].bars;
        }
    }

    std::size_t run()
    {
        std::size_t fewer = 0;
        for (bool merged = true; merged && !meter_.exhausted();) {
            merged = false;
            for (const std::vector<std::size_t>& live : liveByStockType())
                for (std::size_t size = 2; size <= 3 && !meter_.exhausted(); ++size)
                    fewer += mergeAmong(live, size, merged);
        }
        return fewer;
    }

    // The plan of the groups left: each pattern's bars next to each other,
    // in the order the patterns were first cut or made.
    CuttingPlan plan() const
    {
        CuttingPlan plan;
        for (const Group& group : groups_) {
            if (group.merged)
                continue;
            Bar bar{group.stockType, {}};
            for (const auto& [length, copies] : group.pattern)
                bar.cuts.insert(bar.cuts.end(), static_cast<std::size_t>(copies), demandOf_[length]);
            plan.bars.insert(plan.bars.end(), static_cast<std::size_t>(group.bars), bar);
        }
        return plan;
    }

private:
    std::vector<std::vector<std::size_t>> liveByStockType() const
    {
        std::map<std::size_t, std::vector<std::size_t>> byType;
        for (std::size_t g = 0; g < groups_.size(); ++g)
            if (!groups_[g].merged)
                byType[groups_[g].stockType].push_back(g);
        std::vector<std::vector<std::size_t>> live;
        for (auto& [type, groups] : byType)
            live.push_back(std::move(groups));
        return live;
    }

    // Tries every `size` of the live groups (of one stock type) not merged
    // yet in this pass; gives how many patterns fewer.
    std::size_t mergeAmong(const std::vector<std::size_t>& live, std::size_t size, bool& merged)
    {
        std::size_t fewer = 0;
        std::vector<std::size_t> chosen;
        const std::function<void(std::size_t)> choose = [&](std::size_t from) {
            if (chosen.size() == size) {
                if (std::optional<Merge> merge = mergeOf(chosen)) {
                    fewer += replace(chosen, *merge);
                    merged = true;
                }
                return;
            }
            for (std::size_t k = from; k < live.size() && !meter_.exhausted(); ++k) {
                if (groups_[live[k]].merged ||
                    std::any_of(chosen.begin(), chosen.end(), [&](std::size_t g) { return groups_[g].merged; }))
                    continue;
                chosen.push_back(live[k]);
                choose(k + 1);
                chosen.pop_back();
            }
        };
        choose(0);
        return fewer;
    }

    std::size_t replace(const std::vector<std::size_t>& chosen, const Merge& merge)
    {
        const std::size_t stockType = groups_[chosen.front()].stockType;
        for (std::size_t g : chosen)
            groups_[g].merged = true;
        std::size_t made = 0;
        const auto add = [&](const Copies& pattern, long long bars) {
            // A pattern the plan has already takes the bars: one fewer.
            for (Group& group : groups_)
                if (!group.merged && group.stockType == stockType && group.pattern == pattern) {
                    group.bars += bars;
                    return;
                }
            groups_.push_back({stockType, pattern, bars});
            ++made;
        };
        add(merge.first, merge.firstBars);
        if (merge.secondBars > 0)
            add(merge.second, merge.secondBars);
        return chosen.size() - made;
    }

    // Fewer patterns, as many bars, the same pieces; nothing when none is
    // found.
    std::optional<Merge> mergeOf(const std::vector<std::size_t>& chosen)
    {
        std::map<std::uint32_t, long long> pieces;
        long long bars = 0;
        for (std::size_t g : chosen) {
            for (const auto& [length, copies] : groups_[g].pattern)
                pieces[length] += copies * groups_[g].bars;
            bars += groups_[g].bars;
        }
        meter_.add(ticks::pass(pieces.size() * chosen.size()));
        const Copies all(pieces.begin(), pieces.end());
        room_ = units_.usable[groups_[chosen.front()].stockType] + units_.kerf;
        if (std::optional<Copies> one = evenShare(all, bars))
            return Merge{*one, {}, bars, 0};
        if (chosen.size() < 3)
            return std::nullopt;
        nodes_ = 0;
        std::optional<Merge> two;
        for (long long c = 1; c <= bars / 2 && !two && nodes_ < kNodesPerMerge && !meter_.exhausted(); ++c) {
            // Most bar counts are ruled out by their first length or two.
            if (c % 16 == 0)
                meter_.add(1);
            two = twoPatterns(all, c, bars - c);
        }
        return two;
    }

    // The pieces in `bars` equal bars, where they share out so and fit.
    std::optional<Copies> evenShare(const Copies& pieces, long long bars) const
    {
        Copies share;
        Int128 load = 0;
        for (const auto& [length, copies] : pieces) {
            if (copies % bars != 0 || copies / bars > (room_ - load) / sizes_[length])
                return std::nullopt;
            share.emplace_back(length, copies / bars);
            load += sizes_[length] * (copies / bars);
        }
        return share;
    }

    // Both patterns of `c` and `d` bars that cut the pieces between them,
    // where there are: for each length, copies x in the first and
    // y = (m - c x) / d in the second, whole, depth first with each bar's
    // load cut off at its room by what the lengths to come need at least.
    std::optional<Merge> twoPatterns(const Copies& pieces, long long c, long long d)
    {
        const long long g = std::gcd(c, d);
        struct Choice {
            long long least, most, step;  // copies in the first pattern
        };
        std::vector<Choice> choices;
        for (const auto& [length, m] : pieces) {
            if (m % g != 0)
                return std::nullopt;
            const long long least = solveCongruence(c, m, d);
            const long long step = d / g;
            if (least > m / c)
                return std::nullopt;
            choices.push_back({least, least + (m / c - least) / step * step, step});
        }
        // What the lengths from k on put in each pattern at least.
        std::vector<Int128> firstNeeds(pieces.size() + 1, 0), secondNeeds(pieces.size() + 1, 0);
        for (std::size_t k = pieces.size(); k-- > 0;) {
            const Int128 size = sizes_[pieces[k].first];
            const long long leastSecond = (pieces[k].second - c * choices[k].most) / d;
            if (choices[k].least > (room_ - firstNeeds[k + 1]) / size ||
                leastSecond > (room_ - secondNeeds[k + 1]) / size)
                return std::nullopt;
            firstNeeds[k] = firstNeeds[k + 1] + size * choices[k].least;
            secondNeeds[k] = secondNeeds[k + 1] + size * leastSecond;
        }
        std::vector<long long> first(pieces.size());
        const std::function<bool(std::size_t, Int128, Int128)> fill = [&](std::size_t k, Int128 firstLoad,
                                                                          Int128 secondLoad) {
            if (++nodes_ % 16 == 0)
                meter_.add(1);
            if (nodes_ >= kNodesPerMerge || meter_.exhausted())
                return false;
            if (k == pieces.size())
                return firstLoad > 0 && secondLoad > 0;
            const Int128 size = sizes_[pieces[k].first];
            for (long long x = choices[k].most; x >= choices[k].least; x -= choices[k].step) {
                const long long y = (pieces[k].second - c * x) / d;
                if (x > (room_ - firstNeeds[k + 1] - firstLoad) / size)
                    continue;
                if (y > (room_ - secondNeeds[k + 1] - secondLoad) / size)
                    break;  // fewer copies in the first leave more for the second
                first[k] = x;
                if (fill(k + 1, firstLoad + size * x, secondLoad + size * y))
                    return true;
            }
            return false;
        };
        if (!fill(0, 0, 0))
            return std::nullopt;
        Merge merge{{}, {}, c, d};
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const auto [length, m] = pieces[k];
            if (first[k] > 0)
                merge.first.emplace_back(length, first[k]);
            if (m - c * first[k] > 0)
                merge.second.emplace_back(length, (m - c * first[k]) / d);
        }
        return merge;
    }

    ExactUnits units_;
    WorkMeter meter_;
    std::vector<Int128> sizes_;            // per length: the piece and one kerf, in exact units
    std::vector<std::uint32_t> demandOf_;  // per length: a demand of it
    std::vector<Group> groups_;            // bars of one pattern each
    Int128 room_ = 0;                      // a bar's usable length and one kerf, for the merge at hand
    long long nodes_ = 0;                  // of the merge at hand
};

}  // namespace

std::size_t differentBars(const CuttingProblem& problem, const CuttingPlan& plan)
{
    std::set<std::pair<std::size_t, std::vector<Rational>>> patterns;
    for (const Bar& bar : plan.bars) {
        std::vector<Rational> lengths;
        for (std::uint32_t cut : bar.cuts)
            lengths.push_back(problem.demands[cut].length);
        std::sort(lengths.begin(), lengths.end());
        patterns.emplace(bar.stockType, std::move(lengths));
    }
    return patterns.size();
}

std::size_t reducePatterns(const CuttingProblem& problem, CuttingPlan& plan, long long work)
{
    PatternMerging merging(problem, plan, work);
    const std::size_t fewer = merging.run();
    if (fewer > 0) {
        plan = merging.plan();
        attributeInPlanOrder(problem, plan);
    }
    return fewer;
}
