#pragma once

#include "ReportLayout.h"
#include "ReportSections.h"

#include <vector>

// Draws the tables of the shop sheet's first page from cursorY down, each
// under its bold title: the column header over a rule, then the rows,
// columns as wide as their texts and the first one wrapping in what the
// others leave. A table longer than the page runs onto new pages, each
// with the column header again. Leaves cursorY under the last table.
void drawFrontTables(ReportLayout& layout, const std::vector<ReportTable>& tables);
