#pragma once

// Which field of a row holds which column: in the order given, or in any
// order under a header row that names them, read row by row.

#include "CsvRows.h"

#include <functional>
#include <string>
#include <vector>

// A column a table may have, by the names a header may give it.
struct Column {
    std::vector<std::string> names;  // lower case; the first is the one messages use
    bool required;
};

struct ColumnLayout {
    bool header = false;     // a row names the columns
    int headerLine = 0;      // where
    int rowsAbove = 0;       // skipped above the header
    int firstLine = 0;       // of the first of those
    std::vector<int> index;  // per column, its field, or -1 when there is none
    std::string problem;     // what is wrong with the header; empty when nothing
};

// The rows of a table, with the layout they follow. The header is the
// first row with a field that names a column, when it comes before any row
// that `readsAsData` takes for data in the order given (a title may stand
// above the header; a part numbered "Part" in a list without a header is
// data); its other fields are ignored. Without a header, the columns come
// in the order given. Rows are held only until that is decided; then each
// data row goes to `onRow` as it comes, none when the header has a problem.
class TableReader {
public:
    using OnRow = std::function<void(CsvRow&, const ColumnLayout&)>;
    TableReader(const std::vector<Column>& columns, std::function<bool(const CsvRow&)> readsAsData, OnRow onRow);

    void add(CsvRow& row);
    // After the last row: hands out the rows still held, gives the layout.
    const ColumnLayout& finish();

private:
    void decide(bool header);

    const std::vector<Column>& columns_;
    std::function<bool(const CsvRow&)> readsAsData_;
    OnRow onRow_;
    std::vector<CsvRow> held_;
    bool decided_ = false;
    ColumnLayout layout_;
};

// A line of an input file that cannot be used, and why.
struct LineProblem {
    int line;
    std::string what;
};

// Reads every row of `text` through `table`; what is wrong with the header
// or the quoting goes to `problems`, the note on rows skipped above the
// header to `notes`.
void readTable(const std::string& text, TableReader& table, std::vector<LineProblem>& problems,
               std::vector<LineProblem>& notes);

// The field of column number `column` in `row`, or "" when the row has none there.
std::string field(const CsvRow& row, const ColumnLayout& layout, std::size_t column);
