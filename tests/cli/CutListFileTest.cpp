/*
 * Checks readCutListFile() on texts held in the tests, from separators, encodings and units to
 * faulty rows. Good input is compared through linesOf(), which turns the parsed lines into plain
 * Line values. Notes and problems are compared by line number and exact wording, so a changed
 * message needs a change here too. Several tests run a table of cases and name the failing one in
 * the failure message.
 */
#include "CutListFile.h"
#include "CuttingTesting.h"

#include <gtest/gtest.h>

namespace {

// A parsed line in comparable form, with the dimension's name in place of its index. Lengths are
// compared as doubles without tolerance, which fits values such as 23.625 that a double holds
// exactly.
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
    // The dimension of a parsed line is an index into file.dimensions; at() throws on one out of
    // range, which fails the test.
    for (const CutListLine& line : file.lines)
        lines.push_back({line.line, line.partNumber, file.dimensions.at(line.dimension), line.length.nearestDouble(),
                         line.quantity});
    return lines;
}

// Lets GoogleTest print the lines readably when a comparison fails; it has to stand in the
// namespace of Line to be found.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << line.line << ":" << line.partNumber << "|" << line.dimension << "|" << line.length << "|"
               << line.quantity;
}

// 256 characters of two bytes each.
const std::string kLongName = [] {
    std::string name;
    // 512 bytes in all, so a limit counted in bytes instead of characters would refuse the name.
    for (int k = 0; k < 256; ++k)
        name += "\u00e9";
    return name;
}();

// `text`, of characters below U+0100, in UTF-16 with its byte order mark.
std::string utf16(const std::string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto c = static_cast<unsigned char>(text[at]);
        // Lead and continuation byte give one code unit: C3 A9 becomes C0 | 29 = E9, written 00 E9
        // in big-endian order and E9 00 in little-endian. The ++at consumes the second byte.
        if (c >= 0x80)  // a two-byte sequence
            c = static_cast<unsigned char>((c & 0x1F) << 6 | (static_cast<unsigned char>(text[++at]) & 0x3F));
        bytes += bigEndian ? std::string{'\0', static_cast<char>(c)} : std::string{static_cast<char>(c), '\0'};
    }
    return bytes;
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
        {"rows of separators alone, and a row padded with them", ",,,\nA,d,5,1,,\n;;;\n , ,\n", {{2, "A", "d", 5, 1}}},
        {"a column not read", "part,dimension,length,qty,notes\nA,d,5,1,cut first\n", {{2, "A", "d", 5, 1}}},
        {"names 256 characters long", "A,\"" + kLongName + "\",5,1\n", {{1, "A", kLongName, 5, 1}}},
        {"names a spreadsheet-safe CSV writer guarded with a '",
         "'=A,'-2x2,5,1\n'@B,'+d,5,1\n\"'\tC\",d,5,1\n'A,'x,5,1\n",
         {{1, "=A", "-2x2", 5, 1}, {2, "@B", "+d", 5, 1}, {3, "\tC", "d", 5, 1}, {4, "'A", "'x", 5, 1}}},
        {"UTF-16, little-endian", utf16("A,Caf\u00e9,5,1\n", false), {{1, "A", "Caf\u00e9", 5, 1}}},
        {"UTF-16, big-endian", utf16("A,Caf\u00e9,5,1\n", true), {{1, "A", "Caf\u00e9", 5, 1}}},
        {"UTF-32",
         std::string("\xFF\xFE\0\0A\0\0\0,\0\0\0d\0\0\0,\0\0\0"
                     "5\0\0\0,\0\0\0"
                     "1\0\0\0",
                     32),
         {{1, "A", "d", 5, 1}}},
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

// A unit column applies to its row, a unit in the length's header to the
// column, and a unit written with a length to it alone; lengths are
// planned in the run's unit.
TEST(CutListFile, ReadsTheUnitOfARowOrOfTheLengthColumn)
{
    struct Case {
        std::string text;
        std::vector<Rational> millimetres;  // planned in mm
    };
    // In the first case 2450 mm stays, the blank unit leaves 10 in the run's mm, "1 m" overrides
    // its row's inches to give 1000, 3 CM give 30 and 2 inches 50.8. In the second, 10 takes the
    // header's inches and gives 254, while "2 mm" stays 2.
    const Case cases[] = {
        {"Part,Dimension,Length,Qty,Units\nA,d,2450,1,mm\nB,d,10,1,\nC,d,1 m,1,in\nD,d,3,1,CM\nE,d,2,1,inches\n",
         {2450, 10, 1000, 30, dec("50.8")}},
        {"part,dimension,Length (in),qty\nA,d,10,1\nB,d,2 mm,1\n", {254, 2}},
        {"part,dimension,Length [cm],qty\nA,d,10,1\n", {100}},
        {"part;dimension;Length m;qty\nA;d;2.5;1\n", {2500}},
        {"part,dimension,length (\"),qty\nA,d,1,1\n", {dec("25.4")}},
    };
    for (const Case& c : cases) {
        const CutListFile file = readCutListFile(c.text, LengthUnit::mm);
        // The message is built only when the check fails, that is, with a problem present, so
        // kept()[0] exists when it is read.
        ASSERT_TRUE(file.problems.empty()) << c.text << ": " << file.problems.kept()[0].what;
        EXPECT_TRUE(file.notes.empty()) << c.text << ": " << file.notes[0].what;
        std::vector<Rational> lengths;
        for (const CutListLine& line : file.lines)
            lengths.push_back(line.length);
        EXPECT_EQ(lengths, c.millimetres) << c.text;
    }
}

