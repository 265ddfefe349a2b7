#include "cutting/lp/StockShortage.h"

#include "cutting/lp/PatternLp.h"

#include <algorithm>

bool stockProvenShort(const IntegerModel& model, const std::vector<long long>& counts, WorkMeter& meter)
{
    // Sizes for bounds: a piece left out here is held, in fact, by an
    // unlimited type, since its size for bounds is no more than its own.
    IntegerModel onHand;
    onHand.exact = model.exact;
    std::vector<long long> onHandCounts;
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] >= 0) {
            onHand.capacity.push_back(model.capacity[t]);
            onHand.boundCapacity.push_back(model.boundCapacity[t]);
            onHandCounts.push_back(counts[t]);
        }
    for (const ItemType& item : model.items) {
        bool heldUnlimited = false;
        for (std::size_t t = 0; t < counts.size(); ++t)
            heldUnlimited = heldUnlimited || (counts[t] < 0 && item.boundSize <= model.boundCapacity[t]);
        if (!heldUnlimited)
            onHand.items.push_back(item);
    }
    if (onHand.items.empty())
        return false;
    Costs free;
    free.ofType.assign(onHandCounts.size(), 0);
    free.step = 0;
    const PieceCovers covers(onHand);
    PatternLp lp(onHand, covers, free, onHandCounts, PatternLp::Goal::cutEveryPiece);
    return lp.solve(meter).provenShort;
}
