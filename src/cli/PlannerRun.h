#pragma once

// One run of tilsa-plan from its options to its exit status: read the cut
// list and the stock, plan every dimension, write the outputs asked for
// and print the summary. Messages go to `err`; data asked for with "-"
// and the summary go to `out` (the summary to `err` when data does).

#include <iosfwd>
#include <string>
#include <vector>

struct PlannerOptions {
    std::string cutListPath;
    std::vector<std::string> stockOptions;  // each "DIM=LEN[xCOUNT],LEN..."
    std::string stockFilePath;
    std::string kerf = "0";
    std::string trim = "0";
    std::string units = "in";  // of lengths written without one, and of every length printed
    bool decimalInches = false;
    std::string keep;  // a length: offcuts of at least it are kept; empty: none
    std::string method = "best";
    double timeLimit = 10;      // a cap on the wall-clock seconds of the run's searches
    bool showProgress = false;  // on `err`, updated in place
    bool groupBars = false;
    bool fewerPatterns = false;              // rework the plan, at its value, into fewer different bars
    std::string pdfPath, jsonPath, csvPath;  // empty: not written; "-": standard output (JSON, CSV)
    std::string offcutsPath;                 // the rack after the job, as a stock file; empty: not written
    std::string buyPath;                     // the bars to buy, CSV; empty: not written
    bool partial = false;                    // plan what the stock on hand holds where it cannot hold all
    std::string leftOutPath;                 // with partial: the pieces not planned, as a cut list
    std::string labelsPath;                  // piece labels, PDF; empty: not written
    std::string labelSheet = "letter-3x10";  // a name labelSheetNamed knows
    bool force = false;
};

// Exit statuses, as grep and diff use them; then one for a search that
// ended without a plan, one for a partial plan written (--partial), and
// EX_SOFTWARE for a claim the program could not stand behind (nothing is
// written).
enum ExitStatus { kDone = 0, kNotWritten = 1, kBadInput = 2, kNoPlanFound = 3, kPartialPlan = 4, kInternalError = 70 };

int runPlanner(const PlannerOptions& options, std::ostream& out, std::ostream& err);
