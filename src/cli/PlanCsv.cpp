#include "PlannedCuts.h"

namespace {

// Quoted as RFC 4180 asks when the text holds a comma, a quote, a line
// break or spaces at either end.
std::string csvField(const std::string& text)
{
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string planCsv(const PlannedCuts& cuts)
{
    std::string csv = "dimension,bar,stock_length,cut,part_number,length,line\n";
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        for (std::size_t b = 0; b < dimension.plan().bars.size(); ++b) {
            const Bar& bar = dimension.plan().bars[b];
            for (std::size_t k = 0; k < bar.cuts.size(); ++k) {
                const Demand& demand = problem.demands[bar.cuts[k]];
                csv += csvField(problem.dimension) + "," + std::to_string(b + 1) + "," +
                       numberText(problem.stock[bar.stockType].length) + "," + std::to_string(k + 1) + "," +
                       csvField(demand.partNumber) + "," + numberText(demand.length) + "," +
                       std::to_string(demand.line) + "\n";
            }
        }
    }
    return csv;
}
