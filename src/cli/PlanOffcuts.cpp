#include "PlannedCuts.h"

#include "CsvRows.h"
#include "SpreadsheetText.h"
#include "cutting/core/BarRule.h"

#include <algorithm>
#include <map>

Rational defaultStockLength(LengthUnit unit)
{
    return unit == LengthUnit::in ? Rational(288) : *converted(6000, LengthUnit::mm, unit);
}

std::vector<BarEnd> barEnds(const CuttingProblem& problem, const CuttingPlan& plan, const std::optional<Rational>& keep)
{
    const ExactUnits units = exactUnits(problem).value();
    const Int128 shortest = *std::min_element(units.pieces.begin(), units.pieces.end());
    std::vector<BarEnd> ends;
    for (const Bar& bar : plan.bars) {
        const Int128 left = leftoverUnits(units, bar);
        BarEnd& end = ends.emplace_back();
        if (left <= 0)
            continue;
        const Int128 freed = left - units.kerf;
        // freed / perLength against keep, in fractions that cannot overflow.
        const bool kept =
            freed > 0 && keep && compareFractions(freed, units.perLength, keep->numerator(), keep->denominator()) >= 0;
        if (freed > 0 && (freed >= shortest || kept)) {
            end.kind = BarEnd::offcut;
            end.length = {freed, units.perLength, true};
            end.keep = kept;
        } else {
            end.kind = BarEnd::waste;
            end.length = {left, units.perLength, true};
        }
    }
    return ends;
}

std::string barEndText(const BarEnd& end, const LengthFormat& format)
{
    switch (end.kind) {
    case BarEnd::nothing: return "no waste";
    case BarEnd::waste: return "waste " + format.text(end.length);
    case BarEnd::offcut: return (end.keep ? "KEEP offcut " : "offcut ") + format.text(end.length);
    }
    return {};
}

std::string rackCsv(const PlannedCuts& cuts)
{
    std::string csv = "dimension,length,count\n";
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        std::map<Rational, long long, std::greater<>> rack;
        std::vector<long long> cutFrom(problem.stock.size(), 0);
        const std::vector<BarEnd> ends = barEnds(problem, dimension.plan(), dimension.keep);
        for (std::size_t b = 0; b < ends.size(); ++b) {
            ++cutFrom[dimension.plan().bars[b].stockType];
            const BarEnd& end = ends[b];
            if (end.kind != BarEnd::offcut || (dimension.keep && !end.keep))
                continue;
            // An offcut whose length no 64-bit fraction holds could not be
            // read back; only lengths written to break the arithmetic give one.
            if (const std::optional<Rational> length = Rational::fraction(end.length.num, end.length.den))
                ++rack[*length];
        }
        for (std::size_t t = 0; t < problem.stock.size(); ++t)
            if (dimension.onHand[t] && *problem.stock[t].count > cutFrom[t])
                rack[problem.stock[t].length] += *problem.stock[t].count - cutFrom[t];
        for (const auto& [length, count] : rack)
            csv += csvField(spreadsheetSafe(problem.dimension)) + "," +
                   csvField(spreadsheetSafe(cuts.format.exactText(length))) + "," + std::to_string(count) + "\n";
    }
    return csv;
}
