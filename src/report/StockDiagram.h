#pragma once

#include "CutModel.h"
#include "ReportLayout.h"

#include <vector>

// Draws stock number `stockNumber` as a bar to scale with its top edge at
// layout.cursorY: the stock label, the outline, a cell per cut with the
// piece's ID in a bubble and its length below, the waste, and the stock
// length above a dimension line. Then lowers cursorY by 80. Never adds a
// page. `pieceIds` holds the ID of each cut.
void drawStock(ReportLayout& layout, int stockNumber, const StockCuts& cuts, const std::vector<int>& pieceIds);
