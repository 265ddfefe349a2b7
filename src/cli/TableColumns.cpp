#include "TableColumns.h"

#include "LengthText.h"

#include <algorithm>
#include <cctype>

namespace {

std::string normalized(const std::string& text)
{
    std::string name;
    for (char c : trimmed(text)) {
        if (c == ' ' && !name.empty() && name.back() == ' ')
            continue;
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// The column a header field names, or -1.
int columnNamed(const std::vector<Column>& columns, const std::string& text)
{
    const std::string name = normalized(text);
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (std::find(columns[c].names.begin(), columns[c].names.end(), name) != columns[c].names.end())
            return static_cast<int>(c);
    return -1;
}

}  // namespace

TableReader::TableReader(const std::vector<Column>& columns, std::function<bool(const CsvRow&)> readsAsData,
                         OnRow onRow)
    : columns_(columns), readsAsData_(std::move(readsAsData)), onRow_(std::move(onRow))
{
    layout_.index.assign(columns.size(), -1);
}

void TableReader::add(CsvRow& row)
{
    if (decided_) {
        if (layout_.problem.empty())
            onRow_(row, layout_);
        return;
    }
    const bool data = readsAsData_(row);
    const bool header = !data && std::any_of(row.fields.begin(), row.fields.end(),
                                             [&](const std::string& text) { return columnNamed(columns_, text) >= 0; });
    held_.push_back(std::move(row));
    if (data || header)
        decide(header);
}

const ColumnLayout& TableReader::finish()
{
    if (!decided_)
        decide(false);
    return layout_;
}

void TableReader::decide(bool header)
{
    decided_ = true;
    std::vector<CsvRow> rows = std::move(held_);
    held_.clear();
    if (!header) {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            layout_.index[c] = static_cast<int>(c);
        for (CsvRow& row : rows)
            onRow_(row, layout_);
        return;
    }
    const CsvRow& named = rows.back();
    layout_.header = true;
    layout_.headerLine = named.line;
    layout_.rowsAbove = static_cast<int>(rows.size()) - 1;
    layout_.firstLine = rows.front().line;
    for (std::size_t f = 0; f < named.fields.size(); ++f) {
        const int column = columnNamed(columns_, named.fields[f]);
        if (column < 0)
            continue;
        const std::size_t c = static_cast<std::size_t>(column);
        if (layout_.index[c] >= 0) {
            layout_.problem = "the header names the column \"" + columns_[c].names[0] + "\" twice";
            return;
        }
        layout_.index[c] = static_cast<int>(f);
    }
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].required && layout_.index[c] < 0) {
            layout_.problem = "the header has no column \"" + columns_[c].names[0] + "\"";
            return;
        }
}

void readTable(const std::string& text, TableReader& table, std::vector<LineProblem>& problems,
               std::vector<LineProblem>& notes)
{
    const int unclosedQuoteLine = readCsvRows(text, [&](CsvRow& row) { table.add(row); });
    const ColumnLayout& layout = table.finish();
    if (!layout.problem.empty())
        problems.push_back({layout.headerLine, layout.problem});
    if (layout.rowsAbove > 0)
        notes.push_back({layout.firstLine, "note: " + std::to_string(layout.rowsAbove) +
                                               (layout.rowsAbove == 1 ? " row" : " rows") + " above the header (line " +
                                               std::to_string(layout.headerLine) + ") skipped"});
    if (unclosedQuoteLine > 0)
        problems.push_back({unclosedQuoteLine, "a quoted field is never closed"});
}

std::string field(const CsvRow& row, const ColumnLayout& layout, std::size_t column)
{
    const int at = layout.index[column];
    return at >= 0 && static_cast<std::size_t>(at) < row.fields.size() ? row.fields[static_cast<std::size_t>(at)]
                                                                       : std::string();
}
