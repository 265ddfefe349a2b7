/*
 * Lays out and draws the stop list as a three-column table, measuring everything before drawing
 * anything. The widest length and piece count fix where the stocks column starts, its remaining
 * width decides how the stock numbers wrap, and the wrapped line count tells startTable whether to
 * begin a new page. Rows then go down from layout.cursorY.
 */
#include "StopList.h"

#include "ReportFonts.h"
#include "ReportText.h"
#include "SheetTables.h"

#include <algorithm>
#include <string>

namespace {

const char* const kHeaders[] = {"Length", "Pieces", "Stocks"};

struct Row {
    std::string length, pieces;
    std::vector<std::string> stocks;  // lines
};

}  // namespace

void drawStopList(ReportLayout& layout, const std::vector<ReportStop>& stops)
{
    // Length and pieces as wide as their widest texts (at most a fifth of
    // the page each), the stocks in what is left.
    const float room = layout.pageWidth - 2 * layout.margin;
    // Starting from the bold header widths keeps a column from getting narrower than its own
    // header.
    float widths[2] = {textWidth(layout.boldFont, kTableHeaderSize, kHeaders[0]),
                       textWidth(layout.boldFont, kTableHeaderSize, kHeaders[1])};
    std::vector<Row> rows;
    for (const ReportStop& stop : stops) {
        Row& row = rows.emplace_back();
        row.length = fittedText(layout.regularFont, kTableRowSize, shownText(layout, stop.lengthText), room / 5);
        row.pieces = std::to_string(stop.pieces);
        widths[0] = std::max(widths[0], textWidth(layout.regularFont, kTableRowSize, row.length));
        widths[1] = std::max(widths[1], textWidth(layout.regularFont, kTableRowSize, row.pieces));
    }
    const float x[3] = {layout.margin, layout.margin + widths[0] + kTableColumnGap,
                        layout.margin + widths[0] + widths[1] + 2 * kTableColumnGap};
    std::size_t lines = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Needs the final x[2], so it cannot join the loop above; rows[k] belongs to stops[k].
        rows[k].stocks = wrappedText(layout.regularFont, kTableRowSize, numberRanges(stops[k].stockNumbers, ", "),
                                     layout.pageWidth - layout.margin - x[2], ",");
        lines += rows[k].stocks.size();
    }

    const std::vector<std::pair<float, std::string>> headers = {
        {x[0], kHeaders[0]}, {x[1], kHeaders[1]}, {x[2], kHeaders[2]}};
    startTable(layout, "Stop list", lines);
    drawTableHeader(layout, headers);
    for (const Row& row : rows) {
        // How far the row's last line lies below its first: three lines give 24 points, and the
        // cursor then drops 36.
        const float height = kTableRowStep * static_cast<float>(row.stocks.size() - 1);
        // Tested on the last line's baseline, so a wrapped row moves to the new page whole instead
        // of splitting.
        if (layout.cursorY - height < layout.margin + kTableLowestRow) {
            startPage(layout);
            drawTableHeader(layout, headers);
        }
        showText(layout, layout.regularFont, kTableRowSize, x[0], layout.cursorY, row.length);
        showText(layout, layout.regularFont, kTableRowSize, x[1], layout.cursorY, row.pieces);
        for (std::size_t line = 0; line < row.stocks.size(); ++line)
            showText(layout, layout.regularFont, kTableRowSize, x[2],
                     layout.cursorY - kTableRowStep * static_cast<float>(line), row.stocks[line]);
        layout.cursorY -= kTableRowStep + height;
    }
}
