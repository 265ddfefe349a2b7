#include "PageFrame.h"

#include "ReportFonts.h"

#include <algorithm>

namespace {

constexpr float kFrameSize = 8;
// A dimension too long for the header shrinks to this at most, then ends
// in "..." (the section's title shows it whole).
constexpr float kSmallestDimensionSize = 5;
constexpr float kHeaderDrop = 26;  // from the page's top to the header's baseline
constexpr float kRuleDrop = 30;
constexpr float kFooterRise = 24;  // from the page's bottom to the footer's baseline
constexpr float kGap = 12;         // between the header's two ends
const Paint kRule{std::nullopt, 0.5f, 0.5f};

}  // namespace

void drawPageFrames(const ReportLayout& layout, const std::string& source, const std::string& date)
{
    const std::string pageCount = std::to_string(layout.pages.size());
    const std::string dateText = shownText(layout, date);
    const float left = layout.margin, right = layout.pageWidth - layout.margin, width = right - left;
    for (std::size_t k = 0; k < layout.pages.size(); ++k) {
        ReportLayout framed;  // only its page is drawn on
        framed.page = layout.pages[k].first;
        const float top = layout.pageHeight - kHeaderDrop;

        // The date always whole; the source name and the dimension share
        // the rest, the name at most half of it.
        const float dateWidth = textWidth(layout.regularFont, kFrameSize, dateText);
        const std::string sourceText =
            fittedText(layout.regularFont, kFrameSize, shownText(layout, source), (width - dateWidth - kGap) / 2);
        const std::string sourceAndDate = sourceText.empty() ? dateText : sourceText + ", " + dateText;
        const float rightWidth = textWidth(layout.regularFont, kFrameSize, sourceAndDate);
        const float room = std::max(0.0f, width - rightWidth - kGap);
        const std::string& dimension = layout.pages[k].second;
        const float fullWidth = textWidth(layout.boldFont, kFrameSize, dimension);
        const float size =
            fullWidth <= room ? kFrameSize : std::max(kSmallestDimensionSize, kFrameSize * room / fullWidth);
        showText(framed, layout.boldFont, size, left, top, fittedText(layout.boldFont, size, dimension, room));
        showText(framed, layout.regularFont, kFrameSize, right - rightWidth, top, sourceAndDate);
        setPaint(framed.page, kRule);
        HPDF_Page_MoveTo(framed.page, left, layout.pageHeight - kRuleDrop);
        HPDF_Page_LineTo(framed.page, right, layout.pageHeight - kRuleDrop);
        HPDF_Page_Stroke(framed.page);

        const std::string footer = "page " + std::to_string(k + 1) + " of " + pageCount;
        showText(framed, layout.regularFont, kFrameSize, right - textWidth(layout.regularFont, kFrameSize, footer),
                 kFooterRise, footer);
    }
}
