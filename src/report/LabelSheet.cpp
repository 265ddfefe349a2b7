#include "LabelSheet.h"

#include "PdfDocument.h"
#include "ReportFonts.h"

#include <algorithm>

namespace {

constexpr float kInch = 72;
constexpr float kMillimetre = 72 / 25.4f;

// Inside a label, in points: the room kept clear at its edges (label
// sheets are fed a little off, and printers leave the page's edge blank),
// the part number's type sizes from the largest down, and the lines under
// it, their baselines from the length's.
constexpr float kInsetX = 12;
constexpr float kInsetY = 6;
constexpr float kPartSizes[] = {14, 12, 11, 10, 9, 8, 7, 6};
constexpr float kPartGap = 3;  // between the part number and the length
constexpr float kLengthSize = 13;
constexpr float kSmallSize = 8;
constexpr float kDimensionDrop = 12;
constexpr float kPlaceDrop = 22;
// Of Helvetica, per point of size: above the baseline, below it, and from
// one line to the next.
constexpr float kCapHeight = 0.72f;
constexpr float kDescent = 0.21f;
constexpr float kLeading = 1.1f;
// From the length's top to the bottom of the last line.
constexpr float kLowerLines = kLengthSize * kCapHeight + kPlaceDrop + kSmallSize * kDescent;

std::string placeText(const PieceLabel& label)
{
    return "bar " + std::to_string(label.bar) + ", cut " + std::to_string(label.cut) + " of " +
           std::to_string(label.cutsInBar);
}

float partHeight(std::size_t lines, float size)
{
    return size * (kCapHeight + kDescent) + size * kLeading * static_cast<float>(lines - 1);
}

// The part number in the largest type that holds it whole within `room`
// of height: its lines and their size. At the smallest size a number too
// long even for that ends in "...".
std::pair<std::vector<std::string>, float> partLines(const ReportLayout& layout, const std::string& partNumber,
                                                     float width, float room)
{
    for (float size : kPartSizes) {
        const std::vector<std::string> lines = wrappedText(layout.boldFont, size, partNumber, width, "-/");
        if (partHeight(lines.size(), size) <= room)
            return {lines, size};
    }
    const float size = kPartSizes[std::size(kPartSizes) - 1];
    std::vector<std::string> lines = wrappedText(layout.boldFont, size, partNumber, width, "-/");
    const auto fit = static_cast<std::size_t>((room - partHeight(1, size)) / (size * kLeading)) + 1;
    if (lines.size() > fit) {
        std::string rest;
        for (std::size_t k = fit - 1; k < lines.size(); ++k)
            rest += (rest.empty() ? "" : " ") + lines[k];
        lines.resize(fit);
        lines.back() = fittedText(layout.boldFont, size, rest, width);
    }
    return {lines, size};
}

// One label with its top left corner at (x, top), y upwards as on the
// page: the part number over the length, the dimension and the piece's
// place, as one block centred in the label.
void drawLabel(const ReportLayout& layout, const LabelSheet& sheet, const PieceLabel& label, float x, float top)
{
    const float left = x + kInsetX, width = sheet.labelWidth - 2 * kInsetX;
    const float room = sheet.labelHeight - 2 * kInsetY - kPartGap - kLowerLines;
    const auto [lines, size] = partLines(layout, shownText(layout, label.partNumber), width, room);
    const float part = label.partNumber.empty() ? 0 : partHeight(lines.size(), size) + kPartGap;
    const float blockTop = top - (sheet.labelHeight - part - kLowerLines) / 2;
    for (std::size_t k = 0; part > 0 && k < lines.size(); ++k)
        showText(layout, layout.boldFont, size, left,
                 blockTop - size * kCapHeight - size * kLeading * static_cast<float>(k), lines[k]);

    const float lengthY = blockTop - part - kLengthSize * kCapHeight;
    showText(layout, layout.boldFont, kLengthSize, left, lengthY,
             fittedText(layout.boldFont, kLengthSize, shownText(layout, label.lengthText), width));
    showText(layout, layout.regularFont, kSmallSize, left, lengthY - kDimensionDrop,
             fittedText(layout.regularFont, kSmallSize, shownText(layout, label.dimension), width));
    showText(layout, layout.regularFont, kSmallSize, left, lengthY - kPlaceDrop, placeText(label));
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
