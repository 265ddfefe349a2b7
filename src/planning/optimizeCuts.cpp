#include "optimizeCuts.h"

#include <algorithm>
#include <functional>

void optimizeCuts(const std::vector<Part>& parts, double stockLength, std::vector<StockCuts>& stocks)
{
    std::vector<double> pieceLengths;
    for (const Part& part : parts)
        for (int i = 0; i < part.quantity; ++i)
            pieceLengths.push_back(part.length);
    std::sort(pieceLengths.begin(), pieceLengths.end(), std::greater<>());

    // Running totals add the cuts in placement order from 0.0, which gives
    // bit for bit the sums a fresh walk over each stock would.
    std::vector<double> usedLengths;
    usedLengths.reserve(stocks.size());
    for (const StockCuts& stock : stocks) {
        double used = 0.0;
        for (double cut : stock)
            used = used + cut;
        usedLengths.push_back(used);
    }

    for (double piece : pieceLengths) {
        std::size_t s = 0;
        while (s < stocks.size() && !(usedLengths[s] + piece <= stockLength))
            ++s;
        if (s == stocks.size()) {
            stocks.emplace_back();
            usedLengths.push_back(0.0);
        }
        stocks[s].push_back(piece);
        usedLengths[s] = usedLengths[s] + piece;
    }
}
