#include "StockDiagram.h"

#include "ReportText.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kBarHeight = 40;
constexpr float kBubbleRadius = 12;

// The PDF library writes no coordinate beyond this and mangles infinite
// ones into a broken page, which a piece typed as 1e300 inches would give.
// A coordinate derived from a length stays within it; anything that far out
// is off the page either way.
constexpr float kFarthestPoint = 32767;

float toPoints(double points)
{
    return static_cast<float>(std::clamp(points, double{-kFarthestPoint}, double{kFarthestPoint}));
}

void setFill(HPDF_Page page, float grey) { HPDF_Page_SetRGBFill(page, grey, grey, grey); }
void setStroke(HPDF_Page page, float grey) { HPDF_Page_SetRGBStroke(page, grey, grey, grey); }

}  // namespace

// The page keeps colours and line widths from one item to the next; several
// items are painted with what an earlier one left (the first cell's border
// is the outline's 2 points, later cells' the previous bubble's 1 point).
void drawStock(ReportLayout& layout, int stockNumber, const StockCuts& cuts, const std::vector<int>& pieceIds)
{
    HPDF_Page page = layout.page;
    const float barTop = layout.cursorY;
    const float barBottom = barTop - kBarHeight;
    const float barX = layout.margin + 80;
    const float barWidth = static_cast<float>(layout.stockLength) * layout.pointsPerInch;
    const float barMidY = barTop - kBarHeight / 2;

    showText(layout, layout.regularFont, 10, layout.margin, barTop - 15, "Stock " + std::to_string(stockNumber));

    setStroke(page, 0);
    HPDF_Page_SetLineWidth(page, 2);
    HPDF_Page_Rectangle(page, barX, barBottom, barWidth, kBarHeight);
    HPDF_Page_Stroke(page);

    double usedLength = 0.0;
    float pieceX = barX;
    for (std::size_t j = 0; j < cuts.size(); ++j) {
        const float pieceWidth = toPoints(cuts[j] * layout.pointsPerInch);
        const float pieceCentreX = pieceX + pieceWidth / 2;
        usedLength += cuts[j];

        setFill(page, 0.95f);
        HPDF_Page_Rectangle(page, pieceX, barBottom, pieceWidth, kBarHeight);
        HPDF_Page_FillStroke(page);

        if (j + 1 < cuts.size()) {
            setStroke(page, 0.5f);
            HPDF_Page_SetLineWidth(page, 1);
            HPDF_Page_MoveTo(page, pieceX + pieceWidth, barBottom);
            HPDF_Page_LineTo(page, pieceX + pieceWidth, barTop);
            HPDF_Page_Stroke(page);
        }

        setFill(page, 1);
        setStroke(page, 0);
        HPDF_Page_SetLineWidth(page, 1);
        HPDF_Page_Circle(page, pieceCentreX, barMidY, kBubbleRadius);
        HPDF_Page_FillStroke(page);

        showCentredText(layout, layout.regularFont, 8, pieceCentreX, barMidY - 3, std::to_string(pieceIds[j]), 0.0f);
        showCentredText(layout, layout.regularFont, 8, pieceCentreX, barBottom - 15, inchText(cuts[j]));

        pieceX = std::min(pieceX + pieceWidth, kFarthestPoint);
    }

    const double wasteLength = layout.stockLength - usedLength;
    if (wasteLength > 0.1) {
        const float wasteWidth = toPoints(wasteLength * layout.pointsPerInch);
        setFill(page, 0.8f);
        setStroke(page, 0.6f);
        HPDF_Page_Rectangle(page, pieceX, barBottom, wasteWidth, kBarHeight);
        HPDF_Page_FillStroke(page);
        // Not measured: the word sits a fixed 12 points left of the centre.
        showText(layout, layout.regularFont, 7, pieceX + wasteWidth / 2 - 12, barMidY - 2, "WASTE", 0.4f);
    }

    showText(layout, layout.regularFont, 9, barX, barTop + 10, std::to_string(layout.stockLength) + "\" total", 0.0f);

    setStroke(page, 0.3f);
    HPDF_Page_SetLineWidth(page, 0.5f);
    HPDF_Page_MoveTo(page, barX, barTop + 5);
    HPDF_Page_LineTo(page, barX + barWidth, barTop + 5);
    HPDF_Page_MoveTo(page, barX, barTop + 2);
    HPDF_Page_LineTo(page, barX, barTop + 8);
    HPDF_Page_MoveTo(page, barX + barWidth, barTop + 2);
    HPDF_Page_LineTo(page, barX + barWidth, barTop + 8);
    HPDF_Page_Stroke(page);

    layout.cursorY -= 80;
}
