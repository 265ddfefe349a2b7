#pragma once

// One run of tilsa-plan from its options to its exit status: read the cut
// list and the stock, plan every dimension, write the outputs asked for
// and print the summary. Messages go to `err`; data asked for with "-"
// and the summary go to `out` (the summary to `err` when data does).

#include "OutputFiles.h"
#include "PlannedCuts.h"
#include "cutting/BestMethod.h"

#include <atomic>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct PlannerOptions {
    std::string cutListPath;
    // The inputs' bytes where a program holds them (a window's job): the
    // paths then only name them in messages.
    std::optional<std::string> cutListText, stockFileText;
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

// The steps of a run, for a program that plans from its own window.

// A run's messages, a line each: "<prefix><where>: <what>". Problems are
// gathered, every one, and said together.
class RunMessages {
public:
    explicit RunMessages(std::ostream& err, std::string prefix = "tilsa-plan: ") : err_(err), prefix_(std::move(prefix))
    {
    }
    void add(const std::string& where, const std::string& what);
    bool any() const { return count_ > 0; }
    // Said, but no problem: the run goes on.
    void note(const std::string& where, const std::string& what);
    // A report's warnings, each once however many reports give it.
    void warnOnce(const std::vector<std::string>& warnings);

private:
    std::ostream& err_;
    std::string prefix_;
    int count_ = 0;
    std::set<std::string> warned_;
};

// How a run's searches are watched and stopped, besides the options.
struct SearchControl {
    // Set by another thread, the search ends as at its time limit and the
    // run goes on with the best plan found.
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const std::string& dimension, const SolveProgress&)> progress;  // may be empty
};

// Reads the inputs into `cuts` and plans every dimension, each plan's claim
// checked; the status to end the run with where it cannot go on to the
// outputs, nothing where every dimension is planned.
std::optional<int> readAndPlan(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& messages,
                               const SearchControl& control);

// The outputs the options ask for, each writing `cuts` as it stands when
// written; `cutListName` heads the sheet.
std::vector<Output> plannerOutputs(const PlannerOptions& options, const PlannedCuts& cuts, RunMessages& messages,
                                   const std::string& cutListName);

// The files a run reads, which no output may name.
std::vector<Input> plannerInputs(const PlannerOptions& options);
