/*
 * Checks the shop sheet look of the report: page headers and footers, the summary table, bar
 * labels, part marks, kerf and trim, and the text for what is left of a bar. Most tests build a
 * section with sectionOf, adjust its bars, render it through the fixture and examine the drawn
 * items of the PDF read back. Items are told apart by position, font or grey level, so a change of
 * layout or colour in the report has to be followed here. Word boxes from pdftotext serve where a
 * text's right edge matters.
 */
#include "PartMarks.h"
#include "ReportFixture.h"
#include "ReportSections.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

constexpr float kTolerance = 0.01f;
// The bar area runs from here for kPageWidth - 180 points, which leaves 60 free at the right edge;
// the checks of scaled positions below count on both.
constexpr float kBarLeft = 120;
constexpr float kHeaderY = kPageHeight - 26;
constexpr float kFooterY = 24;

// Renders shop sheets into a temporary folder and reads them back.
class ShopSheet : public ReportTest {
protected:
    // readBack points `path` at the file just rendered, so pdfWords(path) and pdftotext(path) see
    // the latest rendering; call them before rendering again.
    PdfFile render(const std::vector<ReportSection>& sections)
    {
        Report report;
        report.look = ReportLook::shopSheet;
        report.source = "cuts.csv";
        report.date = "2023-11-14";
        report.sections = sections;
        return readBack(renderReport(report));
    }
};

// A section of `bars` bars of 96", each cut into 30" of part 0 and 20" of
// part 1, with the parts' stocks filled in.
ReportSection sectionOf(const std::string& dimension, int bars,
                        std::vector<ReportPart> parts = {{"A-1", "30\"", 0, {}}, {"B", "20\"", 0, {}}})
{
    ReportSection section;
    section.dimension = dimension;
    section.stockText = " (96\")";
    section.scaleLength = 96;
    section.parts = std::move(parts);
    // Every bar adds its number and a piece to parts 0 and 1, on top of what the caller passed: by
    // default two bars leave each with quantity 2 and stocks 1 and 2. So `parts` needs at least
    // two entries unless `bars` is 0, which leaves the parts as given.
    for (int b = 1; b <= bars; ++b) {
        section.bars.push_back({96, "96\"", {30, 20}, {"30\"", "20\""}, {0, 1}, {b}});
        for (int part : {0, 1}) {
            section.parts[static_cast<std::size_t>(part)].stockNumbers.push_back(b);
            ++section.parts[static_cast<std::size_t>(part)].quantity;
        }
    }
    return section;
}

// The texts of a page between two baselines, top to bottom, left to right.
std::vector<PdfText> textsBetween(const PdfPage& page, float top, float bottom)
{
    std::vector<PdfText> texts;
    for (const PdfText& text : page.texts)
        if (text.y <= top && text.y >= bottom)
            texts.push_back(text);
    // Heights are compared exactly, because a tolerance would not give std::sort a consistent
    // order. Texts therefore count as one row only when their baselines are equal to the last bit.
    std::sort(texts.begin(), texts.end(),
              [](const PdfText& a, const PdfText& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return texts;
}

TEST_F(ShopSheet, EveryPageCarriesTheHeaderAndItsNumberAboveAndBelowTheContent)
{
    // Twelve bars of "d" take two pages, "e" a page of its own.
    const PdfFile pdf = render({sectionOf("d", 12), sectionOf("e", 1)});
    ASSERT_EQ(pdf.pages.size(), 3u);
    const char* dimensions[] = {"d", "d", "e"};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const PdfPage& page = pdf.pages[k];
        const std::vector<PdfText> header = textsBetween(page, kHeaderY + 1, kHeaderY - 1);
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(header[0].text, dimensions[k]);
        EXPECT_NEAR(header[0].x, 40, kTolerance);
        EXPECT_EQ(header[1].text, "cuts.csv, 2023-11-14");
        const std::vector<PdfText> footer = textsBetween(page, kFooterY + 1, kFooterY - 1);
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].text, "page " + std::to_string(k + 1) + " of 3");
        // Everything else lies between the header's rule and the footer.
        for (const PdfText& text : page.texts) {
            // Header and footer texts are exempted by their exact baselines. All others must end
            // below 811.89, counting their full size above the baseline, and start above 34.
            if (text.y != kHeaderY && text.y != kFooterY) {
                EXPECT_TRUE(text.y + text.size < kPageHeight - 30 && text.y > kFooterY + 10) << text.text;
            }
        }
    }
    // The page numbers read as words too.
    int numbered = 0;
    const std::vector<PdfWord> words = pdfWords(path);
    // Four words in a row must read "page k of 3", with k the page pdftotext found them on, so a
    // right number on the wrong page does not count. Writing i + 3 < size() also holds for short
    // lists, where size() - 3 would wrap around.
    for (std::size_t i = 0; i + 3 < words.size(); ++i)
        numbered += words[i].text == "page" && words[i + 2].text == "of" && words[i + 3].text == "3" &&
                    words[i + 1].text == std::to_string(words[i].page);
    EXPECT_EQ(numbered, 3);
}

