#include "ReportSections.h"

#include "FrontTables.h"
#include "PageFrame.h"
#include "PartMarks.h"
#include "PartsSummary.h"
#include "PdfDocument.h"
#include "ReportFonts.h"
#include "ReportLayout.h"
#include "ReportText.h"
#include "StockDiagram.h"
#include "StopList.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kTitle = "MATERIAL CUTS";
constexpr float kTitleSize = 20;
constexpr float kSubtitleSize = 14;
constexpr float kSubtitleLeading = 17;
constexpr float kNoteSize = 9;

// The first page of a section: a page of its own, the title centred at the
// top, the tables of `front` (the first section's), and under them the
// subtitle, the dimension and `stockText` (as shownText gives it). The
// window shortens a long dimension; the shop sheet wraps it, the cursor at
// its last line.
void startSection(ReportLayout& layout, const std::string& stockText, const std::vector<ReportTable>& front)
{
    startPage(layout);
    showCentredText(layout, layout.boldFont, kTitleSize, layout.pageWidth / 2, layout.cursorY, kTitle);
    layout.cursorY -= 50;
    if (!front.empty()) {
        drawFrontTables(layout, front);
        layout.cursorY -= 10;
    }
    const float width = layout.pageWidth - 2 * layout.margin;
    if (layout.look == ReportLook::window) {
        const float room = width - textWidth(layout.boldFont, kSubtitleSize, stockText);
        showText(layout, layout.boldFont, kSubtitleSize, layout.margin, layout.cursorY,
                 fittedText(layout.boldFont, kSubtitleSize, layout.dimension, room) + stockText);
        return;
    }
    const std::vector<std::string> lines =
        wrappedText(layout.boldFont, kSubtitleSize, layout.dimension + stockText, width, "-/");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            layout.cursorY -= kSubtitleLeading;
        showText(layout, layout.boldFont, kSubtitleSize, layout.margin, layout.cursorY, lines[k]);
    }
}

// What the bubbles and the summary show for each part of the section: the
// window numbers them from 1; the shop sheet marks them (see PartMarks.h).
std::vector<std::string> marksOf(const ReportLayout& layout, const std::vector<ReportPart>& parts)
{
    std::vector<std::string> marks;
    if (layout.look == ReportLook::window) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            marks.push_back(std::to_string(i + 1));
        return marks;
    }
    // Marked as printed, so that a name whose characters print as code
    // points gets a letter rather than a bubble too wide for the bar.
    for (const ReportPart& part : parts)
        marks.push_back(printableText(layout, part.partNumber));
    marks = partMarks(marks);
    for (std::string& mark : marks)
        mark = shownText(layout, mark);
    return marks;
}

// A piece that no part stands for: the window shows 1, as it always has.
std::string markOf(ReportLook look, const std::vector<std::string>& marks, int part)
{
    if (part >= 0)
        return marks[static_cast<std::size_t>(part)];
    return look == ReportLook::window ? "1" : "?";
}

void drawSection(ReportLayout& layout, const ReportSection& section, const std::vector<ReportTable>& front)
{
    layout.dimension = shownText(layout, section.dimension);
    startSection(layout, shownText(layout, section.stockText), front);
    if (!section.note.empty()) {
        // Between the subtitle and the first bar's stock length.
        const std::string note = fittedText(layout.regularFont, kNoteSize, shownText(layout, section.note),
                                            layout.pageWidth - 2 * layout.margin);
        showText(layout, layout.regularFont, kNoteSize, layout.margin, layout.cursorY - 15, note);
    }
    layout.cursorY -= 40;

    layout.drawWidth = layout.pageWidth - 2 * layout.margin - kLabelColumn - kRightGutter;
    layout.pointsPerUnit = layout.drawWidth / static_cast<float>(section.scaleLength);
    layout.kerf = section.kerf;
    layout.trim = section.trim;

    const std::vector<std::string> marks = marksOf(layout, section.parts);
    for (const ReportBar& bar : section.bars) {
        std::vector<std::string> pieceIds;
        for (int part : bar.cutParts)
            pieceIds.push_back(markOf(layout.look, marks, part));
        // A stock whose marks need more than the usual step asks for that
        // much more room on its page.
        const StockMarks stockMarks = markStock(layout, bar, pieceIds);
        if (layout.cursorY - stockMarks.extraHeight < layout.margin + kRoomForAStock)
            startPage(layout);
        drawStock(layout, bar, stockMarks);
    }

    if (!section.stops.empty())
        drawStopList(layout, section.stops);
    drawPartsSummary(layout, section.parts, marks);
}

void drawNothingToCut(ReportLayout& layout, const std::vector<ReportTable>& front)
{
    startPage(layout);
    showCentredText(layout, layout.boldFont, kTitleSize, layout.pageWidth / 2, layout.cursorY, kTitle);
    layout.cursorY -= 50;
    showText(layout, layout.regularFont, 12, layout.margin, layout.cursorY, "No parts to cut.");
    layout.cursorY -= 30;
    drawFrontTables(layout, front);
}

}  // namespace

RenderedReport renderReport(const Report& report, const FontFiles& fonts)
{
    return renderDocument(report.look, fonts, [&](ReportLayout& layout) {
        if (report.sections.empty())
            drawNothingToCut(layout, report.frontTables);
        for (std::size_t s = 0; s < report.sections.size(); ++s)
            drawSection(layout, report.sections[s], s == 0 ? report.frontTables : std::vector<ReportTable>());
        if (report.look == ReportLook::shopSheet)
            drawPageFrames(layout, report.source, report.date);
    });
}

std::string stockLengthText(double inches)
{
    char text[64];
    if (inches == std::floor(inches) && std::fabs(inches) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", inches);
    else
        std::snprintf(text, sizeof text, "%.3f", inches);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.')
            shown.pop_back();
    }
    return shown;
}
