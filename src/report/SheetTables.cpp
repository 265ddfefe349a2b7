#include "SheetTables.h"

namespace {

constexpr float kHeadingSize = 12;
constexpr float kHeadingGap = 20;   // above the heading
constexpr float kHeadingDrop = 25;  // from the heading to the column header
constexpr float kHeaderDrop = 15;   // from the column header to its rule
constexpr float kRuleDrop = 10;     // from the rule to the first row

}  // namespace

void startTable(ReportLayout& layout, const std::string& heading, std::size_t lines)
{
    layout.cursorY -= kHeadingGap;
    if (layout.cursorY < layout.margin + kTableRowStep * static_cast<float>(lines) + 80)
        startPage(layout);
    showText(layout, layout.boldFont, kHeadingSize, layout.margin, layout.cursorY, heading);
    layout.cursorY -= kHeadingDrop;
}

void drawTableHeader(ReportLayout& layout, const std::vector<std::pair<float, std::string>>& headers)
{
    for (const auto& [x, text] : headers)
        showText(layout, layout.boldFont, kTableHeaderSize, x, layout.cursorY, text);
    layout.cursorY -= kHeaderDrop;
    setPaint(layout.page, {std::nullopt, 0.0f, 1});
    HPDF_Page_MoveTo(layout.page, layout.margin, layout.cursorY);
    HPDF_Page_LineTo(layout.page, layout.pageWidth - layout.margin, layout.cursorY);
    HPDF_Page_Stroke(layout.page);
    layout.cursorY -= kRuleDrop;
}
