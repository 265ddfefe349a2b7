#include "CsvRows.h"
#include "PdfReading.h"
#include "PlannerProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPageHeight = 841.89;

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
        {"keep", "P,2x4,68,4\n", "", "0.125", {"--stock", "2x4=288", "--keep", "12"}, "KEEP offcut 15 1/2\""},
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
        EXPECT_EQ(overlappingWords(pdfWords(folder / "plan.pdf")), std::vector<std::string>{});
    }
}

}  // namespace
