#include "ReportFixture.h"

#include <cmath>

namespace {

constexpr float kTolerance = 0.01f;

class StockDiagram : public ReportTest {};

// Three cuts of three parts on a 288" stock: every item of the first stock
// of a dimension, to the hundredth of a point.
TEST_F(StockDiagram, DrawsTheStockToScale)
{
    const PdfFile pdf = write({{"1 x 1", {{96, 72.5, 48}}}}, {{"1 x 1", 288}},
                              {{"A", 96, 1, "1 x 1"}, {"B", 72.5, 1, "1 x 1"}, {"C", 48, 1, "1 x 1"}});
    ASSERT_EQ(pdf.pages.size(), 1u);
    const PdfPage& page = pdf.pages[0];

    const std::vector<PdfText> label = page.textsReading("Stock 1");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(label[0].x, 40.00, kTolerance);
    EXPECT_NEAR(label[0].y, 696.89, kTolerance);
    EXPECT_EQ(label[0].font, "Helvetica");
    EXPECT_EQ(label[0].size, 10);
    EXPECT_EQ(label[0].fill, grey(0));

    // Outline, three cells and the waste, in drawing order.
    ASSERT_EQ(page.rects.size(), 5u);
    struct Expected {
        float x, width;
        bool filled;
        Colour fill, stroke;
        float lineWidth;
    };
    const Expected rects[] = {
        {120.00f, 415.28f, false, grey(0), grey(0), 2},      {120.00f, 138.43f, true, grey(0.95f), grey(0), 2},
        {258.43f, 104.54f, true, grey(0.95f), grey(0), 1},   {362.97f, 69.21f, true, grey(0.95f), grey(0), 1},
        {432.18f, 103.10f, true, grey(0.8f), grey(0.6f), 1},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(page.rects[i].x, rects[i].x, kTolerance);
        EXPECT_NEAR(page.rects[i].width, rects[i].width, kTolerance);
        EXPECT_NEAR(page.rects[i].y, 671.89, kTolerance);
        EXPECT_EQ(page.rects[i].height, 40);
        EXPECT_TRUE(page.rects[i].stroked);
        EXPECT_EQ(page.rects[i].filled, rects[i].filled);
        if (rects[i].filled) {
            EXPECT_EQ(page.rects[i].fill, rects[i].fill);
        }
        EXPECT_EQ(page.rects[i].stroke, rects[i].stroke);
        EXPECT_EQ(page.rects[i].lineWidth, rects[i].lineWidth);
    }

    // Two grey separators, the dimension line's three segments, then the
    // rule of the parts summary.
    ASSERT_EQ(page.lines.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        const PdfLine& separator = page.lines[static_cast<std::size_t>(i)];
        EXPECT_NEAR(separator.x1, i == 0 ? 258.43 : 362.97, kTolerance);
        EXPECT_EQ(separator.x2, separator.x1);
        EXPECT_NEAR(separator.y1, 671.89, kTolerance);
        EXPECT_NEAR(separator.y2, 711.89, kTolerance);
        EXPECT_EQ(separator.stroke, grey(0.5f));
        EXPECT_EQ(separator.lineWidth, 1);
    }
    const PdfLine dimensionLine[] = {
        {120.00f, 716.89f, 535.28f, 716.89f, grey(0.3f), 0.5f},
        {120.00f, 713.89f, 120.00f, 719.89f, grey(0.3f), 0.5f},
        {535.28f, 713.89f, 535.28f, 719.89f, grey(0.3f), 0.5f},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const PdfLine& line = page.lines[2 + i];
        EXPECT_NEAR(line.x1, dimensionLine[i].x1, kTolerance);
        EXPECT_NEAR(line.y1, dimensionLine[i].y1, kTolerance);
        EXPECT_NEAR(line.x2, dimensionLine[i].x2, kTolerance);
        EXPECT_NEAR(line.y2, dimensionLine[i].y2, kTolerance);
        EXPECT_EQ(line.stroke, dimensionLine[i].stroke);
        EXPECT_EQ(line.lineWidth, 0.5f);
    }

    // Bubbles with the IDs and the lengths under the bar, centred on the cells.
    const float centres[] = {189.21f, 310.70f, 397.57f};
    const char* ids[] = {"1", "2", "3"};
    const char* lengths[] = {"96.00\"", "72.50\"", "48.00\""};
    ASSERT_EQ(page.circles.size(), 3u);
    const std::vector<PdfWord> words = pdfWords(path);
    int centredWords = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(page.circles[i].x, centres[i], kTolerance);
        EXPECT_NEAR(page.circles[i].y, 691.89, kTolerance);
        EXPECT_NEAR(page.circles[i].radius, 12, kTolerance);
        EXPECT_TRUE(page.circles[i].filled && page.circles[i].stroked);
        EXPECT_EQ(page.circles[i].fill, grey(1));
        EXPECT_EQ(page.circles[i].stroke, grey(0));
        EXPECT_EQ(page.circles[i].lineWidth, 1);

        // The summary below repeats the digit; the bubble's is the first.
        const std::vector<PdfText> id = page.textsReading(ids[i]);
        ASSERT_GE(id.size(), 1u);
        EXPECT_NEAR(id[0].y, 688.89, kTolerance);
        EXPECT_EQ(id[0].size, 8);
        EXPECT_EQ(id[0].fill, grey(0));
        const std::vector<PdfText> length = page.textsReading(lengths[i]);
        ASSERT_GE(length.size(), 1u);
        EXPECT_NEAR(length[0].y, 656.89, kTolerance);
        EXPECT_EQ(length[0].size, 8);
        EXPECT_EQ(length[0].fill, grey(0));
        // Centred by the font's own widths, as a PDF reader measures them.
        for (const PdfWord& word : words)
            if ((word.text == ids[i] || word.text == lengths[i]) && word.yMin > 140 && word.yMin < 190 &&
                std::abs((word.xMin + word.xMax) / 2 - centres[i]) < 0.02)
                ++centredWords;
    }
    EXPECT_EQ(centredWords, 6);

