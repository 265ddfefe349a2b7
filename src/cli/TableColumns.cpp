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

int specNamed(const std::vector<ColumnSpec>& specs, const std::string& text)
{
    const std::string name = normalized(text);
    for (std::size_t s = 0; s < specs.size(); ++s)
        if (std::find(specs[s].names.begin(), specs[s].names.end(), name) != specs[s].names.end())
            return static_cast<int>(s);
    return -1;
}

}  // namespace

ColumnLayout columnLayout(const CsvRow& first, const std::vector<ColumnSpec>& specs)
{
    ColumnLayout layout;
    layout.header = std::any_of(first.fields.begin(), first.fields.end(),
                                [&](const std::string& text) { return specNamed(specs, text) >= 0; });
    layout.index.assign(specs.size(), -1);
    if (!layout.header) {
        for (std::size_t s = 0; s < specs.size(); ++s)
            layout.index[s] = static_cast<int>(s);
        return layout;
    }
    for (std::size_t f = 0; f < first.fields.size(); ++f) {
        const int spec = specNamed(specs, first.fields[f]);
        if (spec < 0)
            continue;
        if (layout.index[static_cast<std::size_t>(spec)] >= 0) {
            layout.problem = "the header names the column \"" + specs[static_cast<std::size_t>(spec)].names[0] +
                             "\" twice";
            return layout;
        }
        layout.index[static_cast<std::size_t>(spec)] = static_cast<int>(f);
    }
    for (std::size_t s = 0; s < specs.size(); ++s)
        if (specs[s].required && layout.index[s] < 0) {
            layout.problem = "the header has no column \"" + specs[s].names[0] + "\"";
            return layout;
        }
    return layout;
}

std::string field(const CsvRow& row, const ColumnLayout& layout, std::size_t spec)
{
    const int at = layout.index[spec];
    return at >= 0 && static_cast<std::size_t>(at) < row.fields.size() ? row.fields[static_cast<std::size_t>(at)]
                                                                         : std::string();
}