TEST_F(ShopSheet, PartNumbersAreNeverCutAndLongOnesWrapInTheirColumn)
{
    const std::string forty = "Face frame stile left, maple, 3/4 x 1 1/2";
    ASSERT_EQ(forty.size(), 41u);
    std::string long_;
    // Gives "stile0 stile1 ... stile29": numbered words, so that a lost, repeated or swapped one
    // shows when the lines are joined again.
    for (int word = 0; word < 30; ++word)
        long_ += (word ? " " : "") + std::string("stile") + std::to_string(word);
    const PdfFile pdf = render({sectionOf("d", 1, {{forty, "30\"", 0, {}}, {long_, "20\"", 0, {}}})});
    const PdfPage& page = pdf.pages.at(0);
    ASSERT_EQ(page.textsReading(forty).size(), 1u);
    const float column = page.textsReading(forty)[0].x;

    // The long one's lines, one under the other in the same column, give
    // it back whole, and stop before the next column.
    std::string joined;
    float lastY = 0;
    // Starting one point below the short number's baseline leaves out its row and keeps the long
    // number's lines, sorted from top to bottom.
    for (const PdfText& text : textsBetween(page, page.textsReading(forty)[0].y - 1, 0)) {
        if (text.x != column)
            continue;
        if (!joined.empty()) {
            EXPECT_NEAR(text.y, lastY - 12, kTolerance);
        }
        // A wrapped line has lost the space it was broken at, so one space is put back between
        // lines; a break inside a word would make the result differ.
        joined += (joined.empty() ? "" : " ") + text.text;
        lastY = text.y;
    }
    EXPECT_EQ(joined, long_);
    EXPECT_NE(pdftotext(path).find(forty), std::string::npos);
    double lengthColumn = 0;
    const std::vector<PdfWord> words = pdfWords(path);
    for (const PdfWord& word : words)
        if (word.text == "Length")
            lengthColumn = word.xMin;
    // Were the "Length" heading not found, lengthColumn would still be 0 and every word compared
    // would fail, so the check cannot pass by accident.
    for (const PdfWord& word : words) {
        if (word.text.rfind("stile", 0) == 0) {
            EXPECT_LT(word.xMax, lengthColumn) << word.text;
        }
    }
}

TEST_F(ShopSheet, StocksAreListedAsRangesAndWrapInTheirColumn)
{
    // The 200 odd numbers from 1 to 399 have no neighbours, so none can be joined into a range and
    // the list has to wrap.
    std::vector<int> everyOther;
    for (int b = 1; b < 400; b += 2)
        everyOther.push_back(b);
    // Out of order on purpose, with 81 at the front although it ends the run from 12. sectionOf
    // appends bar 1 once more to both lists, so the text expected below also needs duplicates
    // dropped.
    std::vector<int> runs = {81, 7, 1, 2, 3};
    for (int b = 12; b <= 80; ++b)
        runs.push_back(b);
    ReportSection section = sectionOf("d", 1, {{"A", "30\"", 1, runs}, {"B", "20\"", 1, everyOther}});
    section.bars[0].stockNumbers = {1};  // the parts' lists are the test's own
    const PdfFile pdf = render({section});
    const PdfPage& page = pdf.pages.at(0);
    ASSERT_EQ(page.textsReading("1-3,7,12-81").size(), 1u);
    const float column = page.textsReading("1-3,7,12-81")[0].x;

    std::string joined;
    for (const PdfText& text : textsBetween(page, page.textsReading("1-3,7,12-81")[0].y - 1, 0)) {
        // The lines are joined with nothing between them, so the comma at a line break must have
        // been kept on one side of it.
        if (text.x == column)
            joined += text.text;
    }
    std::string expected;
    for (int b : everyOther)
        expected += (expected.empty() ? "" : ",") + std::to_string(b);
    EXPECT_EQ(joined, expected);
    for (const PdfWord& word : pdfWords(path)) {
        EXPECT_LE(word.xMax, kPageWidth - 40 + 0.01) << word.text;
    }
}

