/*
 * Checks where the report puts things: titles, stock bars, page breaks, the scale of a bar and the
 * cases with nothing to draw. Each layout test writes a small plan through the fixture, which
 * reads the PDF back, and compares baselines with positions counted down from the page height of
 * 841.89 points. The last two tests cover a dimension without a stock length and the output of the
 * PDF library's error handler.
 */
#include "ReportFixture.h"

#include <sys/stat.h>

namespace {

constexpr float kTolerance = 0.01f;

class ReportPages : public ReportTest {};

// Each stock holds a single cut of 200, so only the number of stocks drives the page breaks.
std::vector<StockCuts> stocksOf(int count) { return std::vector<StockCuts>(static_cast<std::size_t>(count), {200}); }

// Which page (from 0) shows the label "Stock <number>", and its baseline.
std::pair<int, float> stockLabel(const PdfFile& pdf, int number)
{
    for (std::size_t page = 0; page < pdf.pages.size(); ++page)
        for (const PdfText& text : pdf.pages[page].textsReading("Stock " + std::to_string(number)))
            return {static_cast<int>(page), text.y};
    // No page has the index -1, so a missing label fails the caller's page check.
    return {-1, 0};
}

TEST_F(ReportPages, ASectionStartsWithTheCentredTitleAndTheDimension)
{
    const PdfFile pdf = write({{"1 x 1", {{100}}}}, {{"1 x 1", 288}}, {{"", 100, 1, "1 x 1"}});
    const PdfPage& page = pdf.pages.at(0);

    const std::vector<PdfText> title = page.textsReading("MATERIAL CUTS");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font, "Helvetica-Bold");
    EXPECT_EQ(title[0].size, 20);
    EXPECT_NEAR(title[0].y, 801.89, kTolerance);
    // PdfText knows only where a text starts, so the centre is taken from pdftotext's word boxes:
    // the left edge of the first word and the right edge of the last.
    double left = 0, right = 0;
    for (const PdfWord& word : pdfWords(path)) {
        if (word.text == "MATERIAL")
            left = word.xMin;
        if (word.text == "CUTS")
            right = word.xMax;
    }
    EXPECT_NEAR((left + right) / 2, kPageWidth / 2, 0.01);

    const std::vector<PdfText> subtitle = page.textsReading("1 x 1 (288\")");
    ASSERT_EQ(subtitle.size(), 1u);
    EXPECT_EQ(subtitle[0].font, "Helvetica-Bold");
    EXPECT_EQ(subtitle[0].size, 14);
    EXPECT_NEAR(subtitle[0].x, 40, kTolerance);
    EXPECT_NEAR(subtitle[0].y, 751.89, kTolerance);
    // The first bar's top lies 130 points below the page's top edge, at 711.89, and the label's
    // baseline 15 below that.
    EXPECT_NEAR(stockLabel(pdf, 1).second, 711.89 - 15, kTolerance);
}

TEST_F(ReportPages, EightStocksFitOnTheFirstPageAndNineOnEachFurtherOne)
{
    const PdfFile pdf = write({{"d", stocksOf(18)}}, {{"d", 288}}, {});
    for (int number = 1; number <= 18; ++number) {
        const auto [page, y] = stockLabel(pdf, number);
        // Stock 12, for example, belongs on page 1 at position (12 - 9) % 9 = 3, so its label is
        // expected at 801.89 - 240 - 15 = 546.89. Stock 18 is the first that the second page
        // cannot hold, and starts page 2 at position 0.
        const int expectedPage = number <= 8 ? 0 : number <= 17 ? 1 : 2;
        const float firstBarTop = expectedPage == 0 ? 711.89f : 801.89f;
        const int position = number <= 8 ? number - 1 : (number - 9) % 9;
        EXPECT_EQ(page, expectedPage) << number;
        EXPECT_NEAR(y, firstBarTop - 80 * position - 15, kTolerance) << number;
    }
    // A continuation page carries nothing but the stocks that follow.
    EXPECT_TRUE(pdf.pages[1].textsReading("MATERIAL CUTS").empty());
    EXPECT_TRUE(pdf.pages[1].textsReading("d (288\")").empty());
}

