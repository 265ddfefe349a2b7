/*
 * Turns a finished plan into plain text and bar fractions, so that drawing needs no exact
 * arithmetic. pictureOf goes through the dimensions, finds the longest stock of each as the scale,
 * and has spansOf lay out each bar it draws. The plan's bars and the rack's lists are matched by
 * position throughout.
 */
#include "PlanPicture.h"

#include "JobCheck.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

double ratio(Rational part, Rational whole) { return part.nearestDouble() / whole.nearestDouble(); }

// Lays the spans end to end from 0. With a longest stock of 192, a 96 bar with two pieces of 24
// and neither trim nor kerf gives pieces at 0 to 0.125 and 0.125 to 0.25, then an end up to 0.5.
std::vector<BarPicture::Span> spansOf(const CuttingProblem& problem, const Bar& bar, Rational longest)
{
    std::vector<BarPicture::Span> spans;
    double at = 0;
    const auto add = [&](BarPicture::Span::Kind kind, Rational length, std::size_t demand) {
        const double to = at + ratio(length, longest);
        spans.push_back({kind, at, to, demand});
        at = to;
    };
    if (problem.trim > Rational(0))
        add(BarPicture::Span::trim, problem.trim, 0);
    for (std::size_t k = 0; k < bar.cuts.size(); ++k) {
        // A kerf is drawn between pieces only, so three pieces show two; a cut after the last
        // piece counts into the end.
        if (k > 0 && problem.kerf > Rational(0))
            add(BarPicture::Span::kerf, problem.kerf, 0);
        add(BarPicture::Span::piece, problem.demands[bar.cuts[k]].length, bar.cuts[k]);
    }
    const double stock = ratio(problem.stock[bar.stockType].length, longest);
    if (at < stock)
        spans.push_back({BarPicture::Span::end, at, stock, 0});
    return spans;
}

}  // namespace

PlanPicture pictureOf(const PlannedCuts& cuts, bool equalOnce)
{
    PlanPicture picture;
    std::istringstream summary(planSummary(cuts));
    for (std::string line; std::getline(summary, line);)
        picture.summary.push_back(line);
    const std::vector<DimensionRack> racks = rackOf(cuts);
    for (std::size_t d = 0; d < cuts.dimensions.size(); ++d) {
        const PlannedDimension& dimension = cuts.dimensions[d];
        const CuttingProblem& problem = dimension.problem;
        const DimensionRack& rack = racks[d];
        DimensionPicture shown;
        shown.dimension = problem.dimension;
        shown.proven = optimalityText(dimension, cuts.format);
        // The three lists grow together, so a span's `demand` is an index into each of them.
        for (const Demand& demand : problem.demands) {
            shown.parts.push_back(demand.partNumber);
            shown.lengths.push_back(cuts.format.text(demand.length));
            shown.rows.push_back(rowOfLine(demand.line));
        }
        Rational longest = 0;
        for (const StockType& type : problem.stock)
            longest = std::max(longest, type.length);
        // Maps a stock type and its cuts, in their order, to the place in shown.bars, which is not
        // the bar's number in the plan.
        std::map<std::pair<std::size_t, std::vector<std::uint32_t>>, std::size_t> firstOf;
        const std::vector<Bar>& bars = dimension.plan().bars;
        for (std::size_t b = 0; b < bars.size(); ++b) {
            const Bar& bar = bars[b];
            // A bar with a rack ID is drawn by itself, since folding it into another would lose
            // the ID.
            if (equalOnce && rack.barIds[b].empty()) {
                const auto [at, added] = firstOf.emplace(std::make_pair(bar.stockType, bar.cuts), shown.bars.size());
                if (!added) {
                    // Three equal bars numbered 0, 1 and 2 become one with first 0 and count 3;
                    // its end text is that of bar 0.
                    ++shown.bars[at->second].count;
                    continue;
                }
            }
            BarPicture drawn;
            drawn.spans = spansOf(problem, bar, longest);
            drawn.length = ratio(problem.stock[bar.stockType].length, longest);
            drawn.first = b;
            drawn.stock = cuts.format.text(problem.stock[bar.stockType].length);
            if (dimension.onHand[bar.stockType])
                drawn.stock += " from the rack" + (rack.barIds[b].empty() ? std::string() : " " + rack.barIds[b]);
            drawn.endText = barEndText(rack.ends[b], cuts.format, rack.offcutIds[b]);
            drawn.keep = rack.ends[b].keep;
            shown.bars.push_back(std::move(drawn));
        }
        picture.dimensions.push_back(std::move(shown));
    }
    return picture;
}
