#include "ReportLayout.h"

namespace {

void beginText(const ReportLayout& layout, HPDF_Font font, float size, std::optional<float> fill)
{
    HPDF_Page_BeginText(layout.page);
    HPDF_Page_SetFontAndSize(layout.page, font, size);
    if (fill)
        HPDF_Page_SetRGBFill(layout.page, *fill, *fill, *fill);
}

}  // namespace

void startPage(ReportLayout& layout)
{
    layout.page = HPDF_AddPage(layout.pdf);
    HPDF_Page_SetSize(layout.page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    layout.cursorY = layout.pageHeight - layout.margin;
}

void showText(const ReportLayout& layout, HPDF_Font font, float size, float x, float y, const std::string& text,
              std::optional<float> fill)
{
    beginText(layout, font, size, fill);
    HPDF_Page_TextOut(layout.page, x, y, text.c_str());
    HPDF_Page_EndText(layout.page);
}

void showCentredText(const ReportLayout& layout, HPDF_Font font, float size, float centreX, float y,
                     const std::string& text, std::optional<float> fill)
{
    beginText(layout, font, size, fill);
    const float width = HPDF_Page_TextWidth(layout.page, text.c_str());
    HPDF_Page_TextOut(layout.page, centreX - width / 2, y, text.c_str());
    HPDF_Page_EndText(layout.page);
}
