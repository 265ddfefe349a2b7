#include "LabelSheet.h"

#include "Code128.h"
#include "PdfDocument.h"
#include "ReportFonts.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kInch = 72;
constexpr float kMillimetre = 72 / 25.4f;

// Inside a label, in points: the room kept clear at its edges (label
// sheets are fed a little off, and printers leave the page's edge blank),
// the type sizes of the part number and of the dimension from the largest
// down.
constexpr float kInsetX = 12;
constexpr float kInsetY = 6;
constexpr float kPartSizes[] = {14, 12, 11, 10, 9, 8, 7, 6, 5, 4};
constexpr float kDimensionSizes[] = {8, 7, 6, 5, 4};
// Of DejaVu Sans (Helvetica's are a little less), per point of size: above
// the baseline, below it, and from one line to the next.
constexpr float kCapHeight = 0.73f;
constexpr float kDescent = 0.24f;
constexpr float kLeading = 1.1f;
// Long part numbers and dimensions break after these as well as at spaces.
constexpr const char* kBreaks = "-/";

// The type under the part number and the steps between its lines: roomy
// on a label of text alone; tight where a barcode leaves a short label
// too little room for the roomy steps.
struct Spacing {
    float partGap;        // between the part number and the length
    float lengthSize;     //
    float smallSize;      // of the place, and the largest of the dimension
    float dimensionDrop;  // from the length's baseline to the dimension's first
    float placeDrop;      // from the dimension's last baseline to the place's
};
constexpr Spacing kRoomy{3, 13, 8, 12, 10};
constexpr Spacing kTight{2, 11, 7, 9, 8};

// The barcode, along the label's bottom edge. A module is the width of the
// narrowest bar: the widest of these that fits, 5, 4 or 3 dots of a
// 300 dpi printer (10, 8 or 6 at 600 dpi), the narrowest 0.254 mm (10
// mils), which handheld scanners and phones read. The symbol with its
// quiet zones keeps clear of the label's sides by kBarcodeSide; its bars
// are a quarter of the label's height, at most kTallestBars.
constexpr float kModuleWidths[] = {1.2f, 0.96f, 0.72f};
constexpr float kBarcodeSide = 3;
constexpr float kBarsBottom = 5;  // above the label's bottom edge
constexpr float kBarsGap = 3;     // between the text and the bars
constexpr float kTallestBars = 28;

std::string placeText(const PieceLabel& label)
{
    if (label.offcut)
        return "offcut of bar " + std::to_string(label.bar);
    return "bar " + std::to_string(label.bar) + ", cut " + std::to_string(label.cut) + " of " +
           std::to_string(label.cutsInBar);
}

// Lines of text in one size.
struct Lines {
    std::vector<std::string> lines;
    float size = 0;

    // From the first line's cap height to the last one's descent.
    float height() const
    {
        return lines.empty() ? 0 : size * (kCapHeight + kDescent + kLeading * static_cast<float>(lines.size() - 1));
    }
};

Lines wrapped(HPDF_Font font, float size, const std::string& text, float width)
{
    return {wrappedText(font, size, text, width, kBreaks), size};
}

// `text` cut to the lines that fit in `room` of height (one at least), the
// last ending in "..." when some are left out.
void cutToRoom(Lines& text, HPDF_Font font, float width, float room)
{
    const float firstLine = text.size * (kCapHeight + kDescent);
    const auto fit = static_cast<std::size_t>(std::max(0.0f, room - firstLine) / (text.size * kLeading)) + 1;
    if (text.lines.size() <= fit)
        return;
    std::string rest;
    for (std::size_t k = fit - 1; k < text.lines.size(); ++k)
        rest += (rest.empty() ? "" : " ") + text.lines[k];
    text.lines.resize(fit);
    text.lines.back() = fittedText(font, text.size, rest, width);
}

// What a label shows, laid out: the part number (no lines when it has
// none) and the dimension (a line at least).
struct LabelLines {
    Lines part, dimension;
    Spacing spacing = kRoomy;
    bool whole = true;  // nothing cut short

