#pragma once

// What a cut report shows, whoever planned it: per dimension a section of
// bars, each cut from a stock of its own length, drawn to one scale.

#include "CutModel.h"
#include "ReportOutcome.h"

#include <string>
#include <vector>

struct ReportBar {
    double stockLength;  // inches
    StockCuts cuts;      // in cut order
    // The stocks, numbered from 1 in plan order, that this drawing stands
    // for when equal bars are drawn once; empty: the bar's own position.
    std::vector<int> stockNumbers = {};
};

struct ReportSection {
    std::string dimension;
    std::string stockText;    // follows the dimension in the subtitle, as in " (288\")"
    std::string note;         // a line under the subtitle, or empty
    double scaleLength = 0;   // the length that spans the drawing width: the longest bar's
    std::vector<ReportBar> bars;
    double kerf = 0;          // drawn between cuts
    double trim = 0;          // drawn at the start of every bar
};

// The whole report as PDF bytes: per section an A4 section with a title,
// every bar to scale and a summary of the dimension's parts from `cutList`.
// No sections give a single page that says there is nothing to cut.
struct RenderedReport {
    bool rendered = false;
    std::string bytes;
    std::string failure;  // why not, in words for the user
};
RenderedReport renderReport(const std::vector<ReportSection>& sections, const CutList& cutList);

// A length as the report prints it for a stock: whole inches as an integer
// (288), others with up to three decimals (95.5).
std::string stockLengthText(double inches);
