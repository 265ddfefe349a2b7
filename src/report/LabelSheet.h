#pragma once

// Labels to stick on the pieces as they come off the saw: one per piece,
// on the sheets of self-adhesive labels that office printers take.

#include "ReportSections.h"

#include <string>
#include <vector>

// What one label says. Texts are UTF-8.
struct PieceLabel {
    std::string partNumber;  // an offcut's: its ID
    std::string lengthText;
    std::string dimension;
    int bar = 0;  // the stock it is cut from, from 1
    int cut = 0;  // its place in that stock's cutting order, from 1
    int cutsInBar = 0;
    // An offcut to keep, cut off `bar`'s end: "offcut of bar 3" in place
    // of the cut.
    bool offcut = false;
};

// A sheet of labels: its page and its grid, in points from the page's top
// left corner.
struct LabelSheet {
    const char* name;
    float pageWidth, pageHeight;
    int across, down;
    float labelWidth, labelHeight;
    float left, top;       // of the first label
    float pitchX, pitchY;  // from one label to the next
};

// Letter, 30 labels of 2 5/8" x 1", 3 across and 10 down.
extern const LabelSheet kLetterLabels;
// A4, 24 labels of 70 x 37 mm, 3 across and 8 down.
extern const LabelSheet kA4Labels;
// The sheet called `name` ("letter-3x10", "a4-3x8"), or null.
const LabelSheet* labelSheetNamed(const std::string& name);

// One label per piece in the order given, row by row, as many sheets as it
// takes. Each shows the part number, the length, the dimension and "bar
// 12, cut 3 of 5", over the Code 128 barcode of the part number where
// Code 128 holds it, it fits the label's width and it leaves the text room
// to be whole where the label alone would; a long part number or dimension wraps and is set in
// smaller type, down to 4 points, until both are whole, and ends in "..."
// only where even that is too long. No labels give one empty sheet. The
// labels print in the fonts of `fonts`, as the shop sheet does.
RenderedReport renderLabels(const std::vector<PieceLabel>& labels, const LabelSheet& sheet,
                            const FontFiles& fonts = kDejaVuSans);