// What the program cannot read as it was meant is said, never dropped.
TEST(CutListFile, WarnsOfColumnsItDoesNotReadAndOfTextReadAsLatin1)
{
    // The nameless column between the two is empty in the row as well and is left out of the
    // warning.
    const CutListFile unread =
        readCutListFile("Part,Dimension,Length,Qty,Notes,,Colour\nA,d,5,1,first,,red\n", LengthUnit::in);
    ASSERT_EQ(unread.notes.size(), 1u);
    EXPECT_EQ(unread.notes[0].line, 1);
    EXPECT_EQ(unread.notes[0].what, "warning: columns \"Notes\", \"Colour\" are not read; their values are ignored");
    EXPECT_EQ(unread.lines.size(), 1u);

    // E9 followed by a space is not valid UTF-8, so the text is read as Windows-1252. Byte 80
    // tells that apart from true Latin-1: it becomes the euro sign. The note carries the line of
    // the first such byte and names that byte alone.
    const CutListFile latin1 = readCutListFile("A,d,5,1\nB,Caf\xe9 \x80,5,1\n");
    ASSERT_EQ(latin1.notes.size(), 1u);
    EXPECT_EQ(latin1.notes[0].line, 2);
    EXPECT_EQ(latin1.notes[0].what, "warning: not UTF-8: read as Windows-1252 (Latin-1), so \"\\xe9\" here is "
                                    "\"\u00e9\"; save it as UTF-8 to be sure");
    EXPECT_EQ(latin1.dimensions.at(1), "Caf\u00e9 \u20ac");
}

TEST(CutListFile, SaysOnceWhatItSkipsAboveTheHeader)
{
    // Both rows above the header, though of different shape, are covered by one note, placed at
    // the first of them.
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
    const std::pair<std::string, std::string> cases[] = {
        {"", "1: the cut list has no parts"},
        {"# nothing\n", "1: the cut list has no parts"},
        {"part,length,qty\nA,1,1\n", "1: the header has no column \"dimension\""},
        {"length,length,qty,dimension\n", "1: the header names the column \"length\" twice"},
        {"A,d,1\n", "1: expected 4 fields (part number, dimension, length, quantity), found 3"},
        {"A,d,12,5,1\n", "1: length \"12,5\": a decimal comma is not accepted, write 12.5"},
        {"A,d,1,1\n\"B,d,1,1\n", "2: a quoted field is never closed"},
        // A spreadsheet's 1,200 unquoted, under a header and without one.
        {"part,dimension,length,qty\nA,2x2,1,200,2\n",
         "2: length \"1,200\": write 1200 without the thousands separator"},
        {"A,2x2,1,200,2\n", "1: length \"1,200\": write 1200 without the thousands separator"},
        {"A,d,10,1,000\n", "1: quantity \"1,000\": write 1000 without the thousands separator"},
        {"part,dimension,length,qty\nA,d,10,2,x,,y\n",
         "2: more fields than the header's 4 columns: \"x\", \"y\"; a comma within a value needs quotes"},
        {"A,d,10,2,cut first\n",
         "1: more fields than the 4 columns (part number, dimension, length, quantity): \"cut first\"; a comma "
         "within a value needs quotes"},
        {"A;d;12;5;1\n", "1: more fields than the 4 columns (part number, dimension, length, quantity): \"1\""},
        {"part,dimension,length,qty,unit\nA,d,10,1,ft\n", "2: unit \"ft\": not a unit (in, mm, cm or m)"},
        {"part,dimension,Length (ft),qty\nA,d,10,1\n",
         "1: the header's \"Length (ft)\": \"ft\" is not a unit (in, mm, cm or m)"},
        {"part,dimension,Length (mm),qty,Unit\nA,d,10,1,mm\n",
         "1: the header gives the unit of lengths twice: in \"Length (mm)\" and in \"Unit\""},
        {"A,d,5' 13\",1\n", "1: length \"5' 13\"\": has 12 inches or more after the feet"},
        {"A,d\u00e9" + kLongName.substr(2) + ",5,1\n",
         "1: dimension \"d\u00e9" + kLongName.substr(2, 76) + "...\": longer than 256 characters"},
        {"'-5,d,'-5,1\n", "1: length \"'-5\": not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)"},
        {"A,Caf\u00e9,1,1\nB,Caf\xe9,1,1\n", "2: dimension \"Caf\\xe9\": not UTF-8 text; save the file as UTF-8"},
        {"A,d,1,1\n" + std::string("B,d,1,\0\n", 9), "2: a NUL byte: not a text file"},
        {"\xFF\xFE"
         "A\0,\0\0\xD8,\0",
         "1: bytes that are not UTF-16LE; save it as UTF-8"},
    };
    for (const auto& [text, problem] : cases) {
        const CutListFile file = readCutListFile(text);
        // Ends the test at the first text read without a problem, since kept()[0] below needs one.
        ASSERT_FALSE(file.problems.empty()) << text;
        EXPECT_EQ(std::to_string(file.problems.kept()[0].line) + ": " + file.problems.kept()[0].what, problem) << text;
    }
}

// A file of a million bad lines says twenty and counts the rest.
TEST(CutListFile, KeepsTheFirstProblemsAndCountsTheRest)
{
    std::string text;
    for (int k = 0; k < 1000; ++k)
        text += "A,d,ten,1\n";
    const CutListFile file = readCutListFile(text);
    ASSERT_EQ(file.problems.kept().size(), LineProblems::kKept);
    EXPECT_EQ(file.problems.kept().back().line, 20);
    EXPECT_EQ(file.problems.more(), 980);
}

}  // namespace
