#include "generatePDF.h"

#include "ReportFile.h"
#include "ReportSections.h"

#include <cstdio>

ReportOutcome generatePDF(const CutPlan& plan, const StockLengthTable& stockLengths, const CutList& cutList,
                          const std::string& path)
{
    std::vector<ReportSection> sections;
    for (const auto& [dimension, stocks] : plan) {
        const auto stockLength = stockLengths.find(dimension);
        if (stockLength == stockLengths.end())
            return {false, "no stock length for the dimension \"" + dimension + "\""};
        ReportSection& section = sections.emplace_back();
        section.dimension = dimension;
        section.stockText = " (" + std::to_string(stockLength->second) + "\")";
        section.scaleLength = stockLength->second;
        for (const StockCuts& cuts : stocks)
            section.bars.push_back({static_cast<double>(stockLength->second), cuts});
    }
    const RenderedReport report = renderReport(sections, cutList);
    if (!report.rendered)
        return {false, report.failure};
    return writeNewFile(path, report.bytes);
}

void custom_error_handler(unsigned long error_no, unsigned long detail_no, void* /*user_data*/)
{
    std::fprintf(stderr, "Haru PDF ERROR: error_no=0x%04x, detail_no=0x%04x\n", static_cast<unsigned>(error_no),
                 static_cast<unsigned>(detail_no));
}
