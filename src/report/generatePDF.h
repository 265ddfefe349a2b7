#pragma once

#include "CutModel.h"
#include "ReportOutcome.h"

#include <string>

// Writes the cut report of `plan` as a new PDF file at `path`: per dimension,
// in the plan's own order, an A4 section with a title, a scaled diagram of
// every stock and a summary of the dimension's parts. A plan without
// dimensions gives a single page that says there is nothing to cut.
//
// Every dimension of the plan needs its stock length (at least 1) in
// `stockLengths`. The file is created, never replaced: when anything is
// already at `path`, nothing is written. Nothing is left at `path` when the
// report is not written.
ReportOutcome generatePDF(const CutPlan& plan, const StockLengthTable& stockLengths, const CutList& cutList,
                          const std::string& path);

// The PDF library's error callback: one line per error on standard error.
void custom_error_handler(unsigned long error_no, unsigned long detail_no, void* user_data);
