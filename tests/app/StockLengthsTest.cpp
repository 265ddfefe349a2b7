#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class StockLengths : public ::testing::Test {
protected:
    WindowState state;
    WindowDriver window{state};
};

TEST_F(StockLengths, ANewDimensionGets288InThePassThatAddsItsFirstPart)
{
    window.type(numberField("Part Length"), "10");
    window.type(numberField("Quantity"), "1");
    window.pressAndRelease(button("Add Part"));
    EXPECT_EQ(state.stockLengths, (StockLengthTable{{"1/2 x 1/2", 288}}));
    EXPECT_TRUE(window.showsLine("288 - + 1/2 x 1/2"));
}

TEST_F(StockLengths, AValueBelowOneBecomesOneInTheSamePass)
{
    enterPart(window, "", "10", "1");
    for (const char* typed : {"0", "-40"}) {
        window.click(stockLengthField("1/2 x 1/2"));
        window.pressKey(ImGuiKey_A, true);
        ImGui::GetIO().AddInputCharactersUTF8(typed);
        window.frame();
        EXPECT_EQ(state.stockLengths.at("1/2 x 1/2"), 1) << typed;
        window.pressKey(ImGuiKey_Enter);
        EXPECT_TRUE(window.showsLine("1 - + 1/2 x 1/2"));
    }
    window.click(stockLengthStep("1/2 x 1/2", "-"));
    EXPECT_EQ(state.stockLengths.at("1/2 x 1/2"), 1);
}

TEST_F(StockLengths, ADimensionWithoutPartsKeepsItsFieldAndValue)
{
    enterPart(window, "", "10", "1");
    window.type(stockLengthField("1/2 x 1/2"), "240");
    window.click(button("Delete##0"));

    EXPECT_TRUE(window.showsLine("240 - + 1/2 x 1/2"));
    const std::vector<std::string> lines = window.shownLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No parts added."), 2);

    enterPart(window, "", "300", "1");
    window.click(button("Optimize"));
    EXPECT_TRUE(window.showsLine("Dimension: 1/2 x 1/2 (Stock Length: 240)"));
}

TEST_F(StockLengths, LabelsThatDifferInCaseOrATrailingSpaceAreTwoDimensions)
{
    chooseDimension(window, "Flat bar");
    enterPart(window, "", "100", "2");
    chooseDimension(window, "flat bar");
    enterPart(window, "", "100", "1");
    chooseDimension(window, "Flat bar ");
    enterPart(window, "", "100", "1");
    window.type(stockLengthField("flat bar"), "200");
    window.click(button("Optimize"));

    EXPECT_EQ(state.cutPlan, (CutPlan{{"Flat bar", {{100, 100}}}, {"flat bar", {{100}}}, {"Flat bar ", {{100}}}}));
    EXPECT_TRUE(window.showsLine("288 - + Flat bar"));
    EXPECT_TRUE(window.showsLine("200 - + flat bar"));
}

class Optimizing : public StockLengths {};

TEST_F(Optimizing, AnEmptyCutListGivesAPreviewWithATotalOfZero)
{
    window.click(button("Optimize"));
    EXPECT_TRUE(state.resultsValid);
    EXPECT_TRUE(state.cutPlan.empty());
    const std::vector<std::string> lines = window.shownLines();
    const auto preview = std::find(lines.begin(), lines.end(), "Optimization Results Preview:");
    ASSERT_NE(preview, lines.end());
    EXPECT_EQ(std::vector<std::string>(preview, lines.end()),
              (std::vector<std::string>{"Optimization Results Preview:", "Total Stocks Used: 0"}));
}

