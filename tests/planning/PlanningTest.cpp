/*
 * Checks grouping, packing by dimension and piece counting on small lists. groupByDimension also
 * changes the table it is given, adding 288 for a label that has no stock length, and the plan is
 * built from that table, so grouping comes first.
 */
#include "Planning.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupByDimension, GroupsByExactLabelInCutListOrder)
{
    const CutList cutList = {
        {"A", 10, 1, "1 x 1"},
        {"B", 20, 2, "1 X 1"},
        {"C", 30, 3, "1 x 1 "},
        {"D", 40, 4, "1 x 1"},
    };
    StockLengthTable stockLengths;
    const PartsByDimension groups = groupByDimension(cutList, stockLengths);

    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(groups.at("1 x 1").size(), 2u);
    EXPECT_EQ(groups.at("1 x 1")[0].partNumber, "A");
    EXPECT_EQ(groups.at("1 x 1")[1].partNumber, "D");
    EXPECT_EQ(groups.at("1 X 1").size(), 1u);
    EXPECT_EQ(groups.at("1 x 1 ").size(), 1u);
    EXPECT_EQ(stockLengths, (StockLengthTable{{"1 x 1", 288}, {"1 X 1", 288}, {"1 x 1 ", 288}}));
}

TEST(GroupByDimension, KeepsStockLengthsThatAreThereAndNeverRemovesOne)
{
    StockLengthTable stockLengths = {{"2 x 2", 240}, {"gone", 100}};
    groupByDimension({{"", 10, 1, "2 x 2"}}, stockLengths);
    EXPECT_EQ(stockLengths, (StockLengthTable{{"2 x 2", 240}, {"gone", 100}}));

    StockLengthTable untouched = {{"x", 5}};
    EXPECT_TRUE(groupByDimension({}, untouched).empty());
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(BuildCutPlan, PacksEachDimensionWithItsOwnStockLength)
{
    // "b" has no entry and gets 288, so its two 60s share a bar, while in "a" 120 is above 100 and
    // takes two. "leftover" has no parts and gets no plan entry.
    StockLengthTable stockLengths = {{"a", 100}, {"leftover", 5}};
    const CutList cutList = {{"", 60, 2, "a"}, {"", 60, 2, "b"}};
    const CutPlan plan = buildCutPlan(groupByDimension(cutList, stockLengths), stockLengths);
    EXPECT_EQ(plan, (CutPlan{{"a", {{60}, {60}}}, {"b", {{60, 60}}}}));
}

TEST(CountPieces, SumsQuantitiesWithoutOverflow)
{
    // Twice 2147483647 needs more than 32 bits, and the -5 counts as nothing instead of being
    // subtracted.
    EXPECT_EQ(countPieces({}), 0);
    EXPECT_EQ(countPieces({{"", 1, 2147483647, "a"}, {"", 1, 2147483647, "a"}, {"", 1, -5, "a"}}), 4294967294LL);
}

}  // namespace
