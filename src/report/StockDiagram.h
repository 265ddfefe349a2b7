#pragma once

#include "CutCallouts.h"
#include "ReportLayout.h"
#include "ReportSections.h"

#include <string>
#include <vector>

// What a stock's drawing shows and where. A cut's ID and length go in its
// cell, the ID in a bubble on the cell's centre and the length centred
// under it, when the cell is wide enough for both. The others get callouts
// under the bar (see CutCallouts.h); a run of equal cuts of one part shares
// one callout when a callout each would not fit across the page. All texts
// are as shownText gives them (see ReportFonts.h).
struct StockMarks {
    std::vector<std::string> label;    // the stock label's lines, left of the bar
    std::vector<std::string> ids;      // per cut
    std::vector<std::string> lengths;  // per cut
    std::vector<bool> inCell;          // per cut
    struct Run {
        std::size_t first, count;  // cuts
        std::string id, label;
    };
    std::vector<Run> runs;  // one per callout
    CalloutPlan callouts;
    // The shop sheet's text of what is left at the bar's end: in the
    // leftover when it fits there; else on the line of the lengths from
    // the leftover's left edge on, past the bar's end, when the page has
    // room; else in a callout of its own, the last of `callouts`. Never
    // under a cut's cell on the lengths' line, which is the cut's.
    std::string endText;
    enum class EndPlace { leftover, pastTheEnd, callout } endPlace = EndPlace::leftover;
    float endX = 0;         // the end text's left, past the end
    float extraHeight = 0;  // below the usual stock step
};

// Decides what a bar drawn at the layout's scale shows and where; `pieceIds`
// holds the ID of each cut (as shownText gives it). The label is "Stock
// 3", or for equal bars drawn once "Stocks 1-3, 7" wrapped over as many
// lines as it takes and then "x 4"; then "from the rack" for stock on hand. A cut
// whose cell holds its bubble and its length keeps them there, whatever the
// end text needs.
StockMarks markStock(const ReportLayout& layout, const ReportBar& bar, const std::vector<std::string>& pieceIds);

// Draws a bar to scale with its top edge at layout.cursorY: the stock
// label, the outline, a cell per cut with its marks, the kerf between cuts
// or a separator where there is none, the trim, the waste, the callouts,
// and the stock length above a dimension line. A bar whose cuts are longer
// than its stock is drawn within the page's margins, with "TOO LONG" in it
// and the overhang in red. Then lowers cursorY by the stock step and the
// marks' extra height. Never adds a page.
void drawStock(ReportLayout& layout, const ReportBar& bar, const StockMarks& marks);
