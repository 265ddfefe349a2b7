#include "SpreadsheetText.h"

std::string spreadsheetSafe(const std::string& text)
{
    const std::size_t first = text.find_first_not_of('\'');
    const bool formula = first != std::string::npos && std::string("=+-@\t\r").find(text[first]) != std::string::npos;
    return formula ? "'" + text : text;
}
