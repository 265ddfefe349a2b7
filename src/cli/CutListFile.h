#pragma once

// A cut list read from a CSV file: part number, dimension, length and
// quantity per line, and a unit per line under a header that has the
// column (see TextEncoding.h, CsvRows.h and TableColumns.h for the format).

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
    LineProblems problems;           // every bad line, in order
    std::vector<LineProblem> notes;  // what was skipped on purpose ("note: ..."), and warnings
};

// The cut list in the bytes of a file. Lengths are planned in `unit`, and
// those written without one are in it unless the file gives theirs.
CutListFile readCutListFile(std::string bytes, LengthUnit unit = LengthUnit::in);
