#include "PartsSummary.h"

#include "ReportFonts.h"
#include "ReportText.h"
#include "SheetTables.h"

#include <algorithm>
#include <set>

namespace {

struct Column {
    std::string header;
    float x;      // from the page's left edge
    float width;  // that its cells wrap in; 0: one line up to the right margin
};

// A row as drawn: each column's cell as lines.
using Row = std::vector<std::vector<std::string>>;

std::size_t lineCount(const Row& row)
{
    std::size_t lines = 1;
    for (const std::vector<std::string>& cell : row)
        lines = std::max(lines, cell.size());
    return lines;
}

const Column kWindowColumns[] = {
    {"ID", 0, 0}, {"Part #", 25, 0}, {"Length", 140, 0}, {"Qty", 185, 0}, {"Stocks", 210, 0}, {"Dimension", 310, 0},
};

// The window's table: the cells of the dimension's summary where they have
// always been, each ending at the right margin at the latest.
std::vector<Column> windowTable(const ReportLayout& layout, const std::vector<ReportPart>& parts,
                                const std::vector<std::string>& marks, std::vector<Row>& rows)
{
    std::vector<Column> columns;
    for (const Column& column : kWindowColumns)
        columns.push_back({column.header, layout.margin + column.x, 0});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const ReportPart& part = parts[i];
        const std::string cells[] = {marks[i],
                                     partNumberCell(shownText(layout, part.partNumber)),
                                     shownText(layout, part.lengthText),
                                     std::to_string(part.quantity),
                                     part.stockNumbers.empty() ? std::string() : stocksCell(part.stockNumbers),
                                     layout.dimension};
        Row& row = rows.emplace_back();
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.push_back({fittedText(layout.regularFont, kTableRowSize, cells[c],
                                      layout.pageWidth - layout.margin - columns[c].x)});
    }
    return columns;
}

// The shop sheet's table: mark, length and quantity as wide as their
// widest text (each at most a fifth of the page), the part number as wide
// as the longest needs where the page allows, the stocks in what is left.
// The marks have a column only when some part is marked by a letter.
std::vector<Column> shopTable(const ReportLayout& layout, const std::vector<ReportPart>& parts,
                              const std::vector<std::string>& marks, std::vector<Row>& rows)
{
    enum { kMark, kPartNumber, kLength, kQuantity, kStocks };
    const char* headers[] = {"ID", "Part #", "Length", "Qty", "Stocks"};
    std::vector<std::vector<std::string>> texts(parts.size());
    bool keyed = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        texts[i] = {marks[i], shownText(layout, parts[i].partNumber), shownText(layout, parts[i].lengthText),
                    std::to_string(parts[i].quantity), numberRanges(parts[i].stockNumbers, ",")};
        keyed = keyed || texts[i][kMark] != texts[i][kPartNumber];
    }

    const float room = layout.pageWidth - 2 * layout.margin;
    float widths[5];
    for (int c = 0; c < 5; ++c) {
        widths[c] = textWidth(layout.boldFont, kTableHeaderSize, headers[c]);
        for (const std::vector<std::string>& text : texts)
            widths[c] =
                std::max(widths[c], textWidth(layout.regularFont, kTableRowSize, text[static_cast<std::size_t>(c)]));
        if (c != kPartNumber && c != kStocks)
            widths[c] = std::min(widths[c], room / 5);
    }
    const float markColumn = keyed ? widths[kMark] + kTableColumnGap : 0;
    const float fixed = markColumn + widths[kLength] + widths[kQuantity] + 3 * kTableColumnGap;
    const float stocksWanted = std::min(widths[kStocks], room / 3);
    widths[kPartNumber] = std::min(widths[kPartNumber], std::max(room / 5, room - fixed - stocksWanted));
    widths[kStocks] = room - fixed - widths[kPartNumber];

    std::vector<Column> columns;
    std::vector<int> shown;
    float x = layout.margin;
    for (int c : {kMark, kPartNumber, kLength, kQuantity, kStocks}) {
        if (c == kMark && !keyed)
            continue;
        columns.push_back({headers[c], x, widths[c]});
        shown.push_back(c);
        x += widths[c] + kTableColumnGap;
    }
    for (const std::vector<std::string>& text : texts) {
        Row& row = rows.emplace_back();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int c = shown[k];
            const std::string& cell = text[static_cast<std::size_t>(c)];
            if (c == kPartNumber || c == kStocks)
                row.push_back(
                    wrappedText(layout.regularFont, kTableRowSize, cell, columns[k].width, c == kStocks ? "," : "-/"));
            else
                row.push_back({fittedText(layout.regularFont, kTableRowSize, cell, columns[k].width)});
        }
    }
    return columns;
}

// The column header and the rule under it.
void drawHeader(ReportLayout& layout, const std::vector<Column>& columns)
{
    std::vector<std::pair<float, std::string>> headers;
    for (const Column& column : columns)
        headers.emplace_back(column.x, column.header);
    drawTableHeader(layout, headers);
}

}  // namespace

std::string partNumberCell(const std::string& partNumber)
{
    return partNumber.size() > 15 ? partNumber.substr(0, 12) + "..." : partNumber;
}

std::string stocksCell(const std::vector<int>& stockNumbers)
{
    const std::set<int> distinct(stockNumbers.begin(), stockNumbers.end());
    std::string plain;
    for (int number : distinct)
        plain += (plain.empty() ? "" : ",") + std::to_string(number);
    return plain.size() > 12 ? std::to_string(distinct.size()) + " stocks" : plain;
}

void drawPartsSummary(ReportLayout& layout, const std::vector<ReportPart>& parts, const std::vector<std::string>& marks)
{
    std::vector<Row> rows;
    const std::vector<Column> columns = layout.look == ReportLook::window ? windowTable(layout, parts, marks, rows)
                                                                          : shopTable(layout, parts, marks, rows);
    std::size_t lines = 0;
    for (const Row& row : rows)
        lines += lineCount(row);

    startTable(layout, "Parts Summary", lines);
    drawHeader(layout, columns);

    for (const Row& row : rows) {
        const float height = kTableRowStep * static_cast<float>(lineCount(row) - 1);
        if (layout.cursorY - height < layout.margin + kTableLowestRow) {
            // The heading is not repeated on the pages the table runs onto.
            startPage(layout);
            drawHeader(layout, columns);
        }
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (std::size_t line = 0; line < row[c].size(); ++line)
                if (!row[c][line].empty())
                    showText(layout, layout.regularFont, kTableRowSize, columns[c].x,
                             layout.cursorY - kTableRowStep * static_cast<float>(line), row[c][line]);
        layout.cursorY -= kTableRowStep + height;
    }
}
