#include "FrontTables.h"

#include "ReportFonts.h"

#include <algorithm>

namespace {

constexpr float kTitleSize = 12;
constexpr float kHeaderSize = 10;
constexpr float kRowSize = 9;
constexpr float kRowStep = 12;
constexpr float kColumnGap = 14;
constexpr float kTitleDrop = 20;
constexpr float kHeaderDrop = 6;  // from the column header to its rule
constexpr float kRuleDrop = 12;   // from a rule to the row under it
constexpr float kTableGap = 16;   // under a table

struct Columns {
    std::vector<float> x, width;
};

Columns columnsOf(const ReportLayout& layout, const ReportTable& table,
                  const std::vector<std::vector<std::string>>& rows)
{
    const std::size_t count = table.headers.size();
    Columns columns{std::vector<float>(count), std::vector<float>(count)};
    const float room = layout.pageWidth - 2 * layout.margin;
    for (std::size_t c = 0; c < count; ++c) {
        columns.width[c] = textWidth(layout.boldFont, kHeaderSize, table.headers[c]);
        for (const std::vector<std::string>& row : rows)
            columns.width[c] = std::max(columns.width[c], textWidth(layout.boldFont, kRowSize, row[c]));
        columns.width[c] += 1;  // what a text measures whole, its characters one by one may pass a little
        if (c > 0)
            columns.width[c] = std::min(columns.width[c], room / 4);
    }
    float others = 0;
    for (std::size_t c = 1; c < count; ++c)
        others += columns.width[c] + kColumnGap;
    columns.width[0] = std::clamp(room - others, std::min(columns.width[0], room / 4), columns.width[0]);
    float x = layout.margin;
    for (std::size_t c = 0; c < count; ++c) {
        columns.x[c] = x;
        x += columns.width[c] + kColumnGap;
    }
    return columns;
}

void drawRule(ReportLayout& layout, float width)
{
    setPaint(layout.page, {std::nullopt, 0.0f, 0.5f});
    HPDF_Page_MoveTo(layout.page, layout.margin, layout.cursorY);
    HPDF_Page_LineTo(layout.page, layout.margin + width, layout.cursorY);
    HPDF_Page_Stroke(layout.page);
}

void drawCell(ReportLayout& layout, HPDF_Font font, float size, const Columns& columns, std::size_t c, bool numeric,
              float y, const std::string& text)
{
    const float x = numeric ? columns.x[c] + columns.width[c] - textWidth(font, size, text) : columns.x[c];
    showText(layout, font, size, x, y, text);
}

void drawHeader(ReportLayout& layout, const ReportTable& table, const Columns& columns,
                const std::vector<std::string>& headers, float width)
{
    for (std::size_t c = 0; c < headers.size(); ++c)
        drawCell(layout, layout.boldFont, kHeaderSize, columns, c, table.numeric[c], layout.cursorY, headers[c]);
    layout.cursorY -= kHeaderDrop;
    drawRule(layout, width);
    layout.cursorY -= kRuleDrop;
}

void drawTable(ReportLayout& layout, const ReportTable& table)
{
    if (layout.cursorY < layout.margin + kRoomForAStock)
        startPage(layout);
    showText(layout, layout.boldFont, kTitleSize, layout.margin, layout.cursorY, shownText(layout, table.title));
    layout.cursorY -= kTitleDrop;
    if (table.rows.empty()) {
        showText(layout, layout.regularFont, kRowSize, layout.margin, layout.cursorY,
                 shownText(layout, table.emptyText));
        layout.cursorY -= kRowStep + kTableGap;
        return;
    }
    std::vector<std::string> headers;
    for (const std::string& header : table.headers)
        headers.push_back(shownText(layout, header));
    std::vector<std::vector<std::string>> rows;
    for (const std::vector<std::string>& row : table.rows) {
        std::vector<std::string>& shown = rows.emplace_back();
        for (const std::string& cell : row)
            shown.push_back(shownText(layout, cell));
    }
    const Columns columns = columnsOf(layout, table, rows);
    const float width = columns.x.back() + columns.width.back() - layout.margin;
    drawHeader(layout, table, columns, headers, width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool total = table.totalRow && r + 1 == rows.size();
        const HPDF_Font font = total ? layout.boldFont : layout.regularFont;
        const std::vector<std::string> lines = wrappedText(font, kRowSize, rows[r][0], columns.width[0], "-/");
        const float height = kRowStep * static_cast<float>(lines.size() - 1);
        if (layout.cursorY - height < layout.margin + kRowStep) {
            startPage(layout);
            drawHeader(layout, table, columns, headers, width);
        }
        if (total) {
            layout.cursorY += kRuleDrop - 4;
            drawRule(layout, width);
            layout.cursorY -= kRuleDrop - 4;
        }
        for (std::size_t line = 0; line < lines.size(); ++line)
            showText(layout, font, kRowSize, columns.x[0], layout.cursorY - kRowStep * static_cast<float>(line),
                     lines[line]);
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            drawCell(layout, font, kRowSize, columns, c, table.numeric[c], layout.cursorY,
                     fittedText(font, kRowSize, rows[r][c], columns.width[c]));
        layout.cursorY -= kRowStep + height;
    }
    layout.cursorY -= kTableGap;
}

}  // namespace

void drawFrontTables(ReportLayout& layout, const std::vector<ReportTable>& tables)
{
    for (const ReportTable& table : tables)
        drawTable(layout, table);
}
