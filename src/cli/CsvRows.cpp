#include "CsvRows.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

// The separator a line uses most, outside quotes; 0 when it has none.
unsigned char detectSeparator(std::string_view line)
{
    std::array<std::size_t, 3> counts{};
    const char separators[3] = {',', ';', '\t'};
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        for (int k = 0; k < 3 && !quoted; ++k)
            counts[static_cast<std::size_t>(k)] += c == separators[k];
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? 0 : static_cast<unsigned char>(separators[most - counts.begin()]);
}

// A spreadsheet pads a row it exports blank with separators: no row either.
bool skipped(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\n,;");
    return first == std::string::npos || (line[first] == '#' && line.find_first_not_of(" \t") == first);
}

struct Reader {
    const std::function<void(CsvRow&)>& onRow;
    CsvRow row;
    bool rowEnded = false;

    static void onField(void* data, std::size_t size, void* self)
    {
        static_cast<Reader*>(self)->row.fields.emplace_back(static_cast<const char*>(data), size);
    }
    static void onRowEnd(int, void* self)
    {
        Reader& reader = *static_cast<Reader*>(self);
        reader.onRow(reader.row);
        reader.row.fields.clear();
        reader.rowEnded = true;
    }
};

int noSpaces(unsigned char) { return 0; }

}  // namespace

// The text goes to the parser line by line, so that every row knows the
// line it starts on: a line after which no row has ended is inside a quoted
// field, and the next line continues that row.
int readCsvRows(const std::string& input, const std::function<void(CsvRow&)>& onRow)
{
    const std::string_view text = input;
    csv_parser parser;
    csv_init(&parser, 0);
    csv_set_space_func(&parser, noSpaces);
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freeParser(&parser, csv_free);
    Reader reader{onRow, {0, {}, ','}};
    bool separatorKnown = false;
    bool inRow = false;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start + 1);
        start = end + 1;
        ++lineNumber;
        if (!inRow && skipped(line))
            continue;
        // A line without any (a title) reads the same whatever it is.
        if (!separatorKnown && detectSeparator(line) != 0) {
            reader.row.separator = static_cast<char>(detectSeparator(line));
            csv_set_delim(&parser, static_cast<unsigned char>(reader.row.separator));
            separatorKnown = true;
        }
        if (!inRow)
            reader.row.line = lineNumber;
        reader.rowEnded = false;
        csv_parse(&parser, line.data(), line.size(), Reader::onField, Reader::onRowEnd, &reader);
        // The last line ends as if it had its line break.
        if (line.back() != '\n')
            csv_parse(&parser, "\n", 1, Reader::onField, Reader::onRowEnd, &reader);
        inRow = !reader.rowEnded;
    }
    // What follows an opening quote that is never closed is no row at all.
    if (inRow)
        return reader.row.line;
    csv_fini(&parser, Reader::onField, Reader::onRowEnd, &reader);
    return 0;
}

std::string csvField(const std::string& text)
{
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.front() != '#' && text.back() != ' '));
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
