#pragma once

// What the input allows but a shop most likely did not mean; the plan is
// made all the same, and these are said on standard error.

#include "CutListFile.h"
#include "StockList.h"
#include "TapeText.h"

#include <string>
#include <vector>

struct InputWarning {
    std::string where;  // "cuts.csv:7", "--stock", or "" for the options as a whole
    std::string what;
};

// How messages name the files read.
struct InputNames {
    std::string cutList, stockFile;
};

// Dimension labels that differ only in letter case or in the spacing
// around "x" (named with both lines; they stay apart), stock for a
// dimension no part needs (not used), a kerf wider than the shortest piece
// and a trim longer than half the shortest stock (the options' against
// every dimension, a stock file's against its own dimension).
// Lengths are in `format`'s unit, and said in its notation.
std::vector<InputWarning> inputWarnings(const CutListFile& cutList, const std::vector<StockEntry>& stock, Rational kerf,
                                        Rational trim, const LengthFormat& format, const InputNames& names);
