#pragma once

// Text for a CSV file that people open in a spreadsheet program, which
// runs a cell that begins with "=", "+", "-" or "@" (or a tab or a carriage
// return before one) as a formula: such text gets a leading "'", which
// those programs take as "text, as it is". Text that already begins with
// "'" before such a character gets one more, so that dropping one "'" on
// reading always gives the text back.
//
// For text fields only: a number stays a number.

#include <string>

std::string spreadsheetSafe(const std::string& text);
