/*
 * Carries a planning run from its options to its exit status. Outputs are set up and checked
 * first, then the inputs are read into PlannedCuts, each dimension is solved and verified, and
 * only then are the outputs and the summary written. Problems with the input are collected, not
 * thrown, so one run can report many of them before it stops. The output writers hold references
 * to the PlannedCuts, which must therefore outlive them and be complete when they are called.
 */
#include "PlannerRun.h"

#include "BuyList.h"
#include "CutListFile.h"
#include "InputFile.h"
#include "InputWarnings.h"
#include "Interruption.h"
#include "LeftOutPieces.h"
#include "LengthText.h"
#include "OutputFiles.h"
#include "PartialPlan.h"
#include "PlannedCuts.h"
#include "QuotedText.h"
#include "StockList.h"
#include "cutting/BestMethod.h"
#include "cutting/Verifier.h"
#include "cutting/core/ExactUnits.h"
#include "cutting/heuristics/FewerPatterns.h"
#include "cutting/heuristics/FirstFitDecreasing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr const char* kProgram = "tilsa-plan: ";

// How messages name a file read; "-" is standard input.
std::string shownName(const std::string& path) { return path == "-" ? "standard input" : escaped(path); }

// What a run has got to, for a message on running out of memory.
struct RunState {
    // Left empty once the inputs are read, so that a later memory failure is told by the piece
    // count instead.
    std::string reading;   // the file being read, as messages name it
    long long pieces = 0;  // to plan, once the inputs are read
};

// Text already held by the caller takes the place of the file, which is then not opened. A failed
// read is added to `problems` and gives no value, so the caller can go on to the next input.
std::optional<std::string> readWholeFile(const std::string& path, const std::optional<std::string>& held,
                                         RunMessages& problems, RunState& state)
{
    if (held)
        return held;
    // Set before the read, and left set while the caller parses the bytes, so that running out of
    // memory in either names this file.
    state.reading = shownName(path);
    InputFile file = readInputFile(path);
    if (!file.bytes)
        problems.add(shownName(path) + (file.line > 0 ? ":" + std::to_string(file.line) : ""), file.problem);
    return std::move(file.bytes);
}

