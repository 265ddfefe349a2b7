#pragma once

// A cut list read from a CSV file: part number, dimension, length and
// quantity per line (see CsvRows.h and TableColumns.h for the format).

#include "LengthText.h"
#include "TableColumns.h"
#include "cutting/core/Rational.h"

#include <cstdint>
#include <string>
#include <vector>

struct CutListLine {
    int line;
    std::uint32_t dimension;  // index into CutListFile::dimensions
    std::string partNumber;   // exactly as written, after the quoting
    Rational length;          // in the unit read in, above zero, exactly as written
    long long quantity;       // at least 1
};

struct CutListFile {
    // Labels in the order the lines first give them, without spaces at
    // either end, never empty; each once, however many lines give it.
    std::vector<std::string> dimensions;
    std::vector<CutListLine> lines;
    std::vector<LineProblem> problems;  // every bad line, in order
    std::vector<LineProblem> notes;     // what was skipped on purpose ("note: ...")
};

// Lengths without a unit are in `unit`.
CutListFile readCutListFile(const std::string& text, LengthUnit unit = LengthUnit::in);
