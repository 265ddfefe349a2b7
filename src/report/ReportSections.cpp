#include "ReportSections.h"

#include "PartNumbering.h"
#include "PartsSummary.h"
#include "ReportLayout.h"
#include "ReportText.h"
#include "StockDiagram.h"
#include "generatePDF.h"

#include <hpdf.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

struct FreeDocument {
    void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, FreeDocument>;

constexpr const char* kTitle = "MATERIAL CUTS";

// The first page of a section: a page of its own, the title centred at the
// top. Leaves the title's text object open, in the title's font.
void startSection(ReportLayout& layout)
{
    startPage(layout);
    layout.pageWidth = HPDF_Page_GetWidth(layout.page);
    layout.pageHeight = HPDF_Page_GetHeight(layout.page);
    layout.margin = 40;
    layout.cursorY = layout.pageHeight - layout.margin;

    HPDF_Page_BeginText(layout.page);
    HPDF_Page_SetFontAndSize(layout.page, layout.boldFont, 20);
    const float titleWidth = HPDF_Page_TextWidth(layout.page, kTitle);
    HPDF_Page_TextOut(layout.page, (layout.pageWidth - titleWidth) / 2, layout.cursorY, kTitle);
    layout.cursorY -= 50;
}

void drawSection(ReportLayout& layout, const ReportSection& section, const CutList& cutList)
{
    const std::string label = toWinAnsi(section.dimension);
    const std::string stockText = toWinAnsi(section.stockText);
    startSection(layout);
    const float room = layout.pageWidth - 2 * layout.margin - textWidth(layout.boldFont, 14, stockText);
    const std::string subtitle = fittedText(layout.boldFont, 14, label, room) + stockText;
    HPDF_Page_SetFontAndSize(layout.page, layout.boldFont, 14);
    HPDF_Page_TextOut(layout.page, layout.margin, layout.cursorY, subtitle.c_str());
    HPDF_Page_EndText(layout.page);
    if (!section.note.empty()) {
        // Between the subtitle and the first bar's stock length.
        const std::string note = fittedText(layout.regularFont, 9, toWinAnsi(section.note),
                                            layout.pageWidth - 2 * layout.margin);
        showText(layout, layout.regularFont, 9, layout.margin, layout.cursorY - 15, note, 0.0f);
    }
    layout.cursorY -= 40;

    const PartNumbering numbering = numberParts(cutList, section.dimension);
    layout.drawWidth = layout.pageWidth - 2 * layout.margin - 100;
    layout.pointsPerInch = layout.drawWidth / static_cast<float>(section.scaleLength);
    layout.kerf = section.kerf;
    layout.trim = section.trim;

    // Pieces are attributed over every stock of the plan, also those that
    // a bar drawn once stands for.
    std::vector<std::vector<int>> numbers;
    std::vector<StockCuts> stocks;
    for (std::size_t i = 0; i < section.bars.size(); ++i) {
        const ReportBar& bar = section.bars[i];
        numbers.push_back(bar.stockNumbers.empty() ? std::vector<int>{static_cast<int>(i + 1)} : bar.stockNumbers);
        for (int number : numbers.back()) {
            stocks.resize(std::max(stocks.size(), static_cast<std::size_t>(number)));
            stocks[static_cast<std::size_t>(number - 1)] = bar.cuts;
        }
    }
    const PieceParts pieceParts = attributePieces(stocks, numbering);
    for (std::size_t i = 0; i < section.bars.size(); ++i) {
        std::vector<int> pieceIds;
        for (const Part* part : pieceParts[static_cast<std::size_t>(numbers[i][0] - 1)])
            pieceIds.push_back(pieceId(numbering, part));
        // A stock whose callouts need more than the usual step asks for that
        // much more room on its page.
        const StockMarks marks = markStock(layout, section.bars[i], pieceIds);
        if (layout.cursorY - marks.extraHeight < layout.margin + 100)
            startPage(layout);
        drawStock(layout, numbers[i], section.bars[i], pieceIds, marks);
    }

    drawPartsSummary(layout, numbering.uniqueParts, stocksByPartNumber(pieceParts), label);
}

void drawNothingToCut(ReportLayout& layout)
{
    startSection(layout);
    HPDF_Page_SetFontAndSize(layout.page, layout.regularFont, 12);
    HPDF_Page_TextOut(layout.page, layout.margin, layout.cursorY, "No parts to cut.");
    HPDF_Page_EndText(layout.page);
}

std::string libraryFailure(HPDF_STATUS error)
{
    char text[64];
    std::snprintf(text, sizeof text, "PDF library error 0x%04x", static_cast<unsigned>(error));
    return text;
}

// The document as bytes, through the library's memory stream.
bool saveToMemory(HPDF_Doc pdf, std::string& bytes)
{
    if (HPDF_SaveToStream(pdf) != HPDF_OK)
        return false;
    bytes.resize(HPDF_GetStreamSize(pdf));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    const HPDF_STATUS status = HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    return status == HPDF_OK || status == HPDF_STREAM_EOF;
}

}  // namespace

RenderedReport renderReport(const std::vector<ReportSection>& sections, const CutList& cutList)
{
    RenderedReport report;
    const Document pdf(HPDF_New(custom_error_handler, nullptr));
    if (!pdf) {
        report.failure = "the PDF library could not start";
        return report;
    }

    ReportLayout layout;
    layout.pdf = pdf.get();
    // WinAnsi, so that text typed in UTF-8 prints as typed where it can.
    layout.regularFont = HPDF_GetFont(pdf.get(), "Helvetica", "WinAnsiEncoding");
    layout.boldFont = HPDF_GetFont(pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");

    if (sections.empty())
        drawNothingToCut(layout);
    for (const ReportSection& section : sections)
        drawSection(layout, section, cutList);

    if (HPDF_GetError(pdf.get()) != HPDF_OK || !saveToMemory(pdf.get(), report.bytes)) {
        report.failure = libraryFailure(HPDF_GetError(pdf.get()));
        report.bytes.clear();
        return report;
    }
    report.rendered = true;
    return report;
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
