/*
 * Converts UTF-8 to code points and WinAnsi and back to UTF-8, and formats code points, inches and
 * number lists as text. decode checks each sequence, codePoints builds on it, and toWinAnsi maps
 * the result through winAnsiOf. Malformed or unmappable input does not stop a conversion: it
 * becomes U+FFFD or "?". The functions share no changing state, so they can be called in any
 * order.
 */
#include "ReportText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The code points of bytes 0x80 to 0x9F in code page 1252; 0 where the byte
// has no character.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of `codepoint` in code page 1252, or 0 when it has none.
char winAnsiOf(char32_t codepoint)
{
    // In these ranges the byte equals the code point: U+00E9 is 0xE9.
    if ((codepoint >= 0x20 && codepoint < 0x7F) || (codepoint >= 0xA0 && codepoint <= 0xFF))
        return static_cast<char>(codepoint);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == codepoint)
            return static_cast<char>(0x80 + i);
    // Code page 1252 has no "≈", so it gets a byte of its own, which the layout code draws from
    // the Symbol font.
    return codepoint == 0x2248 ? kApproxByte : '\0';
}

// Decodes one UTF-8 sequence at `text[i]`; gives its length, 0 when invalid.
std::size_t decode(const std::string& text, std::size_t i, char32_t& codepoint)
{
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codepoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codepoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codepoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codepoint = lead & 0x07, minimum = 0x10000;
    } else {
        // Stray continuation bytes, 0xC0 and 0xC1 (overlong forms only) and leads above 0xF4 (past
        // U+10FFFF).
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each byte adds six bits: E2 89 88 goes from 0x2 to 0x89 to 0x2248.
        codepoint = (codepoint << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    // `minimum` refuses overlong forms: E0 80 AF would give 0x2F, below 0x800. `codepoint` is
    // already overwritten then, so callers must check the length first.
    return codepoint < minimum || codepoint > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::u32string codePoints(const std::string& utf8)
{
    std::u32string decoded;
    decoded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codepoint = 0;
        const std::size_t length = decode(utf8, i, codepoint);
        decoded += length == 0 ? U'\uFFFD' : codepoint;
        // After an invalid sequence only one byte is skipped, so a valid character right behind it
        // is still found.
        i += length == 0 ? 1 : length;
    }
    return decoded;
}

std::string utf8Of(char32_t codepoint)
{
    if (codepoint < 0x80)
        return std::string(1, static_cast<char>(codepoint));
    // The lead byte's marker and the number of continuation bytes.
    const auto [lead, continuations] = codepoint < 0x800     ? std::pair{0xC0u, 1}
                                       : codepoint < 0x10000 ? std::pair{0xE0u, 2}
                                                             : std::pair{0xF0u, 3};
    // U+2248 has two continuation bytes: the lead is 0xE0 | 0x2 = 0xE2, then 0x89 and 0x88 follow.
    // The range is not checked, so the caller must pass a valid code point.
    std::string text(1, static_cast<char>(lead | (codepoint >> (6 * continuations))));
    for (int k = continuations - 1; k >= 0; --k)
        text += static_cast<char>(0x80 | ((codepoint >> (6 * k)) & 0x3F));
    return text;
}

std::string codePointText(char32_t codepoint)
{
    char text[16];
    // At least four digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}

bool isVisible(char32_t c)
{
    // Spaces count as visible; control characters, the soft hyphen, zero-width characters and
    // direction marks do not.
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool formatting = c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                            (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
    return !control && !formatting;
}

bool inWinAnsi(char32_t codepoint) { return winAnsiOf(codepoint) != '\0'; }

std::string toWinAnsi(const std::string& utf8)
{
    std::string converted;
    converted.reserve(utf8.size());
    for (char32_t codepoint : codePoints(utf8))
        converted += inWinAnsi(codepoint) ? winAnsiOf(codepoint) : '?';
    return converted;
}

std::string inchText(double inches)
{
    // The first call only counts the characters, the second writes them, its terminator landing on
    // the string's own: 95.5 gives 95.50 and the inch sign.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.2f\"", inches)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.2f\"", inches);
    return text;
}

std::string numberRanges(std::vector<int> numbers, const std::string& separator)
{
    // Runs are found by comparing neighbours, so the numbers must be sorted and free of repeats
    // first. With ", " between them, 3, 1, 2, 2, 7 gives "1-3, 7"; an empty list gives an empty
    // string.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string text;
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        text += (text.empty() ? "" : separator) + std::to_string(numbers[k]) +
                (end > k ? "-" + std::to_string(numbers[end]) : std::string());
        k = end + 1;
    }
    return text;
}