TEST_F(ReportPages, EveryDimensionStartsOnANewPageInThePlansOrder)
{
    // "c" has no stocks, yet must still get a page with both titles.
    const CutPlan plan = {{"a", {{10}}}, {"b", {{20}}}, {"c", {}}};
    const PdfFile pdf = write(plan, {{"a", 100}, {"b", 200}, {"c", 300}}, {});
    ASSERT_EQ(pdf.pages.size(), 3u);
    std::size_t page = 0;
    for (const auto& [dimension, stocks] : plan) {
        const int stockLength = dimension == "a" ? 100 : dimension == "b" ? 200 : 300;
        EXPECT_EQ(pdf.pages[page].textsReading(dimension + " (" + std::to_string(stockLength) + "\")").size(), 1u);
        EXPECT_EQ(pdf.pages[page].textsReading("MATERIAL CUTS").size(), 1u);
        ++page;
    }
}

TEST_F(ReportPages, ADimensionWithoutStocksGoesStraightToItsSummary)
{
    const PdfFile pdf = write({{"d", {}}}, {{"d", 288}}, {});
    ASSERT_EQ(pdf.pages.size(), 1u);
    const std::vector<PdfText> heading = pdf.pages[0].textsReading("Parts Summary");
    ASSERT_EQ(heading.size(), 1u);
    // The heading hangs from 711.89, the height at which a first bar would have started.
    EXPECT_NEAR(heading[0].y, 711.89 - 20, kTolerance);
}

TEST_F(ReportPages, AnEmptyPlanGivesOnePageSayingThereIsNothingToCut)
{
    const PdfFile pdf = write({}, {}, {});
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_EQ(pdf.pages[0].textsReading("MATERIAL CUTS").size(), 1u);
    const std::vector<PdfText> note = pdf.pages[0].textsReading("No parts to cut.");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].font, "Helvetica");
    EXPECT_EQ(note[0].size, 12);
    EXPECT_NEAR(note[0].x, 40, kTolerance);
    EXPECT_NEAR(note[0].y, 751.89, kTolerance);
}

TEST_F(ReportPages, TheStockLengthOfTheReportsTimeSetsTheScale)
{
    // Packed for 288, reported with 144: the bar keeps its width, the cut
    // takes twice the share of it.
    const PdfFile pdf = write({{"d", {{72}}}}, {{"d", 144}}, {});
    const PdfPage& page = pdf.pages[0];
    // The first rectangle is the bar, 595.276 - 180 points wide whatever the stock length; the
    // second is the cut, 72 / 144 or half of it. At 288 it would have been a quarter.
    EXPECT_NEAR(page.rects[0].width, 415.28, kTolerance);
    EXPECT_NEAR(page.rects[1].width, 415.276 / 2, kTolerance);
    EXPECT_EQ(page.textsReading("144\" total").size(), 1u);
}

TEST_F(ReportPages, ADimensionWithoutAStockLengthIsNotWritten)
{
    const std::string target = folder / "missing.pdf";
    const ReportOutcome outcome = generatePDF({{"d", {{1}}}}, {}, {}, target);
    EXPECT_FALSE(outcome.written);
    // The failure has to name the dimension in quotes, so that the user can tell which stock
    // length is missing.
    EXPECT_NE(outcome.failure.find("\"d\""), std::string::npos) << outcome.failure;
    struct stat info {};
    EXPECT_NE(stat(target.c_str(), &info), 0);
}

TEST(PdfErrorHandler, WritesOneLinePerErrorInHex)
{
    testing::internal::CaptureStderr();
    // The detail number is padded to four hex digits but not cut to them: 0x3 prints as 0x0003,
    // 0x12345 in full.
    custom_error_handler(0x1025, 0x3, nullptr);
    custom_error_handler(0x10ab, 0x12345, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Haru PDF ERROR: error_no=0x1025, detail_no=0x0003\n"
                                                      "Haru PDF ERROR: error_no=0x10ab, detail_no=0x12345\n");
}

}  // namespace
