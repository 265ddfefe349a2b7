#include "SpreadsheetRows.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadsheetRows, ReadsRowsAsSpreadsheetsCopyThem)
{
    const std::pair<std::string, std::vector<CutRow>> cases[] = {
        {"A\t2x4\t12\t2\r\nB\t2x4\t24\t1\r\n", {{"A", "2x4", "12", "2"}, {"B", "2x4", "24", "1"}}},
        {"A\t2x4\t12\t2\nB\t2x4\t24\t1", {{"A", "2x4", "12", "2"}, {"B", "2x4", "24", "1"}}},
        {"A\t2x4\t12\t2\rB\t2x4\t24\t1\r", {{"A", "2x4", "12", "2"}, {"B", "2x4", "24", "1"}}},
        // Quoted cells keep their tabs, line breaks and doubled quotes.
        {"\"a\tb\"\t\"2\"\"x4\"\t\"1' 11\"\"\"\t2\r\n\"line\r\nbreak\"\tx\t1\t1\r\n",
         {{"a\tb", "2\"x4", "1' 11\"", "2"}, {"line\r\nbreak", "x", "1", "1"}}},
        // Empty lines skipped; short rows get empty cells; cells past four dropped.
        {"\r\nA\t2x4\r\n\r\n\t\t\t\r\nB\t2x4\t12\t1\tnote\r\n", {{"A", "2x4", "", ""}, {"B", "2x4", "12", "1"}}},
        // A header row in another order, named as a cut list names its columns.
        {"Qty\tLength\tMaterial\tPart #\n3\t12\t2x4\tA\n", {{"A", "2x4", "12", "3"}}},
        {"length\tquantity\tcolour\n12\t2\tred\n", {{"", "", "12", "2"}}},
        // A length's header may give the unit of the lengths under it that name none.
        {"Part\tLength  (MM)\tQty\nA\t600\t1\nB\t1.2 m\t1\nC\t\t1\n",
         {{"A", "", "600 mm", "1"}, {"B", "", "1.2 m", "1"}, {"C", "", "", "1"}}},
        {"Length in\tqty\n23 5/8\t1\n", {{"", "", "23 5/8 in", "1"}}},
        {"Length total\tqty\n23\t1\n", {{"", "", "", "1"}}},
        // A part called "Length" in the usual order is a row, not a header.
        {"Length\t2x4\t12\t2\n", {{"Length", "2x4", "12", "2"}}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(rowsFromClipboard(text), rows) << text;
}

TEST(SpreadsheetRows, CopiedRowsPasteBackAsTheyWere)
{
    const std::vector<CutRow> rows = {
        {"a\tb", "2\"x4", "1' 11\"", "2"}, {"line\nbreak", "", "", ""}, {"=A1", "Käse, Brot", "600 mm", "1"}};
    const std::string text = clipboardText(rows);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(rowsFromClipboard(text), rows);
}

}  // namespace
