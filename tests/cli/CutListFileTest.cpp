#include "CutListFile.h"

#include <gtest/gtest.h>

namespace {

struct Line {
    int line;
    std::string partNumber, dimension;
    double length;
    long long quantity;
    bool operator==(const Line& other) const
    {
        return line == other.line && partNumber == other.partNumber && dimension == other.dimension &&
               length == other.length && quantity == other.quantity;
    }
};

std::vector<Line> linesOf(const CutListFile& file)
{
    std::vector<Line> lines;
    for (const CutListLine& line : file.lines)
        lines.push_back({line.line, line.partNumber, file.dimensions.at(line.dimension), line.length.nearestDouble(),
                         line.quantity});
    return lines;
}

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << line.line << ":" << line.partNumber << "|" << line.dimension << "|" << line.length << "|"
               << line.quantity;
}

TEST(CutListFile, ReadsEveryWayTheLinesCome)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"plain commas", "A,1 x 1,96,2\nB,1 x 1,48,1\n", {{1, "A", "1 x 1", 96, 2}, {2, "B", "1 x 1", 48, 1}}},
        {"semicolons, decimal point", "A;2 x 2;23.5;3", {{1, "A", "2 x 2", 23.5, 3}}},
        {"tabs", "A\t2 x 2\t23 5/8\"\t3\n", {{1, "A", "2 x 2", 23.625, 3}}},
        {"a byte order mark and CRLF",
         "\xEF\xBB\xBF"
         "A,d,1,1\r\nB,d,2,1\r\n",
         {{1, "A", "d", 1, 1}, {2, "B", "d", 2, 1}}},
        {"quotes, kept exactly but for spaces around a dimension",
         "\"A, \"\"left\"\"\",\" 1 x 1 \",\"12\",1\n",
         {{1, "A, \"left\"", "1 x 1", 12, 1}}},
        {"a quoted line break", "\"A\nB\",d,5,1\nC,d,6,1\n", {{1, "A\nB", "d", 5, 1}, {3, "C", "d", 6, 1}}},
        {"blank and comment lines", "# exported\n\nA,d,1,1\n  \n# end\n", {{3, "A", "d", 1, 1}}},
        {"a header in another order", "Qty;Length;Material;Part #\n2;10;d;X\n", {{2, "X", "d", 10, 2}}},
        {"a header without part numbers", "dimension,length,quantity,notes\nd,10,2,cut first\n", {{2, "", "d", 10, 2}}},
        {"an empty part number", ",d,7,1\n", {{1, "", "d", 7, 1}}},
        {"a title row above the header",
         "Kitchen, job 42,,\n\npart,dimension,length,qty\nA,d,5,1\n",
         {{4, "A", "d", 5, 1}}},
        {"a part named like a column, without a header",
         "A,d,5,1\nPart,d,6,1\n",
         {{1, "A", "d", 5, 1}, {2, "Part", "d", 6, 1}}},
    };
    for (const Case& c : cases) {
        const CutListFile file = readCutListFile(c.text);
        EXPECT_TRUE(file.problems.empty())
            << c.what << ": " << (file.problems.empty() ? "" : file.problems.kept()[0].what);
        EXPECT_EQ(linesOf(file), c.lines) << c.what;
    }
    // Each label once, in the order first given.
    EXPECT_EQ(readCutListFile("A,b,1,1\nB,a,1,1\nC,b,1,1\n").dimensions, (std::vector<std::string>{"b", "a"}));
}

TEST(CutListFile, SaysOnceWhatItSkipsAboveTheHeader)
{
    const CutListFile file = readCutListFile("Kitchen\nJob 42;;;\nQty;Length;Material;Part\n2;10;d;X\n");
    ASSERT_EQ(file.notes.size(), 1u);
    EXPECT_EQ(file.notes[0].line, 1);
    EXPECT_EQ(file.notes[0].what, "note: 2 rows above the header (line 3) skipped");
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.lines.size(), 1u);
}

TEST(CutListFile, NamesEveryBadLineAtOnce)
{
    const CutListFile file = readCutListFile("part;dimension;length;quantity\n"
                                             "A;d;12,5;1\n"
                                             "B;d;10;0\n"
                                             "C;;10;1\n"
                                             "D;d;10;2\n"
                                             "E;d;ten;1\n");
    ASSERT_EQ(file.problems.kept().size(), 4u);
    const std::pair<int, const char*> expected[] = {
        {2, "length \"12,5\": a decimal comma is not accepted, write 12.5"},
        {3, "quantity \"0\": must be a whole number of at least 1"},
        {4, "no dimension given"},
        {6, "length \"ten\": not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)"},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(file.problems.kept()[k].line, expected[k].first);
        EXPECT_EQ(file.problems.kept()[k].what, expected[k].second);
    }
    EXPECT_EQ(file.lines.size(), 1u);
}

TEST(CutListFile, SaysWhatIsWrongWithTheWholeFile)
{
    const std::pair<std::string, const char*> cases[] = {
        {"", "1: the cut list has no parts"},
        {"# nothing\n", "1: the cut list has no parts"},
        {"part,length,qty\nA,1,1\n", "1: the header has no column \"dimension\""},
        {"length,length,qty,dimension\n", "1: the header names the column \"length\" twice"},
        {"A,d,1\n", "1: expected 4 fields (part number, dimension, length, quantity), found 3"},
        {"A,d,12,5,1\n", "1: length \"12,5\": a decimal comma is not accepted, write 12.5"},
        {"A,d,1,1\n\"B,d,1,1\n", "2: a quoted field is never closed"},
    };
    for (const auto& [text, problem] : cases) {
        const CutListFile file = readCutListFile(text);
        ASSERT_FALSE(file.problems.empty()) << text;
        EXPECT_EQ(std::to_string(file.problems.kept()[0].line) + ": " + file.problems.kept()[0].what, problem) << text;
    }
}

}  // namespace
