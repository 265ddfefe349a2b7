#pragma once

// What the plan tab draws, worked out once per plan: the summary tilsa-plan
// prints, and per dimension its bars to scale, with the marks of the sheet.
// Plain data, so that drawing a frame only places it.

#include "PlannedCuts.h"

#include <cstddef>
#include <string>
#include <vector>

struct BarPicture {
    // Along the bar, as fractions of the longest stock of its dimension.
    struct Span {
        enum Kind { trim, piece, kerf, end } kind;
        double from, to;
        std::size_t demand = 0;  // of a piece
    };
    std::vector<Span> spans;
    double length = 1;      // its stock's, as a fraction of the longest
    std::size_t first = 0;  // the bar's number in the plan, from 0
    std::size_t count = 1;  // equal bars drawn as this one
    std::string stock;      // "96\"", "96\" from the rack R2"
    std::string endText;    // "offcut 37 1/4\"", "KEEP offcut R5 12\"", "waste 3/8\""
    bool keep = false;
};

struct DimensionPicture {
    std::string dimension;
    std::string proven;  // "optimal: no plan uses fewer bars", or the gap
    std::vector<BarPicture> bars;
    // Per demand: its part, its length as the tape reads it, its cut-list row.
    std::vector<std::string> parts, lengths;
    std::vector<std::size_t> rows;
};

struct PlanPicture {
    std::vector<std::string> summary;  // lines
    std::vector<DimensionPicture> dimensions;
};

// `equalOnce`: equal bars (the same stock and cuts) are drawn once with
// their count, in the order of the first of them.
PlanPicture pictureOf(const PlannedCuts& cuts, bool equalOnce);
