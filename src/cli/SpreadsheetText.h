#pragma once

// Text in a CSV file that people open in a spreadsheet program, which runs
// a cell that begins with "=", "+", "-" or "@" (or a tab or a carriage
// return) as a formula: such text is written with a leading "'", which
// those programs take as "text, as it is", and read back without it. Text
// that already begins with "'" before such a character gets one more, so
// that what is written reads back as it was, whatever it is.
//
// For text fields only (names): a number stays a number.

#include <string>

// `text` as a CSV file writes it.
std::string spreadsheetSafe(const std::string& text);

// What spreadsheetSafe wrote, read back: one "'" dropped where the text
// after its leading "'"s would be a formula.
std::string fromSpreadsheet(const std::string& text);
