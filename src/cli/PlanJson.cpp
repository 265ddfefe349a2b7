/*
 * Streams the whole plan as one JSON document, in the order of the calls: each key is followed at
 * once by its value, and each begin needs its end. The rack's bar ends and ids are worked out once
 * for all dimensions, then each dimension is written beside its own share of them. Sums come from
 * the same figures as the text report, while the claims of proof come from the solver's result.
 * What has no value is mostly written as null, so that a reader finds the key anyway.
 */
#include "PlannedCuts.h"

#include "JsonStream.h"
#include "cutting/core/BarRule.h"
#include "cutting/heuristics/FewerPatterns.h"

#include <ostream>

namespace {

// What a plan is proven the least of: "cost", or with a rack "cost, then
// rack length" or, where only what it buys is proven, "cost".
std::string provenObjective(const Costs& costs, bool all)
{
    // `all` is false when only the bought part is proven; the rack part then goes unnamed, even
    // with the rack ranked.
    return std::string(objectiveName(costs.objective)) + (costs.rackFirst() && all ? ", then rack length" : "");
}

// `rack` must be that of this same dimension: its ends, bar ids and offcut ids are read by the
// index of the plan's bars.
void writeDimension(JsonStream& json, const PlannedDimension& dimension, const DimensionRack& rack)
{
    const std::optional<Rational>& keep = dimension.keep;
    const CuttingProblem& problem = dimension.problem;
    const SolvedPlan& solved = dimension.solved;
    // value() throws when the problem has no exact units, so such a problem must not get this far.
    // It comes before the first write, so no half-written dimension is left by it.
    const ExactUnits units = exactUnits(problem).value();
    json.beginObject();
    json.key("dimension"), json.value(problem.dimension);
    json.key("stock");
    json.beginArray();
    for (const StockType& type : problem.stock) {
        json.beginObject();
        json.key("length"), json.value(type.length.nearestDouble());
        json.key("count");
        // Null, and not 0, tells a type without a count from one with none to use.
        type.count ? json.value(*type.count) : json.null();
        json.key("cost"), json.value(type.cost.nearestDouble());
        json.key("fromRack"), json.value(bool(fromRack(type)));
        json.endObject();
    }
    json.endArray();
    json.key("defaultStock"), json.value(dimension.defaultStock);
    json.key("kerf"), json.value(problem.kerf.nearestDouble());
    json.key("trim"), json.value(problem.trim.nearestDouble());
    json.key("keep");
    keep ? json.value(keep->nearestDouble()) : json.null();
    json.key("bars");
    json.beginArray();
    const std::vector<BarEnd>& ends = rack.ends;
    // Runs over the ends and not over the bars, so there must be no more ends than bars.
    for (std::size_t b = 0; b < ends.size(); ++b) {
        const Bar& bar = dimension.plan().bars[b];
        json.beginObject();
        json.key("stockLength"), json.value(problem.stock[bar.stockType].length.nearestDouble());
        // The cast hands over a plain bool, whatever type the element has, so that the bool form
        // of value() is chosen.
        json.key("fromRack"), json.value(bool(dimension.onHand[bar.stockType]));
        json.key("rackId");
        rack.barIds[b].empty() ? json.null() : json.value(rack.barIds[b]);
        json.key("cuts");
        json.beginArray();
        for (std::uint32_t d : bar.cuts) {
            json.beginObject();
            json.key("partNumber"), json.value(problem.demands[d].partNumber);
            json.key("length"), json.value(problem.demands[d].length.nearestDouble());
            json.key("line"), json.value(problem.demands[d].line);
            json.endObject();
        }
        json.endArray();
        // What is left of the bar is counted in whole units and divided once: 250 units at 100 per
        // length give 2.5. How the bar ends plays no part in it, so the offcut below is not to be
        // added to it.
        json.key("waste"), json.value(nearestDouble(leftoverUnits(units, bar), units.perLength));
        json.key("offcut");
        ends[b].kind == BarEnd::offcut ? json.value(ends[b].length.nearestDouble()) : json.null();
        json.key("keep"), json.value(ends[b].keep);
        json.key("offcutId");
        rack.offcutIds[b].empty() ? json.null() : json.value(rack.offcutIds[b]);
        json.endObject();
    }
    json.endArray();
    const PlanFigures figures = figuresOf(dimension);
    json.key("barCount"), json.value(figures.bars);
    // These two keys are left out altogether, not written as null, when there is no earlier count
    // to compare with.
    if (dimension.differentBarsBefore) {
        json.key("differentBars"), json.value(differentBars(problem, dimension.plan()));
        json.key("differentBarsBefore"), json.value(*dimension.differentBarsBefore);
    }
    json.key("objective"), json.value(objectiveName(solved.costs.objective));
    // Value and bound both pass through inObjective, so a reader can compare the two directly.
    json.key("value"), json.value(solved.costs.inObjective(solved.value));
    json.key("lowerBound");
    solved.lowerBound ? json.value(solved.costs.inObjective(*solved.lowerBound)) : json.null();
    // A partial plan's choice of pieces is not proven, whatever its bars are.
    const bool proven = !dimension.partial;
    json.key("optimal"), json.value(proven && solved.optimal());
    json.key("partial"), json.value(dimension.partial);
    json.key("rackFirst"), json.value(solved.costs.rackFirst());
    json.key("proven");
    // Three outcomes: the whole objective, such as "cost, then rack length"; with the rack ranked
    // and only the buying proven, "cost"; otherwise null. A partial plan gets null in every case,
    // in step with its "optimal" of false.
    if (proven && solved.optimal())
        json.value(provenObjective(solved.costs, true));
    else if (proven && solved.costs.rackFirst() && boughtProven(solved))
        json.value(provenObjective(solved.costs, false));
    else
        json.null();
    json.key("stopped"), json.value(dimension.stopped);
    json.key("materialBought"), json.value(figures.bought.nearestDouble());
    json.key("cost"), json.value(figures.cost.nearestDouble());
    json.key("bought");
    json.beginObject();
    // Cannot wrap below zero, as the rack bars are counted among the same bars: 7 bars with 3 from
    // the rack leave 4. Length and cost repeat "materialBought" and "cost" above, from the same
    // sums.
    json.key("bars"), json.value(figures.bars - figures.rackBars);
    json.key("length"), json.value(figures.bought.nearestDouble());
    json.key("cost"), json.value(figures.cost.nearestDouble());
    json.endObject();
    json.key("fromRack");
    json.beginObject();
    json.key("bars"), json.value(figures.rackBars);
    json.key("length"), json.value(figures.rack.nearestDouble());
    json.endObject();
    json.key("wastePercent"), json.value(figures.wastePercent());
    json.endObject();
}

}  // namespace

