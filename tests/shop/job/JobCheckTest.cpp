/*
 * Gives checkJob jobs with good and bad cells and compares the row, column and words of the
 * problems it reports. Other tests write a job out with cutListCsv or stockCsv and read it back
 * with readCutListFile or readStockFile, since a job and the file made from it must hold the same
 * names and lengths and be faulted in the same words. The rest check which dimensions a job names,
 * how a typed length is shown, and that a JobDocument reports a saw without stock as its rows come
 * and go.
 */
#include "JobCheck.h"
#include "JobDocument.h"

#include "CutListFile.h"
#include "StockList.h"

#include <gtest/gtest.h>

namespace {

// How tilsa-plan's readers end what they say of a length that does not read.
const std::string kLengths = " (write for example 23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)";

std::string described(const std::vector<CellProblem>& problems)
{
    // One line per problem, as row/column: words, so that a single string comparison covers the
    // number of problems, their order and their text.
    std::string text;
    for (const CellProblem& problem : problems)
        text += std::to_string(problem.row) + "/" + std::to_string(problem.column) + ": " + problem.what + "\n";
    return text;
}

TEST(JobCheck, MarksEachBadCellInTheWordsOfTilsaPlan)
{
    Job job;
    // The rows count from 0 and the blank one keeps its number: F is reported as row 6 although
    // row 4 was skipped.
    job.cuts = {
        {"A", "2x4", "23 5/8", "2"},   // 0: fine
        {"B", "2x4", "2x", "1"},       // 1: length
        {"C", "2x4", "12", "0"},       // 2: quantity
        {"D", " ", "12", "1"},         // 3: dimension
        {"", "", "", ""},              // 4: a blank line, skipped
        {"E", "2x4", "600 mm", "3"},   // 5: fine
        {"F", "2x4", "1' 11\"", "x"},  // 6: quantity
    };
    job.stock = {
        {"2x4", "96", "", "", ""},       // 0: bought
        {"2x4", "ninety", "", "", ""},   // 1: length
        {"2x4", "48", "two", "", ""},    // 2: count
        {"2x4", "48", "", "5 USD", ""},  // 3: cost
        {"2x4", "30", "", "", "R1"},     // 4: a bar on the rack
        {"2x4", "30", "", "", "R1"},     // 5: the same id again
        {"2x4", "30", "2", "", "R2"},    // 6: id with a count
    };
    const JobProblems problems = checkJob(job);
    const int length = static_cast<int>(CutColumn::length), quantity = static_cast<int>(CutColumn::quantity);
    EXPECT_EQ(described(problems.cuts),
              "1/" + std::to_string(length) + ": length \"2x\": not a length" + kLengths + "\n" +  //
                  "2/" + std::to_string(quantity) + ": quantity \"0\": must be a whole number of at least 1\n" + "3/" +
                  std::to_string(static_cast<int>(CutColumn::dimension)) + ": no dimension given\n" + "6/" +
                  std::to_string(quantity) + ": quantity \"x\": must be a whole number of at least 1\n");
    EXPECT_EQ(described(problems.stock), "1/1: length \"ninety\": not a length" + kLengths + "\n" +
                                             "2/2: count \"two\": must be a whole number of at least 0\n"
                                             "3/3: cost \"5 USD\": must be a number of at least 0, such as 12.50\n"
                                             "5/4: id \"R1\" is also on line 6; each bar has its own\n"
                                             "6/4: id \"R2\" names one bar: its count is 1 or none\n");
    EXPECT_TRUE(problems.settings.empty());

    // The same lines in a file the user wrote read as the same problems.
    const CutListFile file = readCutListFile("part,dimension,length,quantity\nB,2x4,2x,1\nC,2x4,12,0\n");
    // ASSERT, not EXPECT: the next two checks index the list and would read past its end if it
    // were shorter.
    ASSERT_EQ(file.problems.kept().size(), 2u);
    EXPECT_EQ(file.problems.kept()[0].what, problems.cuts[0].what);
    EXPECT_EQ(file.problems.kept()[1].what, problems.cuts[1].what);
}

TEST(JobCheck, AnEmptyJobHasNothingToFix)
{
    EXPECT_FALSE(checkJob(Job{}).any());
    Job blankRows;
    // The new rows have only empty cells. Such a row counts as a blank line, not as one that lacks
    // its dimension, unlike row D of the test above, which has other cells filled.
    blankRows.cuts.resize(3);
    blankRows.stock.resize(2);
    EXPECT_FALSE(checkJob(blankRows).any());
}

TEST(JobCheck, NamesThatLookLikeFormulasOrHoldCommasAndQuotesReadBackAsTyped)
{
    Job job;
    job.cuts = {{"=A1", "2x4, pine", "12", "1"}, {"say \"hi\"\nthere", "+1", "12", "1"}, {"#3", "'-x", "12", "1"}};
    job.stock = {{"2x4, pine", "96", "", "", "=R1"}};
    const CutListFile file = readCutListFile(cutListCsv(job));
    // The text after << is evaluated only when the check fails, so kept()[0] is not touched while
    // the list is empty.
    ASSERT_TRUE(file.problems.empty()) << file.problems.kept()[0].what;
    ASSERT_EQ(file.lines.size(), 3u);
    // A line break in a name is a space in the file: a row stays a line.
    const char* parts[] = {"=A1", "say \"hi\" there", "#3"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(file.lines[k].partNumber, parts[k]);
        // A line holds its dimension as an index into file.dimensions, not as a name.
        EXPECT_EQ(file.dimensions[file.lines[k].dimension], job.cuts[k].dimension);
        // rowOfLine takes a line of the file back to the row of the job. For k = 2 this also shows
        // that the line break in the name before it did not take up a second line.
        EXPECT_EQ(rowOfLine(file.lines[k].line), k);
    }
    const StockList stock = readStockFile(stockCsv(job));
    ASSERT_EQ(stock.entries.size(), 1u);
    EXPECT_EQ(stock.entries[0].dimension, "2x4, pine");
    EXPECT_EQ(stock.entries[0].id, "=R1");
}

TEST(JobCheck, TheStockFileCarriesEachDimensionsSawOnce)
{
    Job job;
    job.settings.units = "mm";
    job.stock = {{"A", "6 m", "", "", ""}, {"B", "3000", "", "", ""}, {"A", "3000", "", "", ""}};
    job.dimensionSaws = {{"A", "3", "", "500"}};
    // With mm as the unit a bare 3000 is 3000 mm, while a length with its own unit is converted: 6
    // m is 6000.
    const StockList list = readStockFile(stockCsv(job), LengthUnit::mm);
    ASSERT_TRUE(list.problems.empty()) << list.problems.kept()[0].what;
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].kerf, Rational(3));
    // The trim cell of A's saw is empty and must come back as no trim at all, next to the kerf and
    // keep that were given.
    EXPECT_FALSE(list.entries[0].trim);
    EXPECT_EQ(list.entries[0].keep, Rational(500));
    // B has no saw of its own and must not pick up the one of A.
    EXPECT_FALSE(list.entries[1].kerf);
    EXPECT_EQ(list.entries[0].type.length, Rational(6000));
}

