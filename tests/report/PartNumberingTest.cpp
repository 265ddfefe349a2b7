#include "PartNumbering.h"
#include "ReportFixture.h"

#include <cmath>

namespace {

std::vector<std::vector<int>> idsOf(const std::vector<StockCuts>& stocks, const CutList& cutList,
                                    const std::string& dimension)
{
    const PartNumbering numbering = numberParts(cutList, dimension);
    std::vector<std::vector<int>> ids;
    for (const std::vector<const Part*>& parts : attributePieces(stocks, numbering)) {
        ids.emplace_back();
        for (const Part* part : parts)
            ids.back().push_back(pieceId(numbering, part));
    }
    return ids;
}

StocksByPartNumber stocksOf(const std::vector<StockCuts>& stocks, const CutList& cutList, const std::string& dimension)
{
    return stocksByPartNumber(attributePieces(stocks, numberParts(cutList, dimension)));
}

TEST(PartNumbering, HandsEqualLengthsOutInPlanOrder)
{
    const CutList cutList = {{"A", 120, 2, "1 x 1"}, {"B", 120, 1, "1 x 1"}, {"C", 40, 1, "1 x 1"}};
    const std::vector<StockCuts> stocks = {{120, 120, 40}, {120}};
    const PartNumbering numbering = numberParts(cutList, "1 x 1");
    EXPECT_EQ(numbering.partsByLength.at(120).size(), 2u);
    EXPECT_EQ(numbering.partIdByNumber, (std::unordered_map<std::string, int>{{"A", 1}, {"B", 2}, {"C", 3}}));

    EXPECT_EQ(idsOf(stocks, cutList, "1 x 1"), (std::vector<std::vector<int>>{{1, 1, 3}, {2}}));
    EXPECT_EQ(stocksOf(stocks, cutList, "1 x 1"), (StocksByPartNumber{{"A", {1, 1}}, {"B", {2}}, {"C", {1}}}));
}

TEST(PartNumbering, CountsOnlyEqualLengthsSoEveryPieceFindsItsPart)
{
    // 10.005 lies within a hundredth of 10 but belongs to another part.
    const CutList cutList = {{"X", 10, 1, "d"}, {"Y", 10, 1, "d"}, {"Z", 10.005, 1, "d"}};
    const std::vector<StockCuts> stocks = {{10.005, 10, 10}};
    EXPECT_EQ(idsOf(stocks, cutList, "d"), (std::vector<std::vector<int>>{{3, 1, 2}}));
    EXPECT_EQ(stocksOf(stocks, cutList, "d"), (StocksByPartNumber{{"X", {1}}, {"Y", {1}}, {"Z", {1}}}));
}

TEST(PartNumbering, SharedAndMissingPartNumbersShareOneId)
{
    const CutList cutList = {{"", 30, 1, "d"}, {"K", 20, 1, "d"}, {"", 10, 2, "d"}, {"K", 5, 1, "d"}};
    const PartNumbering numbering = numberParts(cutList, "d");
    ASSERT_EQ(numbering.uniqueParts.size(), 2u);
    EXPECT_EQ(numbering.uniqueParts[0].length, 30);
    EXPECT_EQ(numbering.uniqueParts[1].length, 20);

    const std::vector<StockCuts> stocks = {{30, 20, 10}, {10, 5}};
    EXPECT_EQ(idsOf(stocks, cutList, "d"), (std::vector<std::vector<int>>{{1, 2, 1}, {1, 2}}));
    EXPECT_EQ(stocksOf(stocks, cutList, "d"), (StocksByPartNumber{{"K", {1, 2}}}));
}

TEST(PartNumbering, PiecesOfALengthNoPartHasGetIdOne)
{
    EXPECT_EQ(idsOf({{7, 3}}, {{"Q", 4, 1, "d"}}, "d"), (std::vector<std::vector<int>>{{1, 1}}));
    EXPECT_TRUE(stocksOf({{7}}, {{"Q", 7, 1, "other"}}, "d").empty());
    // A length that one part alone has is its, however many pieces there are.
    EXPECT_EQ(stocksOf({{7, 7, 7}}, {{"Q", 7, 1, "d"}}, "d"), (StocksByPartNumber{{"Q", {1, 1, 1}}}));
    // More pieces than the parts of a shared length ask for belong to none.
    EXPECT_EQ(idsOf({{7, 7, 7}}, {{"Q", 7, 1, "d"}, {"R", 7, 1, "d"}}, "d"),
              (std::vector<std::vector<int>>{{1, 2, 1}}));
}

class ReportNumbering : public ReportTest {};

TEST_F(ReportNumbering, EachDimensionNumbersItsOwnParts)
{
    const CutList cutList = {{"A", 50, 1, "x"}, {"S", 60, 1, "x"}, {"S", 70, 1, "y"}};
    const CutPlan plan = {{"x", {{60, 50}}}, {"y", {{70}}}};
    const PdfFile pdf = write(plan, {{"x", 288}, {"y", 288}}, cutList);
    ASSERT_EQ(pdf.pages.size(), 2u);
    for (const PdfPage& page : pdf.pages) {
        const bool isX = !page.textsReading("x (288\")").empty();
        // The bubbles are the texts at the bars' middle.
        std::vector<std::string> bubbles;
        for (const PdfText& text : page.texts)
            if (std::abs(text.y - 688.89f) < 0.01f)
                bubbles.push_back(text.text);
        EXPECT_EQ(bubbles, isX ? (std::vector<std::string>{"2", "1"}) : (std::vector<std::string>{"1"}));
    }
}

}  // namespace
