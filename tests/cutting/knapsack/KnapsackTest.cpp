/*
 * Compares bestKnapsack with a plain search of all fills on random items, from capacities of
 * 10,000 up to 10^11. The generator has a fixed seed and runs on from case to case, so the lists
 * repeat on each run, but a change to one case alters the lists of those after it.
 */
#include "cutting/knapsack/Knapsack.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The best value by trying every count of every item that fits.
Int128 bruteForce(const std::vector<KnapsackItem>& items, std::size_t k, long long room)
{
    if (k == items.size())
        return 0;
    Int128 best = 0;
    // Zero copies always fit, so skipping an item is among the choices. The recursion stays
    // affordable because randomItems makes no piece smaller than about a sixth of the capacity: at
    // most six fit, however many items there are.
    for (long long copies = 0; copies <= items[k].maxCopies && copies * items[k].size <= room; ++copies)
        best =
            std::max(best, Int128{copies} * items[k].value + bruteForce(items, k + 1, room - copies * items[k].size));
    return best;
}

enum class Values { nearProportional, proportional, random };

// Pieces of a sixth to a half of the capacity, as in bin packing where
// a few fill a bar; near-proportional values are the duals column
// generation prices with as it converges, on which bounds prune least.
std::vector<KnapsackItem> randomItems(std::mt19937_64& random, int count, long long capacity, Values values,
                                      long long mostCopies)
{
    std::vector<KnapsackItem> items;
    // Sizes run from a sixth of the capacity to just under half. At a capacity of 10^11 a
    // near-proportional value is over 1.6 x 10^13 with less than 5 x 10^7 added at random, so the
    // values per unit of size hardly differ.
    for (int i = 0; i < count; ++i) {
        const long long size =
            capacity / 6 + static_cast<long long>(random() % static_cast<unsigned long long>(capacity / 3));
        const long long copies = 1 + static_cast<long long>(random() % static_cast<unsigned long long>(mostCopies));
        long long value = 0;
        switch (values) {
        case Values::nearProportional: value = size * 1000 + static_cast<long long>(random() % 50'000'000); break;
        // Here fills of the same total size are worth the same, so many best fills can exist.
        case Values::proportional: value = size * 7; break;
        case Values::random: value = static_cast<long long>(random() % 1'000'000'000'000); break;
        }
        items.push_back({size, copies, value});
    }
    return items;
}

TEST(Knapsack, FindsTheBestFillOfRandomItemsAtSmallAndLargeCapacities)
{
    struct Case {
        int items;
        long long capacity;  // from 100,000 on, the table is not the first method
        Values values;
        long long mostCopies;
    };
    const Case cases[] = {
        {12, 10'000, Values::nearProportional, 2},    {18, 100'000, Values::nearProportional, 1},
        {16, 1'000'000, Values::nearProportional, 3}, {18, 100'000'000'000, Values::nearProportional, 1},
        {16, 1'000'000, Values::proportional, 2},     {16, 1'000'000, Values::random, 3},
    };
    std::mt19937_64 random(20);
    for (const Case& c : cases)
        for (int list = 0; list < 12; ++list) {
            const std::vector<KnapsackItem> items = randomItems(random, c.items, c.capacity, c.values, c.mostCopies);
            SCOPED_TRACE(testing::Message() << c.capacity << " list " << list);
            const KnapsackFill fill = bestKnapsack(items, c.capacity);
            const Int128 best = bruteForce(items, 0, c.capacity);
            EXPECT_TRUE(fill.value == best);
            // The bound must meet the best value too: the answer has to come proven, not just
            // found.
            EXPECT_TRUE(fill.upperBound == best);
            // The copies are added up afresh instead of being compared with those of the search,
            // since ties allow different fills. The sums must fit the capacity and give the value
            // that was reported.
            Int128 size = 0, value = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                ASSERT_GE(fill.copies[i], 0);
                ASSERT_LE(fill.copies[i], items[i].maxCopies);
                size += Int128{fill.copies[i]} * items[i].size;
                value += Int128{fill.copies[i]} * items[i].value;
            }
            EXPECT_TRUE(size <= c.capacity);
            EXPECT_TRUE(value == fill.value);
        }
}

}  // namespace
