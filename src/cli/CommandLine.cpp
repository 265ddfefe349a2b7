#include "CommandLine.h"

#include "Interruption.h"
#include "PlannerRun.h"
#include "QuotedText.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <ostream>

#include <unistd.h>

namespace {

constexpr const char* kDescription = R"(Plans how to cut the pieces of a cut list from stock bars, with the fewest
bars, and writes the plan as a shop sheet (PDF), JSON or CSV, the rack
after the job and a label per piece.

The cut list is a CSV file (UTF-8, or UTF-16 with a byte order mark, or
Windows-1252 with a warning; comma, semicolon or tab separated; quoted as
in RFC 4180): part number, dimension, length, quantity per line, in that
order or in any order under a header row that names them ("part", "part
number", "part #"; "dimension", "material", "profile"; "length";
"quantity", "qty"; a "unit" column, or a unit in the length's header such
as Length [mm], gives the unit of lengths written without one). A field
past the columns, or a column not read, is said. Blank lines and lines
starting with "#" are skipped. An input file is at most 1 GiB, a line
64 KiB, a name 256 characters.
Lengths: 23.625, 5/8, 23 5/8, 23-5/8, or feet and inches such as
1' 11 5/8", each the exact number written, with an optional unit: ", in,
mm, cm or m (2450 mm, 2.45 m, 96"); without one, in --units. Every length
is planned exactly in --units and printed as a tape reads it: inches in
64ths as fractions (23 5/8"), metric lengths in millimetres (836.5 mm),
others rounded and marked "≈". Quantities are whole numbers of at least 1.

Method "best" (the default) finds the plan with the fewest bars (with
several stock lengths: the least material bought, or the least cost when
the stock file gives costs) and a lower bound; when they meet the plan is
proven optimal, and the summary, the JSON and the PDF say so. Bars on the
rack cost nothing: with a rack, the least bought first, then the least
rack length cut, and the outputs say which was proven. Among plans
as good it prefers fewer, longer offcuts. It never returns a plan worse
than "ffd", first fit decreasing as the window packs. With
--fewer-patterns, the plan found is then reworked, at the same value, into
fewer different bars (a stock length and the lengths cut from it): fewer
set-ups at the saw, where the offcuts may come out shorter.

Stock: --stock "DIM=LEN[xCOUNT],LEN..." (repeatable) or a stock file with
the columns dimension, length, count, cost (count empty: as many as needed;
cost empty: the length). A dimension without stock is cut from 288" bars
(6000 mm in metric units). Stock-file lines with a count and a cost of 0 or
none are the rack: their bars are drawn "from the rack". A stock file's
header may add the columns kerf, trim and keep: a dimension's own (one
value per dimension), where --kerf, --trim and --keep are the defaults.

Past its last piece every bar leaves an offcut (what one more cut frees,
when at least as long as the shortest piece, or at least --keep) or waste
(all that is left, that kerf included); the summary gives each dimension's
longest offcut.

A bar of length L holds the pieces c1 ... cn when
  c1 + (K + c2) + ... + (K + cn) <= L - T
with K the kerf and T the trim, in exact arithmetic on the lengths as
written: 3 x 21.8 with a kerf of 0.1 fills a 65.6" bar.

Examples:
  tilsa-plan cuts.csv --stock "1 x 1=288,144x4" --kerf 1/8 -o plan.pdf --json plan.json
  tilsa-plan metal.csv --units mm --stock "40 x 40=6 m" --kerf 3 --keep 500 -o plan.pdf \
      --offcuts-out rack.csv --labels labels.pdf

The cut list "-" is read from standard input. Outputs are written all or
nothing: files to a temporary name first, an existing file only replaced
with --force and put back if another output fails; a device or a FIFO is
written into, never replaced. An empty option value is refused. A write
that fails (no room, a file-size limit, a pipe whose reader is gone)
fails the run with status 1. In the CSV outputs, a text field beginning
with =, +, -, @, a tab or a carriage return gets a leading ' against
spreadsheet formulas. The first Ctrl-C during the search stops it and
writes the best plan found, marked "stopped before the end"; a second
Ctrl-C ends the run at once and removes what it had started.

Exit status:
  0    the plan is written
  1    an output could not be written (nothing is left half written), or
       only the summary, after every file was written (the message says so)
  2    bad options or input (every bad line as FILE:LINE: what is wrong),
       or the stock on hand proven too short (without --partial)
  3    no plan found by the search or within the time limit; one may exist
  4    with --partial, the stock on hand proven too short: a plan of what
       it holds is written, with the pieces not planned
  70   internal error
  130  interrupted
With any status but 0 and 4, no plan is written, unless only the summary
could not be (status 1, and the message says so).
)";

// Seconds as --time-limit takes them: a finite number from 0 to a year.
std::string checkSeconds(std::string& text)
{
    constexpr double kMostSeconds = 365.0 * 24 * 3600;
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > kMostSeconds)
        return quotedText(text) + ": must be a number of seconds from 0 to " +
               std::to_string(static_cast<long>(kMostSeconds));
    return {};
}

// An empty value is a mistake (a variable a script left unset), never the
// option left out: checked first, before what the option itself checks.
void refuseEmptyValues(CLI::App& app)
{
    for (CLI::Option* option : app.get_options())
        if (option->get_type_size() > 0) {
            const std::string problem = option->nonpositional()
                                            ? "the value is empty; give one, or leave the option out"
                                            : "the value is empty";
            option->transform(
                CLI::Validator([problem](std::string& value) { return value.empty() ? problem : std::string(); }, ""));
        }
}

