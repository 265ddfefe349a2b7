#include "LabelSheet.h"

#include "PdfDocument.h"
#include "ReportFonts.h"

#include <algorithm>

namespace {

constexpr float kInch = 72;
constexpr float kMillimetre = 72 / 25.4f;

// Inside a label, in points: the room kept clear at its edges (label
// sheets are fed a little off, and printers leave the page's edge blank),
// the type sizes of the part number and of the dimension from the largest
// down, and the lines under the part number, their baselines from the
// length's.
constexpr float kInsetX = 12;
constexpr float kInsetY = 6;
constexpr float kPartSizes[] = {14, 12, 11, 10, 9, 8, 7, 6, 5, 4};
constexpr float kDimensionSizes[] = {8, 7, 6, 5, 4};
constexpr float kPartGap = 3;  // between the part number and the length
constexpr float kLengthSize = 13;
constexpr float kSmallSize = 8;
constexpr float kDimensionDrop = 12;  // to the dimension's first line
constexpr float kPlaceDrop = 10;      // from the dimension's last line to the place
// Of DejaVu Sans (Helvetica's are a little less), per point of size: above
// the baseline, below it, and from one line to the next.
constexpr float kCapHeight = 0.73f;
constexpr float kDescent = 0.24f;
constexpr float kLeading = 1.1f;
// Long part numbers and dimensions break after these as well as at spaces.
constexpr const char* kBreaks = "-/";

std::string placeText(const PieceLabel& label)
{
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

    float partHeight() const { return part.lines.empty() ? 0 : part.height() + kPartGap; }
    // From the length's top to the bottom of the place line.
    float lowerHeight() const
    {
        return kLengthSize * kCapHeight + kDimensionDrop + dimension.height() -
               dimension.size * (kCapHeight + kDescent) + kPlaceDrop + kSmallSize * kDescent;
    }
};

// The part number and the dimension in the largest type that holds both
// whole within `height`: the dimension keeps its usual size as long as the
// part number fits in any. What is too long even in the smallest type of
// both ends in "...": the dimension after two lines, the part number where
// the label ends.
LabelLines labelLines(const ReportLayout& layout, const std::string& partNumber, const std::string& dimension,
                      float width, float height)
{
    LabelLines label;
    for (float dimensionSize : kDimensionSizes) {
        label.dimension = wrapped(layout.regularFont, dimensionSize, dimension, width);
        for (float partSize : kPartSizes) {
            label.part =
                partNumber.empty() ? Lines{{}, partSize} : wrapped(layout.boldFont, partSize, partNumber, width);
            if (label.partHeight() + label.lowerHeight() <= height)
                return label;
        }
    }
    const float size = label.dimension.size;
    cutToRoom(label.dimension, layout.regularFont, width, size * (kCapHeight + kDescent + kLeading));
    cutToRoom(label.part, layout.boldFont, width, height - label.lowerHeight() - kPartGap);
    return label;
}

// One label with its top left corner at (x, top), y upwards as on the
// page: the part number over the length, the dimension and the piece's
// place, as one block centred in the label.
void drawLabel(const ReportLayout& layout, const LabelSheet& sheet, const PieceLabel& label, float x, float top)
{
    const float left = x + kInsetX, width = sheet.labelWidth - 2 * kInsetX;
    const LabelLines lines = labelLines(layout, shownText(layout, label.partNumber), shownText(layout, label.dimension),
                                        width, sheet.labelHeight - 2 * kInsetY);
    const float part = lines.partHeight();
    const float blockTop = top - (sheet.labelHeight - part - lines.lowerHeight()) / 2;
    const auto showLines = [&](HPDF_Font font, const Lines& text, float firstBaseline) {
        for (std::size_t k = 0; k < text.lines.size(); ++k)
            showText(layout, font, text.size, left, firstBaseline - text.size * kLeading * static_cast<float>(k),
                     text.lines[k]);
    };
    showLines(layout.boldFont, lines.part, blockTop - lines.part.size * kCapHeight);

    const float lengthY = blockTop - part - kLengthSize * kCapHeight;
    showText(layout, layout.boldFont, kLengthSize, left, lengthY,
             fittedText(layout.boldFont, kLengthSize, shownText(layout, label.lengthText), width));
    const float dimensionY = lengthY - kDimensionDrop;
    showLines(layout.regularFont, lines.dimension, dimensionY);
    const float lastDimensionY =
        dimensionY - lines.dimension.size * kLeading * static_cast<float>(lines.dimension.lines.size() - 1);
    showText(layout, layout.regularFont, kSmallSize, left, lastDimensionY - kPlaceDrop, placeText(label));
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
