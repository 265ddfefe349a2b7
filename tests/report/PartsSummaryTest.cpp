#include "PartsSummary.h"
#include "ReportFixture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTolerance = 0.01f;
const float kColumnX[] = {40, 65, 180, 225, 250, 350};
const char* kHeaders[] = {"ID", "Part #", "Length", "Qty", "Stocks", "Dimension"};

class PartsSummary : public ReportTest {};

// The texts of the page drawn at baseline y, left to right.
std::vector<PdfText> row(const PdfPage& page, float y)
{
    std::vector<PdfText> texts;
    for (const PdfText& text : page.texts)
        if (std::abs(text.y - y) < kTolerance)
            texts.push_back(text);
    std::sort(texts.begin(), texts.end(), [](const PdfText& a, const PdfText& b) { return a.x < b.x; });
    return texts;
}

void expectHeader(const PdfPage& page, float y)
{
    const std::vector<PdfText> header = row(page, y);
    ASSERT_EQ(header.size(), 6u);
    for (std::size_t column = 0; column < 6; ++column) {
        EXPECT_EQ(header[column].text, kHeaders[column]);
        EXPECT_NEAR(header[column].x, kColumnX[column], kTolerance);
        EXPECT_EQ(header[column].font, "Helvetica-Bold");
        EXPECT_EQ(header[column].size, 10);
    }
    bool ruled = false;
    for (const PdfLine& line : page.lines)
        ruled = ruled || (std::abs(line.y1 - (y - 15)) < kTolerance && std::abs(line.y2 - line.y1) < kTolerance &&
                          std::abs(line.x1 - 40) < kTolerance && std::abs(line.x2 - (kPageWidth - 40)) < kTolerance &&
                          line.stroke == grey(0) && line.lineWidth == 1);
    EXPECT_TRUE(ruled) << "no rule 15 points under the header at " << y;
}

CutList partsNumbered(int count)
{
    CutList parts;
    for (int i = 1; i <= count; ++i)
        parts.push_back({"P" + std::to_string(i), static_cast<double>(i), 1, "d"});
    return parts;
}

TEST_F(PartsSummary, FollowsTheLastStockWhenItFits)
{
    const PdfFile pdf = write({{"d", {{30, 20}}}}, {{"d", 288}}, {{"A-1", 30, 1, "d"}, {"B", 20, 1, "d"}});
    ASSERT_EQ(pdf.pages.size(), 1u);
    const PdfPage& page = pdf.pages[0];
    const float heading = 631.89f - 20;
    const std::vector<PdfText> title = page.textsReading("Parts Summary");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].y, heading, kTolerance);
    EXPECT_NEAR(title[0].x, 40, kTolerance);
    EXPECT_EQ(title[0].font, "Helvetica-Bold");
    EXPECT_EQ(title[0].size, 12);
    expectHeader(page, heading - 25);

    const char* rows[2][6] = {{"1", "A-1", "30.00\"", "1", "1", "d"}, {"2", "B", "20.00\"", "1", "1", "d"}};
    for (int r = 0; r < 2; ++r) {
        const std::vector<PdfText> cells = row(page, heading - 50 - 12 * r);
        ASSERT_EQ(cells.size(), 6u) << r;
        for (std::size_t column = 0; column < 6; ++column) {
            EXPECT_EQ(cells[column].text, rows[r][column]);
            EXPECT_NEAR(cells[column].x, kColumnX[column], kTolerance);
            EXPECT_EQ(cells[column].font, "Helvetica");
            EXPECT_EQ(cells[column].size, 9);
            EXPECT_EQ(cells[column].fill, grey(0));
        }
    }
}

TEST_F(PartsSummary, StartsANewPageWhenItDoesNotFitWhole)
{
    // Eight stocks leave cursorY at 71.89: no room even for an empty table.
    const PdfFile pdf = write({{"d", std::vector<StockCuts>(8, {100})}}, {{"d", 288}}, {});
    ASSERT_EQ(pdf.pages.size(), 2u);
    const std::vector<PdfText> title = pdf.pages[1].textsReading("Parts Summary");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].y, 801.89, kTolerance);
    expectHeader(pdf.pages[1], 776.89f);
}