void writePlanJson(const PlannedCuts& cuts, std::ostream& out)
{
    JsonStream json(out);
    json.beginObject();
    json.key("method"), json.value(cuts.method);
    json.key("unit"), json.value(unitName(cuts.format.unit));
    // The run's own kerf and trim; each dimension also writes those of its problem.
    json.key("kerf"), json.value(cuts.kerf.nearestDouble());
    json.key("trim"), json.value(cuts.trim.nearestDouble());
    json.key("dimensions");
    json.beginArray();
    // Gives one entry for each dimension, in the same order, as the loop pairs them by index.
    const std::vector<DimensionRack> racks = rackOf(cuts);
    for (std::size_t d = 0; d < cuts.dimensions.size(); ++d)
        writeDimension(json, cuts.dimensions[d], racks[d]);
    json.endArray();
    json.key("leftOut");
    json.beginArray();
    // Pieces left out stand beside the dimensions, not inside them, so each names its dimension.
    // The quantity is that of the pieces without a place.
    for (const LeftOutPiece& left : cuts.leftOut) {
        json.beginObject();
        json.key("dimension"), json.value(left.dimension);
        json.key("partNumber"), json.value(left.demand.partNumber);
        json.key("length"), json.value(left.demand.length.nearestDouble());
        json.key("quantity"), json.value(left.demand.quantity);
        json.key("line"), json.value(left.demand.line);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    out << "\n";
}