    const std::vector<PdfText> waste = page.textsReading("WASTE");
    ASSERT_EQ(waste.size(), 1u);
    EXPECT_NEAR(waste[0].x, 471.73, kTolerance);
    EXPECT_NEAR(waste[0].y, 689.89, kTolerance);
    EXPECT_EQ(waste[0].size, 7);
    EXPECT_EQ(waste[0].fill, grey(0.4f));

    const std::vector<PdfText> total = page.textsReading("288\" total");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(total[0].x, 120.00, kTolerance);
    EXPECT_NEAR(total[0].y, 721.89, kTolerance);
    EXPECT_EQ(total[0].size, 9);
    EXPECT_EQ(total[0].fill, grey(0));
}

TEST_F(StockDiagram, TheNextStockStartsEightyPointsLower)
{
    const PdfFile pdf = write({{"d", {{100}, {100}}}}, {{"d", 288}}, {{"", 100, 2, "d"}});
    const std::vector<PdfText> second = pdf.pages[0].textsReading("Stock 2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0].y, 631.89 - 15, kTolerance);
}

TEST_F(StockDiagram, ASingleCutHasNoSeparatorAndNoWasteBelowATenth)
{
    const PdfFile pdf = write({{"d", {{287.95}}}}, {{"d", 288}}, {{"", 287.95, 1, "d"}});
    const PdfPage& page = pdf.pages[0];
    EXPECT_EQ(page.rects.size(), 2u);  // outline and the cell
    EXPECT_EQ(page.lines.size(), 4u);  // the dimension line and the summary's rule
    EXPECT_TRUE(page.textsReading("WASTE").empty());
}

TEST_F(StockDiagram, TheWasteWordIsLeftOutOfACellTooNarrowForIt)
{
    // 8" of waste is 11.5 points; the word is 25 points wide.
    const PdfFile pdf = write({{"d", {{280}, {200}}}}, {{"d", 288}}, {{"", 280, 1, "d"}, {"", 200, 1, "d"}});
    const PdfPage& page = pdf.pages[0];
    ASSERT_EQ(page.rects.size(), 6u);  // per stock the outline, the cell and the waste
    EXPECT_EQ(page.rects[2].fill, grey(0.8f));
    const std::vector<PdfText> words = page.textsReading("WASTE");
    ASSERT_EQ(words.size(), 1u);  // only in the second stock's 88" of waste
    EXPECT_GT(words[0].x, page.rects[5].x);
}

TEST_F(StockDiagram, IdsOfTwoDigitsAreCentredOnTheirBubble)
{
    CutList cutList;
    StockCuts stock;
    for (int i = 1; i <= 12; ++i) {
        cutList.push_back({"P" + std::to_string(i), 10.0 + i, 1, "d"});
        stock.insert(stock.begin(), 10.0 + i);
    }
    const PdfFile pdf = write({{"d", {stock}}}, {{"d", 288}}, cutList);
    // The first cut is the longest piece, of P12; the summary's ID column
    // has a 12 as well, far below the bar.
    const std::vector<PdfText> ids = pdf.pages[0].textsReading("12");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NEAR(ids[0].y, 688.89, kTolerance);
    bool measured = false;
    for (const PdfWord& word : pdfWords(path))
        if (word.text == "12" && word.yMin > 140 && word.yMin < 190) {
            EXPECT_NEAR((word.xMin + word.xMax) / 2, pdf.pages[0].circles[0].x, 0.02);
            measured = true;
        }
    EXPECT_TRUE(measured);
}

TEST_F(StockDiagram, LengthsFarBeyondThePageKeepTheReportValid)
{
    // A cut of 1e300 inches is typed as easily as one of 30.
    const PdfFile pdf = write({{"d", {{1e300}, {1e30, 5}}}}, {{"d", 288}}, {{"x", 1e300, 1, "d"}});
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("Stock 2").size(), 1u);
    for (const PdfRect& rect : pdf.pages[0].rects)
        EXPECT_LE(rect.x + rect.width, 2 * 32767.0f);
}

}  // namespace
