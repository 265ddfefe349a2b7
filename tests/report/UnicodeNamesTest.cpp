#include "Process.h"
#include "ReportFixture.h"
#include "ShopNames.h"

#include <regex>

namespace {

const std::string kCyrillic = "\xD0\xA0\xD0\xB0\xD0\xBC\xD0\xB0-1";                     // Рама-1
const std::string kGreek = "\xCE\xA4\xCF\x81\xCE\xB1\xCF\x80\xCE\xAD\xCE\xB6\xCE\xB9";  // Τραπέζι
const std::string kBeyondLatin1 = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xC5\x91";              // Łódź ő
const std::string kHebrew = "A-\xD7\xA9\xD7\x95\xD7\x9C\xD7\x97\xD7\x9F";               // A-שולחן
const std::string kHan = "\xE4\xB8\xAD";                                                // 中, not in DejaVu Sans
const std::string kWen = "\xE6\x96\x87";                                                // 文

class UnicodeNames : public ReportTest {
protected:
    // The shop sheet and the labels of one dimension and its parts, in
    // the fonts of `fonts`.
    std::vector<RenderedReport> rendered(const std::string& dimension, const std::vector<std::string>& partNumbers,
                                         const FontFiles& fonts = kDejaVuSans)
    {
        return {renderReport(shopSheetOf(dimension, partNumbers), fonts),
                renderLabels(labelsOf(dimension, partNumbers), kLetterLabels, fonts)};
    }

    // pdftotext's text of the file last read back, without the marks it
    // sets around right-to-left runs, each line break and run of spaces
    // one space.
    std::string extracted() const
    {
        const std::string text = std::regex_replace(pdftotext(path), std::regex("\xE2\x80[\xAA-\xAE]"), "");
        return std::regex_replace(text, std::regex("\\s+"), " ");
    }

    // pdffonts' lines of the file last read back, one per font.
    std::vector<std::string> fonts() const
    {
        const std::string listed = runCommand({"pdffonts", path}).output;
        std::vector<std::string> lines;
        for (std::size_t at = listed.find("\n---"); (at = listed.find('\n', at + 1)) != std::string::npos;)
            if (at + 1 < listed.size())
                lines.push_back(listed.substr(at + 1, listed.find('\n', at + 1) - at - 1));
        return lines;
    }
};

TEST_F(UnicodeNames, PrintAsTypedInTheEmbeddedFontAndReadBackThroughItsToUnicodeMap)
{
    const std::vector<std::string> names = {kCyrillic, kGreek, kBeyondLatin1, kHebrew};
    for (const RenderedReport& rendered : rendered(kGreek + " 2x2", names)) {
        const PdfFile pdf = readBack(rendered);
        EXPECT_EQ(rendered.warnings, std::vector<std::string>{});
        const std::string text = extracted();
        for (const std::string& name : names)
            EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << text;

        // Both fonts embedded, with a ToUnicode map that gives the drawn
        // codes back as the characters typed (the library's own maps none).
        const std::vector<std::string> listed = fonts();
        ASSERT_EQ(listed.size(), 2u);
        for (const std::string& font : listed)
            EXPECT_TRUE(std::regex_search(font, std::regex("DejaVuSans.*CID TrueType +Identity-H +yes +yes +yes")))
                << font;
        bool cyrillicDrawn = false;
        for (const PdfText& drawn : pdf.pages.at(0).texts) {
            EXPECT_TRUE(drawn.font == "DejaVuSans,Book" || drawn.font == "DejaVuSans-Bold,Bold") << drawn.font;
            cyrillicDrawn = cyrillicDrawn || drawn.text == kCyrillic;
        }
        EXPECT_TRUE(cyrillicDrawn);
    }
}

TEST_F(UnicodeNames, ACharacterTheFontLacksPrintsAsItsCodePointAndIsNamedInOneWarning)
{
    // 中 three times over, in the dimension and two part numbers; an escape
    // character; a character beyond the first plane (a nut and bolt).
    for (const RenderedReport& rendered :
         rendered(kHan + " 2x2", {kHan + kWen, kHan + "A-1", "B\x1B", "\xF0\x9F\x94\xA9"})) {
        readBack(rendered);
        const std::string text = extracted();
        for (const char* shown : {"U+4E2D U+6587", "U+4E2D A-1", "B U+001B", "U+1F529"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
        EXPECT_EQ(rendered.warnings,
                  (std::vector<std::string>{
                      "DejaVu Sans has no U+001B; the PDF shows its code point instead",
                      "DejaVu Sans has no U+4E2D (" + kHan + "); the PDF shows its code point instead",
                      "DejaVu Sans has no U+6587 (" + kWen + "); the PDF shows its code point instead",
                      "DejaVu Sans has no U+1F529 (\xF0\x9F\x94\xA9); the PDF shows its code point instead",
                  }));
    }
}

TEST_F(UnicodeNames, WithoutItsFontFileTheSheetPrintsInHelveticaWithOneWarningNamingTheFile)
{
    // Files the PDF library would crash on, not only fail to read.
    writeFile(folder / "not-a-font.ttf", "plain text\n");
    writeFile(folder / "cut-short.ttf", readFile(kDejaVuSans.bold).substr(0, 20000));
    struct Case {
        const char* what;
        FontFiles fonts;
        std::string named;  // the file the warning names
    };
    const std::string missing = folder / "missing.ttf";
    const Case cases[] = {
        {"no regular font", {"DejaVu Sans", missing, kDejaVuSans.bold}, missing},
        {"no bold font", {"DejaVu Sans", kDejaVuSans.regular, missing}, missing},
        {"not a font", {"DejaVu Sans", folder / "not-a-font.ttf", kDejaVuSans.bold}, folder / "not-a-font.ttf"},
        {"a font cut short", {"DejaVu Sans", kDejaVuSans.regular, folder / "cut-short.ttf"}, folder / "cut-short.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const RenderedReport& rendered : rendered("2x2", {kCyrillic, "\xC3\x98 25"}, c.fonts)) {
            const PdfFile pdf = readBack(rendered);
            ASSERT_EQ(rendered.warnings.size(), 1u);
            EXPECT_EQ(rendered.warnings[0].rfind("font " + c.named + ": ", 0), 0u) << rendered.warnings[0];
            for (const PdfText& drawn : pdf.pages.at(0).texts)
                EXPECT_TRUE(drawn.font == "Helvetica" || drawn.font == "Helvetica-Bold") << drawn.font;
            // What Helvetica has prints as itself, the rest as code points.
            const std::string text = extracted();
            EXPECT_NE(text.find("U+0420 U+0430 U+043C U+0430 -1"), std::string::npos) << text;
            EXPECT_NE(text.find("\xC3\x98 25"), std::string::npos) << text;
            EXPECT_EQ(text.find('?'), std::string::npos) << text;
        }
    }
}

TEST_F(UnicodeNames, TheWindowsReportKeepsHelvetica)
{
    write({{kCyrillic, {{10}}}}, {{kCyrillic, 288}}, {{kGreek, 10, 1, kCyrillic}});
    const std::vector<std::string> listed = fonts();
    ASSERT_EQ(listed.size(), 2u);
    for (const std::string& font : listed)
        EXPECT_TRUE(std::regex_search(font, std::regex("^Helvetica(-Bold)? +Type 1 +WinAnsi +no"))) << font;
}

}  // namespace
