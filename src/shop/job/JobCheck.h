#pragma once

// What tilsa-plan's readers make of a job: the cut list and the stock as
// the CSV files they read, and every value they cannot read, at its row
// and cell, in their words.

#include "Job.h"
#include "LengthText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A value that cannot be read. `column` is the cell's (CutColumn or
// StockColumn), or -1 for the row as a whole.
struct CellProblem {
    std::size_t row;
    int column;
    std::string what;  // as tilsa-plan says it: `length "2x": not a number`
};

struct JobProblems {
    std::vector<CellProblem> cuts;
    std::vector<CellProblem> stock;
    std::vector<std::string> settings;  // "kerf \"x\": ..." and the like
    bool any() const { return !cuts.empty() || !stock.empty() || !settings.empty(); }
};

// The unit of the job's settings; inches when it names none.
LengthUnit unitOf(const SawSettings& settings);

// The cut list as a CSV file with a header line: row r is line r + 2.
// Rows with every cell empty stay, as blank lines; a line break in a cell
// is written as a space, so that no row takes two lines.
std::string cutListCsv(const Job& job);
// The stock the same way, with the dimensions' kerf, trim and keep.
std::string stockCsv(const Job& job);
// The row of a line of those files.
inline std::size_t rowOfLine(int line) { return static_cast<std::size_t>(line - 2); }

// Everything in the job that cannot be read, in row order. An empty cut
// list is no problem here (there is nothing to plan yet).
JobProblems checkJob(const Job& job);
// Its parts, for a check after an edit. A row of the cut list reads the
// same whatever the rows around it: [first, last) alone are read. The
// stock is read whole (a bar's id is no other bar's); the settings
// include the dimensions' kerf, trim and keep.
std::vector<CellProblem> checkCutRows(const Job& job, std::size_t first, std::size_t last);
std::vector<CellProblem> checkStock(const Job& job);
std::vector<std::string> checkSettings(const Job& job);

// The length of a cut list's cell as the sheet prints it (23 5/8",
// 1450 mm); nothing when it does not read.
std::optional<std::string> lengthShown(const std::string& typed, const SawSettings& settings);
