#pragma once

// The drawing state of a report as it is written: the document, the page
// drawn on, the fonts, and the layout values in PDF points (origin at the
// bottom left of the page, y upwards).

#include "ReportSections.h"

#include <hpdf.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

// The layout's fixed numbers, in points.
inline constexpr float kMargin = 40;
inline constexpr float kLabelColumn = 80;  // left of the bars, for the stock labels
inline constexpr float kRightGutter = 20;  // right of the longest bar
inline constexpr float kBarHeight = 40;
inline constexpr float kStockStep = 80;       // from one bar's top to the next
inline constexpr float kRoomForAStock = 100;  // above the margin, or the stock goes on a new page
// The shop sheet's header line sits in this band above the usual top
// margin's content; its footer in the bottom margin.
inline constexpr float kHeaderBand = 14;

struct ReportLayout {
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;  // the page added last
    HPDF_Font regularFont = nullptr;
    HPDF_Font boldFont = nullptr;
    ReportLook look = ReportLook::window;
    // The shop sheet's: the characters its fonts lack, which it prints as
    // their code points (see ReportFonts.h); null where none are gathered.
    std::set<char32_t>* unprintable = nullptr;

    float pageWidth = 0;
    float pageHeight = 0;
    float margin = kMargin;
    float cursorY = 0;  // y of the next thing to place

    // Of the dimension being drawn.
    std::string dimension;  // as the fonts print it
    float drawWidth = 0;
    float pointsPerUnit = 0;
    double kerf = 0;
    double trim = 0;

    // Every page so far with the dimension it shows, for the shop sheet's
    // headers and footers, drawn once the page count is known.
    std::vector<std::pair<HPDF_Page, std::string>> pages;
};

// Adds an A4 portrait page, makes it the one drawn on and puts cursorY at
// the top of its content.
void startPage(ReportLayout& layout);

// The x of the bars' left end.
inline float barLeft(const ReportLayout& layout) { return layout.margin + kLabelColumn; }

// Whether `font` takes text in UTF-8 (an embedded TrueType font); else in
// WinAnsi, one byte a character. The text functions below take text in
// the font's encoding, as shownText gives it.
bool isUnicode(HPDF_Font font);

// The width of `text` in `font` at `size`, in points.
float textWidth(HPDF_Font font, float size, const std::string& text);

// `text` as it fits in `maxWidth`: whole, or its first characters followed
// by "..." (nothing at all when even that does not fit).
std::string fittedText(HPDF_Font font, float size, const std::string& text, float maxWidth);

// `text` broken into lines of at most `maxWidth`: after a space or, when
// `breakAfter` holds one, after any of its characters; a word wider than
// a line is broken between characters. Never loses a character but the
// spaces it breaks at; at least one line.
std::vector<std::string> wrappedText(HPDF_Font font, float size, const std::string& text, float maxWidth,
                                     const std::string& breakAfter = "");

// One text object: `text` starting at (x, y), filled grey level `fill`;
// right-to-left runs of UTF-8 text in the order they read (see
// VisualOrder.h).
void showText(const ReportLayout& layout, HPDF_Font font, float size, float x, float y, const std::string& text,
              float fill = 0);

// The same, centred on `centreX` by the text's measured width.
void showCentredText(const ReportLayout& layout, HPDF_Font font, float size, float centreX, float y,
                     const std::string& text, float fill = 0);

// How a shape is painted: filled and stroked in grey levels, each only
// when given. Every shape sets all it uses, whatever was painted before.
struct Paint {
    std::optional<float> fill;
    std::optional<float> stroke;
    float lineWidth = 1;
};
void setPaint(HPDF_Page page, const Paint& paint);
// Ends the path drawn since setPaint as the paint asks.
void paintPath(HPDF_Page page, const Paint& paint);
void paintRectangle(HPDF_Page page, float x, float y, float width, float height, const Paint& paint);
