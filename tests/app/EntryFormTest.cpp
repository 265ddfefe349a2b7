#include "CutListEditing.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const ImVec4 kGrey(0.6f, 0.6f, 0.6f, 1.0f);

bool sameColour(const ImVec4& a, const ImVec4& b)
{
    return ImGui::ColorConvertFloat4ToU32(a) == ImGui::ColorConvertFloat4ToU32(b);
}

class EntryForm : public ::testing::Test {
protected:
    void enterPart(const std::string& partNumber, const std::string& length, const std::string& quantity)
    {
        ::enterPart(window, partNumber, length, quantity);
    }

    void chooseDimension(const std::string& label) { ::chooseDimension(window, label); }

    WindowState state;
    WindowDriver window{state};
};

TEST_F(EntryForm, StartsWithTheFirstDimensionAndAnEmptyGreyList)
{
    EXPECT_TRUE(window.showsLine("1/2 x 1/2 Dimension"));
    EXPECT_TRUE(window.showsLine("Parts List:"));
    EXPECT_TRUE(sameColour(window.colourOfLine("No parts added."), kGrey));

    // The open list shows its first entries and scrolls to the others.
    window.click(button("##material_dims"));
    const std::vector<std::string> shownEntries = window.shownLines("##Combo_00");
    ASSERT_GE(shownEntries.size(), 8u);
    for (std::size_t i = 0; i < shownEntries.size(); ++i)
        EXPECT_EQ(shownEntries[i], dimensionOptions[i]);
    EXPECT_TRUE(window.exists(comboEntry("Custom")));
    EXPECT_EQ(state.currentDim, 0);
}

TEST_F(EntryForm, AddsThePartAndResetsTheFieldsButNotTheDimension)
{
    chooseDimension("1 x 1");
    enterPart("A-1", "12.3456", "3");

    ASSERT_EQ(state.cutList.size(), 1u);
    const Part& part = state.cutList[0];
    EXPECT_EQ(part.partNumber, "A-1");
    EXPECT_EQ(part.length, 12.3456);  // stored as typed, listed with two decimals
    EXPECT_EQ(part.quantity, 3);
    EXPECT_EQ(part.dimension, "1 x 1");
    EXPECT_TRUE(window.showsLine("3x 12.35\" 1 x 1 (A-1) Delete"));
    EXPECT_FALSE(window.showsLine("No parts added."));

    EXPECT_EQ(state.partNumberInput[0], '\0');
    EXPECT_EQ(state.lengthInput, 0.0);
    EXPECT_EQ(state.quantityInput, 0);
    EXPECT_EQ(state.selectedDim, "1 x 1");
    EXPECT_TRUE(window.showsLine("1 x 1 Dimension"));
}

TEST_F(EntryForm, IgnoresAddPartUnlessLengthAndQuantityAreAboveZero)
{
    window.click(button("Add Part"));
    EXPECT_TRUE(state.cutList.empty());

    window.type(numberField("Part Length"), "-5");
    EXPECT_EQ(state.lengthInput, 0.0);
    EXPECT_TRUE(window.showsLine("0.00 - + Part Length"));

    window.type(numberField("Part Length"), "10");
    window.type(numberField("Quantity"), "-5");
    EXPECT_EQ(state.quantityInput, -5);
    window.click(button("Add Part"));
    EXPECT_TRUE(state.cutList.empty());
    EXPECT_EQ(state.lengthInput, 10.0);  // a refused press keeps the fields
    EXPECT_TRUE(window.showsLine("-5 - + Quantity"));
}

TEST_F(EntryForm, TakesAnInfiniteLengthAsZero)
{
    window.type(numberField("Part Length"), "1e999");
    EXPECT_EQ(state.lengthInput, 0.0);
    window.type(numberField("Quantity"), "1");
    window.click(button("Add Part"));
    EXPECT_TRUE(state.cutList.empty());
}

