// The first byte picks what reads the rest: 0 the cut-list reader, 1 the
// stock file reader, 2 the --stock option, 3 the length parser (4 the
// same, zero allowed), by its remainder after division by 5; the quotient
// picks the unit of lengths written without one. Beyond the sanitizers' faults, each result must
// keep its reader's contract and every message must be short and safe on a
// terminal; a broken promise aborts.

#include "CutListFile.h"
#include "LengthText.h"
#include "StockList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// A message never grows with the input: a quoted value is cut at 40
// characters, escapes included.
void checkMessage(const std::string& what)
{
    require(!what.empty() && what.size() < 400, "a message of a bounded size");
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
    const auto unit = static_cast<LengthUnit>(data[0] / 5 % 4);  // of lengths written without one
    switch (data[0] % 5) {
    case 0: {
        const CutListFile file = readCutListFile(text, unit);
        for (const CutListLine& line : file.lines) {
            require(line.line >= 1, "a line number from 1");
            require(line.dimension < file.dimensions.size(), "a dimension the file lists");
            require(inRange(line.length, 0, true), "a length above zero");
            require(line.quantity >= 1, "a quantity of at least 1");
        }
        for (const std::string& dimension : file.dimensions)
            require(trimmedLabel(dimension), "a dimension without spaces at either end");
        require(!file.lines.empty() || !file.problems.empty(), "a cut list without parts says so");
        checkProblems(file.problems);
        checkProblems(file.notes);
        break;
    }
    case 1: checkStock(readStockFile(text, unit)); break;
    case 2: checkStock(readStockOption(text, unit)); break;
    default: {
        const bool zeroAllowed = data[0] % 5 == 4;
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
