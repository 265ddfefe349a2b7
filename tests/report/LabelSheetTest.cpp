#include "LabelSheet.h"
#include "PdfReading.h"
#include "Process.h"
#include "ReportFixture.h"
#include "ReportText.h"

#include <algorithm>
#include <regex>

namespace {

class LabelSheets : public ReportTest {
protected:
    PdfFile render(const std::vector<PieceLabel>& labels, const LabelSheet& sheet)
    {
        return readBack(renderLabels(labels, sheet));
    }
};

// The pieces of five bars of seven cuts, in cutting order.
std::vector<PieceLabel> cutPieces(const std::string& longPartNumber)
{
    std::vector<PieceLabel> labels;
    for (int bar = 1; bar <= 5; ++bar)
        for (int cut = 1; cut <= 7; ++cut)
            labels.push_back({cut == 7 ? longPartNumber : "P" + std::to_string(bar) + "-" + std::to_string(cut),
                              "23 5/8\"", "1 x 2 oak", bar, cut, 7});
    return labels;
}

std::string pageSize(const std::string& path)
{
    std::smatch size;
    const std::string info = runCommand({"pdfinfo", path}).output;
    return std::regex_search(info, size, std::regex("Page size:\\s+([0-9.]+ x [0-9.]+) pts")) ? size[1].str() : "";
}

TEST_F(LabelSheets, OneLabelPerPieceInCuttingOrderEachInsideItsOwnLabel)
{
    const std::string longPartNumber = "Face frame stile left, maple, 3/4 x 1 1/2, with the long tenon";
    const std::vector<PieceLabel> labels = cutPieces(longPartNumber);
    struct Case {
        const LabelSheet* sheet;
        const char* size;
        std::size_t pages;
    };
    for (const Case& c : {Case{&kLetterLabels, "612 x 792", 2}, Case{&kA4Labels, "595.276 x 841.89", 2}}) {
        SCOPED_TRACE(c.sheet->name);
        const LabelSheet& sheet = *c.sheet;
        const PdfFile pdf = render(labels, sheet);
        ASSERT_EQ(pdf.pages.size(), c.pages);
        EXPECT_EQ(pageSize(path), c.size);

        const int perSheet = sheet.across * sheet.down;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            SCOPED_TRACE("label " + std::to_string(k));
            const PdfPage& page = pdf.pages[k / static_cast<std::size_t>(perSheet)];
            const int place = static_cast<int>(k) % perSheet;
            const float left = sheet.left + sheet.pitchX * static_cast<float>(place % sheet.across);
            const float top = sheet.pageHeight - sheet.top - sheet.pitchY * static_cast<float>(place / sheet.across);
            // What is written inside this label, top to bottom.
            std::vector<std::string> shown;
            for (const PdfText& text : page.texts)
                if (text.x > left + 6 && text.x < left + sheet.labelWidth && text.y < top - 6 &&
                    text.y > top - sheet.labelHeight + 6)
                    shown.push_back(text.text);
            const PieceLabel& label = labels[k];
            ASSERT_GE(shown.size(), 4u);
            std::string partNumber;
            for (std::size_t line = 0; line + 3 < shown.size(); ++line)
                partNumber += (partNumber.empty() ? "" : " ") + shown[line];
            EXPECT_EQ(partNumber, label.partNumber);
            EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
                      (std::vector<std::string>{"23 5/8\"", "1 x 2 oak",
                                                "bar " + std::to_string(label.bar) + ", cut " +
                                                    std::to_string(label.cut) + " of 7"}));
        }
        // Nothing reaches past the right edge of its label.
        for (const PdfWord& word : pdfWords(path)) {
            const double right =
                sheet.left +
                sheet.pitchX * static_cast<float>(static_cast<int>((word.xMin - sheet.left) / sheet.pitchX)) +
                sheet.labelWidth;
            EXPECT_LE(word.xMax, right) << word.text;
        }
    }
}

// What zbar types for a Code 128 symbol of `text`. zbar (0.23) does not
// apply FNC4, the shift by which Code 128 holds Latin-1 past ASCII: it
// reads such a character as its low seven bits, "ô" (F4) as "t" (74).
// Scanners that follow the standard type the character itself.
std::string zbarReading(const std::string& text)
{
    std::string read;
    for (char32_t c : codePoints(text))
        read += static_cast<char>(c & 0x7F);
    return read;
}

TEST_F(LabelSheets, EachPartNumberThatCode128HoldsIsABarcodeThatReads)
{
    // Those read; then a Greek letter, which Latin-1 lacks, a tab, no part
    // number, and one too long for any module that a printer makes.
    const std::vector<std::string> holdable = {"A-12", "0042", "Côté-7", "Façade Ä/ß", "R17"};
    std::vector<PieceLabel> labels;
    for (const std::string& partNumber : holdable)
        labels.push_back({partNumber, "30\"", "2x4", 1, 1, 1});
    for (const char* partNumber : {"Ω-1", "A\tB", "", "Shelf rail, back, left of the sink cabinet, 2nd"})
        labels.push_back({partNumber, "30\"", "2x4", 1, 1, 1});
    std::vector<std::string> expected;
    for (const std::string& partNumber : holdable)
        expected.push_back(zbarReading(partNumber));
    std::sort(expected.begin(), expected.end());
    for (const LabelSheet* sheet : {&kLetterLabels, &kA4Labels}) {
        SCOPED_TRACE(sheet->name);
        render(labels, *sheet);
        EXPECT_EQ(barcodesRead(path), expected);
    }
}

TEST_F(LabelSheets, NoPiecesGiveOneEmptySheet)
{
    const PdfFile pdf = render({}, kLetterLabels);
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_TRUE(pdf.pages[0].texts.empty());
    EXPECT_EQ(labelSheetNamed("a4-3x8"), &kA4Labels);
    EXPECT_EQ(labelSheetNamed("letter-3x10"), &kLetterLabels);
    EXPECT_EQ(labelSheetNamed("a4"), nullptr);
}

}  // namespace