    float partHeight() const { return part.lines.empty() ? 0 : part.height() + spacing.partGap; }
    // From the length's top to the bottom of the place line.
    float lowerHeight() const
    {
        return spacing.lengthSize * kCapHeight + spacing.dimensionDrop + dimension.height() -
               dimension.size * (kCapHeight + kDescent) + spacing.placeDrop + spacing.smallSize * kDescent;
    }
};

// The part number and the dimension in the largest type that holds both
// whole within `height`: the dimension keeps its usual size as long as the
// part number fits in any. What is too long even in the smallest type of
// both ends in "...": the dimension after two lines, the part number where
// the label ends.
LabelLines labelLines(const ReportLayout& layout, const std::string& partNumber, const std::string& dimension,
                      float width, float height, const Spacing& spacing)
{
    LabelLines label;
    label.spacing = spacing;
    for (float dimensionSize : kDimensionSizes) {
        if (dimensionSize > spacing.smallSize)
            continue;
        label.dimension = wrapped(layout.regularFont, dimensionSize, dimension, width);
        for (float partSize : kPartSizes) {
            label.part =
                partNumber.empty() ? Lines{{}, partSize} : wrapped(layout.boldFont, partSize, partNumber, width);
            if (label.partHeight() + label.lowerHeight() <= height)
                return label;
        }
    }
    label.whole = false;
    const float size = label.dimension.size;
    cutToRoom(label.dimension, layout.regularFont, width, size * (kCapHeight + kDescent + kLeading));
    cutToRoom(label.part, layout.boldFont, width, height - label.lowerHeight() - spacing.partGap);
    return label;
}

// The barcode of `text` in the widest module that fits `width` with its
// quiet zones; none where Code 128 cannot hold the text or even the
// narrowest module is too wide.
struct Barcode {
    std::vector<bool> modules;
    float module = 0;
};
std::optional<Barcode> barcodeFor(const std::string& text, float width)
{
    std::optional<std::vector<bool>> modules = code128Modules(text);
    if (!modules)
        return std::nullopt;
    for (float module : kModuleWidths)
        if (static_cast<float>(modules->size() + 2 * kCode128QuietModules) * module <= width)
            return Barcode{std::move(*modules), module};
    return std::nullopt;
}

// The bars as filled rectangles, a run of dark modules each, from (left,
// bottom) up `height`.
void drawBars(const ReportLayout& layout, const Barcode& barcode, float left, float bottom, float height)
{
    HPDF_Page_SetGrayFill(layout.page, 0);
    for (std::size_t k = 0; k < barcode.modules.size();) {
        std::size_t end = k;
        while (end < barcode.modules.size() && barcode.modules[end] == barcode.modules[k])
            ++end;
        if (barcode.modules[k])
            HPDF_Page_Rectangle(layout.page, left + barcode.module * static_cast<float>(k), bottom,
                                barcode.module * static_cast<float>(end - k), height);
        k = end;
    }
    HPDF_Page_Fill(layout.page);
}

