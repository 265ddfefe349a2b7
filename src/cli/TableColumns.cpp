/*
 * Finds out which field of a row holds which column, then checks rows and hands them on. Rows wait
 * in held_ until one reads as data or names a column; decide then fixes layout_ for good, from the
 * header or from the column order, and later rows go straight to deliver. finish must follow the
 * last add, since a table in which nothing settled the layout still has its rows waiting.
 * readTable runs this sequence over the bytes of a file and turns the finished layout into
 * problems and notes.
 */
#include "TableColumns.h"

#include "SpreadsheetText.h"

#include "LengthText.h"
#include "QuotedText.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kUnitProblem = "not a unit (in, mm, cm or m)";
constexpr std::size_t kFieldsNamed = 5;  // in a message, before "and 3 more"

// For comparing names: trimmed, in lower case, and with runs of spaces made one, so "  Length
// (MM) " becomes "length (mm)". The names in Column must be lower case to match.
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

// The unit a unit column or a length's header names: "mm", "in", "inches".
std::optional<LengthUnit> unitWord(const std::string& text)
{
    const std::string word = normalized(text);
    if (word == "\"" || word == "inch" || word == "inches")
        return LengthUnit::in;
    return unitNamed(word);
}

struct HeaderName {
    int column = -1;                  // the column named, or -1
    std::optional<std::string> unit;  // what the name gives as its unit: "mm" of "Length (mm)"
};

// The column a header field names. A length's may add its unit: "Length
// (mm)", "Length [in]", or "Length mm" (only with a unit, so that "Length
// total" names no column).
HeaderName columnNamed(const std::vector<Column>& columns, const std::string& text)
{
    const std::string name = normalized(text);
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (const std::string& known : columns[c].names) {
            if (name == known)
                return {static_cast<int>(c), std::nullopt};
            // Only length columns go on to the unit forms. A name that gets past this line starts
            // with `known` and is longer, as an equal one returned above, so name[known.size()]
            // below is within the text.
            if (columns[c].kind != ColumnKind::length || name.compare(0, known.size(), known) != 0)
                continue;
            const std::string rest = trimmed(name.substr(known.size()));
            const bool bracketed = rest.size() >= 2 && ((rest.front() == '(' && rest.back() == ')') ||
                                                        (rest.front() == '[' && rest.back() == ']'));
            // The text in brackets is returned even when it is no unit, so that readHeader can
            // refuse it by name. Without brackets an unknown word makes the field no match at all.
            if (bracketed)
                return {static_cast<int>(c), trimmed(rest.substr(1, rest.size() - 2))};
            if (name[known.size()] == ' ' && unitWord(rest))
                return {static_cast<int>(c), rest};
        }
    return {};
}

// False for an empty text, so a missing half never passes for part of a number.
bool isDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool blank(const std::string& field) { return trimmed(field).empty(); }

// Quoted, up to kFieldsNamed of them, then how many more.
std::string quotedList(const std::vector<std::string>& texts)
{
    std::string list;
    for (std::size_t k = 0; k < texts.size() && k < kFieldsNamed; ++k)
        list += (k == 0 ? "" : ", ") + quotedText(texts[k]);
    // With 8 texts, five are quoted and " and 3 more" follows.
    if (texts.size() > kFieldsNamed)
        list += " and " + std::to_string(texts.size() - kFieldsNamed) + " more";
    return list;
}

// Tells only whether a text reads as the kind, and why not. Lengths are read without the table's
// units here, so the value itself is not for planning.
ReadNumber readNumber(ColumnKind kind, const std::string& text)
{
    switch (kind) {
    case ColumnKind::count: return readCount(text, 1);
    case ColumnKind::amount: return readAmount(text);
    default: return readLength(text);
    }
}

bool isNumber(ColumnKind kind)
{
    return kind == ColumnKind::length || kind == ColumnKind::count || kind == ColumnKind::amount;
}

