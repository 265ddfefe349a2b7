#include "StockList.h"

#include "QuotedText.h"

#include <gtest/gtest.h>

namespace {

std::string exactText(Rational value)
{
    return std::to_string(value.numerator()) +
           (value.denominator() == 1 ? "" : "/" + std::to_string(value.denominator()));
}

std::string described(const StockList& list)
{
    std::string text;
    for (const StockEntry& entry : list.entries)
        text += entry.dimension + "=" + exactText(entry.type.length) + "x" +
                (entry.type.count ? std::to_string(*entry.type.count) : "any") + "$" + exactText(entry.type.cost) + ";";
    for (const LineProblem& problem : list.problems.kept())
        text += std::to_string(problem.line) + ": " + problem.what + ";";
    return text;
}

TEST(StockList, ReadsTheStockOption)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1 x 1=288", "1 x 1=288xany$288;"},
        {"1 x 1=288,144x4", "1 x 1=288xany$288;1 x 1=144x4$144;"},
        {"2 x 2 = 20' X 2 , 95 1/2", "2 x 2=240x2$240;2 x 2=191/2xany$191/2;"},
        {"288", "0: write it as DIMENSION=LENGTH[xCOUNT],LENGTH...;"},
        {"d=288,", "d=288xany$288;0: length \"\": no length given;"},
        {"d=12,5", "d=12xany$12;d=5xany$5;"},
        {"d=96xfour", "0: count \"four\": must be a whole number of at least 0;"},
        {"d=288x-1", "0: count \"-1\": must be a whole number of at least 0;"},
        {" d =96", "d=96xany$96;"},
        {"Caf\xe9=96", "0: dimension \"Caf\\xe9\": not UTF-8 text;"},
    };
    for (const auto& [option, expected] : cases)
        EXPECT_EQ(described(readStockOption(option)), expected) << option;
    const std::string longest(256, 'w');
    EXPECT_EQ(readStockOption(longest + "=96").entries.size(), 1u);
    EXPECT_EQ(described(readStockOption(longest + "w=96")),
              "0: dimension " + quotedText(longest + "w") + ": longer than 256 characters;");
}

TEST(StockList, ReadsTheStockFile)
{
    EXPECT_EQ(described(readStockFile("d,288\nd,144,2\nd,96,,80.5\nd,141.73228346456693,,0.1\n")),
              "d=288xany$288;d=144x2$144;d=96xany$161/2;d=14173228346456693/100000000000000xany$1/10;");
    EXPECT_EQ(described(readStockFile("Cost;Length;Material\n10;20';d\n")), "d=240xany$10;");
    EXPECT_EQ(described(readStockFile("d,288,-1\nd,abc\n,5\n")),
              "1: count \"-1\": must be a whole number of at least 0;"
              "2: length \"abc\": not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm);"
              "3: no dimension given;");
}

// A stock file says its unit in the length's header or a unit column, and
// a rack file written spreadsheet-safe reads back with its dimensions as
// they were; a row wider than the columns is refused.
TEST(StockList, StockFileReadsUnitsSpreadsheetSafeNamesAndNoFieldPastItsColumns)
{
    EXPECT_EQ(
        described(readStockFile("Dimension,Length (m),Count\n'=flat,6,2\n'-40x40,2.5,1\n'd,1,1\n", LengthUnit::mm)),
        "=flat=6000x2$6000;-40x40=2500x1$2500;'d=1000x1$1000;");
    EXPECT_EQ(described(readStockFile("dimension,length,unit\nd,96,in\nd,2,m\n", LengthUnit::mm)),
              "d=12192/5xany$12192/5;d=2000xany$2000;");
    // 96,3 and 12,50 may each be the number split: neither is guessed.
    EXPECT_EQ(described(readStockFile("d,96,3,12,50\n")),
              "1: more fields than the 4 columns (dimension, length, count, cost): \"50\"; a comma within a value "
              "needs quotes;");
}

