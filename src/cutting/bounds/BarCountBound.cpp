#include "cutting/bounds/BarCountBound.h"

#include "cutting/knapsack/Knapsack.h"

#include <algorithm>
#include <optional>

std::vector<BarRange> barRanges(const std::vector<long long>& counts, long long pieces)
{
    std::vector<BarRange> ranges;
    for (const long long count : counts)
        ranges.push_back({0, count < 0 ? pieces : std::min(count, pieces)});
    return ranges;
}

namespace {

struct Cover {
    std::vector<Int128> perBar;        // capped at `required`, which changes nothing for whole counts
    Int128 required = 0;               // after the bars every plan has
    std::vector<std::size_t> byRatio;  // types holding some weight, least cost per weight first
};

// Depth-first over the types in a fixed order, the bars of each from the
// most that can help down to none. The cost of the types left is bounded
// below, cover by cover, by covering what remains with fractions of bars,
// cheapest per weight first within the bars left: a whole plan of them
// costs at least that. With costs whole, a subtree is left when that
// bound, rounded up, reaches the best found. Down the loop the required
// weight only grows, so a cover that cannot be met stays so; and where the
// type is the cheapest per weight of a cover among those left, each bar
// less costs the others at least as much as it saves, so once that cover,
// still short of its weight, prunes, it prunes every smaller count too.
class BarCountSearch {
public:
    BarCountSearch(std::vector<Int128> costs, std::vector<long long> most, std::vector<Cover> covers, long long work)
        : cost_(std::move(costs)), most_(std::move(most)), covers_(std::move(covers)), work_(work)
    {
    }

    // The least cost over the types; nothing when no counts meet the
    // covers. `exhausted` tells whether the work cap cut the search short.
    std::optional<Int128> run();
    bool exhausted() const { return exhausted_; }
    Int128 floor() const { return floor_; }

private:
    // Fractions of the bars of the types from `depth` on that cover
    // `required` of `cover`, at least cost, rounded up; nothing when they
    // cannot.
    std::optional<Int128> fractionalCost(const Cover& cover, std::size_t depth, Int128 required) const;
    // The cover whose fractional cost bounds the search most, that cost in
    // floor_; nothing when some cover cannot be met.
    std::optional<std::size_t> boundingCover();
    // The types of `key` least cost per weight first, then the others.
    void orderTypes(const Cover& key);
    // Where each type is the cheapest per weight of a cover among those
    // from its depth on.
    void markCheapestLeft();
    void branch(std::size_t depth, Int128 cost, const std::vector<Int128>& required);

