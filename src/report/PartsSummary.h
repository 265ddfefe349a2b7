#pragma once

#include "ReportLayout.h"
#include "ReportSections.h"

#include <string>
#include <vector>

// Draws the parts summary of a dimension 20 points below cursorY: the
// heading, the column header and a row per part, with the part's mark
// from `marks` (as shownText gives them, one per part). The table starts on a new page
// when it does not fit whole on this one, and a table longer than a page
// runs on over further pages, each with the column header again.
//
// The window's columns stand where they always have, and a cell longer
// than the room to the right margin is shortened. The shop sheet's columns
// are as wide as their texts, and a part number or a list of stocks wider
// than the page allows wraps onto further lines of its row.
void drawPartsSummary(ReportLayout& layout, const std::vector<ReportPart>& parts,
                      const std::vector<std::string>& marks);

// The window's Part # cell: up to 15 characters whole, longer ones as
// their first 12 and "...".
std::string partNumberCell(const std::string& partNumber);

// The window's Stocks cell: the distinct stock numbers ascending, joined
// by ",", or "<count> stocks" when that is longer than 12 characters.
std::string stocksCell(const std::vector<int>& stockNumbers);
