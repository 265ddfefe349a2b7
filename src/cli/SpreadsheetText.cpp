#include "SpreadsheetText.h"

namespace {

// Whether the text after its leading "'"s begins as a formula would.
bool formulaPastQuotes(const std::string& text)
{
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string::npos && std::string("=+-@\t\r").find(text[first]) != std::string::npos;
}

}  // namespace

std::string spreadsheetSafe(const std::string& text) { return formulaPastQuotes(text) ? "'" + text : text; }

std::string fromSpreadsheet(const std::string& text)
{
    return !text.empty() && text[0] == '\'' && formulaPastQuotes(text) ? text.substr(1) : text;
}