// Whether `before` and `after` may be the two halves of a number that an
// unquoted comma split: "12,5" and "2,450" of a length or cost, "1,000" of
// a count.
bool splitNumber(ColumnKind kind, const std::string& before, const std::string& after)
{
    // Both halves come trimmed. A count must have the shape of thousands, so "1" and "000" may
    // belong together but "12" and "5" may not. A length or cost also takes a decimal comma, so
    // there "12" and "5" may.
    const std::string joined = before + "," + after;
    if (kind == ColumnKind::count)
        return hasThousandsSeparators(joined) && isDigits(after);
    return isNumber(kind) && isDigits(before) && (isDigits(after) || hasThousandsSeparators(joined));
}

}  // namespace

// Blank fields between filled ones count, only those at the end do not: "A,,5,," has 3.
std::size_t filledFields(const CsvRow& row)
{
    std::size_t filled = row.fields.size();
    while (filled > 0 && blank(row.fields[filled - 1]))
        --filled;
    return filled;
}

TableReader::TableReader(const std::vector<Column>& columns, ReadsAsData readsAsData, OnRow onRow,
                         LineProblems& problems)
    : columns_(columns), readsAsData_(std::move(readsAsData)), onRow_(std::move(onRow)), problems_(problems)
{
    // Until decide runs no column has a field; those still at -1 afterwards are absent from the
    // table, and deliver leaves their values empty.
    layout_.index.assign(columns.size(), -1);
}

void TableReader::add(CsvRow& row)
{
    // Under a refused header rows are dropped unread, so the one header problem is not followed by
    // a message per row.
    if (decided_) {
        if (layout_.problem.empty())
            deliver(row);
        return;
    }
    // Data wins over a header: a row that reads as data is never searched for column names.
    const bool data = readsAsData_(row);
    const bool header = !data && std::any_of(row.fields.begin(), row.fields.end(), [&](const std::string& text) {
        return columnNamed(columns_, text).column >= 0;
    });
    // The row is moved away, so both tests above must be done with it by now.
    held_.push_back(std::move(row));
    if (data || header)
        decide(header);
}

const ColumnLayout& TableReader::finish()
{
    // No row read as data or as a header. Taking the table as one without a header sends the held
    // rows through deliver, where their faults are reported line by line.
    if (!decided_)
        decide(false);
    return layout_;
}

void TableReader::decide(bool header)
{
    decided_ = true;
    std::vector<CsvRow> rows = std::move(held_);
    held_.clear();
    if (header) {
        // decide runs right after the deciding row was held, so the header is the last one. With 3
        // rows held, 2 stood above it, and firstLine is the line of the first of them.
        readHeader(rows.back());
        layout_.rowsAbove = static_cast<int>(rows.size()) - 1;
        layout_.firstLine = rows.front().line;
        return;
    }
    // Numbers the columns in order, passing over those that only a header brings. For a table with
    // four ordinary columns, then others that need a header, the four get 0 to 3, width ends at 4,
    // and the rest stay at -1.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!columns_[c].onlyNamed())
            layout_.index[c] = static_cast<int>(layout_.width++);
    for (const CsvRow& row : rows)
        deliver(row);
}

void TableReader::readHeader(const CsvRow& named)
{
    layout_.header = true;
    layout_.headerLine = named.line;
    // Keeps the first problem only; a later one may just follow from it.
    const auto refuse = [&](const std::string& problem) {
        if (layout_.problem.empty())
            layout_.problem = problem;
    };
    std::string lengthHeader, unitHeader;  // as written, where they give the unit
    for (std::size_t f = 0; f < named.fields.size(); ++f) {
        const std::string& text = named.fields[f];
        if (blank(text))
            continue;
        // Counts fields that name no column too, so values below them are not taken for fields
        // past the table. Blank fields at the end of the header do not widen it.
        layout_.width = f + 1;
        const HeaderName name = columnNamed(columns_, text);
        if (name.column < 0) {
            layout_.unread.push_back(trimmed(text));
            continue;
        }
        const std::size_t c = static_cast<std::size_t>(name.column);
        if (layout_.index[c] >= 0)
            refuse("the header names the column \"" + columns_[c].names[0] + "\" twice");
        layout_.index[c] = static_cast<int>(f);
        if (columns_[c].kind == ColumnKind::unit)
            unitHeader = text;
        if (!name.unit)
            continue;
        lengthHeader = text;
        layout_.lengthUnit = unitWord(*name.unit);
        if (!layout_.lengthUnit)
            refuse("the header's " + quotedText(text) + ": " + quotedText(*name.unit) + " is " + kUnitProblem);
    }
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].required && layout_.index[c] < 0)
            refuse("the header has no column \"" + columns_[c].names[0] + "\"");
    // A unit column and a unit in a length's header could disagree, so having both is refused
    // instead of ranking them.
    if (!lengthHeader.empty() && !unitHeader.empty())
        refuse("the header gives the unit of lengths twice: in " + quotedText(lengthHeader) + " and in " +
               quotedText(unitHeader));
}