TEST_F(ShopSheet, GroupedBarsListEveryStockNumberDownTheLabelColumn)
{
    ReportSection section = sectionOf("d", 2);
    std::vector<int> odd;
    for (int b = 1; b < 120; b += 2)
        odd.push_back(b);
    // Sixty stocks, 1 to 119, share the first bar, far more than fit on one line of the narrow
    // label column.
    section.bars[0].stockNumbers = odd;
    const PdfFile pdf = render({section});
    const PdfPage& page = pdf.pages.at(0);

    // Lines of the label, 13 points apart from 15 under the bar's top.
    const float barTop = kPageHeight - 40 - 14 - 90;
    std::vector<PdfText> lines;
    // Position, size and font single out the label's lines, and the limit of barTop keeps the
    // header and titles out. The lines are taken in painting order, so they must also be painted
    // from top to bottom for the spacing check to hold.
    for (const PdfText& text : page.texts)
        if (text.x == 40 && text.size == 10 && text.font == "DejaVuSans,Book" && text.y < barTop &&
            text.text != "Stock 2")
            lines.push_back(text);
    std::string label;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_NEAR(lines[k].y, barTop - 15 - 13 * static_cast<float>(k), kTolerance);
        label += (label.empty() ? "" : " ") + lines[k].text;
    }
    std::string expected = "Stocks";
    // Every number but the last is followed by a comma, and the label closes with the count of
    // stocks, 60.
    for (int b : odd)
        expected += " " + std::to_string(b) + (b == 119 ? "" : ",");
    EXPECT_EQ(label, expected + " \u00D7 60");

    // The next stock comes below the whole label; no words meet.
    const std::vector<PdfText> next = page.textsReading("Stock 2");
    ASSERT_EQ(next.size(), 1u);
    // More than a full line step below the label's last line: the label, not the bar's height,
    // decides where the next stock starts.
    EXPECT_LT(next[0].y, lines.back().y - 13);
    const std::vector<PdfWord> words = pdfWords(path);
    EXPECT_EQ(overlappingWords(words), std::vector<std::string>{});
}

