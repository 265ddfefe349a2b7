#include "LeftOutPieces.h"

#include "CsvRows.h"
#include "QuotedText.h"
#include "SpreadsheetText.h"

namespace {

constexpr const char* kHeading = "PARTIAL: these pieces are not planned";

}  // namespace

long long piecesLeftOut(const PlannedCuts& cuts, const std::string& dimension)
{
    long long pieces = 0;
    for (const LeftOutPiece& left : cuts.leftOut)
        if (left.dimension == dimension)
            pieces += left.demand.quantity;
    return pieces;
}

std::string leftOutCsv(const PlannedCuts& cuts)
{
    std::string csv = "part number,dimension,length,quantity\n";
    for (const LeftOutPiece& left : cuts.leftOut)
        csv += csvField(spreadsheetSafe(left.demand.partNumber)) + "," + csvField(spreadsheetSafe(left.dimension)) +
               "," + csvField(spreadsheetSafe(cuts.format.exactText(left.demand.length))) + "," +
               std::to_string(left.demand.quantity) + "\n";
    return csv;
}

std::string leftOutSummary(const PlannedCuts& cuts)
{
    if (cuts.leftOut.empty())
        return {};
    std::string summary = std::string(kHeading) + ":\n";
    for (const LeftOutPiece& left : cuts.leftOut)
        summary += "  " + escaped(left.dimension) + ": " + std::to_string(left.demand.quantity) + " x " +
                   cuts.format.text(left.demand.length) +
                   (left.demand.partNumber.empty() ? "" : " " + quotedText(left.demand.partNumber)) + " (line " +
                   std::to_string(left.demand.line) + ")\n";
    return summary;
}

ReportTable leftOutTable(const PlannedCuts& cuts)
{
    ReportTable table;
    table.title = kHeading;
    table.headers = {"Dimension", "Part #", "Length", "Qty", "Line"};
    table.numeric = {false, false, true, true, true};
    for (const LeftOutPiece& left : cuts.leftOut)
        table.rows.push_back({left.dimension, left.demand.partNumber, cuts.format.text(left.demand.length),
                              std::to_string(left.demand.quantity), std::to_string(left.demand.line)});
    return table;
}

std::string partialText(const PlannedCuts& cuts, const PlannedDimension& dimension)
{
    const long long pieces = piecesLeftOut(cuts, dimension.problem.dimension);
    return "PARTIAL: " + std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces") +
           " not planned: the stock on hand is short; the choice is not proven best";
}
