#include "PlannedCuts.h"

#include <algorithm>
#include <functional>
#include <set>

std::vector<ReportSection> reportSections(const PlannedCuts& cuts)
{
    std::vector<ReportSection> sections;
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        ReportSection& section = sections.emplace_back();
        section.dimension = problem.dimension;
        section.kerf = problem.kerf;
        section.trim = problem.trim;
        std::set<double, std::greater<>> lengths;
        for (const Bar& bar : dimension.plan.bars) {
            const double length = problem.stock[bar.stockType].length;
            lengths.insert(length);
            ReportBar& drawn = section.bars.emplace_back();
            drawn.stockLength = length;
            for (std::uint32_t d : bar.cuts)
                drawn.cuts.push_back(problem.demands[d].length);
        }
        section.scaleLength = lengths.empty() ? problem.stock.front().length : *lengths.begin();

        // One length and a plain saw read as the window's report does.
        std::string text;
        for (double length : lengths)
            text += (text.empty() ? "" : ", ") + stockLengthText(length) + "\"";
        if (problem.kerf > 0)
            text += "; kerf " + numberText(problem.kerf) + "\"";
        if (problem.trim > 0)
            text += "; trim " + numberText(problem.trim) + "\"";
        section.stockText = " (" + text + ")";
    }
    return sections;
}

CutList reportCutList(const PlannedCuts& cuts)
{
    CutList cutList;
    for (const PlannedDimension& dimension : cuts.dimensions)
        for (const Demand& demand : dimension.problem.demands)
            cutList.push_back({demand.partNumber, demand.length, static_cast<int>(demand.quantity),
                               dimension.problem.dimension});
    return cutList;
}