// 1234567 as "1,234,567".
std::string groupedDigits(long long number)
{
    std::string digits = std::to_string(number);
    // Works from the right so that earlier insertions do not shift later positions: 1234567
    // becomes 1234,567 and then 1,234,567. Stopping at 3 keeps 123456 from getting a leading
    // comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// The cut list's dimensions in the order it first names them, each with
// its pieces and its stock.
std::vector<PlannedDimension> dimensionsOf(const CutListFile& cutList, const std::vector<StockEntry>& stock,
                                           const PlannedCuts& cuts)
{
    // Indexed as the cut list numbers its dimensions, so line.dimension can be used directly
    // below.
    std::vector<PlannedDimension> dimensions(cutList.dimensions.size());
    // The lines are counted first so that each demand list is reserved once at its full size.
    std::vector<std::size_t> lines(dimensions.size(), 0);
    for (const CutListLine& line : cutList.lines)
        ++lines[line.dimension];
    std::map<std::string, std::size_t> indexOf;
    for (std::size_t d = 0; d < dimensions.size(); ++d) {
        CuttingProblem& problem = dimensions[d].problem;
        problem.dimension = cutList.dimensions[d];
        // Kerf and trim start from the options; the stock file's entries may replace them below.
        problem.kerf = cuts.kerf;
        problem.trim = cuts.trim;
        problem.demands.reserve(lines[d]);
        indexOf.emplace(problem.dimension, d);
    }
    for (const CutListLine& line : cutList.lines)
        dimensions[line.dimension].problem.demands.push_back({line.partNumber, line.length, line.quantity, line.line});
    for (PlannedDimension& dimension : dimensions)
        dimension.keep = cuts.keep;
    // Stock that no part needs gets a warning (see InputWarnings.h). The
    // rack's bars of one length and cost, each a line with its ID, are
    // one stock type of them all, with their IDs in the file's order.
    std::map<std::tuple<std::size_t, Rational, Rational>, std::size_t> rackTypeOf;
    for (const StockEntry& entry : stock) {
        const auto at = indexOf.find(entry.dimension);
        // An entry for a dimension outside the cut list is skipped here; readInputs puts such bars
        // on hand into the idle rack.
        if (at == indexOf.end())
            continue;
        // An entry that gives no kerf, trim or keep leaves the value already there.
        PlannedDimension& dimension = dimensions[at->second];
        // The stock file's settings of a dimension agree (see StockList.h).
        dimension.problem.kerf = entry.kerf.value_or(dimension.problem.kerf);
        dimension.problem.trim = entry.trim.value_or(dimension.problem.trim);
        if (entry.keep)
            dimension.keep = entry.keep;
        if (!entry.id.empty() && entry.onHand) {
            // The map holds the index the type will have if it is new. Three lines of one length
            // and cost with IDs A, B and C make one type: the first is pushed below, the others
            // raise its count and append their IDs.
            const auto [type, added] = rackTypeOf.emplace(
                std::make_tuple(at->second, entry.type.length, entry.type.cost), dimension.problem.stock.size());
            if (!added) {
                ++*dimension.problem.stock[type->second].count;
                dimension.rackIds[type->second].push_back(entry.id);
                // Nothing more is pushed for a merged line, which keeps the lists per stock type
                // equally long.
                continue;
            }
        }
        // stock, onHand, priced and rackIds are all read by stock type index, so an entry must be
        // added to the four of them together.
        dimension.problem.stock.push_back(entry.type);
        dimension.onHand.push_back(entry.onHand);
        dimension.priced.push_back(entry.priced);
        dimension.rackIds.push_back(entry.id.empty() ? std::vector<std::string>{} : std::vector{entry.id});
    }
    const Rational defaultLength = defaultStockLength(cuts.format.unit);
    for (PlannedDimension& dimension : dimensions)
        if (dimension.problem.stock.empty()) {
            // The assumed bar has no count, and its cost is its own length, so comparing costs
            // compares the length bought.
            dimension.problem.stock.push_back({defaultLength, std::nullopt, defaultLength});
            dimension.onHand.push_back(false);
            dimension.priced.push_back(false);
            dimension.rackIds.emplace_back();
            dimension.defaultStock = true;
        }
    return dimensions;
}

// A file's notes and problems, each at its line.
template <class Read>
void reportLines(RunMessages& problems, const std::string& file, const Read& read)
{
    // Notes are only printed, while problems are also counted, and that count is what makes
    // readInputs give up.
    for (const LineProblem& note : read.notes)
        problems.note(file + ":" + std::to_string(note.line), note.what);
    for (const LineProblem& problem : read.problems.kept())
        problems.add(file + ":" + std::to_string(problem.line), problem.what);
    // Only some of the problems are kept for printing; this line tells how many others there were.
    if (read.problems.more() > 0)
        problems.add(file, "and " + groupedDigits(read.problems.more()) + " more");
}

// The stock of every --stock option, then of the stock file.
std::vector<StockEntry> readStock(const PlannerOptions& options, const InputNames& names, LengthUnit unit,
                                  RunMessages& problems, RunState& state)
{
    // The order matters later: IDs are given to the plan's bars in the order of these entries.
    std::vector<StockEntry> stock;
    for (const std::string& option : options.stockOptions) {
        const StockList list = readStockOption(option, unit);
        // An option has no line numbers to show, so its problems are placed by the option's own
        // text.
        for (const LineProblem& problem : list.problems.kept())
            problems.add("--stock " + quotedText(option), problem.what);
        stock.insert(stock.end(), list.entries.begin(), list.entries.end());
    }
    // The path decides whether there is a stock file at all: held text without a path is ignored.
    std::optional<std::string> stockBytes =
        options.stockFilePath.empty() ? std::nullopt
                                      : readWholeFile(options.stockFilePath, options.stockFileText, problems, state);
    if (stockBytes) {
        const StockList list = readStockFile(std::move(*stockBytes), unit);
        reportLines(problems, names.stockFile, list);
        // Whatever entries were read are added even beside problems; readInputs stops before such
        // a list is planned from.
        stock.insert(stock.end(), list.entries.begin(), list.entries.end());
    }
    return stock;
}

// --kerf, --trim and --keep into `cuts`.
void readSawOptions(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& problems)
{
    const LengthUnit unit = cuts.format.unit;
    // A value that cannot be read leaves the setting as it was and adds a problem naming the
    // option and the text given.
    const auto readSaw = [&](const std::string& option, const std::string& written, Rational& value) {
        const ReadNumber read = readLength(written, unit, true);
        if (read.value)
            value = *read.value;
        else
            problems.add(option + " " + quotedText(written), read.problem);
    };
    readSaw("--kerf", options.kerf, cuts.kerf);
    readSaw("--trim", options.trim, cuts.trim);
    // Without --keep the setting stays empty, which differs from zero: rackOf then puts every
    // offcut with a readable length on the rack, unless the stock file sets a keep.
    if (!options.keep.empty()) {
        const ReadNumber read = readLength(options.keep, unit);
        if (read.value)
            cuts.keep = *read.value;
        else
            problems.add("--keep " + quotedText(options.keep), read.problem);
    }
}

// What the methods cannot take of a dimension: a piece no stock holds,
// lengths or costs beyond exact arithmetic.
void checkDimension(const PlannedDimension& dimension, const PlannedCuts& cuts, const InputNames& names,
                    RunMessages& problems)
{
    const CuttingProblem& problem = dimension.problem;
    const LengthFormat& format = cuts.format;
    // Needed only for the message, to show how far a piece is from fitting.
    Rational longest = 0;
    for (const StockType& type : problem.stock)
        longest = std::max(longest, type.length);
    // Goes on after a piece that does not fit, so that each of them is reported at its own line of
    // the cut list.
    for (std::uint32_t d : piecesFittingNoStock(problem))
        problems.add(
            names.cutList + ":" + std::to_string(problem.demands[d].line),
            "a piece of " + format.text(problem.demands[d].length) + " is longer than any stock of " +
                quotedText(problem.dimension) + " holds (the longest is " + format.text(longest) +
                (problem.trim > Rational(0) ? ", less a trim of " + format.text(problem.trim) : std::string()) + ")");
    // Later steps count on this check: barEnds takes the exact units without testing for them.
    if (!exactUnits(problem))
        problems.add(quotedText(problem.dimension),
                     "its lengths, kerf and trim have too many digits, or too many different fractions, to be "
                     "computed with exactly together");
    if (!costsOf(problem))
        problems.add(quotedText(problem.dimension),
                     "its costs have too many digits, or too many different fractions, to be computed with "
                     "exactly together");
}

// The inputs into `cuts`, whose format is set.
bool readInputs(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& problems, RunState& state)
{
    const LengthFormat& format = cuts.format;
    const InputNames names{shownName(options.cutListPath), shownName(options.stockFilePath)};
    CutListFile cutList;
    // If the cut list cannot be read it stays empty, and the stock and saw options are still read,
    // so that their problems show in the same run.
    if (std::optional<std::string> bytes = readWholeFile(options.cutListPath, options.cutListText, problems, state))
        cutList = readCutListFile(std::move(*bytes), format.unit);
    reportLines(problems, names.cutList, cutList);
    const std::vector<StockEntry> stock = readStock(options, names, format.unit, problems, state);
    state.reading.clear();
    readSawOptions(options, cuts, problems);
    // Past this point the lists are taken as complete, so any problem in reading ends the run
    // here.
    if (problems.any())
        return false;

    // A reference into the run's state, so that the count is there for the message if memory runs
    // out while planning.
    long long& pieces = state.pieces;
    bool countless = false;  // quantities of twelve digits on many lines add up past a long long
    // Once a sum has overflowed, the short circuit skips all later additions, and the wrapped
    // value is not shown: the message says "more" instead.
    for (const CutListLine& line : cutList.lines)
        countless = countless || __builtin_add_overflow(pieces, line.quantity, &pieces);
    if (countless || pieces > kMaxPlannerPieces)
        problems.add(names.cutList, "asks for " + (countless ? "more" : std::to_string(pieces)) +
                                        " pieces; a run plans at most " + std::to_string(kMaxPlannerPieces));
    for (const InputWarning& warning : inputWarnings(cutList, stock, cuts.kerf, cuts.trim, format, names))
        problems.note(warning.where, "warning: " + warning.what);
    // Must follow readSawOptions, since each dimension copies the kerf, trim and keep found there.
    cuts.dimensions = dimensionsOf(cutList, stock, cuts);
    // Bars on hand of dimensions this job does not cut are carried along, or they would be missing
    // from the rack written after the job.
    for (const StockEntry& entry : stock)
        if (entry.onHand &&
            std::none_of(cuts.dimensions.begin(), cuts.dimensions.end(),
                         [&](const PlannedDimension& d) { return d.problem.dimension == entry.dimension; }))
            cuts.idleRack.push_back({entry.dimension, entry.type.length, *entry.type.count, entry.id});
    // Goes through the whole stock, idle dimensions included, so that a new ID cannot repeat one
    // already read: a highest number of 17 makes 18 the next.
    for (const StockEntry& entry : stock)
        if (const std::optional<long long> number = rackIdNumber(entry.id))
            cuts.nextRackId = std::max(cuts.nextRackId, *number + 1);
    for (const PlannedDimension& dimension : cuts.dimensions)
        checkDimension(dimension, cuts, names, problems);
    return !problems.any();
}

// Says why a dimension has no plan, naming the pieces that the best
// partial plan leaves over; nothing when it has one.
std::optional<ExitStatus> reportNoPlan(const PlannedDimension& dimension, const PlannedCuts& cuts,
                                       RunMessages& problems)
{
    // A plan found means nothing to report; every other finding adds one message and gives a
    // status.
    if (dimension.solved.finding == Finding::plan)
        return std::nullopt;
    std::string pieces;
    // The leftovers name demands by index, so this must read the same problem that was solved.
    for (const LeftOver& left : dimension.solved.result.leftOver) {
        const Demand& demand = dimension.problem.demands[left.demand];
        pieces += (pieces.empty() ? "" : ", ") + std::to_string(left.count) + " x " + cuts.format.text(demand.length) +
                  (demand.partNumber.empty() ? "" : " " + quotedText(demand.partNumber)) + " (line " +
                  std::to_string(demand.line) + ")";
    }
    const std::string where = quotedText(dimension.problem.dimension);
    // Here the shortage is proven, so the input is at fault. In the cases below a plan may still
    // exist, which is why they end with a different status.
    if (dimension.solved.finding == Finding::stockShort) {
        problems.add(where, "the stock on hand cannot hold every piece; left over: " + pieces);
        return kBadInput;
    }
    const SearchEnd end = dimension.solved.stats.end;
    // The method is asked about first, since the two reasons for an early end are told only of the
    // "best" search.
    problems.add(where, (cuts.method != "best" ? "first fit decreasing finds no plan within the stock on hand; one "
                                                 "may exist (--method best searches further)"
                         : end == SearchEnd::timeLimit ? "no plan found within the time limit; one may exist"
                         : end == SearchEnd::stopped   ? "stopped before a plan was found; one may exist"
                                                       : "no plan found by the search; one may exist") +
                            std::string("; not placed by the best partial plan: ") + pieces);
    return kNoPlanFound;
}

// A dimension whose stock is proven short, planned for what the stock
// holds; its pieces left out into `cuts`. Unchanged when even that finds
// no plan in the time left.
void planPartially(PlannedDimension& dimension, PlannedCuts& cuts, bool best, const SolveLimits& limits)
{
    // The earlier result is handed over along with the problem; with no partial plan, both stay as
    // they were and the shortage is reported as usual.
    std::optional<PartialPlan> partial = planWhatTheStockHolds(dimension.problem, dimension.solved, best, limits);
    if (!partial)
        return;
    for (Demand& demand : partial->leftOut)
        cuts.leftOut.push_back({dimension.problem.dimension, std::move(demand)});
    // Problem and solution are replaced together, because the plan's cuts are indexes into the
    // problem's demands. onHand, priced and rackIds are not touched, so the new problem must list
    // its stock types in the same order.
    dimension.problem = std::move(partial->planned);
    dimension.solved = std::move(partial->solved);
    dimension.partial = true;
}

// Long work shows how it goes on one line of a terminal, rewritten in
// place a few times a second.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool shown, std::string dimension)
        : err_(err), shown_(shown), dimension_(shortened(dimension))
    {
    }

    // The function returned refers to this object, which must stay alive while the solver may call
    // it. When nothing is to be shown, the result is an empty function.
    std::function<void(const SolveProgress&)> callback()
    {
        if (!shown_)
            return {};
        return [this](const SolveProgress& progress) {
            // Reports that come too soon are dropped: after one shown at 1.0 s, one at 1.1 s is
            // skipped and one at 1.3 s is shown.
            if (progress.seconds - lastShown_ < 0.2)
                return;
            lastShown_ = progress.seconds;
            char text[160];
            std::snprintf(text, sizeof text, "%.1f s, best %s, bound %s", progress.seconds,
                          numberText(progress.best).c_str(), numberText(progress.lowerBound).c_str());
            // The carriage return goes back to the start of the line, and the escape sequence
            // erases what a longer earlier text left behind the new one.
            err_ << "\r" << kProgram << dimension_ << ": " << text << "\033[K" << std::flush;
            written_ = true;
        };
    }

    void clear()
    {
        // Nothing is sent unless a progress line was written, so output that is not a terminal
        // gets no escape codes from here.
        if (written_)
            err_ << "\r\033[K" << std::flush;
        written_ = false;
    }

private:
    std::ostream& err_;
    bool shown_;
    std::string dimension_;
    double lastShown_ = -1;  // the first report shows at once
    bool written_ = false;
};

