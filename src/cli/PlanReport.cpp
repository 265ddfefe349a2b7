#include "PlannedCuts.h"

#include "BuyList.h"
#include "LeftOutPieces.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

// The rows of a dimension's summary: one per part number and length, in
// cut-list order, with the quantities of its lines added up; and the row
// of each demand.
std::vector<std::size_t> addParts(const CuttingProblem& problem, const LengthFormat& format, ReportSection& section)
{
    std::map<std::pair<std::string, Rational>, std::size_t> rowOf;
    std::vector<std::size_t> rows;
    for (const Demand& demand : problem.demands) {
        const auto [at, added] = rowOf.emplace(std::make_pair(demand.partNumber, demand.length), section.parts.size());
        if (added)
            section.parts.push_back({demand.partNumber, format.text(demand.length), 0, {}});
        section.parts[at->second].quantity += static_cast<long long>(demand.quantity);
        rows.push_back(at->second);
    }
    return rows;
}

ReportSection sectionOf(const PlannedCuts& cuts, const PlannedDimension& dimension, const DimensionRack& rack)
{
    const CuttingProblem& problem = dimension.problem;
    ReportSection section;
    section.dimension = problem.dimension;
    section.kerf = problem.kerf.nearestDouble();
    section.trim = problem.trim.nearestDouble();
    const LengthFormat& format = cuts.format;
    const std::vector<std::size_t> rowOfDemand = addParts(problem, format, section);

    std::set<Rational, std::greater<>> lengths;
    // The stop list: a row per piece length, longest first.
    std::map<Rational, ReportStop, std::greater<>> stops;
    // Equal bars, when grouped: of the same stock type, with the same parts
    // in the same order; a bar that an ID names, on the rack or of its
    // offcut, is drawn with it on its own.
    std::map<std::tuple<std::size_t, std::vector<int>, std::size_t>, std::size_t> drawnAs;
    const std::vector<BarEnd>& ends = rack.ends;
    for (std::size_t b = 0; b < dimension.plan().bars.size(); ++b) {
        const Bar& bar = dimension.plan().bars[b];
        const int stockNumber = static_cast<int>(b + 1);
        const Rational stockLength = problem.stock[bar.stockType].length;
        ReportBar drawn{stockLength.nearestDouble(), format.text(stockLength), {}, {}, {}, {stockNumber}};
        drawn.endText = barEndText(ends[b], format, rack.offcutIds[b]);
        drawn.keep = ends[b].keep;
        drawn.fromRack = dimension.onHand[bar.stockType];
        drawn.rackId = rack.barIds[b];
        lengths.insert(stockLength);
        for (std::uint32_t d : bar.cuts) {
            const Demand& demand = problem.demands[d];
            drawn.cuts.push_back(demand.length.nearestDouble());
            drawn.cutTexts.push_back(format.text(demand.length));
            drawn.cutParts.push_back(static_cast<int>(rowOfDemand[d]));
            section.parts[rowOfDemand[d]].stockNumbers.push_back(stockNumber);
            ReportStop& stop = stops[demand.length];
            stop.lengthText = drawn.cutTexts.back();
            ++stop.pieces;
            if (stop.stockNumbers.empty() || stop.stockNumbers.back() != stockNumber)
                stop.stockNumbers.push_back(stockNumber);
        }
        const bool named = !drawn.rackId.empty() || !rack.offcutIds[b].empty();
        const auto [at, added] =
            drawnAs.emplace(std::make_tuple(bar.stockType, drawn.cutParts, named ? b + 1 : 0), section.bars.size());
        if (cuts.groupBars && !added)
            section.bars[at->second].stockNumbers.push_back(stockNumber);
        else
            section.bars.push_back(std::move(drawn));
    }
    for (auto& [length, stop] : stops)
        section.stops.push_back(std::move(stop));
    section.scaleLength = (lengths.empty() ? problem.stock.front().length : *lengths.begin()).nearestDouble();

    std::string text;
    for (Rational length : lengths)
        text += (text.empty() ? "" : ", ") + format.text(length);
    if (problem.kerf > Rational(0))
        text += "; kerf " + format.text(problem.kerf);
    if (problem.trim > Rational(0))
        text += "; trim " + format.text(problem.trim);
    if (dimension.keep)
        text += "; keep " + format.text(*dimension.keep);
    section.stockText = " (" + text + ")";
    section.note = optimalityText(dimension, format);
    // On the sheet, no word of "optimal" beside a choice of pieces that is not proven.
    if (dimension.partial)
        section.note = partialText(cuts, dimension);
    // With a rack, what is bought apart from what comes from the rack; a
    // partial plan says so first, where the line cannot cut it off.
    if (std::find(dimension.onHand.begin(), dimension.onHand.end(), true) != dimension.onHand.end()) {
        const std::string bought = boughtText(dimension, figuresOf(dimension), format);
        section.note = dimension.partial      ? section.note + "; " + bought
                       : section.note.empty() ? bought
                                              : bought + "; " + section.note;
    }
    if (dimension.defaultStock)
        section.note = "no stock given: " + format.text(problem.stock.front().length) + " bars assumed" +
                       (section.note.empty() ? "" : "; " + section.note);
    return section;
}

}  // namespace

std::string reportDate()
{
    // Reproducible outputs: a whole number of seconds since 1970 stands
    // for the day the sources were made (reproducible-builds.org).
    std::time_t when = std::time(nullptr);
    std::tm day{};
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        errno = 0;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (*epoch >= '0' && *epoch <= '9' && *end == '\0' && errno == 0)
            when = static_cast<std::time_t>(seconds);
        gmtime_r(&when, &day);
    } else {
        localtime_r(&when, &day);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

Report planReport(const PlannedCuts& cuts, const std::string& cutListPath, const std::string& date)
{
    Report report;
    report.look = ReportLook::shopSheet;
    report.source = cutListPath.substr(cutListPath.find_last_of('/') + 1);
    report.date = date;
    const std::vector<DimensionRack> racks = rackOf(cuts);
    for (std::size_t d = 0; d < cuts.dimensions.size(); ++d)
        report.sections.push_back(sectionOf(cuts, cuts.dimensions[d], racks[d]));
    if (!cuts.leftOut.empty())
        report.frontTables.push_back(leftOutTable(cuts));
    report.frontTables.push_back(buyTable(cuts));
    return report;
}

std::vector<PieceLabel> pieceLabels(const PlannedCuts& cuts)
{
    std::vector<PieceLabel> labels;
    const std::vector<DimensionRack> racks = rackOf(cuts);
    for (std::size_t d = 0; d < cuts.dimensions.size(); ++d) {
        const PlannedDimension& dimension = cuts.dimensions[d];
        const CuttingProblem& problem = dimension.problem;
        for (std::size_t b = 0; b < dimension.plan().bars.size(); ++b) {
            const Bar& bar = dimension.plan().bars[b];
            const int barNumber = static_cast<int>(b + 1);
            for (std::size_t k = 0; k < bar.cuts.size(); ++k) {
                const Demand& demand = problem.demands[bar.cuts[k]];
                labels.push_back({demand.partNumber, cuts.format.text(demand.length), problem.dimension, barNumber,
                                  static_cast<int>(k + 1), static_cast<int>(bar.cuts.size())});
            }
            // The offcut comes off last, when the bar's end is cut free.
            if (const std::string& id = racks[d].offcutIds[b]; !id.empty())
                labels.push_back(
                    {id, cuts.format.text(racks[d].ends[b].length), problem.dimension, barNumber, 0, 0, true});
        }
    }
    return labels;
}