TEST(JobCheck, SettingsAndDimensionSawsThatDoNotRead)
{
    Job job;
    // The values go by position: units, kerf, trim, keep, a flag, method, time limit, label sheet
    // and two more flags. A field added in between moves the later ones.
    job.settings = {"ft", "1/8 x", "-1", "0", false, "fastest", 0, "a5", false, false};
    job.dimensionSaws = {{"2x4", "wide", "", ""}, {"1x2", "", "", "0"}};
    // Both dimensions need a stock line here, or the check would add that their saws have no stock
    // to go with.
    job.stock = {{"2x4", "96", "", "", ""}, {"1x2", "96", "", "", ""}};
    // The order counts: first the job's own settings, then the saws as listed. A keep of 0 reads
    // as a length but is too small, while a trim of -1 does not read as one.
    const std::vector<std::string> expected = {
        "units \"ft\": not in, mm, cm or m",
        "kerf \"1/8 x\": not a length" + kLengths,
        "trim \"-1\": not a length" + kLengths,
        "keep \"0\": must be above zero",
        "method \"fastest\": not best or ffd",
        "time limit 0: must be a number of seconds above 0, at most 31536000",
        "label sheet \"a5\": not letter-3x10 or a4-3x8",
        "\"2x4\": kerf \"wide\": not a length" + kLengths,
        "\"1x2\": keep \"0\": must be above zero",
    };
    EXPECT_EQ(checkJob(job).settings, expected);
    EXPECT_TRUE(checkJob(Job{}).settings.empty());
}