// The outputs asked for, each writing `cuts` as it stands when written.
}  // namespace

// Only sets up the writers; nothing is rendered until they are called. They keep references to
// `cuts`, `problems` and, for labels, `options`, so these must outlive the vector, while the cut
// list's name is copied. A writer returns the text of its failure, empty when there is none.
std::vector<Output> plannerOutputs(const PlannerOptions& options, const PlannedCuts& cuts, RunMessages& problems,
                                   const std::string& cutListName)
{
    std::vector<Output> outputs;
    if (!options.pdfPath.empty())
        outputs.push_back({"-o", options.pdfPath, [&cuts, cutListName, &problems](std::ostream& out) {
                               const RenderedReport report = renderReport(planReport(cuts, cutListName, reportDate()));
                               // The report and the labels may give the same warning; it is
                               // printed once for the run.
                               problems.warnOnce(report.warnings);
                               out << report.bytes;
                               return report.failure;
                           }});
    if (!options.jsonPath.empty())
        outputs.push_back({"--json", options.jsonPath, [&cuts](std::ostream& out) {
                               writePlanJson(cuts, out);
                               return std::string();
                           }});
    if (!options.csvPath.empty())
        outputs.push_back({"--csv", options.csvPath, [&cuts](std::ostream& out) {
                               writePlanCsv(cuts, out);
                               return std::string();
                           }});
    if (!options.offcutsPath.empty())
        outputs.push_back({"--offcuts-out", options.offcutsPath, [&cuts](std::ostream& out) {
                               out << rackCsv(cuts);
                               return std::string();
                           }});
    if (!options.leftOutPath.empty())
        outputs.push_back({"--left-out", options.leftOutPath, [&cuts](std::ostream& out) {
                               out << leftOutCsv(cuts);
                               return std::string();
                           }});
    if (!options.buyPath.empty())
        outputs.push_back({"--buy-out", options.buyPath, [&cuts](std::ostream& out) {
                               out << buyCsv(cuts);
                               return std::string();
                           }});
    if (!options.labelsPath.empty())
        outputs.push_back({"--labels", options.labelsPath, [&cuts, &options, &problems](std::ostream& out) {
                               // The dereference needs a sheet name that labelSheetNamed knows, so
                               // the name must have been checked with the options.
                               const RenderedReport labels =
                                   renderLabels(pieceLabels(cuts), *labelSheetNamed(options.labelSheet));
                               problems.warnOnce(labels.warnings);
                               out << labels.bytes;
                               return labels.failure;
                           }});
    return outputs;
}

