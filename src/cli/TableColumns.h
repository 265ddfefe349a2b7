#pragma once

// Which field of a row holds which column: in the order given, or in any
// order under a first row that names them.

#include "CsvRows.h"

#include <string>
#include <vector>

// A column a table may have, by the names a header may give it.
struct Column {
    std::vector<std::string> names;  // lower case; the first is the one messages use
    bool required;
};

struct ColumnLayout {
    bool header = false;     // the first row names the columns
    std::vector<int> index;  // per column, its field, or -1 when there is none
    std::string problem;     // what is wrong with the header; empty when nothing
};

// A first row whose fields include a column name is a header; its other
// fields are ignored. Without one, the columns come in the order given.
ColumnLayout columnLayout(const CsvRow& first, const std::vector<Column>& columns);

// The field of column number `column` in `row`, or "" when the row has none there.
std::string field(const CsvRow& row, const ColumnLayout& layout, std::size_t column);
