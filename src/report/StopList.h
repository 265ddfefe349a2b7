#pragma once

#include "ReportLayout.h"
#include "ReportSections.h"

#include <vector>

// Draws a dimension's stop list 20 points below cursorY: the heading, the
// column header (Length, Pieces, Stocks) and a row per length as `stops`
// gives them, the stocks as ranges ("1-4, 7") wrapped in their column. Like
// the parts summary, the list starts on a new page when it does not fit
// whole on this one, and one longer than a page runs on over further
// pages, each with the column header again.
void drawStopList(ReportLayout& layout, const std::vector<ReportStop>& stops);
