#include "PreviewText.h"

#include "Formatted.h"

#include <cstdio>

std::string totalStocksText(const CutPlan& plan)
{
    int total = 0;
    for (const auto& [dimension, stocks] : plan)
        total += static_cast<int>(stocks.size());
    return formatted("Total Stocks Used: %d", total);
}

std::string dimensionHeadingText(const std::string& dimension, int stockLength)
{
    return formatted("Dimension: %s (Stock Length: %d)", dimension.c_str(), stockLength);
}

std::string stockLineText(int number, const StockCuts& cuts, int stockLength)
{
    std::string line = "  Stock " + std::to_string(number) + ": ";
    double usedLength = 0.0;
    for (double cut : cuts) {
        char cutText[32];
        std::snprintf(cutText, sizeof cutText, "%.2f\" ", cut);
        line += cutText;
        usedLength += cut;
    }
    char usageText[64];
    std::snprintf(usageText, sizeof usageText, "(%.2f / %d)", usedLength, stockLength);
    return line + usageText;
}