// A dimension's kerf, trim and keep come from a header's columns, on any of
// its lines; a second line may repeat the value (in any notation) but not
// change it.
TEST(StockList, SawSettingsAreOnePerDimension)
{
    const auto settings = [](const StockList& list) {
        std::string text;
        for (const StockEntry& entry : list.entries)
            for (const std::optional<Rational>* value : {&entry.kerf, &entry.trim, &entry.keep})
                text += (*value ? exactText(**value) : "-") + (value == &entry.keep ? ";" : ",");
        for (const LineProblem& problem : list.problems.kept())
            text += std::to_string(problem.line) + ": " + problem.what + ";";
        return text;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"dimension,length,kerf,trim,keep\nsteel,6000,3,10,500\nsteel,3000,,,\noak,2400,0,,\n",
         "3,10,500;-,-,-;0,-,-;"},
        {"dimension,length,kerf\nsteel,6000,3\nsteel,3000,0.3 cm\n", "3,-,-;3,-,-;"},
        {"dimension,length,kerf\nsteel,6000,3\noak,2400,2\nsteel,3000,2\n",
         "3,-,-;2,-,-;4: kerf \"2\": line 2 gives \"steel\" the kerf \"3\"; a dimension has one kerf;"},
        // The length's header gives the length's unit alone; a unit column
        // gives the row's.
        {"dimension,Length (in),kerf\nsteel,240,3\n", "3,-,-;"},
        {"dimension,length,unit,kerf\nsteel,240,in,1/8\n", "127/40,-,-;"},
        {"dimension,length,keep\nsteel,6000,0\n", "2: keep \"0\": must be above zero;"},
        {"dimension,length,trim\nsteel,6000,a bit\n",
         "2: trim \"a bit\": not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm);"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(settings(readStockFile(file, LengthUnit::mm)), expected) << file;
}

// Counted stock at no cost is the rack's; bought stock has a price or no count.
TEST(StockList, StockFileBarsCountedAndFreeAreOnHand)
{
    const StockList list = readStockFile("d,110,1,0\nd,60,2\nd,288,,0\nd,144,1,5\n");
    ASSERT_EQ(list.entries.size(), 4u);
    const bool expected[] = {true, true, false, false};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(list.entries[k].onHand, expected[k]) << k;
    EXPECT_FALSE(readStockOption("d=110x1").entries[0].onHand);
    EXPECT_EQ(readStockFile("d,2.45 m,1\n", LengthUnit::mm).entries[0].type.length, Rational(2450));
}

// A rack file names each bar by its ID: one bar a line, each ID once; a
// count column beside it stays readable where it says 1.
TEST(StockList, RackIdsNameOneBarEach)
{
    const StockList rack = readStockFile("dimension,length,count,id\nd,44,,R1\nd,44,1,R3\nd,30,2,\n");
    ASSERT_EQ(described(rack), "d=44x1$44;d=44x1$44;d=30x2$30;");
    EXPECT_EQ(rack.entries[0].id, "R1");
    EXPECT_EQ(rack.entries[1].id, "R3");
    EXPECT_EQ(rack.entries[2].id, "");
    EXPECT_TRUE(rack.entries[0].onHand);

    const std::pair<const char*, const char*> refused[] = {
        {"dimension,length,id\nd,44,R1\nd,30,R2\nd,20,R1\n",
         "d=44x1$44;d=30x1$30;4: id \"R1\" is also on line 2; each bar has its own;"},
        {"dimension,length,count,id\nd,44,3,R1\n", "2: id \"R1\" names one bar: its count is 1 or none;"},
        // A bar with an id is on the rack: never bought, never on the order.
        {"dimension,length,cost,id\nd,60,5,R1\nd,70,0,R2\n",
         "d=70x1$0;2: id \"R1\" names a bar on the rack: its cost is 0 or none;"},
        // A slip in a rack count would write a line per bar.
        {"d,96,4000000000,0\nd,96,1000000\n",
         "d=96x1000000$96;1: count \"4000000000\": more than 1000000 bars on the rack; give bought stock a cost;"},
    };
    for (const auto& [file, expected] : refused)
        EXPECT_EQ(described(readStockFile(file)), expected) << file;
}

TEST(StockList, OnlyRAndDigitsAreNumberedRackIds)
{
    const std::pair<const char*, std::optional<long long>> cases[] = {
        {"R17", 17},           {"r5", 5},
        {"R007", 7},           {"R", std::nullopt},
        {"A7", std::nullopt},  {"R1x", std::nullopt},
        {"R-2", std::nullopt}, {"R1234567890123456789", std::nullopt},
    };
    for (const auto& [id, number] : cases)
        EXPECT_EQ(rackIdNumber(id), number) << id;
}

}  // namespace
