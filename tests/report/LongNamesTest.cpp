#include "ReportFixture.h"
#include "ShopNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// `words` over and over, cut at 256 characters: the longest name the
// readers take.
std::string longName(const std::string& words)
{
    std::string name;
    for (std::size_t characters = 0, at = 0; characters < 256; at = (at + 1) % words.size()) {
        const bool starts = (static_cast<unsigned char>(words[at]) & 0xC0) != 0x80;
        if (starts && characters++ == 256)
            break;
        name += words[at];
    }
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0xC0)
        name.pop_back();  // a character cut in two
    return name;
}

const std::string kLatin = longName("Face frame stile left, maple ");
const std::string kCyrillic = longName("\xD0\xA0\xD0\xB0\xD0\xBC\xD0\xB0 \xD0\xB1\xD0\xBE\xD0\xBA\xD0\xBE\xD0\xB2"
                                       "\xD0\xB0\xD1\x8F \xD0\xBA\xD0\xBB\xD1\x91\xD0\xBD ");  // Рама боковая клён
const std::string kUnbroken = longName("\xD0\x96");                                            // Ж, no space anywhere

// Text as compared whole: without white space, where lines were broken.
std::string squeezed(const std::string& text)
{
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return kept;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class LongNames : public ReportTest {};

TEST_F(LongNames, WrapWholeOnTheSheetWithinItsMargins)
{
    for (const std::string& name : {kLatin, kCyrillic, kUnbroken}) {
        SCOPED_TRACE(name);
        readBack(renderReport(shopSheetOf(name, {name, "A-1"})));
        // In the section's title and in the summary.
        EXPECT_EQ(occurrences(squeezed(pdftotext(path)), squeezed(name)), 2u);
        const std::vector<PdfWord> words = pdfWords(path);
        for (const PdfWord& word : words) {
            EXPECT_TRUE(word.xMin >= 40 - 0.01 && word.xMax <= kPageWidth - 40 + 0.01) << word.text;
            EXPECT_TRUE(word.yMin >= 0 && word.yMax <= kPageHeight) << word.text;
        }
        EXPECT_EQ(overlappingWords(words), std::vector<std::string>{});
    }
}

TEST_F(LongNames, LabelsSetThemInSmallerTypeAndKeepEveryWordInItsLabel)
{
    // A long part number or a long dimension is whole on either sheet, but
    // a name of 256 of the widest letters on Letter's one-inch labels, and
    // two long names at once on A4's only.
    struct Case {
        std::string partNumber, dimension;
        bool wholeOnLetter;
    };
    std::vector<Case> cases;
    for (const std::string& name : {kLatin, kCyrillic})
        cases.insert(cases.end(), {{name, "2 x 2", true}, {"A-1", name, true}});
    for (const std::string& name : {kLatin, kCyrillic, kUnbroken})
        cases.push_back({name, name, false});
    cases.insert(cases.end(), {{kUnbroken, "2 x 2", false}, {"A-1", kUnbroken, false}});
    std::vector<PieceLabel> labels;
    for (const Case& c : cases)
        labels.push_back({c.partNumber, "10\"", c.dimension, 1, 1, 1});

    for (const LabelSheet* sheet : {&kLetterLabels, &kA4Labels}) {
        SCOPED_TRACE(sheet->name);
        const PdfFile pdf = readBack(renderLabels(labels, *sheet));
        ASSERT_EQ(pdf.pages.size(), 1u);
        // Label k's texts, by where each starts.
        std::vector<std::string> shown(labels.size());
        for (const PdfText& text : pdf.pages[0].texts) {
            const auto across = static_cast<int>((text.x - sheet->left) / sheet->pitchX);
            const auto down = static_cast<int>((sheet->pageHeight - sheet->top - text.y) / sheet->pitchY);
            shown.at(static_cast<std::size_t>(down * sheet->across + across)) += text.text;
        }
        for (std::size_t k = 0; k < cases.size(); ++k) {
            if (sheet != &kA4Labels && !cases[k].wholeOnLetter)
                continue;
            for (const std::string& name : {cases[k].partNumber, cases[k].dimension}) {
                EXPECT_NE(squeezed(shown[k]).find(squeezed(name)), std::string::npos) << k << ": " << name;
            }
        }
        for (const PdfWord& word : pdfWords(path)) {
            const float left = sheet->left + sheet->pitchX * std::floor((word.xMin - sheet->left) / sheet->pitchX);
            const float top = sheet->top + sheet->pitchY * std::floor((word.yMin - sheet->top) / sheet->pitchY);
            EXPECT_TRUE(word.xMin >= left && word.xMax <= left + sheet->labelWidth) << word.text;
            EXPECT_TRUE(word.yMin >= top && word.yMax <= top + sheet->labelHeight) << word.text;
        }
    }
}

TEST_F(LongNames, NamesLongerThanThePdfLibraryMeasuresAtOnceStillRender)
{
    // 65536 bytes; the library measures at most 65535 in one call.
    std::string name;
    for (int k = 0; k < 32768; ++k)
        name += "\xD0\x96";
    readBack(renderReport(shopSheetOf(name, {name})));
    readBack(renderLabels(labelsOf(name, {name}), kLetterLabels));
}

}  // namespace
