#pragma once

// A cut list or a stock file read into a job through tilsa-plan's readers:
// the same notation, the same messages.

#include "Job.h"
#include "LengthText.h"

#include <string>
#include <vector>

struct Imported {
    std::vector<CutRow> cuts;     // of a cut list
    std::vector<StockRow> stock;  // of a stock file
    std::vector<DimensionSaw> dimensionSaws;
    // "<file>:<line>: <what>", each bad line's, then the notes and warnings.
    std::vector<std::string> messages;
    long long badLines = 0;  // lines left out, those past the messages' included
};

// `name` is how messages name the file. Lengths come in `unit` as exact
// text (LengthFormat::exactText).
Imported importCutList(const std::string& bytes, const std::string& name, LengthUnit unit);
Imported importStock(const std::string& bytes, const std::string& name, LengthUnit unit);
// The file's bytes as tilsa-plan reads an input (not a text file, too
// long, not UTF-8: said as tilsa-plan says it), then one of the above.
Imported importCutListFile(const std::string& path, LengthUnit unit);
Imported importStockFile(const std::string& path, LengthUnit unit);