    std::vector<Int128> cost_;
    std::vector<long long> most_;
    std::vector<Cover> covers_;
    long long work_;
    std::vector<std::size_t> order_, depthOf_;
    std::vector<std::vector<bool>> cheapestLeft_;  // per depth and cover
    std::optional<Int128> best_;
    Int128 floor_ = 0;  // no count costs less: the search may stop on reaching it
    bool exhausted_ = false;
};

std::optional<Int128> BarCountSearch::fractionalCost(const Cover& cover, std::size_t depth, Int128 required) const
{
    Int128 cost = 0;
    for (const std::size_t t : cover.byRatio) {
        if (depthOf_[t] < depth)
            continue;
        const Int128 all = cover.perBar[t] * most_[t];
        if (all >= required)
            return cost + ceilingQuotient(cost_[t] * required, cover.perBar[t]);
        cost += cost_[t] * most_[t];
        required -= all;
    }
    return std::nullopt;
}

std::optional<std::size_t> BarCountSearch::boundingCover()
{
    depthOf_.assign(cost_.size(), 0);
    std::size_t key = 0;
    for (std::size_t k = 0; k < covers_.size(); ++k) {
        const std::optional<Int128> least = fractionalCost(covers_[k], 0, covers_[k].required);
        if (!least)
            return std::nullopt;
        if (*least > floor_ || k == 0)
            floor_ = *least, key = k;
    }
    return key;
}

void BarCountSearch::orderTypes(const Cover& key)
{
    for (const std::size_t t : key.byRatio)
        order_.push_back(t);
    for (std::size_t t = 0; t < cost_.size(); ++t)
        if (std::find(order_.begin(), order_.end(), t) == order_.end())
            order_.push_back(t);
    for (std::size_t d = 0; d < order_.size(); ++d)
        depthOf_[order_[d]] = d;
}

void BarCountSearch::markCheapestLeft()
{
    cheapestLeft_.assign(order_.size(), std::vector<bool>(covers_.size(), false));
    for (std::size_t d = 0; d < order_.size(); ++d)
        for (std::size_t k = 0; k < covers_.size(); ++k) {
            const std::vector<Int128>& w = covers_[k].perBar;
            const std::size_t t = order_[d];
            bool cheapest = w[t] > 0;
            for (std::size_t e = d + 1; e < order_.size() && cheapest; ++e) {
                const std::size_t s = order_[e];
                cheapest = w[s] == 0 || compareFractions(cost_[t], w[t], cost_[s], w[s]) <= 0;
            }
            cheapestLeft_[d][k] = cheapest;
        }
}

std::optional<Int128> BarCountSearch::run()
{
    // The types in the order of the cover that bounds the cost most.
    const std::optional<std::size_t> key = boundingCover();
    if (!key)
        return std::nullopt;
    orderTypes(covers_[*key]);
    markCheapestLeft();

    std::vector<Int128> required;
    for (const Cover& cover : covers_)
        required.push_back(cover.required);
    branch(0, 0, required);
    return best_;
}

void BarCountSearch::branch(std::size_t depth, Int128 cost, const std::vector<Int128>& required)
{
    if (std::all_of(required.begin(), required.end(), [](Int128 r) { return r <= 0; })) {
        best_ = std::min(best_.value_or(cost), cost);
        return;
    }
    if (depth == order_.size())
        return;
    const std::size_t t = order_[depth];
    // Bars of t beyond what meets every cover it counts in add only cost.
    long long top = 0;
    for (std::size_t k = 0; k < covers_.size(); ++k)
        if (required[k] > 0 && covers_[k].perBar[t] > 0)
            top = std::max(top, static_cast<long long>(
                                    std::min<Int128>(most_[t], ceilingQuotient(required[k], covers_[k].perBar[t]))));
    std::vector<Int128> left(required.size());
    for (long long n = top; n >= 0; --n) {
        if (--work_ < 0) {
            exhausted_ = true;
            return;
        }
        const Int128 spent = cost + cost_[t] * n;
        Int128 bound = spent;
        bool unreachable = false, prunesBelow = false;
        for (std::size_t k = 0; k < covers_.size() && !unreachable; ++k) {
            left[k] = required[k] - covers_[k].perBar[t] * n;
            const std::optional<Int128> rest =
                left[k] > 0 ? fractionalCost(covers_[k], depth + 1, left[k]) : std::optional<Int128>(0);
            unreachable = !rest;
            if (rest) {
                bound = std::max(bound, spent + *rest);
                prunesBelow =
                    prunesBelow || (best_ && left[k] > 0 && spent + *rest >= *best_ && cheapestLeft_[depth][k]);
            }
        }
        if (unreachable || prunesBelow)
            return;
        if (best_ && bound >= *best_)
            continue;
        branch(depth + 1, spent, left);
        if (exhausted_ || best_ == floor_)
            return;
    }
}

// What bounds every product the search forms: the bars beyond those every
// plan has, their cost, and the largest cost of a bar.
struct ProductBounds {
    Int128 allBars = 0, allCost = 0, dearest = 0;
};

// Nothing when the cost of every bar beyond those every plan has could
// pass 128 bits.
std::optional<ProductBounds> productBounds(const std::vector<Int128>& costs, const std::vector<long long>& most)
{
    ProductBounds bounds;
    for (std::size_t t = 0; t < costs.size(); ++t) {
        bounds.allBars += most[t];
        bounds.dearest = std::max(bounds.dearest, costs[t]);
        const std::optional<Int128> cost = checkedProduct(costs[t], most[t]);
        const std::optional<Int128> sum = cost ? checkedSum(bounds.allCost, *cost) : std::nullopt;
        if (!sum)
            return std::nullopt;
        bounds.allCost = *sum;
    }
    return bounds;
}

// What `cover` still requires after the bars `taken` of each type, each
// bar's weight capped at that; nothing when those bars meet it. Every
// product the search forms is below the largest cost times the required
// weight, plus the cost of every bar, or the required weight times every
// bar; a cover whose figures could pass that is left out too.
std::optional<Cover> reducedCover(const BarCover& cover, const std::vector<long long>& taken,
                                  const ProductBounds& bounds)
{
    constexpr Int128 kRoom = Int128{1} << 125;
    Cover reduced;
    reduced.required = cover.required;
    bool fits = true;
    for (std::size_t t = 0; t < taken.size() && fits && reduced.required > 0; ++t) {
        const Int128 perBar = std::min(cover.perBar[t], reduced.required);
        const std::optional<Int128> held = checkedProduct(perBar, taken[t]);
        fits = held.has_value();
        if (fits)
            reduced.required -= std::min(*held, reduced.required);
    }
    if (!fits || reduced.required <= 0)
        return std::nullopt;
    for (std::size_t t = 0; t < taken.size(); ++t)
        reduced.perBar.push_back(std::min(cover.perBar[t], reduced.required));
    const std::optional<Int128> held = checkedProduct(reduced.required, bounds.allBars);
    const std::optional<Int128> priced = checkedProduct(reduced.required, bounds.dearest);
    if (!held || *held >= kRoom || !priced || *priced >= kRoom - bounds.allCost)
        return std::nullopt;
    return reduced;
}

// Whether the `most` bars of each type can meet `cover`; if so, its
// byRatio lists the types that hold some of it, least cost per weight
// first.
bool orderByRatio(Cover& cover, const std::vector<Int128>& costs, const std::vector<long long>& most)
{
    Int128 reach = 0;
    for (std::size_t t = 0; t < costs.size(); ++t) {
        reach += cover.perBar[t] * most[t];
        if (cover.perBar[t] > 0 && most[t] > 0)
            cover.byRatio.push_back(t);
    }
    if (reach < cover.required)
        return false;
    std::stable_sort(cover.byRatio.begin(), cover.byRatio.end(), [&](std::size_t a, std::size_t b) {
        return compareFractions(costs[a], cover.perBar[a], costs[b], cover.perBar[b]) < 0;
    });
    return true;
}

}  // namespace

