#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Long lists build only the rows in view; what can be scrolled to must be
// all there, in place.
class LongLists : public ::testing::Test {
protected:
    WindowState state;
    WindowDriver window{state};
};

TEST_F(LongLists, EveryPartRowCanBeScrolledToAndDeleted)
{
    for (int i = 0; i < 500; ++i)
        state.cutList.push_back({"P" + std::to_string(i), 10.0 + i, 1, "1 x 1"});
    window.frame();
    EXPECT_TRUE(window.showsLine("1x 10.00\" 1 x 1 (P0) Delete"));
    EXPECT_FALSE(window.showsLine("1x 509.00\" 1 x 1 (P499) Delete"));

    window.click(button("Delete##250"));
    ASSERT_EQ(state.cutList.size(), 499u);
    EXPECT_EQ(state.cutList[250].partNumber, "P251");

    window.click(button("Delete##498"));
    EXPECT_EQ(state.cutList.back().partNumber, "P498");
    window.scrollToBottom("Material Optimizer");
    EXPECT_TRUE(window.showsLine("1x 508.00\" 1 x 1 (P498) Delete"));
}

TEST_F(LongLists, EveryStockLineOfALongPlanCanBeScrolledTo)
{
    state.stockLengths = {{"a", 288}, {"b", 96}};
    state.cutPlan = {{"a", std::vector<StockCuts>(3000, {100, 100})}, {"b", std::vector<StockCuts>(2000, {50})}};
    state.resultsValid = true;
    window.frame();
    EXPECT_TRUE(window.showsLine("Total Stocks Used: 5000"));

    window.scrollToBottom("Material Optimizer");
    const std::vector<std::string> lines = window.shownLines();
    // The last dimension of the plan ends the window with its last stock.
    const bool aLast =
        std::find(lines.begin(), lines.end(), "Stock 3000: 100.00\" 100.00\" (200.00 / 288)") != lines.end();
    const bool bLast = std::find(lines.begin(), lines.end(), "Stock 2000: 50.00\" (50.00 / 96)") != lines.end();
    EXPECT_TRUE(aLast != bLast);
    EXPECT_EQ(window.windowScrollY("Material Optimizer") > 5000 * 17 - 600, true);
}

}  // namespace