TEST_F(Optimizing, ShowsThePlanLineByLine)
{
    chooseDimension(window, "1 x 1");
    enterPart(window, "A", "30", "2");
    enterPart(window, "B", "50", "1");
    enterPart(window, "", "20", "3");
    enterPart(window, "D", "46", "1");
    window.type(stockLengthField("1 x 1"), "96");
    window.click(button("Optimize"));

    const std::vector<std::string> lines = window.shownLines();
    const auto preview = std::find(lines.begin(), lines.end(), "Optimization Results Preview:");
    ASSERT_NE(preview, lines.end());
    EXPECT_EQ(std::vector<std::string>(preview, lines.end()), (std::vector<std::string>{
                                                                  "Optimization Results Preview:",
                                                                  "Total Stocks Used: 3",
                                                                  "Dimension: 1 x 1 (Stock Length: 96)",
                                                                  "Stock 1: 50.00\" 46.00\" (96.00 / 96)",
                                                                  "Stock 2: 30.00\" 30.00\" 20.00\" (80.00 / 96)",
                                                                  "Stock 3: 20.00\" 20.00\" (40.00 / 96)",
                                                              }));

    const CutPlan first = state.cutPlan;
    window.click(button("Optimize"));
    EXPECT_EQ(state.cutPlan, first);
}

TEST_F(Optimizing, TheTotalCountsTheStocksOfAllDimensions)
{
    enterPart(window, "", "200", "2");
    chooseDimension(window, "2 x 2");
    enterPart(window, "", "150", "3");
    window.click(button("Optimize"));
    EXPECT_TRUE(window.showsLine("Total Stocks Used: 5"));
}

TEST_F(Optimizing, AddingOrDeletingAPartHidesThePlan)
{
    enterPart(window, "", "10", "1");
    window.click(button("Optimize"));
    ASSERT_TRUE(window.showsLine("Optimization Results Preview:"));

    enterPart(window, "", "20", "1");
    EXPECT_FALSE(state.resultsValid);
    EXPECT_FALSE(window.showsLine("Optimization Results Preview:"));

    window.click(button("Optimize"));
    window.click(button("Delete##0"));
    EXPECT_FALSE(window.showsLine("Optimization Results Preview:"));
}

TEST_F(Optimizing, ChangingAStockLengthHidesThePlanPackedForTheOldOne)
{
    enterPart(window, "", "100", "3");
    window.click(button("Optimize"));
    ASSERT_TRUE(window.showsLine("Stock 1: 100.00\" 100.00\" (200.00 / 288)"));

    window.click(stockLengthStep("1/2 x 1/2", "-"));
    EXPECT_FALSE(state.resultsValid);
    EXPECT_FALSE(window.showsLine("Optimization Results Preview:"));

    window.type(stockLengthField("1/2 x 1/2"), "100");
    window.click(button("Optimize"));
    EXPECT_TRUE(window.showsLine("Stock 3: 100.00\" (100.00 / 100)"));

    window.type(stockLengthField("1/2 x 1/2"), "100");  // the same value again
    EXPECT_TRUE(state.resultsValid);
}

TEST_F(Optimizing, ACutListHoldsAtMost100000Pieces)
{
    enterPart(window, "", "1", "99999");
    enterPart(window, "", "2", "1");
    ASSERT_EQ(state.cutList.size(), 2u);

    window.type(numberField("Part Length"), "3");
    window.type(numberField("Quantity"), "1");
    window.click(button("Add Part"));
    EXPECT_EQ(state.cutList.size(), 2u);
    EXPECT_TRUE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
    EXPECT_EQ(state.lengthInput, 3.0);
    EXPECT_EQ(state.quantityInput, 1);

    window.click(button("Delete##1"));
    EXPECT_FALSE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
    window.click(button("Add Part"));
    EXPECT_EQ(state.cutList.size(), 2u);

    window.type(numberField("Part Length"), "3");
    window.type(numberField("Quantity"), "2000000000");
    window.click(button("Add Part"));
    EXPECT_EQ(state.cutList.size(), 2u);
    EXPECT_TRUE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
}

// The refusal answers the request made; editing the request lets it go.
TEST_F(Optimizing, TheBoundMessageGoesWhenTheQuantityOrLengthChanges)
{
    enterPart(window, "", "1", "99999");
    for (const char* field : {"Quantity", "Part Length"}) {
        SCOPED_TRACE(field);
        window.type(numberField("Part Length"), "3");
        window.type(numberField("Quantity"), "5");
        window.click(button("Add Part"));
        ASSERT_TRUE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
        window.type(numberField(field), "1");
        EXPECT_FALSE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
    }
}

}  // namespace
