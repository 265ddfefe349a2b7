#include "StopList.h"

#include "ReportFonts.h"
#include "ReportText.h"

#include <algorithm>
#include <string>

namespace {

// The parts summary's type and spacing, so that the two tables read alike.
constexpr float kHeadingSize = 12;
constexpr float kHeaderSize = 10;
constexpr float kRowSize = 9;
constexpr float kRowStep = 12;
constexpr float kHeadingGap = 20;   // above the heading
constexpr float kHeadingDrop = 25;  // from the heading to the column header
constexpr float kHeaderDrop = 15;   // from the column header to its rule
constexpr float kRuleDrop = 10;     // from the rule to the first row
constexpr float kColumnGap = 10;
constexpr float kLowestRow = 20;  // above the bottom margin

const char* const kHeaders[] = {"Length", "Pieces", "Stocks"};

struct Row {
    std::string length, pieces;
    std::vector<std::string> stocks;  // lines
};

void drawHeader(ReportLayout& layout, const float (&x)[3])
{
    for (int c = 0; c < 3; ++c)
        showText(layout, layout.boldFont, kHeaderSize, x[c], layout.cursorY, kHeaders[c]);
    layout.cursorY -= kHeaderDrop;
    setPaint(layout.page, {std::nullopt, 0.0f, 1});
    HPDF_Page_MoveTo(layout.page, layout.margin, layout.cursorY);
    HPDF_Page_LineTo(layout.page, layout.pageWidth - layout.margin, layout.cursorY);
    HPDF_Page_Stroke(layout.page);
    layout.cursorY -= kRuleDrop;
}

}  // namespace

void drawStopList(ReportLayout& layout, const std::vector<ReportStop>& stops)
{
    // Length and pieces as wide as their widest texts (at most a fifth of
    // the page each), the stocks in what is left.
    const float room = layout.pageWidth - 2 * layout.margin;
    float widths[2] = {textWidth(layout.boldFont, kHeaderSize, kHeaders[0]),
                       textWidth(layout.boldFont, kHeaderSize, kHeaders[1])};
    std::vector<Row> rows;
    for (const ReportStop& stop : stops) {
        Row& row = rows.emplace_back();
        row.length = fittedText(layout.regularFont, kRowSize, shownText(layout, stop.lengthText), room / 5);
        row.pieces = std::to_string(stop.pieces);
        widths[0] = std::max(widths[0], textWidth(layout.regularFont, kRowSize, row.length));
        widths[1] = std::max(widths[1], textWidth(layout.regularFont, kRowSize, row.pieces));
    }
    const float x[3] = {layout.margin, layout.margin + widths[0] + kColumnGap,
                        layout.margin + widths[0] + widths[1] + 2 * kColumnGap};
    std::size_t lines = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k].stocks = wrappedText(layout.regularFont, kRowSize, numberRanges(stops[k].stockNumbers, ", "),
                                     layout.pageWidth - layout.margin - x[2], ",");
        lines += rows[k].stocks.size();
    }

    layout.cursorY -= kHeadingGap;
    if (layout.cursorY < layout.margin + kRowStep * static_cast<float>(lines) + 80)
        startPage(layout);
    showText(layout, layout.boldFont, kHeadingSize, layout.margin, layout.cursorY, "Stop list");
    layout.cursorY -= kHeadingDrop;
    drawHeader(layout, x);
    for (const Row& row : rows) {
        const float height = kRowStep * static_cast<float>(row.stocks.size() - 1);
        if (layout.cursorY - height < layout.margin + kLowestRow) {
            startPage(layout);
            drawHeader(layout, x);
        }
        showText(layout, layout.regularFont, kRowSize, x[0], layout.cursorY, row.length);
        showText(layout, layout.regularFont, kRowSize, x[1], layout.cursorY, row.pieces);
        for (std::size_t line = 0; line < row.stocks.size(); ++line)
            showText(layout, layout.regularFont, kRowSize, x[2], layout.cursorY - kRowStep * static_cast<float>(line),
                     row.stocks[line]);
        layout.cursorY -= kRowStep + height;
    }
}