TEST_F(PartsSummary, ALongTableRunsOnWithTheHeaderOnEveryPage)
{
    // 70 rows need more than the 691.89 points left under the header: a new
    // page, rows from 751.89 down to the last above 60, then a page more.
    const PdfFile pdf = write({{"d", {}}}, {{"d", 288}}, partsNumbered(70));
    ASSERT_EQ(pdf.pages.size(), 3u);
    EXPECT_TRUE(pdf.pages[0].textsReading("Parts Summary").empty());
    EXPECT_EQ(pdf.pages[1].textsReading("Parts Summary").size(), 1u);
    expectHeader(pdf.pages[1], 776.89f);

    const int rowsOnFirst = 58;  // 751.89 - 12 * 57 = 67.89; one more would sit below 60
    for (int r = 0; r < rowsOnFirst; ++r)
        EXPECT_EQ(row(pdf.pages[1], 751.89f - 12 * r).at(1).text, "P" + std::to_string(r + 1));

    EXPECT_TRUE(pdf.pages[2].textsReading("Parts Summary").empty());
    expectHeader(pdf.pages[2], 801.89f);
    for (int r = rowsOnFirst; r < 70; ++r)
        EXPECT_EQ(row(pdf.pages[2], 776.89f - 12 * (r - rowsOnFirst)).at(1).text, "P" + std::to_string(r + 1));
}

TEST_F(PartsSummary, ARowShowsTheFirstPartOfItsNumberAndTheStocksOfAll)
{
    const CutList cutList = {{"S", 100, 1, "d"}, {"", 50, 2, "d"}, {"S", 200, 1, "d"}, {"", 60, 1, "d"}};
    const PdfFile pdf = write({{"d", {{200}, {100, 60}, {50, 50}}}}, {{"d", 288}}, cutList);
    const float firstRow = 631.89f - 160 - 20 - 50;
    const std::vector<PdfText> shared = row(pdf.pages[0], firstRow);
    ASSERT_EQ(shared.size(), 6u);
    EXPECT_EQ(shared[2].text, "100.00\"");
    EXPECT_EQ(shared[3].text, "1");
    EXPECT_EQ(shared[4].text, "1,2");

    // The parts without a number share one row, with the Part # and Stocks
    // cells blank.
    const std::vector<PdfText> unnumbered = row(pdf.pages[0], firstRow - 12);
    std::vector<std::pair<float, std::string>> cells;
    for (const PdfText& text : unnumbered)
        cells.emplace_back(text.x, text.text);
    EXPECT_EQ(cells, (std::vector<std::pair<float, std::string>>{{40, "2"}, {180, "50.00\""}, {225, "2"}, {350, "d"}}));
}

TEST_F(PartsSummary, TextsThatGrowWithTheInputEndAtTheRightMargin)
{
    const std::string dimension(60, 'W');
    write({{dimension, {{100}}}}, {{dimension, 288}}, {{std::string(15, 'W'), 1e200, 1, dimension}});
    const std::vector<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.empty());
    for (const PdfWord& word : words)
        EXPECT_LE(word.xMax, kPageWidth - 40 + 0.01) << word.text;
    const std::string text = pdftotext(path);
    EXPECT_NE(text.find("WWW... (288\")"), std::string::npos) << text;  // the subtitle keeps the stock length
}

TEST(SummaryCells, PartNumbersLongerThan15CharactersAreShortened)
{
    EXPECT_EQ(partNumberCell(""), "");
    EXPECT_EQ(partNumberCell("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(partNumberCell("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKL...");
}

TEST(SummaryCells, StockListsLongerThan12CharactersBecomeACount)
{
    struct Case {
        std::vector<int> stocks;
        std::string cell;
    };
    const Case cases[] = {
        {{1, 3, 4}, "1,3,4"},
        {{4, 1, 1, 3, 4}, "1,3,4"},
        {{1, 2, 3, 4, 5, 10}, "1,2,3,4,5,10"},
        {{1, 2, 3, 4, 5, 6, 7}, "7 stocks"},
        {{2, 2, 2, 2, 2, 2, 2, 2}, "2"},
        {{100, 200, 300, 400}, "4 stocks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stocksCell(c.stocks), c.cell);
}

}  // namespace
