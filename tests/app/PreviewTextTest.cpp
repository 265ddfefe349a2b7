#include "PreviewText.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewText, StockLineListsTheCutsAndTheUsage)
{
    EXPECT_EQ(stockLineText(1, {48, 30.5}, 288), "  Stock 1: 48.00\" 30.50\" (78.50 / 288)");
    EXPECT_EQ(stockLineText(12, {300}, 96), "  Stock 12: 300.00\" (300.00 / 96)");
}

TEST(PreviewText, CutAndUsageTextsAreCutToTheirBuffers)
{
    // 1e30 with two decimals, the inch mark and the space make 36 characters.
    const std::string digits = "1000000000000000019884624838656";
    EXPECT_EQ(stockLineText(1, {1e30}, 1), "  Stock 1: " + digits + "(" + digits + ".00 / 1)");
    const std::string usage = stockLineText(1, {1e60}, 2147483647).substr(11 + 31);
    EXPECT_EQ(usage.size(), 63u);
    EXPECT_EQ(usage.front(), '(');
}

TEST(PreviewText, HeadingAndTotal)
{
    EXPECT_EQ(dimensionHeadingText("1 x 1", 288), "Dimension: 1 x 1 (Stock Length: 288)");
    EXPECT_EQ(totalStocksText({}), "Total Stocks Used: 0");
    EXPECT_EQ(totalStocksText({{"a", {{1}, {2}}}, {"b", {{3}}}}), "Total Stocks Used: 3");
}

}  // namespace
