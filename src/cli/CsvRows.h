#pragma once

// The rows of a CSV text as people export them from spreadsheets and CAD:
// comma, semicolon or tab separated (whichever the first row that has one
// uses most), fields quoted as in RFC 4180 and kept exactly as written
// otherwise. Blank lines, lines of separators alone (",,,") and lines that
// start with "#" are skipped. The text is UTF-8 (see TextEncoding.h).

#include <functional>
#include <string>
#include <vector>

struct CsvRow {
    int line;  // where the row starts, from 1
    std::vector<std::string> fields;
    char separator;  // the text's
};

// Hands each row to `onRow` as it is read, so that a long list is never
// held as rows (`onRow` may move the fields away). Gives the line where a
// quoted field starts that the text never closes, or 0.
int readCsvRows(const std::string& text, const std::function<void(CsvRow&)>& onRow);

// A field to write: quoted as RFC 4180 asks when the text holds a comma, a
// quote, a line break or spaces at either end, or begins with "#" (a line
// that begins so is skipped as a comment).
std::string csvField(const std::string& text);