// The stock file is listed even when none was given, so its path can be empty.
std::vector<Input> plannerInputs(const PlannerOptions& options)
{
    return {{"the cut list", options.cutListPath, "CUTLIST"},
            {"the stock file", options.stockFilePath, "--stock-file"}};
}

namespace {

// Plans every dimension within what is left of the run's time and checks
// each plan's claim; the status to end with where a dimension has no plan
// or fails its check, nothing where all are planned.
std::optional<int> planDimensions(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& problems,
                                  std::ostream& err, const SearchControl& control)
{
    // Holds the status to end with while the loop goes on, so that every dimension without a plan
    // is reported, not just the first.
    std::optional<ExitStatus> noPlan;  // the stock proven short before no plan found
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Until this ends, the first Ctrl-C stops the search; after, it ends the run at once.
    std::optional<SearchInProgress> searching;
    // Ctrl-C is taken over only for the long search, and only when the caller brought no stop flag
    // of its own.
    if (options.method == "best" && !control.stop)
        searching.emplace();
    // The caller's flag comes first, then the one Ctrl-C sets; with neither, the pointer is null
    // and is tested before use below.
    const std::atomic<bool>* stop = control.stop ? control.stop : searching ? &stopRequested() : nullptr;
    for (PlannedDimension& dimension : cuts.dimensions) {
        // Each dimension gets the same fixed amount of work; the cap on the
        // time is the run's.
        const double timeLeft = std::max(0.0, options.timeLimit - elapsed());
        ProgressLine progress(err, options.showProgress, dimension.problem.dimension);
        std::function<void(const SolveProgress&)> shown = progress.callback();
        // A caller's own progress function replaces the terminal line, and it gets each report
        // without the thinning out that the line does.
        if (control.progress)
            shown = [&control, &dimension](const SolveProgress& now) {
                control.progress(dimension.problem.dimension, now);
            };
        const SolveLimits limits{timeLeft, shown, stop};
        dimension.solved =
            options.method == "best" ? solveBest(dimension.problem, limits) : solveFirstFit(dimension.problem, limits);
        // Comes before `stopped` is set, since a partial plan replaces the solution that it is
        // judged by. The time limit is the one computed before the first solve.
        if (options.partial && dimension.solved.finding == Finding::stockShort)
            planPartially(dimension, cuts, options.method == "best", limits);
        // A plan proven optimal does not count as stopped, even if the flag was raised meanwhile.
        dimension.stopped = stop && *stop && !dimension.solved.optimal();
        // Wipes the progress line before any message, which would otherwise be written onto the
        // end of it.
        progress.clear();
        if (dimension.problem.demands.empty())
            continue;  // the stock holds none of its pieces: all are left out
        if (const std::optional<ExitStatus> status = reportNoPlan(dimension, cuts, problems)) {
            // The smaller status wins, which relies on the order of the ExitStatus values to put
            // proven shortage first.
            noPlan = std::min(noPlan.value_or(*status), *status);
            continue;
        }
        if (options.fewerPatterns) {
            // On the plan alone, after the search: its value and its bound stand.
            dimension.differentBarsBefore = differentBars(dimension.problem, dimension.plan());
            reducePatterns(dimension.problem, dimension.solved.result.plan);
        }
        // Checked after the rework into fewer patterns, so that the plan verified is the one
        // written out.
        const std::string fault = verifyClaim(dimension.problem, dimension.solved);
        if (!fault.empty()) {
            problems.note("", "internal error: the plan for " + quotedText(dimension.problem.dimension) +
                                  " fails its check: " + fault);
            // A failed check ends the run at once, and no output is written from these plans.
            return kInternalError;
        }
    }
    // A dimension the partial plan cuts nothing of leaves its rack as it was.
    for (const PlannedDimension& dimension : cuts.dimensions) {
        if (!dimension.problem.demands.empty())
            continue;
        for (std::size_t t = 0; t < dimension.problem.stock.size(); ++t) {
            if (!dimension.onHand[t])
                continue;
            const std::vector<std::string>& ids = dimension.rackIds[t];
            const long long count = *dimension.problem.stock[t].count;
            // Each named bar becomes a line of its own, as a line holds one ID. Bars beyond the
            // IDs share one line: a count of 5 with 2 IDs gives two lines of 1 and one line of 3,
            // which rackOf gives new IDs.
            for (const std::string& id : ids)
                cuts.idleRack.push_back({dimension.problem.dimension, dimension.problem.stock[t].length, 1, id});
            if (count > static_cast<long long>(ids.size()))
                cuts.idleRack.push_back({dimension.problem.dimension,
                                         dimension.problem.stock[t].length,
                                         count - static_cast<long long>(ids.size()),
                                         {}});
        }
    }
    // Comes after the loop above, which still needs these dimensions' stock. The outputs count on
    // the removal, as barEnds takes the shortest piece of each dimension.
    cuts.dimensions.erase(std::remove_if(cuts.dimensions.begin(), cuts.dimensions.end(),
                                         [](const PlannedDimension& d) { return d.problem.demands.empty(); }),
                          cuts.dimensions.end());
    return noPlan;
}

std::optional<int> readAndPlan(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& messages,
                               const SearchControl& control, std::ostream& err, RunState& state)
{
    cuts.method = options.method;
    cuts.groupBars = options.groupBars;
    // A unit name that is not known falls back to inches. The format has to be set before
    // readInputs, which reads lengths in its unit.
    cuts.format = {unitNamed(options.units).value_or(LengthUnit::in), options.decimalInches};
    if (!readInputs(options, cuts, messages, state))
        return kBadInput;
    return planDimensions(options, cuts, messages, err, control);
}

int planAndWrite(const PlannerOptions& options, std::ostream& out, std::ostream& err, RunState& state)
{
    RunMessages problems(err);
    PlannedCuts cuts;
    // The writers are bound to `cuts` while it is still empty; it is filled below, before
    // writeOutputs calls them.
    std::vector<Output> outputs = plannerOutputs(options, cuts, problems, options.cutListPath);
    int refused = kDone;
    // Done before anything is read or solved, so that a refused output does not cost a whole
    // search.
    if (const std::string refusal = checkOutputs(outputs, plannerInputs(options), options.force, refused);
        !refusal.empty()) {
        err << kProgram << refusal << "\n";
        return refused;
    }
    // The empty control has neither a stop flag nor a progress function, so Ctrl-C and the
    // terminal line are used. A status here means that no output is written.
    if (const std::optional<int> status = readAndPlan(options, cuts, problems, {}, err, state))
        return *status;

    const std::string failure = writeOutputs(outputs, out);
    if (!failure.empty()) {
        err << kProgram << failure << "\n";
        return kNotWritten;
    }
    // When an output goes to standard output, the summary moves to the error stream so that the
    // two do not mix.
    const bool dataOnStandardOutput = std::any_of(
        outputs.begin(), outputs.end(), [](const Output& output) { return output.kind == Output::kStandardOutput; });
    // A plan that leaves pieces out is written in full, but its status tells scripts that the job
    // is not complete.
    const int done = cuts.leftOut.empty() ? kDone : kPartialPlan;
    if (dataOnStandardOutput) {
        err << planSummary(cuts);
        return done;
    }
    // The flush makes a failed write show in the stream's state, which is tested next.
    out << planSummary(cuts) << std::flush;
    if (!out) {
        // Its reader gone (a pipe into head) or a limit met: the outputs
        // stay, but the status says that not all went through.
        err << kProgram << "standard output: the summary could not be written"
            << (outputs.empty() ? "" : "; every output asked for is written") << "\n";
        return kNotWritten;
    }
    return done;
}

}  // namespace

