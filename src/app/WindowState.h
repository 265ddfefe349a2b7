#pragma once

// Everything the "Material Optimizer" window reads and changes from one frame
// to the next. App::run owns one; tests build the window on a fresh one.

#include "CutModel.h"
#include "DocumentOpener.h"

#include <array>
#include <string>

// The entries of the dimension combo; the last one opens the custom field
// and is never given to a part.
inline constexpr std::array<const char*, 11> dimensionOptions = {
    "1/2 x 1/2", "1 x 1/2", "1 x 1",     "1-1/2 x 1",     "1-1/2 x 1-1/2", "2 x 1",
    "2 x 1-1/2", "2 x 2",   "2-1/2 x 2", "2-1/2 x 2-1/2", "Custom",
};
inline constexpr int kCustomDimension = 10;

struct WindowState {
    CutList cutList;
    StockLengthTable stockLengths;
    CutPlan cutPlan;
    bool resultsValid = false;  // the shown plan belongs to the current cut list and stock lengths

    // Entry form.
    char partNumberInput[25] = {};
    double lengthInput = 0.0;
    int quantityInput = 0;
    int currentDim = 0;  // index into dimensionOptions
    char customDim[32] = {};
    std::string selectedDim = dimensionOptions[0];  // the dimension "Add Part" gives
    bool pieceLimitReached =
        false;  // the last "Add Part" would have passed kMaxWindowPieces, and the form is unchanged since

    // Export: each flag asks for its dialog, which the next build opens.
    bool show_pdf_popup = false;
    bool show_pdf_failed_popup = false;
    std::string savedPath;    // of the last report, written or not
    std::string saveFailure;  // why the last report was not written
    DocumentOpener documentOpener;
};
