#pragma once

// The pieces a partial plan (--partial) leaves out, as the outputs give
// them.

#include "PlannedCuts.h"

#include <string>

// How many pieces of `dimension` are left out.
long long piecesLeftOut(const PlannedCuts& cuts, const std::string& dimension);

// In the cut list's format (part number, dimension, length, quantity,
// under a header), so that it plans as a cut list once there is stock.
std::string leftOutCsv(const PlannedCuts& cuts);

// The summary's list: "PARTIAL: these pieces are not planned:" and a line
// per cut-list line left out; empty when none is.
std::string leftOutSummary(const PlannedCuts& cuts);

// The sheet's table of the same.
ReportTable leftOutTable(const PlannedCuts& cuts);

// What the summary and the sheet's heading say of a partial dimension's
// plan; the summary adds what is proven of it for the pieces it holds.
std::string partialText(const PlannedCuts& cuts, const PlannedDimension& dimension);
