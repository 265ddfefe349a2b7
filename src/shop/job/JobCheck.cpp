#include "JobCheck.h"

#include "CsvRows.h"
#include "CutListFile.h"
#include "LabelSheet.h"
#include "QuotedText.h"
#include "SpreadsheetText.h"
#include "StockList.h"
#include "TapeText.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr const char* kCutHeader = "part,dimension,length,quantity\n";
constexpr const char* kStockHeader = "dimension,length,count,cost,id";
constexpr const char* kSawHeader = ",kerf,trim,keep";

// The readers' own words for a file with nothing in it, which a job being
// written is no fault of.
constexpr const char* kNoParts = "the cut list has no parts";
constexpr const char* kNoStock = "the stock file lists no stock";

// Fewest rows read at once once a pass has found more problems than a
// reader keeps: small enough that a list of bad rows is read in about
// linear time, big enough that the reader's setup does not dominate.
constexpr std::size_t kLeastWindow = 64;

// A cell's text on one line: a row is a line of the file, whatever its
// cells hold, so that the readers' line numbers say the row.
std::string oneLine(std::string text)
{
    for (std::size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos;)
        text.replace(at, text.compare(at, 2, "\r\n") == 0 ? 2 : 1, " ");
    return text;
}

// A line of fields, with an empty line for fields that are all empty.
void addLine(std::string& text, std::initializer_list<std::string> fields)
{
    bool any = false;
    for (const std::string& field : fields)
        any = any || !field.empty();
    if (any) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first)
                text += ',';
            text += csvField(field);
            first = false;
        }
    }
    text += '\n';
}

// A name as the readers read it back as it is, "=A1" included.
std::string nameField(const std::string& text) { return spreadsheetSafe(oneLine(text)); }

void addCutLine(std::string& text, const CutRow& row)
{
    addLine(text, {nameField(row.part), nameField(row.dimension), oneLine(row.length), oneLine(row.quantity)});
}

void addStockLine(std::string& text, const StockRow& row, const DimensionSaw* saw)
{
    if (saw == nullptr)
        addLine(text, {nameField(row.dimension), oneLine(row.length), oneLine(row.count), oneLine(row.cost),
                       nameField(row.id)});
    else
        addLine(text, {nameField(row.dimension), oneLine(row.length), oneLine(row.count), oneLine(row.cost),
                       nameField(row.id), oneLine(saw->kerf), oneLine(saw->trim), oneLine(saw->keep)});
}

// The column a reader's message is about, by the name it starts with.
int columnNamed(const std::string& what, const std::vector<std::pair<std::string, int>>& names)
{
    if (what == "no dimension given")
        return names.front().second;
    for (const auto& [name, column] : names)
        if (what.compare(0, name.size() + 2, name + " \"") == 0)
            return column;
    return -1;
}

// Problems of a pass over some rows, and the row of its line 2.
struct Pass {
    LineProblems problems;
    std::size_t rowAtLine2;
};

// Every problem of rows [first, last), read by `read(from, to)` as a file
// (see Pass), though a reader keeps only the first kKept of a file: a pass
// that finds more is followed by one from the row after the last problem
// kept, over a window that is twice as long as the rows that held those.
template <class Read>
std::vector<CellProblem> everyProblem(std::size_t first, std::size_t last, const char* emptyFile,
                                      const std::vector<std::pair<std::string, int>>& names, const Read& read)
{
    std::vector<CellProblem> found;
    std::size_t window = last - first;
    while (first < last) {
        const std::size_t to = std::min(last, first + window);
        const Pass pass = read(first, to);
        const auto rowOf = [&](int line) { return pass.rowAtLine2 + rowOfLine(line); };
        for (const LineProblem& problem : pass.problems.kept())
            if (problem.line >= 2 && rowOf(problem.line) >= first && problem.what != emptyFile)
                found.push_back({rowOf(problem.line), columnNamed(problem.what, names), problem.what});
        if (pass.problems.more() == 0) {
            first = to;
            window *= 2;
            continue;
        }
        // Past the last problem kept, and never back (a problem of the file
        // as a whole is at line 1).
        const std::size_t reached = std::max(
            first + 1, pass.problems.kept().back().line >= 2 ? rowOf(pass.problems.kept().back().line) + 1 : 0);
        window = std::max(kLeastWindow, 2 * (reached - first));
        first = reached;
    }
    return found;
}

// What is wrong with a kerf, trim or keep, as tilsa-plan says it of its
// options and of a stock file's columns; "" when it reads.
std::string sawProblem(const char* name, const std::string& written, LengthUnit unit, bool zeroAllowed)
{
    const ReadNumber read = readLength(written, unit, zeroAllowed);
    return read.value ? std::string() : misread(name, written, read);
}

}  // namespace

