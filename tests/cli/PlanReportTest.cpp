#include "CsvRows.h"
#include "PdfReading.h"
#include "PlannerProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;

const char* kSteelJob = "S-1,40x40x3,785,12\nS-2,40x40x3,1200.5,12\nS-3,40x40x3,640,5\n";

// What the sheet shows of a cut: the words in its cell (the bubble's) and
// those under the cell on the line of the lengths.
struct ShownCut {
    std::string inside, under;
    bool operator==(const ShownCut& other) const { return inside == other.inside && under == other.under; }
};
std::ostream& operator<<(std::ostream& out, const ShownCut& cut)
{
    return out << "[" << cut.inside << " | " << cut.under << "]";
}
using ShownBar = std::vector<ShownCut>;

// Every bar of the sheet in the order drawn, read back: each cut's cell from
// the content stream, the words in and under it as pdftotext places them.
std::vector<ShownBar> shownBars(const std::string& path)
{
    const PdfFile pdf = PdfFile::read(path);
    const std::vector<PdfWord> words = pdfWords(path);
    std::vector<ShownBar> bars;
    for (std::size_t p = 0; p < pdf.pages.size(); ++p) {
        float barBottom = NAN;
        for (const PdfRect& cell : pdf.pages[p].rects) {
            if (!(cell.filled && cell.fill == grey(0.95f) && cell.height == 40))
                continue;
            if (cell.y != barBottom)
                bars.emplace_back();
            barBottom = cell.y;
            ShownCut& shown = bars.back().emplace_back();
            for (const PdfWord& word : words) {
                if (word.page != static_cast<int>(p + 1) || word.xMax <= cell.x || word.xMin >= cell.x + cell.width)
                    continue;
                const double middle = kPageHeight - (word.yMin + word.yMax) / 2;
                std::string* text = middle > cell.y && middle < cell.y + cell.height ? &shown.inside
                                    : middle < cell.y && middle > cell.y - 20        ? &shown.under
                                                                                     : nullptr;
                if (text)
                    *text += (text->empty() ? "" : " ") + word.text;
            }
        }
    }
    return bars;
}

// No two words of the sheet overlap, and every word lies within the page's
// margins, the page frame's in the top and bottom margins.
void expectClearWithinTheMargins(const std::string& path)
{
    const std::vector<PdfWord> words = pdfWords(path);
    EXPECT_EQ(overlappingWords(words), std::vector<std::string>{});
    for (const PdfWord& word : words)
        EXPECT_TRUE(word.xMin >= 39.5 && word.xMax <= kPageWidth - 39.5 && word.yMin >= 14 &&
                    word.yMax <= kPageHeight - 14)
            << word.text << " on page " << word.page;
}

// The bars of the plan's CSV, in its order: each cut's part number (the
// sheet's bubble shows part numbers of up to six characters) and length.
std::vector<ShownBar> plannedBars(const std::string& csv)
{
    std::vector<ShownBar> bars;
    std::string lastBar;
    readCsvRows(csv, [&](CsvRow& row) {
        if (row.line == 1)
            return;
        const std::string bar = row.fields.at(0) + "\n" + row.fields.at(1);
        if (bar != lastBar)
            bars.emplace_back();
        lastBar = bar;
        bars.back().push_back({row.fields.at(5), row.fields.at(7)});
    });
    return bars;
}

