/*
 * Works out what a job leaves of its stock. barEnds judges the tail of a bar in exact units,
 * rackOf joins the offcuts worth racking with the uncut bars on hand and the idle rack lines, and
 * rackCsv writes that rack as text. IDs are handed out anew on each rackOf call, counting from the
 * same nextRackId, so callers that ask separately get matching IDs as long as the PlannedCuts
 * stays unchanged between them.
 */
#include "PlannedCuts.h"

#include "CsvRows.h"
#include "SpreadsheetText.h"
#include "cutting/core/BarRule.h"

#include <algorithm>
#include <map>

Rational defaultStockLength(LengthUnit unit)
{
    // The metric default is 6000 mm expressed in `unit`; the dereference relies on that conversion
    // having a value.
    return unit == LengthUnit::in ? Rational(288) : *converted(6000, LengthUnit::mm, unit);
}

std::vector<BarEnd> barEnds(const CuttingProblem& problem, const CuttingPlan& plan, const std::optional<Rational>& keep)
{
    // value() needs lengths that fit exact units together; checkDimension reports a dimension
    // without them before it is planned.
    const ExactUnits units = exactUnits(problem).value();
    // Needs at least one piece, or the dereference is invalid; planDimensions removes dimensions
    // without demands before the outputs are written.
    const Int128 shortest = *std::min_element(units.pieces.begin(), units.pieces.end());
    std::vector<BarEnd> ends;
    for (const Bar& bar : plan.bars) {
        const Int128 left = leftoverUnits(units, bar);
        BarEnd& end = ends.emplace_back();
        // With nothing left over, the end keeps its defaults: kind `nothing`, no length, not kept.
        if (left <= 0)
            continue;
        // With 8 units to the inch, a kerf of 1/8" is 1 unit. A tail of 3 units frees 2, so an
        // offcut could be 2/8" long; a tail of 1 unit frees 0 and is waste of 1/8".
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

std::string barEndText(const BarEnd& end, const LengthFormat& format, const std::string& id)
{
    switch (end.kind) {
    case BarEnd::nothing: return "no waste";
    case BarEnd::waste: return "waste " + format.text(end.length);
    case BarEnd::offcut:
        return (end.keep ? "KEEP offcut " : "offcut ") + (id.empty() ? "" : id + " ") + format.text(end.length);
    }
    return {};
}

namespace {

// A dimension made without IDs (as tests make them) has none for any type.
const std::vector<std::string>& idsOf(const PlannedDimension& dimension, std::size_t type)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    return type < dimension.rackIds.size() ? dimension.rackIds[type] : none;
}

}  // namespace

std::vector<DimensionRack> rackOf(const PlannedCuts& cuts)
{
    // One counter runs through the planned dimensions and then the idle rack, so no new ID is
    // given twice. The order of the newId calls decides who gets which number.
    long long next = cuts.nextRackId;
    const auto newId = [&next] { return "R" + std::to_string(next++); };
    std::vector<DimensionRack> racks;
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        const CuttingPlan& plan = dimension.plan();
        DimensionRack& rack = racks.emplace_back();
        rack.dimension = problem.dimension;
        rack.ends = barEnds(problem, plan, dimension.keep);
        // Counts the bars already cut of each type. With IDs A, B and C and two bars cut, the
        // plan's bars get A and B, and the later loop starts at k = 2 and puts C back on the rack.
        std::vector<long long> cutFrom(problem.stock.size(), 0);
        for (std::size_t b = 0; b < plan.bars.size(); ++b) {
            const std::size_t type = plan.bars[b].stockType;
            const std::vector<std::string>& ids = idsOf(dimension, type);
            const auto taken = static_cast<std::size_t>(cutFrom[type]++);
            rack.barIds.push_back(dimension.onHand[type] && taken < ids.size() ? ids[taken] : std::string());
            const BarEnd& end = rack.ends[b];
            // An offcut whose length no 64-bit fraction holds could not be
            // read back; only lengths written to break the arithmetic give one.
            const std::optional<Rational> length = Rational::fraction(end.length.num, end.length.den);
            // An empty ID is still pushed for a bar whose offcut is not racked, because offcutIds
            // is read by bar number.
            if (end.kind != BarEnd::offcut || (dimension.keep && !end.keep) || !length) {
                rack.offcutIds.emplace_back();
                continue;
            }
            rack.offcutIds.push_back(newId());
            rack.after.push_back({*length, rack.offcutIds.back()});
        }
        for (std::size_t t = 0; t < problem.stock.size(); ++t) {
            if (!dimension.onHand[t])
                continue;
            const std::vector<std::string>& ids = idsOf(dimension, t);
            // The dereference relies on stock on hand having a count.
            for (long long k = cutFrom[t]; k < *problem.stock[t].count; ++k) {
                const auto at = static_cast<std::size_t>(k);
                rack.after.push_back({problem.stock[t].length, at < ids.size() ? ids[at] : newId()});
            }
        }
        // Stable, so among equal lengths the new offcuts stay ahead of the uncut bars, as they
        // were added.
        std::stable_sort(rack.after.begin(), rack.after.end(),
                         [](const DimensionRack::Bar& a, const DimensionRack::Bar& b) { return a.length > b.length; });
    }
    // Idle lines are matched only against racks past this index, so racks[d] goes on standing for
    // cuts.dimensions[d].
    const std::size_t planned = racks.size();
    for (const PlannedCuts::IdleRackLine& line : cuts.idleRack) {
        const auto same = [&](const DimensionRack& rack) { return rack.dimension == line.dimension; };
        auto at = std::find_if(racks.begin() + static_cast<std::ptrdiff_t>(planned), racks.end(), same);
        if (at == racks.end()) {
            racks.emplace_back().dimension = line.dimension;
            // Appending may have moved the vector's storage, so the iterator is taken afresh.
            at = racks.end() - 1;
        }
        for (long long k = 0; k < line.count; ++k)
            at->after.push_back({line.length, line.id.empty() ? newId() : line.id});
    }
    for (std::size_t d = planned; d < racks.size(); ++d)
        std::stable_sort(racks[d].after.begin(), racks[d].after.end(),
                         [](const DimensionRack::Bar& a, const DimensionRack::Bar& b) { return a.length > b.length; });
    return racks;
}

std::string rackCsv(const PlannedCuts& cuts)
{
    // Lengths go out through exactText, not the display text, since the file is meant to be read
    // back as stock.
    std::string csv = "dimension,length,id\n";
    const std::vector<DimensionRack> racks = rackOf(cuts);
    for (std::size_t d = 0; d < racks.size(); ++d)
        for (const DimensionRack::Bar& bar : racks[d].after)
            csv += csvField(spreadsheetSafe(racks[d].dimension)) + "," +
                   csvField(spreadsheetSafe(cuts.format.exactText(bar.length))) + "," +
                   csvField(spreadsheetSafe(bar.id)) + "\n";
    return csv;
}
