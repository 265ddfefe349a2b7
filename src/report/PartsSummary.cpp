#include "PartsSummary.h"

#include "ReportText.h"

#include <set>

namespace {

struct Column {
    const char* header;
    float offset;  // from the left margin
};
constexpr Column kColumns[] = {
    {"ID", 0}, {"Part #", 25}, {"Length", 140}, {"Qty", 185}, {"Stocks", 210}, {"Dimension", 310},
};

// Every cell ends at the right margin at the latest.
void putRow(const ReportLayout& layout, const std::string (&cells)[6])
{
    for (int column = 0; column < 6; ++column) {
        const float x = layout.margin + kColumns[column].offset;
        const std::string text = fittedText(layout.regularFont, 9, cells[column], layout.pageWidth - layout.margin - x);
        HPDF_Page_TextOut(layout.page, x, layout.cursorY, text.c_str());
    }
}

// Inside an open text object: the column header, which ends that object,
// the rule under it, and the text object of the rows.
void startRows(ReportLayout& layout)
{
    HPDF_Page page = layout.page;
    HPDF_Page_SetFontAndSize(page, layout.boldFont, 10);
    for (const Column& column : kColumns)
        HPDF_Page_TextOut(page, layout.margin + column.offset, layout.cursorY, column.header);
    layout.cursorY -= 15;
    HPDF_Page_EndText(page);

    HPDF_Page_SetRGBStroke(page, 0, 0, 0);
    HPDF_Page_SetLineWidth(page, 1);
    HPDF_Page_MoveTo(page, layout.margin, layout.cursorY);
    HPDF_Page_LineTo(page, layout.pageWidth - layout.margin, layout.cursorY);
    HPDF_Page_Stroke(page);
    layout.cursorY -= 10;

    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, layout.regularFont, 9);
}

}  // namespace

std::string partNumberCell(const std::string& partNumber)
{
    return partNumber.size() > 15 ? partNumber.substr(0, 12) + "..." : partNumber;
}

std::string stocksCell(const std::vector<int>& stockNumbers)
{
    const std::set<int> distinct(stockNumbers.begin(), stockNumbers.end());
    std::string list;
    for (int number : distinct)
        list += (list.empty() ? "" : ",") + std::to_string(number);
    return list.size() > 12 ? std::to_string(distinct.size()) + " stocks" : list;
}

void drawPartsSummary(ReportLayout& layout, const std::vector<Part>& uniqueParts,
                      const StocksByPartNumber& stocksByPartNumber, const std::string& dimension)
{
    const float rows = static_cast<float>(uniqueParts.size());
    layout.cursorY -= 20;
    if (layout.cursorY < layout.margin + 12 * rows + 80)
        startPage(layout);

    HPDF_Page_BeginText(layout.page);
    HPDF_Page_SetFontAndSize(layout.page, layout.boldFont, 12);
    HPDF_Page_TextOut(layout.page, layout.margin, layout.cursorY, "Parts Summary");
    layout.cursorY -= 25;
    startRows(layout);

    for (std::size_t i = 0; i < uniqueParts.size(); ++i) {
        if (layout.cursorY < layout.margin + 20) {
            // The heading is not repeated on the pages the table runs onto.
            HPDF_Page_EndText(layout.page);
            startPage(layout);
            HPDF_Page_BeginText(layout.page);
            startRows(layout);
        }
        const Part& part = uniqueParts[i];
        const auto stocks = stocksByPartNumber.find(part.partNumber);
        const std::string cells[6] = {
            std::to_string(i + 1),
            partNumberCell(toWinAnsi(part.partNumber)),
            inchText(part.length),
            std::to_string(part.quantity),
            stocks == stocksByPartNumber.end() ? std::string() : stocksCell(stocks->second),
            dimension,
        };
        putRow(layout, cells);
        layout.cursorY -= 12;
    }
    HPDF_Page_EndText(layout.page);
}