void RunMessages::add(const std::string& where, const std::string& what)
{
    // Besides printing, raises the count by which readInputs decides whether to go on.
    err_ << prefix_ << where << ": " << what << "\n", ++count_;
}

void RunMessages::note(const std::string& where, const std::string& what)
{
    // Does not count as a problem, so the run continues; with no place given, the colon is dropped
    // too.
    err_ << prefix_ << where << (where.empty() ? "" : ": ") << what << "\n";
}

void RunMessages::warnOnce(const std::vector<std::string>& warnings)
{
    // The set remembers warnings across calls, and insert reports whether the text is new.
    for (const std::string& warning : warnings)
        if (warned_.insert(warning).second)
            note("", "warning: " + warning);
}

// For callers that want the plans without output files. Running out of memory is not caught here,
// as it is in runPlanner, and passes on to the caller.
std::optional<int> readAndPlan(const PlannerOptions& options, PlannedCuts& cuts, RunMessages& messages,
                               const SearchControl& control)
{
    RunState state;
    std::ostringstream unused;  // the terminal's progress line, which only tilsa-plan shows
    return readAndPlan(options, cuts, messages, control, unused, state);
}

int runPlanner(const PlannerOptions& options, std::ostream& out, std::ostream& err)
{
    // Declared outside the try block so that the handler can still read how far the run had got.
    RunState state;
    try {
        return planAndWrite(options, out, err, state);
    } catch (const std::bad_alloc&) {
        undoEverything();
        // The file being read is named first; otherwise the pieces to plan are given, and with
        // neither known the message stays general.
        err << kProgram << "not enough memory"
            << (!state.reading.empty() ? " to read " + state.reading
                : state.pieces > 0     ? " for " + std::to_string(state.pieces) + " pieces"
                                       : std::string())
            << "\n";
        return kNotWritten;
    }
}
