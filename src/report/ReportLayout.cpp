/*
 * Measures, fits, wraps and draws text on libHaru pages, and paints rectangles. Fitting and
 * wrapping rest on textWidth, so a string must already be in the encoding of the font passed with
 * it. isUnicode picks between two paths: UTF-8 text is stepped through by whole characters and put
 * in visual order when drawn, while WinAnsi text goes byte by byte and may borrow "≈" from the
 * Symbol font. startPage must run before anything is drawn, because it sets the page that the text
 * functions write to.
 */
#include "ReportLayout.h"

#include "ReportText.h"
#include "VisualOrder.h"

#include <cstring>

namespace {

// "≈" in the Symbol font: its code there and its width (Adobe's metrics).
constexpr const char* kSymbolApprox = "\xBB";
// In thousandths of the font size: at size 10 one sign is 5.49 points wide.
constexpr float kSymbolApproxWidth = 549;

// Only WinAnsi text takes "≈" from the Symbol font; in UTF-8 the byte is
// part of a character.
bool hasApprox(HPDF_Font font, const std::string& text)
{
    return !isUnicode(font) && text.find(kApproxByte) != std::string::npos;
}

// Whether a character starts at byte `i`: any byte in WinAnsi, all but
// continuation bytes in UTF-8.
bool startsCharacter(HPDF_Font font, const std::string& text, std::size_t i)
{
    // Continuation bytes have the top bits 10: 0x96 & 0xC0 is 0x80, while a lead byte such as 0xD0
    // gives 0xC0.
    return !isUnicode(font) || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

// Where the character that starts at `i` ends.
std::size_t characterEnd(HPDF_Font font, const std::string& text, std::size_t i)
{
    // Steps at least one byte, so loops built on this function move forward.
    for (++i; i < text.size() && !startsCharacter(font, text, i);)
        ++i;
    return i;
}

// The text in runs without kApproxByte and of it alone.
std::vector<std::string> approxRuns(const std::string& text)
{
    std::vector<std::string> runs;
    for (char c : text) {
        // A run's first byte tells its kind, and no run is left empty, so callers may read run[0].
        // "a≈≈b" gives three runs; empty text gives none.
        if (runs.empty() || (c == kApproxByte) != (runs.back()[0] == kApproxByte))
            runs.emplace_back();
        runs.back() += c;
    }
    return runs;
}

// Leaves the text object open: the caller must end it with HPDF_Page_EndText.
void beginText(const ReportLayout& layout, HPDF_Font font, float size, float fill)
{
    HPDF_Page_BeginText(layout.page);
    HPDF_Page_SetFontAndSize(layout.page, font, size);
    HPDF_Page_SetRGBFill(layout.page, fill, fill, fill);
}

}  // namespace

void startPage(ReportLayout& layout)
{
    layout.page = HPDF_AddPage(layout.pdf);
    HPDF_Page_SetSize(layout.page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    layout.pageWidth = HPDF_Page_GetWidth(layout.page);
    layout.pageHeight = HPDF_Page_GetHeight(layout.page);
    // Stores a copy of the dimension as it is now, so layout.dimension must be set before the page
    // is started.
    layout.pages.emplace_back(layout.page, layout.dimension);
    const float header = layout.look == ReportLook::shopSheet ? kHeaderBand : 0;
    // On A4, about 842 points high, the shop sheet starts near 842 - 40 - 14 = 788, the window's
    // report near 802.
    layout.cursorY = layout.pageHeight - layout.margin - header;
}

bool isUnicode(HPDF_Font font)
{
    const char* encoding = HPDF_Font_GetEncodingName(font);
    return encoding != nullptr && std::strcmp(encoding, "UTF-8") == 0;
}

float textWidth(HPDF_Font font, float size, const std::string& text)
{
    if (hasApprox(font, text)) {
        float width = 0;
        // The recursive call gets a run without the approx byte, so it goes one level deep at
        // most.
        for (const std::string& run : approxRuns(text))
            width += run[0] == kApproxByte ? kSymbolApproxWidth * size / 1000 * static_cast<float>(run.size())
                                           : textWidth(font, size, run);
        return width;
    }
    // The library measures at most 65535 bytes at a time; widths add up.
    constexpr std::size_t kPiece = 4096;
    HPDF_UINT width = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(start + kPiece, text.size());
        // Backs up to the start of a character so that no piece splits one. In valid UTF-8 that is
        // at most three bytes, so a piece is never empty.
        while (end < text.size() && !startsCharacter(font, text, end))
            --end;
        const auto bytes = reinterpret_cast<const HPDF_BYTE*>(text.data() + start);
        width += HPDF_Font_TextWidth(font, bytes, static_cast<HPDF_UINT>(end - start)).width;
        start = end;
    }
    // The sum stays in whole thousandths of the font size until here, so cutting the text into
    // pieces adds no rounding.
    return static_cast<float>(width) * size / 1000;
}

std::string fittedText(HPDF_Font font, float size, const std::string& text, float maxWidth)
{
    if (textWidth(font, size, text) <= maxWidth)
        return text;
    // Negative when not even the dots fit, which gives the empty string below.
    const float room = maxWidth - textWidth(font, size, "...");
    std::size_t keep = 0;
    float width = 0;
    while (keep < text.size()) {
        const std::size_t end = characterEnd(font, text, keep);
        const float next = width + textWidth(font, size, text.substr(keep, end - keep));
        // With room for 38 points and characters 10 wide, three are kept (30), as a fourth would
        // reach 40.
        if (next > room)
            break;
        width = next;
        keep = end;
    }
    return room < 0 ? std::string() : text.substr(0, keep) + "...";
}

std::vector<std::string> wrappedText(HPDF_Font font, float size, const std::string& text, float maxWidth,
                                     const std::string& breakAfter)
{
    std::vector<std::string> lines;
    // Widths add up character by character, so each line is measured once
    // however long the text.
    const auto widthOf = [&](std::size_t from, std::size_t to) {
        return textWidth(font, size, text.substr(from, to - from));
    };
    for (std::size_t start = 0; start < text.size();) {
        // The longest run from `start` that fits, at least one character.
        std::size_t fits = characterEnd(font, text, start);
        float width = widthOf(start, fits);
        for (std::size_t next; fits < text.size(); fits = next) {
            next = characterEnd(font, text, fits);
            width += widthOf(fits, next);
            // Breaking skips the loop's `fits = next`, so `fits` stays behind the last character
            // that fitted.
            if (width > maxWidth)
                break;
        }
        if (fits == text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        // Back to the last place a line may end, if there is one (`breakAfter`
        // holds ASCII only, so such a place is never inside a character).
        std::size_t end = fits;
        // A line may end before a space or behind a character of `breakAfter`. If "50x50-100" fits
        // up to index 7 and "-" is a break, `end` falls back to 6: "50x50-" here, "100" on the
        // next line.
        while (end > start && text[end] != ' ' && breakAfter.find(text[end - 1]) == std::string::npos)
            --end;
        // No break place was found, so the word is cut where the room ends; `fits` is past
        // `start`, which keeps the loop moving.
        if (end == start)
            end = fits;
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        // The next line starts at a character other than a space. When only spaces are left the
        // search gives npos, which std::min turns into the end of the text.
        start = std::min(text.find_first_not_of(' ', end), text.size());
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

void showText(const ReportLayout& layout, HPDF_Font font, float size, float x, float y, const std::string& text,
              float fill)
{
    beginText(layout, font, size, fill);
    if (isUnicode(font)) {
        // Reordered only at this last step; measuring and wrapping work on the text as it was
        // typed.
        HPDF_Page_TextOut(layout.page, x, y, visualOrder(text).c_str());
    } else if (!hasApprox(font, text)) {
        HPDF_Page_TextOut(layout.page, x, y, text.c_str());
    } else {
        const HPDF_Font symbol = HPDF_GetFont(layout.pdf, "Symbol", nullptr);
        for (const std::string& run : approxRuns(text)) {
            const bool approx = run[0] == kApproxByte;
            HPDF_Page_SetFontAndSize(layout.page, approx ? symbol : font, size);
            // kSymbolApprox holds a single sign, so a run of them is drawn one by one; another run
            // goes out whole. x moves on by the same widths that textWidth adds up.
            for (std::size_t k = 0; k < (approx ? run.size() : 1); ++k) {
                HPDF_Page_TextOut(layout.page, x, y, approx ? kSymbolApprox : run.c_str());
                x += textWidth(font, size, approx ? std::string(1, kApproxByte) : run);
            }
        }
    }
    HPDF_Page_EndText(layout.page);
}

void showCentredText(const ReportLayout& layout, HPDF_Font font, float size, float centreX, float y,
                     const std::string& text, float fill)
{
    // The page measures in one font at a time, so text that mixes in Symbol is measured by
    // textWidth instead; UTF-8 text needs showText's reordering.
    if (hasApprox(font, text) || isUnicode(font)) {
        showText(layout, font, size, centreX - textWidth(font, size, text) / 2, y, text, fill);
        return;
    }
    beginText(layout, font, size, fill);
    // Uses the page's current font and size, so beginText has to come first.
    const float width = HPDF_Page_TextWidth(layout.page, text.c_str());
    HPDF_Page_TextOut(layout.page, centreX - width / 2, y, text.c_str());
    HPDF_Page_EndText(layout.page);
}

// Call this before the path is begun: libHaru refuses colour and line width changes while a path
// is open.
void setPaint(HPDF_Page page, const Paint& paint)
{
    if (paint.fill)
        HPDF_Page_SetRGBFill(page, *paint.fill, *paint.fill, *paint.fill);
    if (paint.stroke) {
        HPDF_Page_SetRGBStroke(page, *paint.stroke, *paint.stroke, *paint.stroke);
        HPDF_Page_SetLineWidth(page, paint.lineWidth);
    }
}

void paintPath(HPDF_Page page, const Paint& paint)
{
    if (paint.fill && paint.stroke)
        HPDF_Page_FillStroke(page);
    else if (paint.fill)
        HPDF_Page_Fill(page);
    else
        HPDF_Page_Stroke(page);
}

// (x, y) is the lower left corner, as y runs upwards.
void paintRectangle(HPDF_Page page, float x, float y, float width, float height, const Paint& paint)
{
    setPaint(page, paint);
    HPDF_Page_Rectangle(page, x, y, width, height);
    paintPath(page, paint);
}
