#include "ExportFixture.h"
#include "PdfReading.h"
#include "PreviewText.h"

#include <algorithm>

namespace {

TEST(PreviewText, APieceLongerThanItsStockIsSaidUnderTheStocksLine)
{
    EXPECT_EQ(tooLongText("S1", 100, 96), "    Part S1 (100.00\") is longer than the 96\" stock: it cannot be cut");
    EXPECT_EQ(tooLongText("", 100, 1), "    A piece of 100.00\" is longer than the 1\" stock: it cannot be cut");

    // Two parts of the same length share their pieces in plan order.
    const CutList cutList = {{"S1", 100, 1, "d"}, {"S2", 100, 1, "d"}, {"F", 50, 2, "d"}, {"X", 5, 1, "e"}};
    const std::vector<StockCuts> stocks = {{100}, {100}, {50, 50}};
    EXPECT_EQ(tooLongLines(cutList, "d", stocks, 96),
              (std::vector<std::pair<std::size_t, std::string>>{{0, tooLongText("S1", 100, 96)},
                                                                {1, tooLongText("S2", 100, 96)}}));
    EXPECT_EQ(tooLongLines(cutList, "d", stocks, 60).size(), 2u);
    EXPECT_EQ(tooLongLines(cutList, "d", stocks, 40).size(), 4u);
    EXPECT_TRUE(tooLongLines(cutList, "d", stocks, 100).empty());
}

class TooLongPiece : public ExportFixture {};

// As "Optimize" packs it: the piece alone in a stock of its own, said so
// under that stock's line, and drawn as too long in the report.
TEST_F(TooLongPiece, TheResultsSaySoAndTheReportMarksTheStock)
{
    enterPart(window, "S1", "100", "1");
    enterPart(window, "S2", "20", "1");
    for (const int stockLength : {96, 1}) {
        SCOPED_TRACE(stockLength);
        window.type(stockLengthField("1/2 x 1/2"), std::to_string(stockLength));
        window.click(button("Optimize"));
        const std::vector<std::string> lines = window.shownLines();
        const std::string length = std::to_string(stockLength);
        const auto stock = std::find(lines.begin(), lines.end(), "Stock 1: 100.00\" (100.00 / " + length + ")");
        ASSERT_NE(stock, lines.end());
        ASSERT_NE(stock + 1, lines.end());
        EXPECT_EQ(stock[1], "Part S1 (100.00\") is longer than the " + length + "\" stock: it cannot be cut");
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("cannot be cut") != std::string::npos; }),
            stockLength == 96 ? 1 : 2);

        window.pressAndRelease(button("Generate PDF"));
        window.frame();
        window.click(dialogButton("PDF Saved", "OK"));
        const PdfFile pdf = PdfFile::read(state.savedPath);
        ASSERT_EQ(pdf.pages.size(), 1u);
        EXPECT_EQ(pdf.pages[0].textsReading("TOO LONG").size(), stockLength == 96 ? 1u : 2u);
        for (const PdfRect& clip : pdf.pages[0].clips)
            EXPECT_LE(clip.x + clip.width, 595.276f - 40 + 0.01f);
        EXPECT_NE(pdftotext(state.savedPath).find("TOO LONG"), std::string::npos);
    }
}

}  // namespace