// A piece's cell keeps its bubble and its length whatever is left at the
// bar's end: on every bar of these jobs, the words in each cell are its
// part number and the words under it its length, nothing else; what is
// left goes past the bar's end or to a callout of its own.
TEST_F(PlannerProgram, EveryPieceKeepsItsCellWhateverIsLeftAtTheBarsEnd)
{
    struct Job {
        const char* name;
        const char* cutList;
        const char* stockFile;
        const char* kerf;
        std::vector<std::string> options;
        const char* endText;  // the job's shape: a bar ends so
    };
    const Job jobs[] = {
        // A bar of 6 m, full width, ends 28.5 mm past its last 785 mm piece.
        {"steel",
         "S-1,40x40x3,785,12\nS-2,40x40x3,1200.5,12\nS-3,40x40x3,640,5\n",
         "",
         "3",
         {"--stock", "40x40x3=6000", "--units", "mm"},
         "waste 28.5 mm"},
        // A rack offcut, shorter than the bought bars, ends 1 7/8" past its
        // last 30 1/4" piece.
        {"cabinet",
         "RAIL,oak,30.25,2\nSTILE,oak,22,8\nCLEAT,pine,18,4\n",
         "dimension,length,count,cost\noak,96,,24\noak,62.5,1,0\npine,96,,6\n",
         "0.125",
         {"--keep", "12"},
         "waste 1 7/8\""},
        // An offcut to keep, too long a text for its end of a full bar.
        {"keep", "P,2x4,68,4\n", "", "0.125", {"--stock", "2x4=288", "--keep", "12"}, "KEEP offcut R1 15 1/2\""},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        write("cuts.csv", job.cutList);
        std::vector<std::string> arguments = {"cuts.csv", "--kerf",   job.kerf, "-o",        "plan.pdf",
                                              "--csv",    "plan.csv", "--json", "plan.json", "--force"};
        if (*job.stockFile) {
            write("stock.csv", job.stockFile);
            arguments.insert(arguments.end(), {"--stock-file", "stock.csv"});
        }
        arguments.insert(arguments.end(), job.options.begin(), job.options.end());
        const Run result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        verifiedJson("plan.json", linesOf(job.cutList), dec(job.kerf));

        const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
        std::size_t shapes = 0;
        for (const PdfPage& page : pdf.pages)
            shapes += page.textsReading(job.endText).size();
        EXPECT_GT(shapes, 0u) << "no bar ends in " << job.endText;
        EXPECT_EQ(shownBars(folder / "plan.pdf"), plannedBars(readFile(folder / "plan.csv")));
        expectClearWithinTheMargins(folder / "plan.pdf");
    }
}

// "1-3, 5" for 1, 2, 3 and 5.
std::string ranges(const std::set<int>& numbers)
{
    std::string text;
    for (auto at = numbers.begin(); at != numbers.end();) {
        const int first = *at;
        int last = first;
        while (++at != numbers.end() && *at == last + 1)
            ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
    }
    return text;
}

using StopRow = std::vector<std::string>;  // length, pieces, stocks

// The stop lists the plan's CSV calls for, dimension after dimension: a
// row per length, longest first, with its pieces and the bars they come
// from.
std::vector<StopRow> plannedStops(const std::string& csv)
{
    struct Stop {
        std::string text;
        int pieces = 0;
        std::set<int> bars;
    };
    std::vector<std::pair<std::string, std::map<double, Stop, std::greater<>>>> dimensions;
    readCsvRows(csv, [&](CsvRow& row) {
        if (row.line == 1)
            return;
        if (dimensions.empty() || dimensions.back().first != row.fields.at(0))
            dimensions.emplace_back(row.fields.at(0), std::map<double, Stop, std::greater<>>{});
        Stop& stop = dimensions.back().second[std::stod(row.fields.at(6))];
        stop.text = row.fields.at(7);
        ++stop.pieces;
        stop.bars.insert(std::stoi(row.fields.at(1)));
    });
    std::vector<StopRow> rows;
    for (const auto& [dimension, stops] : dimensions)
        for (const auto& [length, stop] : stops)
            rows.push_back({stop.text, std::to_string(stop.pieces), ranges(stop.bars)});
    return rows;
}