TEST_F(EntryForm, CustomBeforeTypingKeepsTheDimensionChosenBefore)
{
    chooseDimension("2 x 1");
    chooseDimension("Custom");
    EXPECT_TRUE(window.exists(button("Custom Dimension")));
    enterPart("", "5", "1");

    ASSERT_EQ(state.cutList.size(), 1u);
    EXPECT_EQ(state.cutList[0].dimension, "2 x 1");
    EXPECT_TRUE(window.showsLine("2 x 1 Dimension"));
}

TEST_F(EntryForm, ErasingTheCustomTextKeepsItsLastNonEmptyText)
{
    chooseDimension("Custom");
    window.type(button("Custom Dimension"), "3 x 3");
    EXPECT_EQ(state.selectedDim, "3 x 3");
    window.click(button("Custom Dimension"));
    for (int i = 0; i < 5; ++i)
        window.pressKey(ImGuiKey_Backspace);
    EXPECT_EQ(state.customDim[0], '\0');
    EXPECT_EQ(state.selectedDim, "3");

    enterPart("", "5", "1");
    ASSERT_EQ(state.cutList.size(), 1u);
    EXPECT_EQ(state.cutList[0].dimension, "3");
}

TEST_F(EntryForm, AListedDimensionEmptiesTheCustomText)
{
    chooseDimension("Custom");
    window.type(button("Custom Dimension"), "Flat 3/16");
    chooseDimension("2 x 2");
    EXPECT_FALSE(window.exists(button("Custom Dimension")));
    EXPECT_EQ(state.selectedDim, "2 x 2");

    chooseDimension("Custom");
    EXPECT_EQ(state.customDim[0], '\0');
    EXPECT_TRUE(window.showsLine("Custom Dimension"));
    EXPECT_EQ(state.selectedDim, "2 x 2");
}

TEST_F(EntryForm, TextFieldsHoldAtMostTheirBufferLess1Bytes)
{
    window.type(button("Part Number (Optional)"), std::string(30, 'P'));
    EXPECT_EQ(std::string(state.partNumberInput), std::string(24, 'P'));

    chooseDimension("Custom");
    window.type(button("Custom Dimension"), std::string(40, 'D'));
    EXPECT_EQ(state.selectedDim, std::string(31, 'D'));
}

TEST_F(EntryForm, TheSamePartAddedTwiceGivesTwoRows)
{
    enterPart("X", "7.5", "2");
    enterPart("X", "7.5", "2");
    EXPECT_EQ(state.cutList.size(), 2u);
    const std::vector<std::string> lines = window.shownLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2x 7.50\" 1/2 x 1/2 (X) Delete"), 2);
}

TEST_F(EntryForm, DeletingARowRemovesThatRowAndShiftsTheRest)
{
    enterPart("A", "1", "1");
    enterPart("B", "2", "1");
    enterPart("C", "3", "1");

    window.click(button("Delete##1"));
    ASSERT_EQ(state.cutList.size(), 2u);
    EXPECT_EQ(state.cutList[0].partNumber, "A");
    EXPECT_EQ(state.cutList[1].partNumber, "C");
    EXPECT_TRUE(window.showsLine("1x 3.00\" 1/2 x 1/2 (C) Delete"));
    EXPECT_FALSE(window.exists(button("Delete##2")));

    window.click(button("Delete##1"));  // now the row of C
    ASSERT_EQ(state.cutList.size(), 1u);
    EXPECT_EQ(state.cutList[0].partNumber, "A");
    window.click(button("Delete##0"));
    EXPECT_TRUE(state.cutList.empty());
    EXPECT_TRUE(window.showsLine("No parts added."));
}

TEST(PartRow, ReadsQuantityLengthDimensionAndPartNumber)
{
    struct Case {
        Part part;
        std::string row;
    };
    const Case cases[] = {
        {{"A-1", 12.3456, 3, "1 x 1"}, "3x 12.35\" 1 x 1 (A-1)"},
        {{"", 96.0, 1, "2 x 2"}, "1x 96.00\" 2 x 2 ()"},
        {{"%s%n", 0.005, 100000, "50%"}, "100000x 0.01\" 50% (%s%n)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partRowText(c.part), c.row);
}

}  // namespace