// A dimension's own saw settings go on its stock lines: without one they
// would be dropped, so the job cannot be planned until it has one or they go.
TEST(JobCheck, ADimensionsOwnSawNeedsItsStock)
{
    Job job;
    job.cuts = {{"A", "2x4", "10", "1"}};
    job.dimensionSaws = {{"2x4", "1/8", "", ""}};
    JobDocument document(job);
    const std::vector<std::string> needsStock = {
        "\"2x4\": its own kerf, trim and keep go with its stock: add a stock length, or leave them empty"};
    EXPECT_EQ(document.problems().settings, needsStock);
    document.insertStockRows(0, {{"2x4", "96", "", "", ""}});
    EXPECT_TRUE(document.problems().settings.empty());
    // The problem depends on two tables: taking the last 2x4 out of the stock must bring it back,
    // though the saw itself was not edited.
    document.deleteStockRows({0});
    EXPECT_EQ(document.problems().settings, needsStock);
}

// A reader says the first 20 problems of a file: a long list is read in
// parts so that every bad cell is marked, and a bar's id is still checked
// against the ids of every row before it.
TEST(JobCheck, EveryBadRowOfALongListIsMarked)
{
    Job job;
    for (int k = 0; k < 10'000; ++k)
        job.cuts.push_back({"P" + std::to_string(k), "2x4", k % 3 == 0 ? "bad" : "12", "1"});
    job.stock.push_back({"2x4", "30", "", "", "R1"});
    for (int k = 0; k < 50; ++k)
        job.stock.push_back({"2x4", "bad", "", "", ""});
    job.stock.push_back({"2x4", "30", "", "", "R1"});
    const JobProblems problems = checkJob(job);
    // The bad lengths are on rows 0, 3, 6 and so on up to 9999, which makes 9999 / 3 + 1 = 3334,
    // and the k-th of them is on row 3k.
    ASSERT_EQ(problems.cuts.size(), 3334u);
    for (std::size_t k = 0; k < problems.cuts.size(); ++k)
        ASSERT_EQ(problems.cuts[k].row, 3 * k);
    ASSERT_EQ(problems.stock.size(), 51u);
    EXPECT_EQ(problems.stock.back().row, 51u);
    EXPECT_EQ(problems.stock.back().what, "id \"R1\" is also on line 2; each bar has its own");
}

TEST(JobCheck, DimensionsAsTheCutListNamesThemThenTheStocks)
{
    Job job;
    job.cuts = {{"", " 2x4", "", ""}, {"", "1x2", "", ""}, {"", "2x4 ", "", ""}, {"", " ", "", ""}};
    job.stock = {{"3x3", "", "", "", ""}, {"1x2", "", "", "", ""}};
    // Spaces around a name do not count, so " 2x4" and "2x4 " are one dimension; a blank name is
    // left out, and 1x2 keeps the place the cut list gave it.
    EXPECT_EQ(dimensionsOf(job), (std::vector<std::string>{"2x4", "1x2", "3x3"}));
}

TEST(JobCheck, LengthsShownAsTheSheetPrintsThem)
{
    SawSettings inches, decimal, metric;
    decimal.decimalInches = true;
    metric.units = "mm";
    // 1' 11 5/8" is 12 + 11 5/8 = 23 5/8 inches, and 1.2 m is 1200 mm. A cell that does not read,
    // or is empty, gives nullopt and not a text.
    const std::tuple<std::string, SawSettings, std::optional<std::string>> cases[] = {
        {"23 5/8", inches, "23 5/8\""}, {"1' 11 5/8\"", inches, "23 5/8\""}, {"23 5/8", decimal, "23.625\""},
        {"1450", metric, "1450 mm"},    {"1.2 m", metric, "1200 mm"},        {"2x", inches, std::nullopt},
        {"", metric, std::nullopt},
    };
    for (const auto& [typed, settings, shown] : cases)
        EXPECT_EQ(lengthShown(typed, settings), shown) << typed;
}

}  // namespace
