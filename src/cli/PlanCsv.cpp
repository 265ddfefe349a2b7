/*
 * Writes the planned cuts as comma-separated text, one row for each piece cut, so what belongs to
 * a bar is repeated on each of its rows and a bar without cuts gives none.
 */
#include "PlannedCuts.h"

#include "CsvRows.h"
#include "SpreadsheetText.h"

#include <ostream>

void writePlanCsv(const PlannedCuts& cuts, std::ostream& out)
{
    out << "dimension,bar,stock_length,stock_length_text,cut,part_number,length,length_text,line\n";
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        for (std::size_t b = 0; b < dimension.plan().bars.size(); ++b) {
            const Bar& bar = dimension.plan().bars[b];
            const Rational stockLength = problem.stock[bar.stockType].length;
            // Two columns in one text, in the order of the header, made once as they are the same
            // for every cut of the bar.
            const std::string stockTexts =
                numberText(stockLength) + "," + csvField(spreadsheetSafe(cuts.format.text(stockLength)));
            for (std::size_t k = 0; k < bar.cuts.size(); ++k) {
                const Demand& demand = problem.demands[bar.cuts[k]];
                // Bars and cuts are numbered from 1, bars anew in each dimension.
                out << csvField(spreadsheetSafe(problem.dimension)) << ',' << b + 1 << ',' << stockTexts << ',' << k + 1
                    << ',' << csvField(spreadsheetSafe(demand.partNumber)) << ',' << numberText(demand.length) << ','
                    << csvField(spreadsheetSafe(cuts.format.text(demand.length))) << ',' << demand.line << '\n';
            }
        }
    }
}
