#include "PdfDocument.h"

#include "generatePDF.h"

#include <cstdio>
#include <memory>

namespace {

struct FreeDocument {
    void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, FreeDocument>;

std::string libraryFailure(HPDF_STATUS error)
{
    char text[64];
    std::snprintf(text, sizeof text, "PDF library error 0x%04x", static_cast<unsigned>(error));
    return text;
}

// The document as bytes, through the library's memory stream.
bool saveToMemory(HPDF_Doc pdf, std::string& bytes)
{
    if (HPDF_SaveToStream(pdf) != HPDF_OK)
        return false;
    bytes.resize(HPDF_GetStreamSize(pdf));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    const HPDF_STATUS status = HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    return status == HPDF_OK || status == HPDF_STREAM_EOF;
}

}  // namespace

RenderedReport renderDocument(ReportLook look, const FontFiles& fonts, const std::function<void(ReportLayout&)>& draw)
{
    RenderedReport rendered;
    const Document pdf(HPDF_New(custom_error_handler, nullptr));
    if (!pdf) {
        rendered.failure = "the PDF library could not start";
        return rendered;
    }

    ReportLayout layout;
    layout.pdf = pdf.get();
    layout.look = look;
    std::set<char32_t> unprintable;
    layout.unprintable = &unprintable;
    loadFonts(layout, fonts, rendered.warnings);
    draw(layout);
    for (std::string& warning : unprintableWarnings(layout, fonts))
        rendered.warnings.push_back(std::move(warning));

    if (HPDF_GetError(pdf.get()) != HPDF_OK || !saveToMemory(pdf.get(), rendered.bytes)) {
        rendered.failure = libraryFailure(HPDF_GetError(pdf.get()));
        rendered.bytes.clear();
        rendered.warnings.clear();
        return rendered;
    }
    rendered.rendered = true;
    return rendered;
}
