#pragma once

#include "LabelSheet.h"
#include "ReportSections.h"

#include <string>
#include <vector>

// A shop sheet of one dimension, `dimension`, whose parts are
// `partNumbers`: a 10" piece of each cut from one 96" bar.
inline Report shopSheetOf(const std::string& dimension, const std::vector<std::string>& partNumbers)
{
    ReportSection section;
    section.dimension = dimension;
    section.stockText = " (96\")";
    section.scaleLength = 96;
    ReportBar bar{96, "96\"", {}, {}, {}, {1}};
    for (const std::string& partNumber : partNumbers) {
        bar.cutParts.push_back(static_cast<int>(section.parts.size()));
        section.parts.push_back({partNumber, "10\"", 1, {1}});
        bar.cuts.push_back(10);
        bar.cutTexts.push_back("10\"");
    }
    section.bars.push_back(bar);
    Report report;
    report.look = ReportLook::shopSheet;
    report.source = "cuts.csv";
    report.date = "2023-11-14";
    report.sections = {section};
    return report;
}

// The labels of the same pieces.
inline std::vector<PieceLabel> labelsOf(const std::string& dimension, const std::vector<std::string>& partNumbers)
{
    std::vector<PieceLabel> labels;
    for (const std::string& partNumber : partNumbers)
        labels.push_back({partNumber, "10\"", dimension, 1, static_cast<int>(labels.size()) + 1,
                          static_cast<int>(partNumbers.size())});
    return labels;
}
