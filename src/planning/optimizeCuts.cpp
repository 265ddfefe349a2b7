#include "optimizeCuts.h"

#include "FirstFitIndex.h"
#include "LongestFirst.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct Run {
    double length;
    long long count;
};

// The pieces longest first, as runs of equal length with their count: equal
// lengths cannot be told apart, so sorting the parts stands for sorting the
// pieces.
std::vector<Run> piecesLongestFirst(const std::vector<Part>& parts)
{
    std::vector<Run> runs;
    runs.reserve(parts.size());
    for (const Part& part : parts)
        if (part.quantity > 0)
            runs.push_back({part.length, part.quantity});
    sortLongestFirst(runs);

    std::size_t merged = 0;
    for (const Run& run : runs) {
        if (merged > 0 && runs[merged - 1].length == run.length)
            runs[merged - 1].count += run.count;
        else
            runs[merged++] = run;
    }
    runs.resize(merged);
    return runs;
}

// `count` pieces of run `run` went into stock `stock`. Thirty-two bits
// index more stocks and runs than any plan that fits in memory has.
struct Placement {
    std::uint32_t stock;
    std::uint32_t run;
    long long count;
};

}  // namespace

void optimizeCuts(const std::vector<Part>& parts, double stockLength, std::vector<StockCuts>& stocks)
{
    const std::vector<Run> runs = piecesLongestFirst(parts);
    // Sized for the stocks the pieces would fill end to end, so that the
    // index and the placements rarely have to grow.
    double totalLength = 0;
    for (const Run& run : runs)
        totalLength += run.length * static_cast<double>(run.count);
    const double stocksToFill = totalLength / stockLength;
    const std::size_t expectedStocks =
        stocksToFill > 0 && stocksToFill < 1e8 ? static_cast<std::size_t>(stocksToFill * 1.125) : 0;
    std::vector<Placement> placements;
    placements.reserve(runs.size() + expectedStocks);

    // Used lengths are running totals: the cuts added in placement order
    // from 0.0, bit for bit the sums a fresh walk over each stock gives.
    FirstFitIndex<double> index(stocks.size() + expectedStocks);
    std::size_t stockCount = stocks.size();
    for (std::size_t s = 0; s < stocks.size(); ++s) {
        double used = 0.0;
        for (double cut : stocks[s])
            used = used + cut;
        index.set(s, used);
    }

    for (std::uint32_t r = 0; r < runs.size(); ++r) {
        const double piece = runs[r].length;
        std::size_t s = FirstFitIndex<double>::npos;
        for (long long left = runs[r].count; left > 0;) {
            s = s == FirstFitIndex<double>::npos ? index.firstFit(piece, stockLength)
                                                 : index.firstFitAfter(s, piece, stockLength);
            double used = 0.0;
            if (s == FirstFitIndex<double>::npos)
                s = stockCount++;
            else
                used = index.usedLength(s);
            // The stocks before s have no room for this length, so the next
            // pieces of the run go here for as long as they pass, and then
            // to a stock after it.
            long long placed = 0;
            do {
                used = used + piece;
                ++placed;
            } while (placed < left && used + piece <= stockLength);
            index.set(s, used);
            placements.push_back({static_cast<std::uint32_t>(s), r, placed});
            left -= placed;
        }
    }

    // Each stock's cuts are allocated once, at their final size: growing
    // hundreds of thousands of small lists one cut at a time costs more than
    // the packing.
    std::vector<std::size_t> sizes(stockCount);
    for (std::size_t s = 0; s < stocks.size(); ++s)
        sizes[s] = stocks[s].size();
    for (const Placement& placement : placements)
        sizes[placement.stock] += static_cast<std::size_t>(placement.count);
    stocks.resize(stockCount);
    for (std::size_t s = 0; s < stockCount; ++s)
        stocks[s].reserve(sizes[s]);
    for (const Placement& placement : placements) {
        StockCuts& cuts = stocks[placement.stock];
        for (long long k = 0; k < placement.count; ++k)
            cuts.push_back(runs[placement.run].length);
    }
}