// One label with its top left corner at (x, top), y upwards as on the
// page: the part number over the length, the dimension and the piece's
// place, as one block centred in the room above the barcode, and the
// barcode centred along the bottom edge.
void drawLabel(const ReportLayout& layout, const LabelSheet& sheet, const PieceLabel& label, float x, float top)
{
    const float left = x + kInsetX, width = sheet.labelWidth - 2 * kInsetX;
    std::optional<Barcode> barcode = barcodeFor(label.partNumber, sheet.labelWidth - 2 * kBarcodeSide);
    const float barsHeight = std::min(sheet.labelHeight / 4, kTallestBars);
    const std::string partNumber = shownText(layout, label.partNumber);
    const std::string dimension = shownText(layout, label.dimension);
    const auto textRoom = [&] {
        return sheet.labelHeight - kInsetY - (barcode ? kBarsBottom + barsHeight + kBarsGap : kInsetY);
    };
    LabelLines lines = labelLines(layout, partNumber, dimension, width, textRoom(), kRoomy);
    if (!lines.whole && barcode)
        lines = labelLines(layout, partNumber, dimension, width, textRoom(), kTight);
    // The text comes first: a name that the barcode would cut short gets
    // the whole label where that holds it whole.
    if (!lines.whole && barcode) {
        barcode.reset();
        const LabelLines alone = labelLines(layout, partNumber, dimension, width, textRoom(), kRoomy);
        if (alone.whole)
            lines = alone;
        else
            barcode = barcodeFor(label.partNumber, sheet.labelWidth - 2 * kBarcodeSide);
    }
    const Spacing& spacing = lines.spacing;

    const float part = lines.partHeight();
    const float blockTop = top - kInsetY - (textRoom() - part - lines.lowerHeight()) / 2;
    const auto showLines = [&](HPDF_Font font, const Lines& text, float firstBaseline) {
        for (std::size_t k = 0; k < text.lines.size(); ++k)
            showText(layout, font, text.size, left, firstBaseline - text.size * kLeading * static_cast<float>(k),
                     text.lines[k]);
    };
    showLines(layout.boldFont, lines.part, blockTop - lines.part.size * kCapHeight);

    const float lengthY = blockTop - part - spacing.lengthSize * kCapHeight;
    showText(layout, layout.boldFont, spacing.lengthSize, left, lengthY,
             fittedText(layout.boldFont, spacing.lengthSize, shownText(layout, label.lengthText), width));
    const float dimensionY = lengthY - spacing.dimensionDrop;
    showLines(layout.regularFont, lines.dimension, dimensionY);
    const float lastDimensionY =
        dimensionY - lines.dimension.size * kLeading * static_cast<float>(lines.dimension.lines.size() - 1);
    showText(layout, layout.regularFont, spacing.smallSize, left, lastDimensionY - spacing.placeDrop, placeText(label));

    if (barcode) {
        const float symbolWidth = barcode->module * static_cast<float>(barcode->modules.size());
        drawBars(layout, *barcode, x + (sheet.labelWidth - symbolWidth) / 2, top - sheet.labelHeight + kBarsBottom,
                 barsHeight);
    }
}

}  // namespace

const LabelSheet kLetterLabels = {
    "letter-3x10",   8.5f * kInch, 11 * kInch,    3,     10, 2.625f * kInch, kInch,
    0.1875f * kInch, 0.5f * kInch, 2.75f * kInch, kInch,
};

const LabelSheet kA4Labels = {
    "a4-3x8",           210 * kMillimetre, 297 * kMillimetre, 3, 8, 70 * kMillimetre, 37 * kMillimetre, 0,
    0.5f * kMillimetre, 70 * kMillimetre,  37 * kMillimetre,
};

const LabelSheet* labelSheetNamed(const std::string& name)
{
    for (const LabelSheet* sheet : {&kLetterLabels, &kA4Labels})
        if (name == sheet->name)
            return sheet;
    return nullptr;
}

RenderedReport renderLabels(const std::vector<PieceLabel>& labels, const LabelSheet& sheet, const FontFiles& fonts)
{
    return renderDocument(ReportLook::shopSheet, fonts, [&](ReportLayout& layout) {
        const std::size_t perSheet = static_cast<std::size_t>(sheet.across * sheet.down);
        for (std::size_t k = 0; k < std::max<std::size_t>(labels.size(), 1); ++k) {
            if (k % perSheet == 0) {
                layout.page = HPDF_AddPage(layout.pdf);
                HPDF_Page_SetWidth(layout.page, sheet.pageWidth);
                HPDF_Page_SetHeight(layout.page, sheet.pageHeight);
            }
            if (k >= labels.size())
                break;
            const auto place = static_cast<int>(k % perSheet);
            const float x = sheet.left + sheet.pitchX * static_cast<float>(place % sheet.across);
            const float top = sheet.pageHeight - sheet.top - sheet.pitchY * static_cast<float>(place / sheet.across);
            drawLabel(layout, sheet, labels[k], x, top);
        }
    });
}
