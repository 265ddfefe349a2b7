#include "PartNumbering.h"
#include "Planning.h"
#include "ReportFixture.h"
#include "ReportText.h"
#include "StockDiagram.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

// The room that callouts of narrow cells add under a stock, as the report
// lays them out (their placement is tested on its own).
class CalloutRoom {
public:
    CalloutRoom() : pdf_(HPDF_New(nullptr, nullptr))
    {
        layout_.pdf = pdf_;
        layout_.regularFont = HPDF_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
        layout_.pageWidth = kPageWidth;
        layout_.drawWidth = kPageWidth - 180;
    }
    ~CalloutRoom() { HPDF_Free(pdf_); }

    float below(const StockCuts& cuts, const std::vector<int>& pieceIds, int stockLength)
    {
        layout_.pointsPerUnit = layout_.drawWidth / static_cast<float>(stockLength);
        ReportBar bar{static_cast<double>(stockLength), std::to_string(stockLength) + "\"", cuts, {}, {}, {1}};
        std::vector<std::string> ids;
        for (std::size_t j = 0; j < cuts.size(); ++j) {
            bar.cutTexts.push_back(inchText(cuts[j]));
            ids.push_back(std::to_string(pieceIds[j]));
        }
        return markStock(layout_, bar, ids).extraHeight;
    }

private:
    HPDF_Doc pdf_;
    ReportLayout layout_;
};

// The pages the layout rules give: a section per dimension, a stock moved
// to a new page when the pen is below 140 once its callouts' room is taken,
// the summary moved whole when it does not fit and its rows carried over
// below 60.
int expectedPages(const CutPlan& plan, const StockLengthTable& stockLengths, const CutList& cutList)
{
    if (plan.empty())
        return 1;
    CalloutRoom callouts;
    const float top = kPageHeight - 40;
    int pages = 0;
    for (const auto& [dimension, stocks] : plan) {
        ++pages;
        float y = top - 90;
        const PartNumbering numbering = numberParts(cutList, dimension);
        const PieceParts pieceParts = attributePieces(stocks, numbering);
        for (std::size_t s = 0; s < stocks.size(); ++s) {
            std::vector<int> pieceIds;
            for (const Part* part : pieceParts[s])
                pieceIds.push_back(pieceId(numbering, part));
            const float extra = callouts.below(stocks[s], pieceIds, stockLengths.at(dimension));
            if (y - extra < 140) {
                ++pages;
                y = top;
            }
            y -= 80 + extra;
        }
        std::set<std::string> partNumbers;
        for (const Part& part : cutList)
            if (part.dimension == dimension)
                partNumbers.insert(part.partNumber);
        const float rows = static_cast<float>(partNumbers.size());
        y -= 20;
        if (y < 40 + 12 * rows + 80) {
            ++pages;
            y = top;
        }
        y -= 50;
        for (std::size_t r = 0; r < partNumbers.size(); ++r) {
            if (y < 60) {
                ++pages;
                y = top - 25;
            }
            y -= 12;
        }
    }
    return pages;
}

CutList randomCutList(std::mt19937_64& random)
{
    const char* dimensions[] = {"1 x 1", "1 X 1", "2 x 2 "};
    CutList cutList;
    const int parts = static_cast<int>(random() % 30);
    for (int p = 0; p < parts; ++p) {
        const double length = random() % 4 == 0 && !cutList.empty() ? cutList.back().length
                                                                    : static_cast<double>(random() % 20000 + 1) / 100;
        cutList.push_back({random() % 5 == 0 ? "" : "N" + std::to_string(random() % 12), length,
                           static_cast<int>(random() % 25 + 1), dimensions[random() % 3]});
    }
    return cutList;
}

class ReportProperties : public ReportTest {};

TEST_F(ReportProperties, RandomPlansGiveValidReportsWithEveryStockAndPart)
{
    const unsigned seed = 2026;
    std::mt19937_64 random(seed);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const CutList cutList = randomCutList(random);
        StockLengthTable stockLengths;
        CutPlan plan = buildCutPlan(groupByDimension(cutList, stockLengths), stockLengths);
        // Every piece of a plan made from its cut list belongs to a part.
        for (const auto& [dimension, stocks] : plan)
            for (const std::vector<const Part*>& parts : attributePieces(stocks, numberParts(cutList, dimension)))
                for (const Part* part : parts)
                    ASSERT_NE(part, nullptr) << dimension;
        // Some plans no longer match their cut list: edited stock lengths,
        // a dimension without parts.
        if (round % 3 == 0) {
            for (auto& [dimension, length] : stockLengths)
                length = static_cast<int>(random() % 400 + 1);
            plan["leftover"] = {{50, 25}, {300}};
            stockLengths["leftover"] = 100;
        }

        const PdfFile pdf = write(plan, stockLengths, cutList);
        ASSERT_EQ(static_cast<int>(pdf.pages.size()), expectedPages(plan, stockLengths, cutList));

        std::map<std::string, int> shown;
        for (const PdfPage& page : pdf.pages)
            for (const PdfText& text : page.texts)
                ++shown[text.text];
        std::size_t mostStocks = 0;
        for (const auto& [dimension, stocks] : plan) {
            mostStocks = std::max(mostStocks, stocks.size());
            EXPECT_EQ(shown[dimension + " (" + std::to_string(stockLengths[dimension]) + "\")"], 1) << dimension;
        }
        for (std::size_t k = 1; k <= mostStocks; ++k) {
            int dimensionsWithIt = 0;
            for (const auto& [dimension, stocks] : plan)
                dimensionsWithIt += stocks.size() >= k;
            EXPECT_EQ(shown["Stock " + std::to_string(k)], dimensionsWithIt) << "Stock " << k;
        }
        // One summary row per distinct part number: its text in the Part #
        // column (x 65), the empty number's row excepted.
        std::set<std::pair<std::string, std::string>> numbered;
        for (const Part& part : cutList)
            if (!part.partNumber.empty())
                numbered.insert({part.dimension, part.partNumber});
        int rows = 0;
        for (const PdfPage& page : pdf.pages)
            for (const PdfText& text : page.texts)
                rows += text.x == 65 && text.size == 9;
        EXPECT_EQ(rows, static_cast<int>(numbered.size()));
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
