#include "generatePDF.h"

#include "PartNumbering.h"
#include "PartsSummary.h"
#include "ReportFile.h"
#include "ReportLayout.h"
#include "ReportText.h"
#include "StockDiagram.h"

#include <hpdf.h>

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

void drawDimension(ReportLayout& layout, const std::string& dimension, const std::vector<StockCuts>& stocks,
                   const CutList& cutList)
{
    const std::string label = toWinAnsi(dimension);
    startSection(layout);
    const std::string stockText = " (" + std::to_string(layout.stockLength) + "\")";
    const float room = layout.pageWidth - 2 * layout.margin - textWidth(layout.boldFont, 14, stockText);
    const std::string subtitle = fittedText(layout.boldFont, 14, label, room) + stockText;
    HPDF_Page_SetFontAndSize(layout.page, layout.boldFont, 14);
    HPDF_Page_TextOut(layout.page, layout.margin, layout.cursorY, subtitle.c_str());
    layout.cursorY -= 40;
    HPDF_Page_EndText(layout.page);

    const PartNumbering numbering = numberParts(cutList, dimension);
    layout.drawWidth = layout.pageWidth - 2 * layout.margin - 100;
    layout.pointsPerInch = layout.drawWidth / static_cast<float>(layout.stockLength);

    const PieceParts pieceParts = attributePieces(stocks, numbering);
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        std::vector<int> pieceIds;
        for (const Part* part : pieceParts[i])
            pieceIds.push_back(pieceId(numbering, part));
        // A stock whose callouts need more than the usual step asks for that
        // much more room on its page.
        const StockMarks marks = markStock(layout, stocks[i], pieceIds);
        if (layout.cursorY - marks.extraHeight < layout.margin + 100)
            startPage(layout);
        drawStock(layout, static_cast<int>(i + 1), stocks[i], pieceIds, marks);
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

void custom_error_handler(unsigned long error_no, unsigned long detail_no, void* /*user_data*/)
{
    std::fprintf(stderr, "Haru PDF ERROR: error_no=0x%04x, detail_no=0x%04x\n", static_cast<unsigned>(error_no),
                 static_cast<unsigned>(detail_no));
}

ReportOutcome generatePDF(const CutPlan& plan, const StockLengthTable& stockLengths, const CutList& cutList,
                          const std::string& path)
{
    const Document pdf(HPDF_New(custom_error_handler, nullptr));
    if (!pdf)
        return {false, "the PDF library could not start"};

    ReportLayout layout;
    layout.pdf = pdf.get();
    // WinAnsi, so that text typed in UTF-8 prints as typed where it can.
    layout.regularFont = HPDF_GetFont(pdf.get(), "Helvetica", "WinAnsiEncoding");
    layout.boldFont = HPDF_GetFont(pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");

    if (plan.empty())
        drawNothingToCut(layout);
    for (const auto& [dimension, stocks] : plan) {
        const auto stockLength = stockLengths.find(dimension);
        if (stockLength == stockLengths.end())
            return {false, "no stock length for the dimension \"" + dimension + "\""};
        layout.stockLength = stockLength->second;
        drawDimension(layout, dimension, stocks, cutList);
    }

    std::string bytes;
    if (HPDF_GetError(pdf.get()) != HPDF_OK || !saveToMemory(pdf.get(), bytes))
        return {false, libraryFailure(HPDF_GetError(pdf.get()))};
    return writeNewFile(path, bytes);
}