std::string TableReader::fieldsPast(const CsvRow& row) const
{
    const std::size_t filled = filledFields(row);
    // Surplus commas at the end of a row do no harm, as only filled fields count.
    if (filled <= layout_.width)
        return {};
    // One field too many in a comma-separated file: a number's comma may
    // have split it, as a spreadsheet exports 1,200 unquoted.
    std::vector<std::size_t> split;
    for (std::size_t c = 0; c < columns_.size() && row.separator == ',' && filled == layout_.width + 1; ++c)
        if (readsJoined(row, c))
            split.push_back(c);
    // Only a single candidate is worth naming. When two columns could each hold the split number,
    // the row falls through to the general message about too many fields.
    if (split.size() == 1) {
        const std::size_t at = static_cast<std::size_t>(layout_.index[split[0]]);
        const std::string number = trimmed(row.fields[at]) + "," + trimmed(row.fields[at + 1]);
        return misread(columns_[split[0]].names[0], number, readNumber(columns_[split[0]].kind, number));
    }
    std::vector<std::string> past;
    for (std::size_t f = layout_.width; f < filled; ++f)
        if (!blank(row.fields[f]))
            past.push_back(row.fields[f]);
    std::string columns;
    // A header already shows the user the columns, so they are listed only when there is none.
    for (std::size_t c = 0; c < columns_.size() && !layout_.header; ++c)
        if (!columns_[c].onlyNamed())
            columns += (columns.empty() ? " (" : ", ") + columns_[c].names[0];
    return "more fields than " + std::string(layout_.header ? "the header's " : "the ") +
           std::to_string(layout_.width) + " columns" + (columns.empty() ? "" : columns + ")") + ": " +
           quotedList(past) + (row.separator == ',' ? "; a comma within a value needs quotes" : "");
}

bool TableReader::readsJoined(const CsvRow& row, std::size_t column) const
{
    const auto at = [&](std::size_t c) { return static_cast<std::size_t>(layout_.index[c]); };
    // The order of the tests matters: `at` casts the index to an unsigned type, so a column at -1
    // must be turned away first, and the next field must exist before it is read.
    if (layout_.index[column] < 0 || at(column) + 1 >= row.fields.size() ||
        !splitNumber(columns_[column].kind, trimmed(row.fields[at(column)]), trimmed(row.fields[at(column) + 1])))
        return false;
    // The other numbers must read where the split leaves them: "A,d,10,1,000"
    // is no length of 10.1 with a quantity of "000". A count is taken to be
    // at least 1 here, as a count of none is seldom meant.
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (c == column || layout_.index[c] < 0 || !isNumber(columns_[c].kind))
            continue;
        // Fields right of the split sit one further on. In "A,d,10,1,000", with the count as the
        // split column, the length before it still reads "10" from its own place, so the split
        // holds.
        const std::size_t f = at(c) + (at(c) > at(column) ? 1 : 0);
        const std::string value = f < row.fields.size() ? row.fields[f] : std::string();
        // A blank field counts against the split only when its column is required.
        if (blank(value) ? columns_[c].required : !readNumber(columns_[c].kind, value).value)
            return false;
    }
    return true;
}

