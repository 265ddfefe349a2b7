#include "ReportFonts.h"

#include "ReportText.h"
#include "TrueTypeFile.h"
#include "generatePDF.h"

#include <hpdf_font.h>
#include <hpdf_fontdef.h>
#include <hpdf_objects.h>
#include <hpdf_streams.h>

#include <cstdio>
#include <cstring>

const FontFiles kDejaVuSans = {
    "DejaVu Sans",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

namespace {

constexpr const char* kUtf8 = "UTF-8";

void ignoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

// Loads the TrueType font at `path` to be embedded; gives its name, or
// null with `why` set. The library's error lines are not printed: the
// caller warns once.
const char* loadTrueType(HPDF_Doc pdf, const std::string& path, std::string& why)
{
    why = trueTypeProblem(path);
    if (!why.empty())
        return nullptr;
    HPDF_SetErrorHandler(pdf, ignoreError);
    const char* name = HPDF_LoadTTFontFromFile(pdf, path.c_str(), HPDF_TRUE);
    if (name == nullptr) {
        HPDF_ResetError(pdf);
        why = "not a TrueType font the PDF library can embed";
    }
    HPDF_SetErrorHandler(pdf, custom_error_handler);
    return name;
}

// The library gives a UTF-8 font a ToUnicode entry that copies its
// encoding CMap (a cidrange, which readers reject), so text would not
// copy out of the PDF or extract. Its character codes are the characters'
// own code points (Unicode's first plane), so the right map is the
// identity: in ranges within one high byte, at most 100 to a block.
void writeIdentityToUnicode(HPDF_Font font)
{
    const auto cmap = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
    if (cmap == nullptr)
        return;
    for (const char* key : {"CIDSystemInfo", "CMapName", "WMode"})
        HPDF_Dict_RemoveElement(cmap, key);
    std::string text = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<unsigned> highBytes;
    for (unsigned high = 0; high <= 0xFF; ++high)
        if (high < 0xD8 || high > 0xDF)  // surrogates are no characters
            highBytes.push_back(high);
    for (std::size_t k = 0; k < highBytes.size(); k += 100) {
        const std::size_t count = std::min<std::size_t>(100, highBytes.size() - k);
        text += std::to_string(count) + " beginbfrange\n";
        for (std::size_t i = k; i < k + count; ++i) {
            char range[32];
            std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", highBytes[i], highBytes[i],
                          highBytes[i]);
            text += range;
        }
        text += "endbfrange\n";
    }
    text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    HPDF_MemStream_FreeData(cmap->stream);
    HPDF_Stream_WriteStr(cmap->stream, text.c_str());
}

void useHelvetica(ReportLayout& layout)
{
    // WinAnsi, so that text typed in UTF-8 prints as typed where it can.
    layout.regularFont = HPDF_GetFont(layout.pdf, "Helvetica", "WinAnsiEncoding");
    layout.boldFont = HPDF_GetFont(layout.pdf, "Helvetica-Bold", "WinAnsiEncoding");
}

// Whether the layout's fonts print `codepoint` as itself; both of them, so
// that a name reads the same in bold and regular type.
bool printable(const ReportLayout& layout, char32_t codepoint)
{
    if (!isUnicode(layout.regularFont))
        return inWinAnsi(codepoint);
    // The library writes two-byte codes, so it shows only the first plane.
    if (codepoint > 0xFFFF || !isVisible(codepoint))
        return false;
    for (HPDF_Font font : {layout.regularFont, layout.boldFont}) {
        // From the font itself: the library's look-ups give nothing once
        // the document has an error, and drawing goes on to its end.
        const HPDF_FontDef definition = static_cast<HPDF_FontAttr>(font->attr)->fontdef;
        if (HPDF_TTFontDef_GetGlyphid(definition, static_cast<HPDF_UINT16>(codepoint)) == 0)
            return false;
    }
    return true;
}

}  // namespace

void loadFonts(ReportLayout& layout, const FontFiles& files, std::vector<std::string>& warnings)
{
    if (layout.look == ReportLook::window) {
        useHelvetica(layout);
        return;
    }
    // Font files are the bulk of the file: compressed, unlike the pages.
    HPDF_SetCompressionMode(layout.pdf, HPDF_COMP_METADATA);
    HPDF_UseUTFEncodings(layout.pdf);
    std::string why;
    const char* regular = loadTrueType(layout.pdf, files.regular, why);
    const char* bold = regular == nullptr ? nullptr : loadTrueType(layout.pdf, files.bold, why);
    if (bold == nullptr) {
        warnings.push_back("font " + (regular == nullptr ? files.regular : files.bold) + ": " + why +
                           " (fonts-dejavu-core installs it); printing in Helvetica, which shows characters "
                           "outside Western European ones as their code points (U+0416)");
        useHelvetica(layout);
        return;
    }
    layout.regularFont = HPDF_GetFont(layout.pdf, regular, kUtf8);
    layout.boldFont = HPDF_GetFont(layout.pdf, bold, kUtf8);
    writeIdentityToUnicode(layout.regularFont);
    writeIdentityToUnicode(layout.boldFont);
}

std::string printableText(const ReportLayout& layout, const std::string& utf8)
{
    if (layout.look == ReportLook::window)
        return utf8;
    // Between a code point and a character beside it, a thin space (a
    // plain one in Helvetica), so that "中A" reads "U+4E2D A", not U+4E2DA.
    const std::string gap = isUnicode(layout.regularFont) ? "\u2009" : " ";
    std::string shown;
    shown.reserve(utf8.size());
    bool afterCodePoint = false;
    for (char32_t codepoint : codePoints(utf8)) {
        const bool space = codepoint == ' ';
        if (printable(layout, codepoint)) {
            shown += (afterCodePoint && !space ? gap : "") + utf8Of(codepoint);
            afterCodePoint = false;
            continue;
        }
        const bool afterCharacter = !shown.empty() && shown.back() != ' ';
        shown += (afterCharacter ? gap : "") + codePointText(codepoint);
        afterCodePoint = true;
        if (layout.unprintable != nullptr)
            layout.unprintable->insert(codepoint);
    }
    return shown;
}

std::string shownText(const ReportLayout& layout, const std::string& utf8)
{
    const std::string printable = printableText(layout, utf8);
    return layout.look == ReportLook::shopSheet && isUnicode(layout.regularFont) ? printable : toWinAnsi(printable);
}

std::vector<std::string> unprintableWarnings(const ReportLayout& layout, const FontFiles& files)
{
    std::vector<std::string> warnings;
    // Where the report fell back to Helvetica, its one warning says so.
    if (layout.unprintable == nullptr || !isUnicode(layout.regularFont))
        return warnings;
    for (char32_t codepoint : *layout.unprintable)
        warnings.push_back(files.name + " has no " + codePointText(codepoint) +
                           (isVisible(codepoint) ? " (" + utf8Of(codepoint) + ")" : std::string()) +
                           "; the PDF shows its code point instead");
    return warnings;
}
