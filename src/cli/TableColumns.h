#pragma once

// Which field of a row holds which column: in the order given, or in any
// order under a header row that names them, read row by row; and what
// every row must keep to, whatever the table: no field past the columns,
// names of UTF-8 text no longer than kLongestName, a known unit.

#include "CsvRows.h"
#include "LengthText.h"
#include "LineProblems.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a column holds, which says how its values are read and checked.
enum class ColumnKind { name, length, count, amount, unit };

// A column a table may have, by the names a header may give it. Without a
// header the columns come in their order, but for the unit column and
// those `named`, which only a header brings.
struct Column {
    std::vector<std::string> names;  // lower case; the first is the one messages use
    bool required;
    ColumnKind kind;
    bool named = false;

    bool onlyNamed() const { return named || kind == ColumnKind::unit; }
};

// Part numbers and dimensions, in characters (code points).
constexpr std::size_t kLongestName = 256;

struct ColumnLayout {
    bool header = false;     // a row names the columns
    int headerLine = 0;      // where
    int rowsAbove = 0;       // skipped above the header
    int firstLine = 0;       // of the first of those
    std::vector<int> index;  // per column, its field, or -1 when there is none
    // The fields a row may fill: the header's, up to the last it names, or
    // the columns in order.
    std::size_t width = 0;
    std::optional<LengthUnit> lengthUnit;  // as the length's header gives it: "Length (mm)"
    std::vector<std::string> unread;       // header fields that name no column
    std::string problem;                   // what is wrong with the header; empty when nothing
};

// A data row as its table reads it.
struct TableRow {
    int line;
    // Per column: the field, "" where the row has none. A name loses the
    // "'" a spreadsheet-safe CSV writes before "=", "+", "-", "@", a tab or
    // a carriage return.
    std::vector<std::string> values;
    std::optional<LengthUnit> plainUnit;  // of lengths written without one: the row's unit, else the header's
    // The row's unit column alone, for other lengths than the one whose
    // header gives a unit (a stock file's kerf, trim and keep).
    std::optional<LengthUnit> rowUnit{};
};

// The rows of a table, with the layout they follow. The header is the
// first row with a field that names a column, when it comes before any row
// that `readsAsData` takes for data in the order given (a title may stand
// above the header; a part numbered "Part" in a list without a header is
// data). Rows are held only until that is decided; then each data row that
// keeps to the table goes to `onRow` as it comes, and what is wrong with
// one that does not to `problems`; none when the header has a problem.
class TableReader {
public:
    using ReadsAsData = std::function<bool(const CsvRow&)>;
    using OnRow = std::function<void(const TableRow&)>;
    TableReader(const std::vector<Column>& columns, ReadsAsData readsAsData, OnRow onRow, LineProblems& problems);

    void add(CsvRow& row);
    // After the last row: hands out the rows still held, gives the layout.
    const ColumnLayout& finish();

private:
    void decide(bool header);
    void readHeader(const CsvRow& named);
    void deliver(const CsvRow& row);
    // What is wrong with the fields past the layout's width, or "".
    std::string fieldsPast(const CsvRow& row) const;
    // Whether `row`, one field too wide, reads when the field of `column`
    // and the next are one number split by a comma.
    bool readsJoined(const CsvRow& row, std::size_t column) const;

    const std::vector<Column>& columns_;
    ReadsAsData readsAsData_;
    OnRow onRow_;
    LineProblems& problems_;
    std::vector<CsvRow> held_;
    bool decided_ = false;
    ColumnLayout layout_;
};

// The fields of `row` up to its last that is not blank.
std::size_t filledFields(const CsvRow& row);

// Reads every row of the bytes of a file through `table`, in the encoding
// they are in (see TextEncoding.h); what is wrong with the text, the
// header or the quoting goes to `problems`, the notes on rows skipped above
// the header, columns not read and the encoding to `notes`.
void readTable(std::string bytes, TableReader& table, LineProblems& problems, std::vector<LineProblem>& notes);
