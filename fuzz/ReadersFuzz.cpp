// The first byte picks what reads the rest, by its remainder after
// division by 7: 0 the cut-list reader, 1 the stock file reader, 2 the
// --stock option, 3 the length parser (4 the same, zero allowed), 5 a
// name written as a spreadsheet-safe CSV writer writes it and read back, 6
// the input file's limits (small ones, from the next bytes); the quotient
// picks the unit of lengths written without one. Beyond the sanitizers'
// faults, each result must keep its reader's contract and every message
// must be short and safe on a terminal; a broken promise aborts.

#include "CsvRows.h"
#include "CutListFile.h"
#include "InputFile.h"
#include "LengthText.h"
#include "SpreadsheetText.h"
#include "StockList.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// The characters of UTF-8 text: its bytes but those that continue one.
std::size_t characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A message never grows with the input: a quoted value is cut at 40
// characters, escapes included, and a list of them at five.
void checkMessage(const std::string& what)
{
    require(!what.empty() && characters(what) < 400, "a message of a bounded size");
    for (char c : what)
        require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "no control character in a message");
}

void checkProblems(const std::vector<LineProblem>& problems)
{
    for (const LineProblem& problem : problems) {
        require(problem.line >= 0, "a line number");
        checkMessage(problem.what);
    }
}

void checkProblems(const LineProblems& problems)
{
    require(problems.kept().size() <= LineProblems::kKept, "at most the problems kept");
    require(problems.more() == 0 || problems.kept().size() == LineProblems::kKept, "the first problems kept");
    checkProblems(problems.kept());
}

// A fraction in lowest terms over a positive denominator, as Rational
// promises; `least` is the smallest value allowed, `open` when not itself.
bool inRange(Rational value, Rational least, bool open)
{
    const Int128 num = value.numerator() < 0 ? -Int128{value.numerator()} : Int128{value.numerator()};
    return value.denominator() > 0 && greatestCommonDivisor(num, value.denominator()) == 1 &&
           (open ? value > least : value >= least);
}

bool trimmedLabel(const std::string& label)
{
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    return !label.empty() && !space(label.front()) && !space(label.back());
}

// A name as the program keeps it: UTF-8 of at most kLongestName characters.
void checkName(const std::string& name)
{
    require(isUtf8(name), "a name of UTF-8 text");
    require(characters(name) <= kLongestName, "a name of at most 256 characters");
}

// A part number written as a rack or plan file writes it reads back as it
// was.
void checkNameReadBack(const std::string& name)
{
    if (!isUtf8(name) || name.find('\0') != std::string::npos || characters(name) > kLongestName)
        return;
    const CutListFile file =
        readCutListFile("dimension,part,length,qty\nd," + csvField(spreadsheetSafe(name)) + ",1,1\n");
    require(file.problems.empty() && file.lines.size() == 1, "a part number written reads back");
    require(file.lines[0].partNumber == name, "a part number reads back as it was written");
}

// The input file read within limits from the first bytes: all of it, or
// refused where it passes one. Lines are checked here for files without a
// byte order mark, whose code units are bytes.
void checkInputLimits(const std::string& bytes)
{
    if (bytes.size() < 3)
        return;
    const InputLimits limits{static_cast<unsigned char>(bytes[0]) * 4u, static_cast<unsigned char>(bytes[1]) + 1u,
                             static_cast<unsigned char>(bytes[2]) + 1u};
    const std::string text = bytes.substr(3);
    std::istringstream in(text);
    const InputFile file = readInput(in, std::nullopt, limits);
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (file.bytes) {
        require(*file.bytes == text, "a file read whole");
        require(text.size() <= limits.fileBytes, "a file within its size");
        require(byteOrderMark(text) || longest <= limits.lineBytes, "lines within their length");
    } else {
        require(!file.problem.empty() && file.line >= 0, "a refusal says why");
        checkMessage(file.problem);
        require(byteOrderMark(text) || file.problem.rfind("a line", 0) != 0 || longest > limits.lineBytes,
                "a line refused only when too long");
    }
}

void checkStock(const StockList& list)
{
    for (const StockEntry& entry : list.entries) {
        require(trimmedLabel(entry.dimension), "a stock dimension without spaces at either end");
        require(inRange(entry.type.length, 0, true), "a stock length above zero");
        require(!entry.type.count || *entry.type.count >= 0, "a count of at least zero");
        require(inRange(entry.type.cost, 0, false), "a cost of at least zero");
    }
    checkProblems(list.problems);
    checkProblems(list.notes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto unit = static_cast<LengthUnit>(data[0] / 7 % 4);  // of lengths written without one
    switch (data[0] % 7) {
    case 0: {
        const CutListFile file = readCutListFile(text, unit);
        for (const CutListLine& line : file.lines) {
            require(line.line >= 1, "a line number from 1");
            require(line.dimension < file.dimensions.size(), "a dimension the file lists");
            require(inRange(line.length, 0, true), "a length above zero");
            require(line.quantity >= 1, "a quantity of at least 1");
        }
        for (const std::string& dimension : file.dimensions) {
            require(trimmedLabel(dimension), "a dimension without spaces at either end");
            checkName(dimension);
        }
        for (const CutListLine& line : file.lines)
            checkName(line.partNumber);
        require(!file.lines.empty() || !file.problems.empty(), "a cut list without parts says so");
        checkProblems(file.problems);
        checkProblems(file.notes);
        break;
    }
    case 1: {
        const StockList list = readStockFile(text, unit);
        checkStock(list);
        for (const StockEntry& entry : list.entries)
            checkName(entry.dimension);
        break;
    }
    case 2: checkStock(readStockOption(text, unit)); break;
    case 5: checkNameReadBack(text); break;
    case 6: checkInputLimits(text); break;
    default: {
        const bool zeroAllowed = data[0] % 7 == 4;
        const ReadNumber read = readLength(text, unit, zeroAllowed);
        if (read.value)
            require(inRange(*read.value, 0, !zeroAllowed), "a length in range");
        else
            checkMessage(misread("length", text, read));
        break;
    }
    }
    return 0;
}
