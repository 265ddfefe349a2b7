#include "ExportFixture.h"
#include "PdfReading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Text and numbers nobody types on purpose, through the window into the
// plan and the report.
class HostileInput : public ExportFixture {
protected:
    // Checks the report with qpdf, which takes seconds for the largest.
    void optimizeAndSave(bool checkReport = true)
    {
        window.click(button("Optimize"));
        window.click(button("Generate PDF"));
        ASSERT_TRUE(window.popupOpen("PDF Saved")) << state.saveFailure;
        window.click(dialogButton("PDF Saved", "OK"));
        if (checkReport) {
            EXPECT_TRUE(qpdfCheck(state.savedPath));
        }
    }
};

TEST_F(HostileInput, FormatsQuotesAndBackslashesShowAsTyped)
{
    const std::string partNumber = "%s%n%x (\\) %d";
    const std::string dimension = "50% (x)\\%n";
    chooseDimension(window, dimension);
    enterPart(window, partNumber, "12.5", "2");
    EXPECT_TRUE(window.showsLine("2x 12.50\" " + dimension + " (" + partNumber + ") Delete"));
    EXPECT_TRUE(window.showsLine("288 - + " + dimension));

    optimizeAndSave();
    EXPECT_TRUE(window.showsLine("Dimension: " + dimension + " (Stock Length: 288)"));
    const std::string text = pdftotext(state.savedPath);
    EXPECT_NE(text.find(partNumber), std::string::npos) << text;
    EXPECT_NE(text.find(dimension + " (288\")"), std::string::npos) << text;
}

TEST_F(HostileInput, FieldsCutTextAtTheirLimitsBetweenCharacters)
{
    struct Case {
        const char* field;
        std::string typed;
        std::string kept;
    };
    const std::string e = "\xC3\xA9";  // é, two bytes
    const Case cases[] = {
        {"Part Number (Optional)", std::string(24, 'A'), std::string(24, 'A')},
        {"Part Number (Optional)", std::string(23, 'A') + e, std::string(23, 'A')},
        {"Part Number (Optional)", e + e + e + e + e + e + e + e + e + e + e + e + e,
         e + e + e + e + e + e + e + e + e + e + e + e},
        {"Custom Dimension", std::string(31, 'B'), std::string(31, 'B')},
        {"Custom Dimension", std::string(30, 'B') + e, std::string(30, 'B')},
    };
    chooseDimension(window, "Custom");
    for (const Case& c : cases) {
        window.type(button(c.field), c.typed);
        const std::string kept = c.field == std::string("Custom Dimension") ? state.selectedDim : state.partNumberInput;
        EXPECT_EQ(kept, c.kept) << c.field << " typed " << c.typed;
    }
}

TEST_F(HostileInput, TextTheReportCannotPrintBecomesQuestionMarks)
{
    // Typed text is always UTF-8; a part that holds invalid bytes anyway
    // must not break the window or the report.
    enterPart(window, "\xC3\x98\xE6\x97\xA5\xE6\x9C\xAC", "10", "1");  // Ø日本
    state.cutList.push_back({"bad\xFF\xFE", 20, 1, "1/2 x 1/2"});
    window.frame();
    EXPECT_TRUE(window.showsLine("1x 10.00\" 1/2 x 1/2 (\xC3\x98?"
                                 "?) Delete"));

    optimizeAndSave();
    const std::string text = pdftotext(state.savedPath);
    EXPECT_NE(text.find("\xC3\x98??"), std::string::npos) << text;
    EXPECT_NE(text.find("bad??"), std::string::npos) << text;
}

TEST_F(HostileInput, StockLengthsStopAtTheirBoundsWithoutOverflow)
{
    enterPart(window, "", "10", "1");
    const std::string dimension = "1/2 x 1/2";
    window.type(stockLengthField(dimension), "2147483647");
    EXPECT_EQ(state.stockLengths.at(dimension), 2147483647);
    window.click(stockLengthStep(dimension, "+"));
    window.click(stockLengthStep(dimension, "+"), true);
    EXPECT_EQ(state.stockLengths.at(dimension), 2147483647);
    optimizeAndSave();

    window.type(stockLengthField(dimension), "1");
    window.click(stockLengthStep(dimension, "-"));
    window.click(stockLengthStep(dimension, "-"), true);
    EXPECT_EQ(state.stockLengths.at(dimension), 1);
    optimizeAndSave();
}

// Numbers past the int range clamp to it instead of wrapping around.
TEST_F(HostileInput, WholeNumbersOutOfRangeClampInsteadOfWrapping)
{
    struct Case {
        const char* typed;
        int kept;
    };
    const Case cases[] = {
        {"4294967297", 2147483647},       {"2147483648", 2147483647},
        {"99999999999", 2147483647},      {"99999999999999999999999", 2147483647},
        {"-2147483649", -2147483647 - 1}, {"-99999999999999999999999", -2147483647 - 1},
    };
    enterPart(window, "", "10", "1");
    const std::string dimension = "1/2 x 1/2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window.type(numberField("Quantity"), c.typed);
        EXPECT_EQ(state.quantityInput, c.kept);
        window.type(stockLengthField(dimension), c.typed);
        EXPECT_EQ(state.stockLengths.at(dimension), std::max(c.kept, 1));
    }
    window.type(stockLengthField(dimension), "99999999999");
    EXPECT_TRUE(window.showsLine("2147483647 - + " + dimension));

    // The clamped quantity is then refused by the piece bound, as typed.
    window.type(numberField("Part Length"), "10");
    window.type(numberField("Quantity"), "4294967297");
    window.click(button("Add Part"));
    EXPECT_EQ(state.cutList.size(), 1u);
    EXPECT_TRUE(window.showsLine("Too many pieces: a cut list holds at most 100000."));
    EXPECT_TRUE(window.showsLine("2147483647 - + Quantity"));
}

TEST_F(HostileInput, TinyAndHugeLengthsGoThroughPlanAndReport)
{
    enterPart(window, "tiny", "0.0001", "100");
    enterPart(window, "huge", "1e9", "2");
    ASSERT_EQ(state.cutList.size(), 2u);
    EXPECT_EQ(state.cutList[0].length, 0.0001);
    EXPECT_EQ(state.cutList[1].length, 1e9);
    optimizeAndSave();
    EXPECT_TRUE(window.showsLine("Stock 2: 1000000000.00\" (1000000000.00 / 288)"));
    EXPECT_EQ(state.cutPlan.at("1/2 x 1/2").size(), 3u);
    EXPECT_NE(pdftotext(state.savedPath).find("1000000000.00\""), std::string::npos);
}

TEST_F(HostileInput, ACutListAtThePieceBoundGoesEndToEnd)
{
    // 100,000 pieces in 870 stocks, 8 on the first page and 9 on each of 96
    // more: a report of some 50 MB.
    enterPart(window, "bound", "2.5", "100000");
    ASSERT_EQ(state.cutList.size(), 1u);
    optimizeAndSave(false);
    EXPECT_TRUE(window.showsLine("Total Stocks Used: 870"));
    EXPECT_EQ(pdfinfoPages(state.savedPath), 97);
}

}  // namespace
