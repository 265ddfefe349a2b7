/*
 * Builds the summary people read after a run: a line per dimension, a total line when there are
 * several, then the texts on left-out pieces and on buying. planSummary goes through the
 * dimensions once, taking figures and bar ends from the shared plan functions and adding up
 * lengths as fractions, so that the total does not gather rounding errors from the lines above it.
 */
#include "PlannedCuts.h"

#include "BuyList.h"
#include "LeftOutPieces.h"

#include "QuotedText.h"
#include "cutting/heuristics/FewerPatterns.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// One decimal place, so 6.27 gives "6.3%"; snprintf cuts the text at the buffer's size.
std::string percent(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", value);
    return text;
}

// Only a count of 1 takes the singular: "0 bars", "1 bar", "2 bars".
std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The longest of the bars' offcuts; null when no bar leaves one.
const BarEnd* longestOffcut(const std::vector<BarEnd>& ends)
{
    // Points into `ends`, so the vector must outlive the result. The comparison is strict, so the
    // first of equally long offcuts is the one returned.
    const BarEnd* longest = nullptr;
    for (const BarEnd& end : ends)
        if (end.kind == BarEnd::offcut && (!longest || compareFractions(end.length.num, end.length.den,
                                                                        longest->length.num, longest->length.den) > 0))
            longest = &end;
    return longest;
}

}  // namespace

std::string planSummary(const PlannedCuts& cuts)
{
    std::string summary;
    std::size_t totalBars = 0, totalKept = 0;
    FractionSum totalBought, totalRack, totalPieces;
    bool rack = false, anyKeep = false;
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const PlanFigures figures = figuresOf(dimension);
        // Keyed by length, not stock type: bought and rack bars of one length are counted
        // together, longest length first. Two bars of 288 and one of 125 are listed as 2, then 1.
        std::map<Rational, std::size_t, std::greater<>> byLength;
        for (const Bar& bar : dimension.plan().bars)
            ++byLength[dimension.problem.stock[bar.stockType].length];
        const std::vector<BarEnd> ends = barEnds(dimension.problem, dimension.plan(), dimension.keep);
        const auto kept = static_cast<std::size_t>(
            std::count_if(ends.begin(), ends.end(), [](const BarEnd& end) { return end.keep; }));
        std::string lengths;
        for (const auto& [length, count] : byLength)
            lengths += (lengths.empty() ? "" : ", ") + std::to_string(count) + " x " + cuts.format.text(length);
        // The run's totals split by where the bar comes from, since bought and rack length are
        // shown apart.
        for (const Bar& bar : dimension.plan().bars)
            (dimension.onHand[bar.stockType] ? totalRack : totalBought)
                .add(dimension.problem.stock[bar.stockType].length);
        rack = rack || figures.rackBars > 0;
        for (const Demand& demand : dimension.problem.demands)
            totalPieces.add(demand.length, demand.quantity);
        summary += escaped(dimension.problem.dimension) + ": " + counted(figures.bars, "bar", "bars") + " (" + lengths +
                   "), " + boughtText(dimension, figures, cuts.format) + ", " + percent(figures.wastePercent()) +
                   " waste";
        if (const BarEnd* longest = longestOffcut(ends))
            summary += ", longest offcut " + cuts.format.text(longest->length);
        if (dimension.keep)
            summary += ", " + counted(kept, "offcut", "offcuts") + " to keep";
        // The first number is counted on the plan as it now stands, after the rework; the one in
        // brackets was stored before it.
        if (dimension.differentBarsBefore)
            summary += ", " +
                       counted(differentBars(dimension.problem, dimension.plan()), "different bar", "different bars") +
                       " (" + std::to_string(*dimension.differentBarsBefore) + " before --fewer-patterns)";
        if (dimension.defaultStock)
            summary +=
                " (no stock given: " + cuts.format.text(dimension.problem.stock.front().length) + " bars assumed)";
        if (dimension.partial)
            summary += "; " + partialText(cuts, dimension);
        // After a partial plan the problem holds only the pieces planned, so what was proved says
        // nothing of those left out, and the words say so.
        if (const std::string proved = optimalityText(dimension, cuts.format); !proved.empty())
            summary += (dimension.partial ? "; for the pieces planned: " : "; ") + proved;
        if (dimension.solved.stats.end == SearchEnd::timeLimit)
            summary += "; stopped by the time limit";
        summary += "\n";
        totalBars += figures.bars;
        totalKept += kept;
        anyKeep = anyKeep || dimension.keep;
    }
    // A single dimension's line already holds the totals.
    if (cuts.dimensions.size() > 1) {
        // Filled by position: bars, bought, cost, pieces, rack bars, rack length. Cost and rack
        // bars stay empty, as this object is only asked for its waste percentage.
        const PlanFigures total{totalBars, totalBought, {}, totalPieces, 0, totalRack};
        summary += "Total: " + counted(totalBars, "bar", "bars") + ", " + cuts.format.text(totalBought) + " bought, " +
                   (rack ? cuts.format.text(totalRack) + " from the rack, " : "") + percent(total.wastePercent()) +
                   " waste";
        if (anyKeep)
            summary += ", " + counted(totalKept, "offcut", "offcuts") + " to keep";
        summary += "\n";
    }
    return summary + leftOutSummary(cuts) + buySummary(cuts);
}
