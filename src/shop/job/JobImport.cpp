/*
 * Turns the bytes of a cut list or a stock file into rows of text that a job can hold. The two
 * functions that take a path share one route: importFile turns away what cannot be read, then
 * hands the bytes and the escaped path to the matching function that takes bytes. Those run the
 * reader, write its exact lengths back as text in the chosen unit, and end by collecting the
 * messages. A bad line does not stop an import: the rows that were read come back beside the
 * messages.
 */
#include "JobImport.h"

#include "CutListFile.h"
#include "InputFile.h"
#include "PlannedCuts.h"
#include "QuotedText.h"
#include "StockList.h"
#include "TapeText.h"

#include <map>

#include <sys/stat.h>

namespace {

// 1234567 as "1,234,567", as tilsa-plan counts the lines past those it says.
std::string groupedDigits(long long number)
{
    std::string digits = std::to_string(number);
    // Works from the right, so the positions still to visit do not shift: 1234567 becomes
    // "1234,567", then "1,234,567". Stopping at 3 keeps a comma from the front of 123456.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// A reader's problems, then its notes, as tilsa-plan says them.
template <class Read>
void addMessages(Imported& imported, const std::string& name, const Read& read)
{
    for (const LineProblem& problem : read.problems.kept())
        imported.messages.push_back(name + ":" + std::to_string(problem.line) + ": " + problem.what);
    if (read.problems.more() > 0)
        imported.messages.push_back(name + ": and " + groupedDigits(read.problems.more()) + " more");
    for (const LineProblem& note : read.notes)
        imported.messages.push_back(name + ":" + std::to_string(note.line) + ": " + note.what);
    // Counts the problems kept with their text and those past them, which have only a number: 20
    // kept and 5 more give 25. Notes are not bad lines and stay out.
    imported.badLines = static_cast<long long>(read.problems.kept().size()) + read.problems.more();
}

// The file's bytes, or the message that says why there are none.
template <class Import>
Imported importFile(const std::string& path, LengthUnit unit, const Import& import)
{
    // Opening a pipe waits for a writer and a device may never end: the
    // window would hang on either, where tilsa-plan's pipeline would not.
    struct stat status;
    // A path that stat cannot reach, or a folder, goes on to readInputFile, so that its own
    // message is the one shown.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        Imported refused;
        refused.messages.push_back(escaped(path) + ": not a regular file; a cut list or a stock file is a file");
        return refused;
    }
    InputFile file = readInputFile(path);
    if (!file.bytes) {
        Imported refused;
        refused.messages.push_back(escaped(path) + (file.line > 0 ? ":" + std::to_string(file.line) : "") + ": " +
                                   file.problem);
        return refused;
    }
    return import(*file.bytes, escaped(path), unit);
}

}  // namespace

Imported importCutList(const std::string& bytes, const std::string& name, LengthUnit unit)
{
    const CutListFile file = readCutListFile(bytes, unit);
    const LengthFormat format{unit};
    Imported imported;
    imported.cuts.reserve(file.lines.size());
    // A line holds its dimension as an index into file.dimensions, which is looked up here so that
    // each row carries the name itself.
    for (const CutListLine& line : file.lines)
        imported.cuts.push_back({line.partNumber, file.dimensions[line.dimension], format.exactText(line.length),
                                 std::to_string(line.quantity)});
    addMessages(imported, name, file);
    return imported;
}

Imported importStock(const std::string& bytes, const std::string& name, LengthUnit unit)
{
    const StockList list = readStockFile(bytes, unit);
    const LengthFormat format{unit};
    const auto text = [&](const std::optional<Rational>& length) {
        return length ? format.exactText(*length) : std::string();
    };
    Imported imported;
    // Where each dimension's saw stands in imported.dimensionSaws. An index stays good when the
    // vector grows and moves its elements; a pointer would not.
    std::map<std::string, std::size_t> sawOf;
    for (const StockEntry& entry : list.entries) {
        imported.stock.push_back({entry.dimension, format.exactText(entry.type.length),
                                  entry.type.count ? std::to_string(*entry.type.count) : std::string(),
                                  entry.priced ? numberText(entry.type.cost) : std::string(), entry.id});
        if (!entry.kerf && !entry.trim && !entry.keep)
            continue;
        // The lines of a dimension agree on what they give of its saw.
        const auto [at, added] = sawOf.emplace(entry.dimension, imported.dimensionSaws.size());
        // The size taken by emplace is the index this new element gets, so the push must come
        // before the lookup below. For a dimension already met, emplace keeps the old index.
        if (added)
            imported.dimensionSaws.push_back({entry.dimension, {}, {}, {}});
        DimensionSaw& saw = imported.dimensionSaws[at->second];
        // Copies only what this line gives, so lines can complete each other: one with a kerf and
        // a later one with a trim fill the same saw, and neither blanks the other's field.
        for (const auto& [value, field] :
             {std::make_pair(&entry.kerf, &saw.kerf), std::make_pair(&entry.trim, &saw.trim),
              std::make_pair(&entry.keep, &saw.keep)})
            if (*value)
                *field = text(*value);
    }
    addMessages(imported, name, list);
    return imported;
}

Imported importCutListFile(const std::string& path, LengthUnit unit) { return importFile(path, unit, importCutList); }

Imported importStockFile(const std::string& path, LengthUnit unit) { return importFile(path, unit, importStock); }