// Every option of tilsa-plan, into `options`; -q into `quiet`.
void addOptions(CLI::App& app, PlannerOptions& options, bool& quiet)
{
    app.add_option("CUTLIST", options.cutListPath, "the cut list (CSV); - for standard input")->required();
    app.add_option("--stock", options.stockOptions, "stock of a dimension: \"DIM=LEN[xCOUNT],LEN...\"")
        ->type_name("DIM=LENGTHS");
    app.add_option("--stock-file", options.stockFilePath, "stock from a CSV file: dimension, length, count, cost")
        ->type_name("FILE");
    app.add_option("--units", options.units,
                   "in (default), mm, cm or m: of lengths written without a unit, and of the plan's numbers")
        ->check(CLI::IsMember({"in", "mm", "cm", "m"}))
        ->type_name("UNIT");
    app.add_flag("--decimal", options.decimalInches,
                 "print inches as decimals (23.625\") rather than fractions (23 5/8\")");
    app.add_option("--kerf", options.kerf,
                   "width of the saw blade (default 0; a stock file's kerf column per dimension)")
        ->type_name("LENGTH");
    app.add_option("--trim", options.trim,
                   "taken off the start of every bar (default 0; a stock file's trim column per dimension)")
        ->type_name("LENGTH");
    app.add_option(
           "--keep", options.keep,
           "mark offcuts of at least this length KEEP, and count them (a stock file's keep column per dimension)")
        ->type_name("LENGTH");
    app.add_option("--method", options.method, "best (default) or ffd, as described above")
        ->check(CLI::IsMember({"best", "ffd"}))
        ->type_name("METHOD");
    app.add_option("--time-limit", options.timeLimit,
                   "a cap on the wall-clock seconds of the whole run (default 10); unless it binds, the search ends "
                   "after a fixed amount of work, so the same input gives the same plan")
        ->check(CLI::Validator(checkSeconds, ""))
        ->type_name("SECONDS");
    app.add_flag("--fewer-patterns", options.fewerPatterns,
                 "among plans as good, one with fewer different bars to set up (the summary gives both counts)");
    app.add_flag("--group", options.groupBars, "in the PDF, draw equal bars once, with their count and stock numbers");
    app.add_flag("-q,--quiet", quiet, "no progress on standard error");
    app.add_option("-o,--pdf", options.pdfPath, "write the cut report as PDF")->type_name("FILE.pdf");
    app.add_option("--json", options.jsonPath, "write the plan as JSON (- for standard output)")->type_name("FILE");
    app.add_option("--csv", options.csvPath, "write the plan as CSV, a row per cut (- for standard output)")
        ->type_name("FILE");
    app.add_option("--offcuts-out", options.offcutsPath,
                   "write the rack after the job as a stock file: the offcuts (KEEP ones with --keep) and the uncut "
                   "bars on hand")
        ->type_name("FILE");
    app.add_option("--buy-out", options.buyPath,
                   "write what to buy as CSV: dimension, length, count, cost_each, cost (costs empty where none is "
                   "given); bars from the rack are not bought")
        ->type_name("FILE.csv");
    CLI::Option* partial = app.add_flag(
        "--partial", options.partial,
        "where the stock on hand cannot hold every piece, plan what it can hold and list the rest (status 4)");
    app.add_option("--left-out", options.leftOutPath,
                   "with --partial, write the pieces not planned as a cut list (CSV)")
        ->needs(partial)
        ->type_name("FILE.csv");
    app.add_option("--labels", options.labelsPath, "write a label per piece, in cutting order, as PDF")
        ->type_name("FILE.pdf");
    app.add_option("--label-sheet", options.labelSheet, "letter-3x10 (default: 2 5/8\" x 1\") or a4-3x8 (70 x 37 mm)")
        ->check(CLI::IsMember({"letter-3x10", "a4-3x8"}))
        ->type_name("SHEET");
    app.add_flag("--force", options.force, "replace output files that exist");
    app.set_version_flag("--version", "tilsa-plan " TILSA_VERSION);
    refuseEmptyValues(app);
}

}  // namespace

int plannerMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    PlannerOptions options;
    CLI::App app(kDescription, "tilsa-plan");
    bool quiet = false;
    addOptions(app, options, quiet);

    try {
        app.parse(argc, argv);
        if (options.jsonPath == "-" && options.csvPath == "-")
            throw CLI::ValidationError("--json and --csv cannot both go to standard output");
        for (const auto& [name, path] : {std::pair<const char*, const std::string&>{"--pdf", options.pdfPath},
                                         {"--labels", options.labelsPath},
                                         {"--offcuts-out", options.offcutsPath},
                                         {"--buy-out", options.buyPath},
                                         {"--left-out", options.leftOutPath}})
            if (path == "-")
                throw CLI::ValidationError(std::string(name) + ": written to a file, not to standard output");
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kDone;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return kDone;
    } catch (const CLI::ParseError& error) {
        err << "tilsa-plan: " << error.what() << "\n"
            << "Usage: tilsa-plan CUTLIST [options]; tilsa-plan --help explains them.\n";
        return kBadInput;
    }
    options.showProgress = !quiet && isatty(STDERR_FILENO);
    catchInterruptions();
    return runPlanner(options, out, err);
}
