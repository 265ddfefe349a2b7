#include "SpreadsheetRows.h"

#include "LengthText.h"

#include <array>
#include <optional>

namespace {

using Cells = std::vector<std::string>;

// The lines of the text, each as its cells: a quoted cell runs to its
// closing quote, across tabs and line breaks; text after that quote is
// the cell's too, as spreadsheets read it.
std::vector<Cells> linesOf(const std::string& text)
{
    std::vector<Cells> lines;
    Cells cells{std::string()};
    bool atCellStart = true;
    const auto endLine = [&] {
        lines.push_back(std::move(cells));
        cells = Cells{std::string()};
        atCellStart = true;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && atCellStart) {
            // Up to the quote that is not doubled, or the end of the text.
            for (++at; at < text.size(); ++at) {
                if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"')
                    cells.back() += text[++at];
                else if (text[at] == '"')
                    break;
                else
                    cells.back() += text[at];
            }
            atCellStart = false;
        } else if (c == '\t') {
            cells.emplace_back();
            atCellStart = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            endLine();
        } else {
            cells.back() += c;
            atCellStart = false;
        }
    }
    if (cells.size() > 1 || !cells.front().empty())
        endLine();
    return lines;
}

bool blank(const Cells& cells)
{
    for (const std::string& cell : cells)
        if (!trimmed(cell).empty())
            return false;
    return true;
}

// A header cell's text lower case, with single spaces.
std::string normalized(const std::string& cell)
{
    std::string name;
    for (char c : trimmed(cell)) {
        if (c == ' ' && !name.empty() && name.back() == ' ')
            continue;
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

// The unit a length's header gives: "mm", "in", "inches", "\"".
std::optional<LengthUnit> unitWord(const std::string& word)
{
    if (word == "\"" || word == "inch" || word == "inches")
        return LengthUnit::in;
    return unitNamed(word);
}

// A column a header cell names, and the unit of lengths under it.
struct HeaderCell {
    CutColumn column;
    std::optional<LengthUnit> unit;
};

// The column a header cell names, as a cut list's header names it; a
// length's may add its unit: "Length (mm)", "Length [in]", "Length mm".
std::optional<HeaderCell> columnNamed(const std::string& cell)
{
    const std::string name = normalized(cell);
    if (name == "part" || name == "part number" || name == "part #")
        return HeaderCell{CutColumn::part, std::nullopt};
    if (name == "dimension" || name == "material" || name == "profile")
        return HeaderCell{CutColumn::dimension, std::nullopt};
    if (name == "quantity" || name == "qty")
        return HeaderCell{CutColumn::quantity, std::nullopt};
    if (name.compare(0, 6, "length") != 0)
        return std::nullopt;
    std::string rest = trimmed(name.substr(6));
    if (rest.size() >= 2 &&
        ((rest.front() == '(' && rest.back() == ')') || (rest.front() == '[' && rest.back() == ']')))
        rest = trimmed(rest.substr(1, rest.size() - 2));
    else if (!rest.empty() && name[6] != ' ')
        return std::nullopt;
    if (rest.empty())
        return HeaderCell{CutColumn::length, std::nullopt};
    if (const std::optional<LengthUnit> unit = unitWord(rest))
        return HeaderCell{CutColumn::length, unit};
    return std::nullopt;
}

// Per cell of a header line, its column; nothing when the line is no
// header (it names no column, or one twice).
std::optional<std::vector<std::optional<HeaderCell>>> headerOf(const Cells& cells)
{
    std::vector<std::optional<HeaderCell>> columns;
    std::array<bool, kCutColumns> named{};
    bool any = false;
    for (const std::string& cell : cells) {
        const std::optional<HeaderCell> column = columnNamed(cell);
        if (column) {
            if (named[static_cast<std::size_t>(column->column)])
                return std::nullopt;
            named[static_cast<std::size_t>(column->column)] = any = true;
        }
        columns.push_back(column);
    }
    if (!any)
        return std::nullopt;
    return columns;
}

// A length under a header that gives its unit, with that unit where it
// names none (it ends in a digit or a fraction's).
std::string withUnit(std::string length, std::optional<LengthUnit> unit)
{
    const std::string number = trimmed(length);
    if (unit && !number.empty() && number.back() >= '0' && number.back() <= '9')
        return number + " " + unitName(*unit);
    return length;
}

std::string clipboardCell(const std::string& text)
{
    if (text.find_first_of("\t\r\n\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::vector<CutRow> rowsFromClipboard(const std::string& text)
{
    std::vector<CutRow> rows;
    std::optional<std::vector<std::optional<HeaderCell>>> header;
    bool first = true;
    for (const Cells& cells : linesOf(text)) {
        if (blank(cells))
            continue;
        if (first) {
            first = false;
            // A part called "Length" in the order given is a row: a header
            // line is one whose length and quantity do not read as such.
            const bool readsAsRow = cells.size() >= 4 && readLength(cells[2]).value && readCount(cells[3], 1).value;
            header = readsAsRow ? std::nullopt : headerOf(cells);
            if (header)
                continue;
        }
        CutRow row;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!header && k < kCutColumns)
                cellOf(row, static_cast<CutColumn>(k)) = cells[k];
            else if (header && k < header->size() && (*header)[k])
                cellOf(row, (*header)[k]->column) = withUnit(cells[k], (*header)[k]->unit);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string clipboardText(const std::vector<CutRow>& rows)
{
    std::string text;
    for (const CutRow& row : rows)
        text += clipboardCell(row.part) + '\t' + clipboardCell(row.dimension) + '\t' + clipboardCell(row.length) +
                '\t' + clipboardCell(row.quantity) + "\r\n";
    return text;
}
