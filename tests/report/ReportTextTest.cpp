/*
 * Checks how typed text reaches the report. The first tests call the conversions directly: UTF-8
 * to the one-byte WinAnsi encoding, and UTF-8 to code points, back again and to their U+ names.
 * The fixture tests then write whole reports and look for the typed UTF-8 in what pdftotext
 * extracts, so encoding and font must agree for them to pass.
 */
#include "ReportText.h"
#include "ReportFixture.h"

namespace {

TEST(WinAnsi, ConvertsWhatTheEncodingHasAndMarksTheRest)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::string winAnsi;
    };
    // A valid character outside the encoding gives one "?" whatever its length, while invalid
    // input gives one per byte: the five bytes of the overlong and surrogate forms give five. Byte
    // 0x81 stands for the rounding mark, so a typed U+0081 must become "?" and not pass through as
    // that mark.
    const Case cases[] = {
        {"ASCII", "1 x 1 (A-2) \\%", "1 x 1 (A-2) \\%"},
        {"Latin-1", "\xC3\x98 25 Fl\xC3\xBCgel", "\xD8 25 Fl\xFCgel"},
        {"the code page's own range", "\xE2\x82\xAC \xE2\x80\x94 \xC5\xA0", "\x80 \x97 \x8A"},
        {"outside the encoding", "\xE6\x97\xA5\xF0\x9F\x94\xA9", "??"},
        {"invalid bytes",
         "a\xFF"
         "b\xC3",
         "a?b?"},
        {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "?????"},
        {"control characters", "a\tb\x7F\xC2\x81", "a?b??"},
        {"the mark of a rounded length, drawn from the Symbol font",
         "\xE2\x89\x88"
         "1.6 mm",
         "\x81"
         "1.6 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toWinAnsi(c.utf8), c.winAnsi) << c.what;
}

TEST(CodePoints, DecodeUtf8AndNameCharactersAsTheSheetShowsThem)
{
    EXPECT_EQ(codePoints("a\xC3\x84\xE4\xB8\xAD\xF0\x9F\x94\xA9\xFF"), U"a\u00C4\u4E2D\U0001F529\uFFFD");
    // One character for each UTF-8 length, from one to four bytes.
    for (const char32_t c : {U'a', U'\u00C4', U'\u4E2D', U'\U0001F529'})
        EXPECT_EQ(codePoints(utf8Of(c)), std::u32string(1, c));
    EXPECT_EQ(codePointText(U'\u4E2D'), "U+4E2D");
    EXPECT_EQ(codePointText(U'\t'), "U+0009");
    EXPECT_EQ(codePointText(U'\U0001F529'), "U+1F529");
}

class ReportText : public ReportTest {};

TEST_F(ReportText, TextPrintsAsTyped)
{
    const std::string dimension = "\xC3\x98 25";                  // Ø 25
    const std::string partNumber = "Fl\xC3\xBCgel \xE2\x82\xAC";  // Flügel €
    // The part's dimension has to equal the plan's key for its number to appear in that section's
    // summary.
    write({{dimension, {{10}}}}, {{dimension, 288}}, {{partNumber, 10, 1, dimension}});
    const std::string text = pdftotext(path);
    EXPECT_NE(text.find(dimension + " (288\")"), std::string::npos) << text;
    EXPECT_NE(text.find(partNumber), std::string::npos) << text;
}

TEST_F(ReportText, PartNumbersAreShortenedByCharactersOfTheReport)
{
    // Fifteen two-byte characters are 30 bytes typed but 15 in the report.
    std::string umlauts;
    for (int i = 0; i < 15; ++i)
        umlauts += "\xC3\x84";
    write({{"d", {{10}}}}, {{"d", 288}}, {{umlauts, 10, 1, "d"}});
    EXPECT_NE(pdftotext(path).find(umlauts), std::string::npos);
}

}  // namespace
