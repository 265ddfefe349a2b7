#pragma once

// What the tables under a dimension's bars share (the stop list, the
// parts summary), so that they read alike: their type and spacing, the
// heading, and the column header over a rule.

#include "ReportLayout.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

inline constexpr float kTableHeaderSize = 10;
inline constexpr float kTableRowSize = 9;
inline constexpr float kTableRowStep = 12;
inline constexpr float kTableColumnGap = 10;
inline constexpr float kTableLowestRow = 20;  // above the bottom margin

// The table's heading, on a new page unless `lines` rows fit under it on
// this one.
void startTable(ReportLayout& layout, const std::string& heading, std::size_t lines);

// The column headers, each at its x, and the rule across the page under
// them; on every page the table runs onto.
void drawTableHeader(ReportLayout& layout, const std::vector<std::pair<float, std::string>>& headers);