LeastBarCost leastBarCost(const std::vector<Int128>& costs, const std::vector<BarRange>& ranges,
                          const std::vector<BarCover>& covers, long long work)
{
    // The bars every plan has (a free type's are all taken: they only
    // help), then bars beyond those.
    LeastBarCost result;
    std::vector<long long> taken, most;
    Int128 base = 0;
    for (std::size_t t = 0; t < costs.size(); ++t) {
        if (ranges[t].least > ranges[t].most) {
            result.status = LeastBarCost::Status::infeasible;
            return result;
        }
        taken.push_back(costs[t] == 0 ? ranges[t].most : ranges[t].least);
        most.push_back(ranges[t].most - taken.back());
        const std::optional<Int128> paid = checkedProduct(costs[t], taken.back());
        const std::optional<Int128> sum = paid ? checkedSum(base, *paid) : std::nullopt;
        if (!sum)
            return result;
        base = *sum;
    }
    result.value = base;

    const std::optional<ProductBounds> bounds = productBounds(costs, most);
    if (!bounds)
        return result;
    std::vector<Cover> kept;
    for (const BarCover& cover : covers) {
        std::optional<Cover> reduced = reducedCover(cover, taken, *bounds);
        if (!reduced)
            continue;
        if (!orderByRatio(*reduced, costs, most)) {
            result.status = LeastBarCost::Status::infeasible;
            return result;
        }
        kept.push_back(std::move(*reduced));
    }
    result.status = LeastBarCost::Status::bound;
    if (kept.empty())
        return result;

    BarCountSearch search(costs, most, std::move(kept), work);
    const std::optional<Int128> least = search.run();
    if (search.exhausted()) {
        result.status = LeastBarCost::Status::unknown;
        result.value = base + search.floor();
    } else if (!least) {
        result.status = LeastBarCost::Status::infeasible;
    } else {
        result.value = base + *least;
    }
    return result;
}

PieceCovers::PieceCovers(const IntegerModel& model) : model_(model)
{
    for (const long long capacity : model.boundCapacity)
        longest_ = std::max(longest_, capacity);
    std::vector<KnapsackItem> material;
    std::optional<long long> shortestBig;
    for (const ItemType& item : model.items) {
        material.push_back({item.boundSize, item.demand, item.boundSize});
        if (2 * Int128{item.boundSize} > longest_)
            shortestBig = item.boundSize;  // longest first: the last is the shortest
    }
    for (const long long capacity : model.boundCapacity) {
        fill_.push_back(bestKnapsack(material, capacity).upperBound);
        holdsBig_.push_back(shortestBig && *shortestBig <= capacity ? 1 : 0);
    }
}

std::vector<BarCover> PieceCovers::of(const std::vector<long long>& demand) const
{
    BarCover material{fill_, 0}, big{holdsBig_, 0};
    for (std::size_t i = 0; i < model_.items.size(); ++i) {
        const long long size = model_.items[i].boundSize;
        material.required += Int128{size} * demand[i];
        if (2 * Int128{size} > longest_)
            big.required += demand[i];
    }
    return {material, big};
}

LeastBarCost pieceCoverBound(const PieceCovers& covers, const Costs& costs, const std::vector<long long>& counts)
{
    const IntegerModel& model = covers.model();
    return leastBarCost(costs.ofType, barRanges(counts, totalPieces(model)), covers.of(demandOf(model)), kBarCountWork);
}
