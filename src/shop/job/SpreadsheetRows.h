#pragma once

// Cut-list rows to and from the clipboard as spreadsheets put them there:
// a line per row (CRLF or LF), cells split by tabs, a cell in double
// quotes where it holds a tab, a line break or a quote (doubled).

#include "Job.h"

#include <string>
#include <vector>

// The rows of copied text: part, dimension, length, quantity in that
// order, or in any order under a first line that names them as a cut
// list's header does; empty lines skipped.
std::vector<CutRow> rowsFromClipboard(const std::string& text);

// The rows as text to paste into a spreadsheet (tab-separated, CRLF).
std::string clipboardText(const std::vector<CutRow>& rows);
