/*
 * Checks that CSV text becomes a job's cut, stock and saw rows, with unreadable lines left out and
 * reported by file name and line number. The first two tests hand importCutList and importStock
 * their text directly; the last writes files to a temporary folder and goes through the file
 * versions. Rows are compared as whole lists, so their order and exact text count.
 */
#include "JobImport.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(JobImport, ACutListWithBadLinesKeepsTheGoodOnesAndSaysTheRest)
{
    // The header's mm rules the bare 600, while 1.2 m keeps its own unit. Both come out in inches:
    // 600 / 25.4 = 3000/127 = 23 79/127. The quote before =C is dropped.
    const Imported imported = importCutList("Part,Material,Length (mm),Qty\n"
                                            "A,2x4,600,2\n"
                                            "B,2x4,six,1\n"
                                            "'=C,\"40 x 40, steel\",1.2 m,3\n"
                                            "D,,12,1\n",
                                            "cuts.csv", LengthUnit::in);
    const std::vector<CutRow> rows = {{"A", "2x4", "23 79/127\"", "2"}, {"=C", "40 x 40, steel", "47 31/127\"", "3"}};
    EXPECT_EQ(imported.cuts, rows);
    const std::vector<std::string> messages = {
        "cuts.csv:3: length \"six\": not a length (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)",
        "cuts.csv:5: no dimension given"};
    EXPECT_EQ(imported.messages, messages);
    EXPECT_EQ(imported.badLines, 2);

    // Twenty bad lines get messages of their own and a 21st entry counts the rest: 1234 - 20 =
    // 1,214.
    std::string many = "A,2x4,12,1\n";
    for (int k = 0; k < 1234; ++k)
        many += "A,2x4,12,none\n";
    const Imported tooMany = importCutList(many, "many.csv", LengthUnit::mm);
    EXPECT_EQ(tooMany.cuts, (std::vector<CutRow>{{"A", "2x4", "12 mm", "1"}}));
    EXPECT_EQ(tooMany.badLines, 1234);
    ASSERT_EQ(tooMany.messages.size(), 21u);
    EXPECT_EQ(tooMany.messages.back(), "many.csv: and 1,214 more");
}

TEST(JobImport, AStockFileWithRackIdsAndADimensionsKerf)
{
    const Imported imported = importStock("dimension,length,count,cost,id,kerf,keep\n"
                                          "2x4,8',,3.25,,1/8,\n"
                                          "2x4,30,,,R12,,\n"
                                          "1x2,1.2 m,4,0,,,12\n"
                                          "1x2,48,two,,,,\n",
                                          "stock.csv", LengthUnit::in);
    // A blank count stays blank, but becomes 1 on the line with a rack id.
    const std::vector<StockRow> stock = {
        {"2x4", "96\"", "", "3.25", ""}, {"2x4", "30\"", "1", "", "R12"}, {"1x2", "47 31/127\"", "4", "0", ""}};
    EXPECT_EQ(imported.stock, stock);
    // One entry for each dimension: the blank kerf on the R12 line leaves the 1/8 from the line
    // before in place.
    const std::vector<DimensionSaw> saws = {{"2x4", "1/8\"", "", ""}, {"1x2", "", "", "12\""}};
    EXPECT_EQ(imported.dimensionSaws, saws);
    EXPECT_EQ(imported.messages,
              std::vector<std::string>{"stock.csv:5: count \"two\": must be a whole number of at least 0"});
    EXPECT_TRUE(imported.cuts.empty());
}

TEST(JobImport, AFileIsReadAsTilsaPlanReadsIt)
{
    TempDir folder;
    writeFile(folder / "cuts.csv", "A,2x4,600,2\n");
    const Imported imported = importCutListFile(folder / "cuts.csv", LengthUnit::mm);
    EXPECT_EQ(imported.cuts, (std::vector<CutRow>{{"A", "2x4", "600 mm", "2"}}));
    EXPECT_TRUE(imported.messages.empty());

    writeFile(folder / "sheet.xlsx", std::string("PK\x03\x04", 4) + "rest");
    EXPECT_EQ(importStockFile(folder / "sheet.xlsx", LengthUnit::in).messages,
              std::vector<std::string>{folder / "sheet.xlsx: not a text file: it starts as a ZIP file (an .xlsx or "
                                                ".ods spreadsheet is one: export it as CSV)"});
    EXPECT_EQ(importCutListFile(folder / "none.csv", LengthUnit::in).messages,
              std::vector<std::string>{folder / "none.csv: No such file or directory"});
}

}  // namespace