// The sheet's stop lists as drawn, in page order: a row starts with its
// length at the margin; its stocks may run on over further lines.
std::vector<StopRow> shownStops(const PdfFile& pdf)
{
    std::vector<StopRow> rows;
    bool inList = false;
    for (const PdfPage& page : pdf.pages) {
        std::vector<PdfText> texts = page.texts;
        std::sort(texts.begin(), texts.end(),
                  [](const PdfText& a, const PdfText& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
        for (const PdfText& text : texts) {
            if (text.text == "Stop list" || text.text == "Parts Summary")
                inList = text.text == "Stop list";
            else if (inList && text.size == 9 && text.x == 40)
                rows.push_back({text.text});
            else if (inList && text.size == 9 && rows.back().size() < 3)
                rows.back().push_back(text.text);
            else if (inList && text.size == 9)
                rows.back()[2] += " " + text.text;
        }
    }
    return rows;
}

// A stop is set once per length: each dimension's stop list gives every
// piece length once, longest first, with how many pieces and from which
// bars, by the sheet's numbers; a long one runs on over pages, clear of
// everything else and within the margins.
TEST_F(PlannerProgram, TheStopListSetsEachLengthOnceLongestFirstWithItsPiecesAndBars)
{
    std::string manyLengths;
    for (int k = 0; k < 150; ++k)
        manyLengths += "P" + std::to_string(k) + ",2x2," + std::to_string(20 + (k * 37) % 1900) + "/8," +
                       std::to_string(1 + k % 4) + "\n";
    const std::pair<std::string, std::vector<std::string>> jobs[] = {
        {kSteelJob, {"--stock", "40x40x3=6000", "--units", "mm", "--kerf", "3"}},
        {manyLengths, {"--stock", "2x2=288", "--method", "ffd"}},
    };
    for (const auto& [cutList, options] : jobs) {
        write("cuts.csv", cutList);
        std::vector<std::string> arguments = {"cuts.csv", "-o", "plan.pdf", "--csv", "plan.csv", "--force"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Run result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;

        const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
        const std::vector<StopRow> planned = plannedStops(readFile(folder / "plan.csv"));
        EXPECT_EQ(shownStops(pdf), planned);
        expectClearWithinTheMargins(folder / "plan.pdf");
    }
}

// Bars that cut alike are numbered together, their cuts longest first,
// in the JSON, the CSV and the sheet alike, so that --group draws each
// kind once with its stocks as one range. In the steel job the method's
// own order puts one of three equal bars last.
TEST_F(PlannerProgram, BarsThatCutAlikeAreNumberedTogetherInEveryOutput)
{
    write("cuts.csv", kSteelJob);
    const Run result = run({"cuts.csv", "--stock", "40x40x3=6000", "--units", "mm", "--kerf", "3", "--group", "-o",
                            "plan.pdf", "--csv", "plan.csv", "--json", "plan.json"});
    ASSERT_EQ(result.status, 0) << result.err;
    verifiedJson("plan.json", linesOf(kSteelJob), 3);

    using Cuts = std::vector<std::pair<std::string, double>>;  // part number and length
    std::vector<Cuts> bars;
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "plan.json"));
    for (const nlohmann::json& bar : plan["dimensions"][0]["bars"]) {
        Cuts& cuts = bars.emplace_back();
        for (const nlohmann::json& cut : bar["cuts"])
            cuts.emplace_back(cut["partNumber"], cut["length"]);
        EXPECT_TRUE(
            std::is_sorted(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.second > b.second; }));
    }
    std::vector<ShownBar> fromCsv = plannedBars(readFile(folder / "plan.csv"));
    ASSERT_EQ(fromCsv.size(), bars.size());
    for (std::size_t b = 0; b < bars.size(); ++b) {
        ASSERT_EQ(fromCsv[b].size(), bars[b].size());
        for (std::size_t k = 0; k < bars[b].size(); ++k)
            EXPECT_EQ(fromCsv[b][k].inside, bars[b][k].first);
    }

    // Each kind of bar is one run of bar numbers, drawn once.
    const PdfFile pdf = PdfFile::read(folder / "plan.pdf");
    const PdfPage& page = pdf.pages.at(0);
    std::size_t runs = 0, kinds = 0;
    for (std::size_t first = 0, next; first < bars.size(); first = next, ++runs) {
        for (next = first + 1; next < bars.size() && bars[next] == bars[first];)
            ++next;
        kinds += std::find(bars.begin(), bars.begin() + first, bars[first]) == bars.begin() + first;
        const std::string label = next - first == 1
                                      ? "Stock " + std::to_string(first + 1)
                                      : "Stocks " + std::to_string(first + 1) + "-" + std::to_string(next);
        EXPECT_EQ(page.textsReading(label).size(), 1u) << label;
        if (next - first > 1) {
            EXPECT_GE(page.textsReading("\u00D7 " + std::to_string(next - first)).size(), 1u);
        }
    }
    EXPECT_EQ(runs, kinds);
    EXPECT_LT(runs, bars.size());  // some bars do cut alike
}

}  // namespace