void TableReader::deliver(const CsvRow& row)
{
    // Comes before the check for too few fields and before any value is read: with one field too
    // many, values after a split number would land in the wrong columns.
    if (const std::string past = fieldsPast(row); !past.empty()) {
        problems_.add(row.line, past);
        return;
    }
    if (!layout_.header) {
        // The fields up to the last column required.
        std::size_t least = 0;
        std::string columns;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].onlyNamed())
                continue;
            columns += (columns.empty() ? "" : ", ") + columns_[c].names[0];
            if (columns_[c].required)
                least = static_cast<std::size_t>(layout_.index[c]) + 1;
        }
        // With required columns at fields 0 and 1 and optional ones at 2 and 3, least is 2 and the
        // message expects "2 to 4" fields. Under a header, missing fields are left as empty values
        // for the caller to judge.
        if (row.fields.size() < least) {
            problems_.add(row.line, "expected " + std::to_string(least) +
                                        (least == layout_.width ? "" : " to " + std::to_string(layout_.width)) +
                                        " fields (" + columns + "), found " + std::to_string(row.fields.size()));
            return;
        }
    }
    // plainUnit starts as the header's unit and a filled unit column replaces it below; rowUnit is
    // set by that column alone.
    TableRow read{row.line, std::vector<std::string>(columns_.size()), layout_.lengthUnit};
    bool keeps = true;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int at = layout_.index[c];
        if (at < 0 || static_cast<std::size_t>(at) >= row.fields.size())
            continue;
        const std::string& written = row.fields[static_cast<std::size_t>(at)];
        // `value` refers into the row being built, so changes to it are kept, while `written`
        // stays as the file has it for the messages.
        std::string& value = read.values[c] = written;
        std::string what;
        // Tested first, so that the character count below works on valid UTF-8.
        if (!isUtf8(value)) {
            what = "not UTF-8 text; save the file as UTF-8";
        } else if (columns_[c].kind == ColumnKind::name) {
            // Numbers keep a "'": none that reads starts with one, and a
            // message quotes a bad value as written ("'-5" is no length).
            value = fromSpreadsheet(value);
            if (characterCount(value) > kLongestName)
                what = "longer than " + std::to_string(kLongestName) + " characters";
        } else if (columns_[c].kind == ColumnKind::unit && !blank(value)) {
            read.plainUnit = read.rowUnit = unitWord(value);
            if (!read.plainUnit)
                what = kUnitProblem;
        }
        // The loop goes on after a bad field, so one row can report several; a single one is
        // enough to keep it from onRow_.
        if (!what.empty()) {
            problems_.add(row.line, columns_[c].names[0] + " " + quotedText(written) + ": " + what);
            keeps = false;
        }
    }
    if (keeps)
        onRow_(read);
}

void readTable(std::string bytes, TableReader& table, LineProblems& problems, std::vector<LineProblem>& notes)
{
    // Text that cannot be decoded ends the reading before any row is added.
    DecodedText decoded = decodeText(std::move(bytes));
    if (decoded.problem) {
        problems.add(decoded.problem->line, decoded.problem->what);
        return;
    }
    if (decoded.warning)
        notes.push_back(*decoded.warning);
    // Rows pass through the table as they are parsed, so their problems come before those of the
    // header and the quoting added below. finish must wait until the parsing is over.
    const int unclosedQuoteLine = readCsvRows(decoded.text, [&](CsvRow& row) { table.add(row); });
    const ColumnLayout& layout = table.finish();
    if (!layout.problem.empty())
        problems.add(layout.headerLine, layout.problem);
    if (layout.rowsAbove > 0)
        notes.push_back({layout.firstLine, "note: " + std::to_string(layout.rowsAbove) +
                                               (layout.rowsAbove == 1 ? " row" : " rows") + " above the header (line " +
                                               std::to_string(layout.headerLine) + ") skipped"});
    if (!layout.unread.empty())
        notes.push_back(
            {layout.headerLine, "warning: " + std::string(layout.unread.size() == 1 ? "column " : "columns ") +
                                    quotedList(layout.unread) +
                                    (layout.unread.size() == 1 ? " is not read; its values are ignored"
                                                               : " are not read; their values are ignored")});
    if (unclosedQuoteLine > 0)
        problems.add(unclosedQuoteLine, "a quoted field is never closed");
}
