#pragma once

// Which field of a row holds which column: in the order given, or in any
// order under a first row that names them.

#include "CsvRows.h"

#include <string>
#include <vector>

struct ColumnSpec {
    std::vector<std::string> names;  // lower case; the first is the one messages use
    bool required;
};

struct ColumnLayout {
    bool header = false;     // the first row names the columns
    std::vector<int> index;  // per spec, its field, or -1 when there is none
    std::string problem;     // what is wrong with the header; empty when nothing
};

// A first row whose fields include a column name is a header; its other
// fields are ignored. Without one, the columns are the specs in order.
ColumnLayout columnLayout(const CsvRow& first, const std::vector<ColumnSpec>& specs);

// The field of column `spec` in `row`, or "" when the row has none there.
std::string field(const CsvRow& row, const ColumnLayout& layout, std::size_t spec);
