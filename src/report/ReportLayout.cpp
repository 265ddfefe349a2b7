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

float textWidth(HPDF_Font font, float size, const std::string& text)
{
    const auto bytes = reinterpret_cast<const HPDF_BYTE*>(text.c_str());
    return static_cast<float>(HPDF_Font_TextWidth(font, bytes, static_cast<HPDF_UINT>(text.size())).width) * size /
           1000;
}

std::string fittedText(HPDF_Font font, float size, const std::string& text, float maxWidth)
{
    if (textWidth(font, size, text) <= maxWidth)
        return text;
    // Characters are one byte each in WinAnsi, so any prefix is whole text.
    const float room = maxWidth - textWidth(font, size, "...");
    std::size_t keep = 0;
    float width = 0;
    while (keep < text.size()) {
        const float next = width + textWidth(font, size, text.substr(keep, 1));
        if (next > room)
            break;
        width = next;
        ++keep;
    }
    return room < 0 ? std::string() : text.substr(0, keep) + "...";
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
