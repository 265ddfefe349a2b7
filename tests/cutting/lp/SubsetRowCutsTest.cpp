#include "cutting/lp/SubsetRowCuts.h"
#include "cutting/knapsack/PenaltyKnapsack.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

Int128 worth(const std::vector<KnapsackItem>& items, const std::vector<KnapsackPenalty>& penalties,
             const std::vector<long long>& copies)
{
    Int128 value = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        value += Int128{copies[i]} * items[i].value;
    for (const KnapsackPenalty& penalty : penalties)
        value -= Int128{penalty.weight} *
                 ((copies[penalty.items[0]] + copies[penalty.items[1]] + copies[penalty.items[2]]) / 2);
    return value;
}

bool keeps(const KnapsackPairs& pairs, const std::vector<long long>& copies)
{
    for (const auto& [a, b] : pairs.together)
        if (copies[a] != copies[b])
            return false;
    for (const auto& [a, b] : pairs.apart)
        if (copies[a] > 0 && copies[b] > 0)
            return false;
    return true;
}

// The best worth over every count of every item that fits, within the
// rules.
Int128 bruteForce(const std::vector<KnapsackItem>& items, const std::vector<KnapsackPenalty>& penalties,
                  const KnapsackPairs& pairs, std::vector<long long>& copies, std::size_t k, long long room)
{
    if (k == items.size())
        return keeps(pairs, copies) ? worth(items, penalties, copies) : 0;
    Int128 best = 0;
    for (copies[k] = 0; copies[k] <= items[k].maxCopies && copies[k] * items[k].size <= room; ++copies[k])
        best = std::max(best, bruteForce(items, penalties, pairs, copies, k + 1, room - copies[k] * items[k].size));
    copies[k] = 0;
    return best;
}

TEST(PenaltyKnapsack, FindsTheBestFillLessItsPenaltiesWithinThePairsRules)
{
    std::mt19937_64 random(7);
    const auto between = [&](long long low, long long high) {
        return low + static_cast<long long>(random() % static_cast<unsigned long long>(high - low + 1));
    };
    const auto threeOf = [&](int count) {
        std::vector<std::size_t> three;
        while (three.size() < 3) {
            const std::size_t item = static_cast<std::size_t>(between(0, count - 1));
            if (std::find(three.begin(), three.end(), item) == three.end())
                three.push_back(item);
        }
        std::sort(three.begin(), three.end());
        return three;
    };
    for (int list = 0; list < 80; ++list) {
        SCOPED_TRACE(testing::Message() << "list " << list);
        const long long capacity = between(50, 400);
        std::vector<KnapsackItem> items;
        const int count = static_cast<int>(between(4, 9));
        for (int i = 0; i < count; ++i) {
            const long long size = between(capacity / 8, capacity / 2);
            items.push_back({size, between(1, 3), size * 100 + between(-400, 400)});
        }
        // Penalties as large as an item's worth: the best fill without
        // them is seldom the best with them.
        std::vector<KnapsackPenalty> penalties;
        for (int c = 0; c < 4; ++c) {
            const std::vector<std::size_t> three = threeOf(count);
            penalties.push_back({{three[0], three[1], three[2]}, between(0, capacity * 60)});
        }
        // From the second half on, pieces of one copy in pairs: two held
        // together (a chain of three, at times) and one kept apart.
        KnapsackPairs pairs;
        if (list >= 40) {
            const std::vector<std::size_t> three = threeOf(count);
            for (const std::size_t item : three)
                items[item].maxCopies = 1;
            pairs.together.push_back({three[0], three[1]});
            pairs.apart.push_back({three[1], three[2]});
            if (list % 2 == 0) {
                const std::vector<std::size_t> more = threeOf(count);
                if (more[0] != three[2] && more[0] != three[1] && more[0] != three[0]) {
                    items[more[0]].maxCopies = 1;
                    pairs.together.push_back({three[0], more[0]});
                }
            }
        }
        ASSERT_TRUE(penaltyKnapsackFits(items, capacity));
        const KnapsackFill fill = bestKnapsackWithPenalties(items, capacity, penalties, pairs);
        std::vector<long long> copies(items.size(), 0);
        const Int128 best = bruteForce(items, penalties, pairs, copies, 0, capacity);
        EXPECT_TRUE(fill.value == best);
        EXPECT_TRUE(fill.upperBound == best);
        long long size = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_LE(fill.copies[i], items[i].maxCopies);
            size += fill.copies[i] * items[i].size;
        }
        EXPECT_LE(size, capacity);
        EXPECT_TRUE(worth(items, penalties, fill.copies) == fill.value);
        EXPECT_TRUE(keeps(pairs, fill.copies));
    }
}

// Three lengths, each pair of them in a pattern used half a bar: every
// piece is cut, at 1.5 bars, yet no plan cuts them in fewer than 2. The
// cut over the three says at most one bar holds two of them.
TEST(SubsetRowCuts, CutOffHalfBarsThatShareTheirLengthsInPairs)
{
    const std::vector<Pattern> patterns = {{0, {1, 1, 0, 0}}, {0, {0, 1, 1, 0}}, {0, {1, 0, 1, 0}}, {0, {0, 0, 0, 1}}};
    const std::vector<std::pair<std::size_t, double>> used = {{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 1.0}};
    const std::vector<long long> demand = {1, 1, 1, 1};
    const std::vector<SubsetRowCut> cuts = violatedCuts(patterns, used, demand, {}, 10).cuts;
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].items, (std::array<std::size_t, 3>{0, 1, 2}));
    EXPECT_EQ(cutLimit(cuts[0], demand), 1);
    EXPECT_EQ(cutCopies(cuts[0], patterns[0].copies), 1);
    EXPECT_TRUE(violatedCuts(patterns, used, demand, {{0, 1, 2}}, 10).cuts.empty());  // known already

    // With two pieces of the first length, a plan may cut two bars of
    // pairs: the same solution violates nothing.
    EXPECT_TRUE(violatedCuts(patterns, used, {2, 1, 1, 1}, {}, 10).cuts.empty());
}

}  // namespace
