#pragma once

// The drawing state of a report as it is written: the document, the page
// drawn on, the fonts, and the layout values in PDF points (origin at the
// bottom left of the page, y upwards).

#include <hpdf.h>

#include <optional>
#include <string>

struct ReportLayout {
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;  // the page added last
    HPDF_Font regularFont = nullptr;
    HPDF_Font boldFont = nullptr;

    float pageWidth = 0;
    float pageHeight = 0;
    float margin = 40;
    float cursorY = 0;  // y of the next thing to place

    // Of the dimension being drawn.
    float drawWidth = 0;
    float pointsPerInch = 0;
    double kerf = 0;
    double trim = 0;
};

// Adds an A4 portrait page, makes it the one drawn on and puts cursorY at
// its top margin.
void startPage(ReportLayout& layout);

// The width of `text` (WinAnsi bytes) in `font` at `size`, in points.
float textWidth(HPDF_Font font, float size, const std::string& text);

// `text` as it fits in `maxWidth`: whole, or its first characters followed
// by "..." (nothing at all when even that does not fit).
std::string fittedText(HPDF_Font font, float size, const std::string& text, float maxWidth);

// One text object: `text` (WinAnsi bytes) starting at (x, y), filled grey
// level `fill` when given, else in the colour the page has.
void showText(const ReportLayout& layout, HPDF_Font font, float size, float x, float y, const std::string& text,
              std::optional<float> fill = std::nullopt);

// The same, centred on `centreX` by the text's measured width.
void showCentredText(const ReportLayout& layout, HPDF_Font font, float size, float centreX, float y,
                     const std::string& text, std::optional<float> fill = std::nullopt);