std::vector<std::string> checkSettings(const Job& job)
{
    const LengthUnit unit = unitOf(job.settings);
    const SawSettings& settings = job.settings;
    std::vector<std::string> problems;
    const auto add = [&](std::string problem) {
        if (!problem.empty())
            problems.push_back(std::move(problem));
    };
    if (!unitNamed(settings.units))
        add("units " + quotedText(settings.units) + ": not in, mm, cm or m");
    add(sawProblem("kerf", settings.kerf, unit, true));
    add(sawProblem("trim", settings.trim, unit, true));
    if (!trimmed(settings.keep).empty())
        add(sawProblem("keep", settings.keep, unit, false));
    if (settings.method != "best" && settings.method != "ffd")
        add("method " + quotedText(settings.method) + ": not best or ffd");
    constexpr double kMostSeconds = 365.0 * 24 * 3600;
    if (!(settings.timeLimit > 0 && settings.timeLimit <= kMostSeconds)) {
        std::ostringstream seconds;
        seconds << settings.timeLimit;
        add("time limit " + seconds.str() + ": must be a number of seconds above 0, at most " +
            std::to_string(static_cast<long>(kMostSeconds)));
    }
    if (labelSheetNamed(settings.labelSheet) == nullptr)
        add("label sheet " + quotedText(settings.labelSheet) + ": not letter-3x10 or a4-3x8");
    for (const DimensionSaw& saw : job.dimensionSaws) {
        const std::string where = quotedText(trimmed(saw.dimension)) + ": ";
        // They are written on the dimension's stock lines: without one they
        // would be dropped, and the job's taken in their place.
        const bool given = !trimmed(saw.kerf).empty() || !trimmed(saw.trim).empty() || !trimmed(saw.keep).empty();
        const bool stocked = std::any_of(job.stock.begin(), job.stock.end(), [&](const StockRow& row) {
            return trimmed(row.dimension) == trimmed(saw.dimension);
        });
        if (given && !stocked)
            add(where + "its own kerf, trim and keep go with its stock: add a stock length, or leave them empty");
        for (const auto& [name, written, zeroAllowed] :
             {std::make_tuple("kerf", &saw.kerf, true), std::make_tuple("trim", &saw.trim, true),
              std::make_tuple("keep", &saw.keep, false)})
            if (!trimmed(*written).empty())
                if (std::string problem = sawProblem(name, *written, unit, zeroAllowed); !problem.empty())
                    add(where + problem);
    }
    return problems;
}

LengthUnit unitOf(const SawSettings& settings) { return unitNamed(settings.units).value_or(LengthUnit::in); }

std::string cutListCsv(const Job& job)
{
    std::string text = kCutHeader;
    for (const CutRow& row : job.cuts)
        addCutLine(text, row);
    return text;
}

std::string stockCsv(const Job& job)
{
    std::map<std::string, const DimensionSaw*> sawOf;
    for (const DimensionSaw& saw : job.dimensionSaws)
        if (!trimmed(saw.dimension).empty())
            sawOf.emplace(trimmed(saw.dimension), &saw);
    const DimensionSaw none;
    std::string text = std::string(kStockHeader) + kSawHeader + "\n";
    for (const StockRow& row : job.stock) {
        // A dimension's settings once, on its first line: a stock file
        // gives a dimension one of each.
        const auto saw = sawOf.find(trimmed(row.dimension));
        addStockLine(text, row, saw == sawOf.end() ? &none : saw->second);
        if (saw != sawOf.end())
            saw->second = &none;
    }
    return text;
}

std::vector<CellProblem> checkCutRows(const Job& job, std::size_t first, std::size_t last)
{
    const LengthUnit unit = unitOf(job.settings);
    return everyProblem(first, std::min(last, job.cuts.size()), kNoParts,
                        {{"dimension", static_cast<int>(CutColumn::dimension)},
                         {"part number", static_cast<int>(CutColumn::part)},
                         {"length", static_cast<int>(CutColumn::length)},
                         {"quantity", static_cast<int>(CutColumn::quantity)}},
                        [&](std::size_t from, std::size_t to) {
                            std::string text = kCutHeader;
                            for (std::size_t r = from; r < to; ++r)
                                addCutLine(text, job.cuts[r]);
                            return Pass{readCutListFile(std::move(text), unit).problems, from};
                        });
}

std::vector<CellProblem> checkStock(const Job& job)
{
    const LengthUnit unit = unitOf(job.settings);
    // A bar's id must be no earlier row's: a pass from a later row reads
    // again the earlier rows that took an id, each at its own line.
    std::set<std::size_t> idRows;
    return everyProblem(0, job.stock.size(), kNoStock,
                        {{"dimension", static_cast<int>(StockColumn::dimension)},
                         {"length", static_cast<int>(StockColumn::length)},
                         {"count", static_cast<int>(StockColumn::count)},
                         {"cost", static_cast<int>(StockColumn::cost)},
                         {"id", static_cast<int>(StockColumn::id)}},
                        [&](std::size_t from, std::size_t to) {
                            std::string text = std::string(kStockHeader) + "\n";
                            std::size_t line = 2;
                            const auto addRow = [&](std::size_t r) {
                                text.append(r + 2 - line, '\n');
                                addStockLine(text, job.stock[r], nullptr);
                                line = r + 3;
                            };
                            for (std::size_t r : idRows)
                                if (r < from)
                                    addRow(r);
                            for (std::size_t r = from; r < to; ++r)
                                addRow(r);
                            StockList list = readStockFile(std::move(text), unit);
                            for (const StockEntry& entry : list.entries)
                                if (!entry.id.empty() && rowOfLine(entry.line) >= from)
                                    idRows.insert(rowOfLine(entry.line));
                            return Pass{std::move(list.problems), 0};
                        });
}

JobProblems checkJob(const Job& job)
{
    return {checkCutRows(job, 0, job.cuts.size()), checkStock(job), checkSettings(job)};
}

std::optional<std::string> lengthShown(const std::string& typed, const SawSettings& settings)
{
    const LengthUnit unit = unitOf(settings);
    const ReadNumber read = readLength(typed, unit);
    if (!read.value)
        return std::nullopt;
    return LengthFormat{unit, settings.decimalInches}.text(*read.value);
}
