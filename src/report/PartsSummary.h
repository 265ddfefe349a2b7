#pragma once

#include "PartNumbering.h"
#include "ReportLayout.h"

#include <string>
#include <vector>

// Draws the parts summary of a dimension 20 points below cursorY: the
// heading, the column header and one row per part of `uniqueParts`. The
// table starts on a new page when it does not fit whole on this one, and a
// table longer than a page runs on over further pages, each with the column
// header again. `dimension` is in WinAnsi bytes.
void drawPartsSummary(ReportLayout& layout, const std::vector<Part>& uniqueParts,
                      const StocksByPartNumber& stocksByPartNumber, const std::string& dimension);

// The Part # cell: up to 15 characters whole, longer ones as their first
// 12 and "...".
std::string partNumberCell(const std::string& partNumber);

// The Stocks cell: the distinct stock numbers ascending, joined by ",", or
// "<count> stocks" when that is longer than 12 characters.
std::string stocksCell(const std::vector<int>& stockNumbers);