TEST(PartMarks, PartNumbersUpToSixCharactersElseLettersThatAreNoPartNumber)
{
    struct Case {
        const char* what;
        std::vector<std::string> partNumbers, marks;
    };
    // A letter is passed over when a part number already uses it, ignoring case: with "B" taken,
    // the second long number gets "C", and "a" rules out "A". An empty number cannot be shown in a
    // bubble, so it gets a letter like one of seven characters.
    const Case cases[] = {
        {"short numbers stay", {"19", "10", "S-104", "123456"}, {"19", "10", "S-104", "123456"}},
        {"long ones get letters, the same for the same number, none taken",
         {"Face frame stile left", "B", "Face frame stile right", "Face frame stile left"},
         {"A", "B", "C", "A"}},
        {"in any case", {"a", "Top rail, long"}, {"a", "B"}},
        {"empty and seven characters", {"", "1234567"}, {"A", "B"}},
        {"characters, not bytes",
         {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
         {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partMarks(c.partNumbers), c.marks) << c.what;

    std::vector<std::string> many;
    for (int k = 0; k < 28; ++k)
        many.push_back("long part " + std::to_string(k));
    const std::vector<std::string> marks = partMarks(many);
    // After 26 letters the marks go on with two, as spreadsheet columns do: index 25 is "Z", 26 is
    // "AA" and 27 is "AB".
    EXPECT_EQ(marks[25], "Z");
    EXPECT_EQ(marks[26], "AA");
    EXPECT_EQ(marks[27], "AB");
}

TEST_F(ShopSheet, PiecesShowTheirPartNumberOrALetterKeyedInTheSummary)
{
    // With no bars asked for, sectionOf leaves the five parts as they are; the single bar added
    // next cuts one piece of each, in the same order.
    ReportSection section = sectionOf("d", 0,
                                      {{"19", "10\"", 1, {1}},
                                       {"10", "11\"", 1, {1}},
                                       {"Face frame stile left", "12\"", 1, {1}},
                                       {"B", "13\"", 1, {1}},
                                       {"Face frame stile right", "14\"", 1, {1}}});
    section.bars.push_back(
        {96, "96\"", {10, 11, 12, 13, 14}, {"10\"", "11\"", "12\"", "13\"", "14\""}, {0, 1, 2, 3, 4}, {1}});
    const PdfFile pdf = render({section});
    const PdfPage& page = pdf.pages.at(0);

    const char* bubbles[] = {"19", "10", "A", "B", "C"};
    ASSERT_EQ(page.circles.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        const PdfCircle& circle = page.circles[j];
        const PdfText* inside = nullptr;
        // A bubble's text sits 3 points below the circle's centre and starts between its left edge
        // and the centre, which tells it from the other texts on the page.
        for (const PdfText& text : page.texts)
            if (std::abs(text.y - (circle.y - 3)) < kTolerance && text.x > circle.x - circle.radius &&
                text.x < circle.x)
                inside = &text;
        ASSERT_NE(inside, nullptr) << j;
        EXPECT_EQ(inside->text, bubbles[j]);
    }

    // The summary's first column keys every mark to its part number.
    const float firstRow = page.textsReading("Face frame stile left").at(0).y;
    const std::vector<PdfText> rows = textsBetween(page, firstRow + 2 * 12 + 1, firstRow - 2 * 12 - 1);
    std::vector<std::pair<std::string, std::string>> keyed;
    // Texts of a row come sorted from left to right, so the one after a mark at x 40 is that row's
    // part number.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k)
        if (rows[k].x == 40)
            keyed.emplace_back(rows[k].text, rows[k + 1].text);
    EXPECT_EQ(
        keyed,
        (std::vector<std::pair<std::string, std::string>>{
            {"19", "19"}, {"10", "10"}, {"A", "Face frame stile left"}, {"B", "B"}, {"C", "Face frame stile right"}}));

    // Where every part shows its own number there is nothing to key.
    const PdfFile plain = render({sectionOf("d", 1)});
    EXPECT_TRUE(plain.pages.at(0).textsReading("ID").empty());
    // Without a column of marks, the part numbers move to the left margin.
    EXPECT_EQ(plain.pages.at(0).textsReading("Part #").at(0).x, 40);
}

TEST_F(ShopSheet, KerfShowsAtLeastAHairlineTrimIsHatchedAndNoCellIsHeavier)
{
    ReportSection section = sectionOf("d", 1);
    // Bar and scale change together, so the bar still fills the full width, now at 415.276 / 288
    // or about 1.44 points per inch.
    section.scaleLength = section.bars[0].stockLength = 288;
    section.bars[0].cuts = {100, 100};
    section.kerf = 1.0 / 64;
    section.trim = 0.25;
    const PdfFile pdf = render({section});
    const PdfPage& page = pdf.pages.at(0);
    const float scale = (kPageWidth - 180) / 288;
    const float barTop = kPageHeight - 40 - 14 - 90, barBottom = barTop - 40;

    std::vector<PdfRect> cells, kerfs, trims;
    // The fill level is what tells the kinds of rectangle apart, and it is compared exactly, so
    // these levels must match the ones the report draws with.
    for (const PdfRect& rect : page.rects) {
        if (rect.filled && rect.fill == grey(0.95f))
            cells.push_back(rect);
        if (rect.filled && rect.fill == grey(0.25f))
            kerfs.push_back(rect);
        if (rect.filled && rect.fill == grey(0.85f))
            trims.push_back(rect);
    }
    ASSERT_EQ(cells.size(), 2u);
    for (const PdfRect& cell : cells)
        EXPECT_EQ(cell.lineWidth, 1);
    // The first cell starts at the trim's true width of 0.25", about 0.36 points, although the
    // trim itself is drawn 3 points wide.
    EXPECT_NEAR(cells[0].x, kBarLeft + 0.25f * scale, kTolerance);

    ASSERT_EQ(kerfs.size(), 1u);
    // A kerf of 1/64" would be about 0.02 points wide, too thin to see, so it is drawn at 0.75.
    // Widening must keep it centred on the real cut, half a kerf (1/128") past the end of the
    // first piece.
    EXPECT_NEAR(kerfs[0].width, 0.75f, kTolerance);
    EXPECT_NEAR(kerfs[0].x + kerfs[0].width / 2, kBarLeft + (0.25f + 100 + 1.0f / 128) * scale, kTolerance);
    EXPECT_NEAR(kerfs[0].height, 40, kTolerance);

    ASSERT_EQ(trims.size(), 1u);
    EXPECT_NEAR(trims[0].x, kBarLeft, kTolerance);
    EXPECT_NEAR(trims[0].width, 3, kTolerance);
    int hatches = 0;
    for (const PdfLine& line : page.lines) {
        if (!(line.stroke == grey(0.35f) && line.lineWidth == 0.5f))
            continue;
        ++hatches;
        for (float x : {line.x1, line.x2})
            EXPECT_TRUE(x >= kBarLeft - kTolerance && x <= kBarLeft + 3 + kTolerance) << x;
        for (float y : {line.y1, line.y2})
            EXPECT_TRUE(y >= barBottom - kTolerance && y <= barTop + kTolerance) << y;
        // With equal rise and run, a line within the 3-point strip climbs at most 3 points, so it
        // takes many short ones to fill the bar's height of 40.
        EXPECT_NEAR(line.y2 - line.y1, line.x2 - line.x1, kTolerance);  // at 45 degrees
    }
    EXPECT_GE(hatches, 10);
}

// Whether every text object and every painted path of a content stream
// sets the colours and the line width it is painted with, rather than
// taking what an earlier item left; gives the first that does not.
std::string firstItemInheriting(const std::string& content)
{
    // Each flag tells whether its setting was made since the last painted item; all three are
    // cleared after painting, so the next item starts with nothing set.
    bool fill = false, stroke = false, width = false;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < content.size();) {
        const char c = content[i];
        // Strings are skipped whole, or a shown text such as "(cut B)" could be taken for a
        // painting operator. The opening parenthesis raises the depth to 1, nested pairs balance
        // out, and a backslash skips the character after it, so "\)" does not end the string.
        if (c == '(') {  // a string, escapes and all
            for (int depth = 0; i < content.size(); ++i) {
                if (content[i] == '\\')
                    ++i;
                else if (content[i] == '(')
                    ++depth;
                else if (content[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A parenthesis also ends a word, as a string may follow without a space. At the end of
        // the content find_first_of gives npos, which min turns into the size.
        const std::size_t end = std::min(content.find_first_of(" \n\r\t(", i), content.size());
        const std::string word = content.substr(i, end - i);
        i = end;
        if (word == "rg")
            fill = true;
        else if (word == "RG")
            stroke = true;
        else if (word == "w")
            width = true;
        else if (word == "ET" || word == "S" || word == "f" || word == "B") {
            // Text counts as filled, at the end of its text object; S needs stroke colour and
            // width, f the fill, B all three. In "1 0 0 rg", a rectangle, "f", another rectangle,
            // "f", the second f is reported, as the first one used up the colour.
            const bool fills = word == "ET" || word == "f" || word == "B";
            const bool strokes = word == "S" || word == "B";
            if ((fills && !fill) || (strokes && !(stroke && width)))
                return word + " after " + std::to_string(i) + " bytes";
            fill = stroke = width = false;
        }
    }
    return "";
}

// What is left at a bar's end: in the leftover when it fits there, else
// past the bar's end or in a callout, never in a cut's place; an offcut to keep has a fill of its own, stock on hand a
// word.
TEST_F(ShopSheet, EveryBarSaysWhatIsLeftAtItsEnd)
{
    // The bars leave 46", 10", 2" and 46" of 96". At about 4.3 points per inch that is roughly
    // 199, 43 and 9 points of room, so the same kind of text has to find different places.
    ReportSection section = sectionOf("d", 1);
    section.bars[0].endText = "offcut 46\"";
    section.bars.push_back({96, "96\"", {80, 6}, {"80\"", "6\""}, {0, 1}, {2}, "waste 10\""});
    section.bars.push_back({96, "96\"", {80, 6}, {"80\"", "6\""}, {0, 1}, {3}, "waste 10\""});
    section.bars[2].cuts = {85, 9};
    section.bars[2].cutTexts = {"85\"", "9\""};
    section.bars[2].endText = "waste 2\"";
    section.bars.push_back({96, "96\"", {30, 20}, {"30\"", "20\""}, {0, 1}, {4}, "KEEP offcut 46\"", true, true});
    const PdfFile pdf = render({section});
    const PdfPage& page = pdf.pages.at(0);

    const std::vector<PdfText> thirties = page.textsReading("30\"");
    ASSERT_EQ(thirties.size(), 3u);  // under two bars and in the summary
    const std::vector<PdfText> wide = page.textsReading("offcut 46\"");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_GT(wide[0].y, thirties[0].y + 10);  // in the bar, above the lengths under it
    // The cuts take 30 + 20 = 50" of the 96", so the text must start to the right of x 336, inside
    // the leftover.
    EXPECT_GT(wide[0].x, kBarLeft + 50.0f / 96 * 415);

    const std::vector<PdfText> eighties = page.textsReading("80\"");
    ASSERT_EQ(eighties.size(), 1u);
    const std::vector<PdfText> ten = page.textsReading("waste 10\"");
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_GT(ten[0].y, eighties[0].y + 10);
    // Too narrow a leftover with no room past the bar's end: a callout of
    // its own below the lengths' line; the 9" cut beside it keeps its
    // length under its cell.
    const std::vector<PdfText> two = page.textsReading("waste 2\"");
    const std::vector<PdfText> eightyFive = page.textsReading("85\"");
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(eightyFive.size(), 1u);
    EXPECT_LT(two[0].y, eightyFive[0].y - 5);
    ASSERT_EQ(page.textsReading("9\"").size(), 1u);
    EXPECT_NEAR(page.textsReading("9\"")[0].y, eightyFive[0].y, kTolerance);

    const std::vector<PdfText> keep = page.textsReading("KEEP offcut 46\"");
    ASSERT_EQ(keep.size(), 1u);
    // White, so that it can be read on the darker fill of an offcut to keep.
    EXPECT_EQ(keep[0].fill, grey(1));
    const auto filled = [&](float level) {
        return std::count_if(page.rects.begin(), page.rects.end(),
                             [&](const PdfRect& rect) { return rect.filled && rect.fill == grey(level); });
    };
    EXPECT_EQ(filled(0.55f), 1);  // the offcut to keep
    EXPECT_EQ(filled(0.8f), 3);   // the others' leftovers
    ASSERT_EQ(page.textsReading("from the rack").size(), 1u);
    EXPECT_NEAR(page.textsReading("from the rack")[0].x, 40, kTolerance);
    EXPECT_LT(page.textsReading("from the rack")[0].y, page.textsReading("Stock 4")[0].y);
}

TEST_F(ShopSheet, EveryDrawnItemSetsTheColoursAndWidthItIsPaintedWith)
{
    // Narrow cells with callouts, waste, a summary; and a shop sheet with a
    // kerf, a trim and grouped bars.
    const PdfFile window =
        write({{"d", {{200, 3, 2, 1}, {100, 100}}}}, {{"d", 288}},
              {{"A", 200, 1, "d"}, {"B", 3, 1, "d"}, {"C", 2, 1, "d"}, {"", 1, 1, "d"}, {"D", 100, 2, "d"}});
    ReportSection section = sectionOf("d", 3);
    section.kerf = 0.125;
    section.trim = 0.5;
    section.bars[0].stockNumbers = {1, 2};
    // Cuts, their texts and their parts are matched by index, so all three lists are replaced
    // together with five entries each.
    section.bars[1].cuts = {30, 2, 2, 2, 2};
    section.bars[1].cutTexts = {"30\"", "2\"", "2\"", "2\"", "2\""};
    section.bars[1].cutParts = {0, 1, 1, 1, 1};
    const PdfFile shop = render({section});
    for (const PdfFile* pdf : {&window, &shop})
        for (const PdfPage& page : pdf->pages) {
            // A page without circles and texts would pass the next check without testing anything.
            ASSERT_FALSE(page.circles.empty() && page.texts.empty());
            EXPECT_EQ(firstItemInheriting(page.content), "");
        }
}

}  // namespace
