#include "cutting/heuristics/BinCompletion.h"

#include <gtest/gtest.h>

namespace {

struct List {
    const char* name;
    std::vector<long long> sizes, demand;  // longest first
    long long capacity;
};

// Fifteen lengths in thirds and sevenths of an inch on 96" bars, in 21sts:
// 22 bars hold them with 21" to spare in all, and the pattern LP's dives
// kept missing that plan.
const List kShopList{"thirds and sevenths",
                     {1254, 1233, 1167, 1085, 1005, 981, 951, 801, 780, 644, 455, 372, 259, 183, 140},
                     {1, 1, 2, 1, 7, 8, 2, 8, 4, 5, 4, 8, 8, 8, 1},
                     2016};
// Triplets that fill bars of 1000 exactly, no waste to spare.
const List kTriplets{"triplets", {480, 420, 400, 320, 300, 280, 260}, {1, 1, 1, 1, 1, 2, 2}, 1000};

// Fails unless `patterns` are `bars` bars that hold within the capacity and
// cut the demand exactly.
void expectPlan(const List& list, long long bars, const std::vector<std::vector<long long>>& patterns)
{
    ASSERT_EQ(static_cast<long long>(patterns.size()), bars);
    std::vector<long long> cut(list.sizes.size(), 0);
    for (const std::vector<long long>& copies : patterns) {
        long long length = 0;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            length += copies[i] * list.sizes[i];
            cut[i] += copies[i];
        }
        EXPECT_LE(length, list.capacity);
    }
    EXPECT_EQ(cut, list.demand);
}

TEST(BinCompletion, FindsAPlanOfTheBarsGivenWhereOneExists)
{
    for (const auto& [list, bars] : {std::pair{kShopList, 22LL}, std::pair{kTriplets, 3LL}}) {
        SCOPED_TRACE(list.name);
        long long work = 0;
        const auto patterns = completeBins(list.sizes, list.demand, list.capacity, bars, 1'000'000, work);
        ASSERT_TRUE(patterns);
        expectPlan(list, bars, *patterns);
        EXPECT_GT(work, 0);
    }
}

TEST(BinCompletion, FindsNoneWithTooFewBarsAndEndsOnItsWork)
{
    long long work = 0;
    // Less room than length: at once.
    EXPECT_FALSE(completeBins(kShopList.sizes, kShopList.demand, kShopList.capacity, 21, 1'000'000, work));
    // Room enough in all, but no two of three pieces of 60 share a bar of
    // 100.
    EXPECT_FALSE(completeBins({60}, {3}, 100, 2, 1'000'000, work));
    // A plan exists, but not within the work given.
    work = 0;
    EXPECT_FALSE(completeBins(kShopList.sizes, kShopList.demand, kShopList.capacity, 22, 100, work));
    EXPECT_GE(work, 100);
    EXPECT_LE(work, 102);
}

}  // namespace
