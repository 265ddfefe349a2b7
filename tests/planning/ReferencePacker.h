#pragma once

// The packing rule written out plainly, as the reference that optimizeCuts
// must match bit for bit: every stock's used length summed afresh from 0.0 in
// stored order for every test.

#include "CutModel.h"

#include <algorithm>
#include <functional>

inline void referenceOptimizeCuts(const std::vector<Part>& parts, double stockLength, std::vector<StockCuts>& stocks)
{
    std::vector<double> pieceLengths;
    for (const Part& part : parts)
        for (int i = 0; i < part.quantity; ++i)
            pieceLengths.push_back(part.length);
    std::sort(pieceLengths.begin(), pieceLengths.end(), std::greater<>());

    for (double piece : pieceLengths) {
        bool placed = false;
        for (StockCuts& stock : stocks) {
            double usedLength = 0.0;
            for (double cut : stock)
                usedLength += cut;
            if (usedLength + piece <= stockLength) {
                stock.push_back(piece);
                placed = true;
                break;
            }
        }
        if (!placed)
            stocks.push_back({piece});
    }
}
