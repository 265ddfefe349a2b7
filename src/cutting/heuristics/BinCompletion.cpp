#include "cutting/heuristics/BinCompletion.h"

#include "cutting/core/Int128.h"
#include "cutting/core/WorkMeter.h"

#include <algorithm>
#include <limits>

namespace {

// A fill kept (and later sorted) takes about a tenth of a microsecond but
// is charged two ticks' steps, so that the fills held at once stay few for
// the work given.
constexpr long long kStepsPerFill = 2 * ticks::kCompletionSteps;

// A way to complete a bar: the pieces it adds, per length, and the room it
// leaves.
struct Fill {
    long long gap;
    std::vector<std::pair<std::size_t, long long>> pieces;  // length, copies
};

class Completion {
public:
    Completion(const std::vector<long long>& sizes, std::vector<long long> residual, long long capacity,
               long long mostTicks)
        : sizes_(sizes), residual_(std::move(residual)), capacity_(capacity),
          mostSteps_(std::min(mostTicks, std::numeric_limits<long long>::max() / ticks::kCompletionSteps) *
                     ticks::kCompletionSteps)
    {
    }

    // Bars until every piece is cut, within `waste`; false if there are
    // none or the work ends.
    bool bars(Int128 waste)
    {
        if (++steps_ > mostSteps_)
            return false;
        const auto longest = std::find_if(residual_.begin(), residual_.end(), [](long long r) { return r > 0; });
        if (longest == residual_.end())
            return true;
        const std::size_t first = static_cast<std::size_t>(longest - residual_.begin());
        --residual_[first];
        std::vector<Fill> fills;
        std::vector<std::pair<std::size_t, long long>> taken;
        fillsOf(first, capacity_ - sizes_[first], waste, taken, fills);
        // The fullest first: they leave the most waste to the bars after.
        std::stable_sort(fills.begin(), fills.end(), [](const Fill& a, const Fill& b) { return a.gap < b.gap; });
        for (const Fill& fill : fills) {
            for (const auto& [item, copies] : fill.pieces)
                residual_[item] -= copies;
            patterns_.emplace_back(sizes_.size(), 0);
            patterns_.back()[first] = 1;
            for (const auto& [item, copies] : fill.pieces)
                patterns_.back()[item] += copies;
            const bool found = bars(waste - fill.gap);
            for (const auto& [item, copies] : fill.pieces)
                residual_[item] += copies;
            if (found)
                return true;
            patterns_.pop_back();
            if (steps_ > mostSteps_)
                break;
        }
        ++residual_[first];
        return false;
    }

    const std::vector<std::vector<long long>>& patterns() const { return patterns_; }
    long long ticks() const { return (steps_ + ticks::kCompletionSteps - 1) / ticks::kCompletionSteps; }

private:
    // Every fill of `room` from length `item` on, beside the pieces
    // `taken`, that leaves at most `waste` and no room for a piece left.
    void fillsOf(std::size_t item, long long room, Int128 waste, std::vector<std::pair<std::size_t, long long>>& taken,
                 std::vector<Fill>& fills)
    {
        if (++steps_ > mostSteps_)
            return;
        // The first length from `item` on with a piece left that fits;
        // where a length is passed over, the next one always does.
        std::size_t next = item;
        if (next < sizes_.size() && sizes_[next] > room)
            next = static_cast<std::size_t>(std::lower_bound(sizes_.begin() + static_cast<std::ptrdiff_t>(item),
                                                             sizes_.end(), room,
                                                             [](long long size, long long r) { return size > r; }) -
                                            sizes_.begin());
        for (; next < sizes_.size() && residual_[next] == 0; ++next)
            ++steps_;
        if (next == sizes_.size()) {
            if (room <= waste && !roomForAnother(room)) {
                fills.push_back({room, taken});
                steps_ += kStepsPerFill;
            }
            return;
        }
        const long long size = sizes_[next];
        for (long long c = std::min(residual_[next], room / size); c >= 0; --c) {
            if (c > 0)
                taken.emplace_back(next, c);
            residual_[next] -= c;
            fillsOf(next + 1, room - c * size, waste, taken, fills);
            residual_[next] += c;
            if (c > 0)
                taken.pop_back();
        }
    }

    // Whether a piece left fits `room`: the shortest does.
    bool roomForAnother(long long room)
    {
        for (std::size_t i = sizes_.size(); i-- > 0; ++steps_)
            if (residual_[i] > 0)
                return sizes_[i] <= room;
        return false;
    }

    const std::vector<long long>& sizes_;
    std::vector<long long> residual_;
    long long capacity_, mostSteps_, steps_ = 0;
    std::vector<std::vector<long long>> patterns_;
};

}  // namespace

std::optional<std::vector<std::vector<long long>>> completeBins(const std::vector<long long>& sizes,
                                                                const std::vector<long long>& demand,
                                                                long long capacity, long long bars, long long mostTicks,
                                                                long long& work)
{
    Int128 length = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        length += Int128{sizes[i]} * demand[i];
    const Int128 waste = Int128{capacity} * bars - length;
    if (waste < 0 || std::any_of(sizes.begin(), sizes.end(), [&](long long s) { return s <= 0 || s > capacity; }))
        return std::nullopt;
    Completion completion(sizes, demand, capacity, mostTicks);
    const bool found = completion.bars(waste);
    work += completion.ticks();
    if (!found)
        return std::nullopt;
    return completion.patterns();
}
