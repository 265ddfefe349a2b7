/*
 * Drives a JobDocument through its edits and checks what each leaves behind: the job, the undo and
 * redo steps, the modified flag, the revision and the list of problems. An edit that changes the
 * job makes one step, and one that changes nothing makes none. Undo and redo walk along these
 * steps, and modified tells whether the present state is the saved one. The problems are kept up
 * to date as the job changes, so they are compared with a fresh checkJob of the whole job.
 */
#include "JobDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Other tests lean on these rows: the length of D is the only bad cell, the parts are already in
// ascending order, and stock row 1 has a count and no cost, which puts it on the rack. Changing
// them changes what those tests prove.
Job sampleJob()
{
    Job job;
    job.cuts = {{"A", "2x4", "24", "2"}, {"B", "2x4", "2'", "1"}, {"C", "1x2", "600 mm", "3"}, {"D", "1x2", "x", "1"}};
    job.stock = {{"2x4", "96", "", "", ""}, {"1x2", "48", "3", "", ""}};
    return job;
}

struct Edit {
    const char* name;
    // make goes through the document; expected does the same by hand to a plain Job, so the two
    // results are reached independently.
    std::function<void(JobDocument&)> make;
    std::function<void(Job&)> expected;  // what it does to sampleJob()
};

TEST(JobDocument, EveryEditIsUndoneAndRedone)
{
    const std::vector<Edit> edits = {
        {"set a cell", [](JobDocument& d) { d.setCutCell(1, CutColumn::length, "30"); },
         [](Job& j) { j.cuts[1].length = "30"; }},
        {"insert rows",
         [](JobDocument& d) {
             d.insertCutRows(1, {{"N", "2x4", "5", "1"}, {}});
         },
         [](Job& j) {
             j.cuts.insert(j.cuts.begin() + 1, {{"N", "2x4", "5", "1"}, {}});
         }},
        {"delete rows apart",
         [](JobDocument& d) {
             // The rows come unsorted and with 3 given twice. They all mean rows as they were
             // before the edit, so only C, row 2, is left.
             d.deleteCutRows({3, 0, 1, 3});
         },
         [](Job& j) { j.cuts = {j.cuts[2]}; }},
        {"duplicate rows",
         [](JobDocument& d) {
             d.duplicateCutRows({2, 0});
         },
         [](Job& j) {
             // The copies go in after the last chosen row, in table order and not in the order
             // given: A, B, C, A, C, D. The braces copy both rows before insert moves the vector's
             // elements.
             j.cuts.insert(j.cuts.begin() + 3, {j.cuts[0], j.cuts[2]});
         }},
        {"sort", [](JobDocument& d) { d.sortCutRows(CutColumn::part, true); },
         [](Job& j) {
             j.cuts = {j.cuts[3], j.cuts[2], j.cuts[1], j.cuts[0]};
         }},
        {"paste", [](JobDocument& d) { EXPECT_EQ(d.pasteCutRows(4, "E\t2x4\t7\t1\r\n"), 1u); },
         [](Job& j) {
             // Row 4 is just past the last row, so the paste appends. Tabs part the cells, and the
             // \r\n at the end does not start a second row.
             j.cuts.push_back({"E", "2x4", "7", "1"});
         }},
        {"set a stock cell", [](JobDocument& d) { d.setStockCell(0, StockColumn::cost, "4.50"); },
         [](Job& j) { j.stock[0].cost = "4.50"; }},
        {"insert stock",
         [](JobDocument& d) {
             d.insertStockRows(0, {{"2x4", "30", "1", "", "R7"}});
         },
         [](Job& j) {
             j.stock.insert(j.stock.begin(), {"2x4", "30", "1", "", "R7"});
         }},
        {"delete stock", [](JobDocument& d) { d.deleteStockRows({1}); }, [](Job& j) { j.stock.pop_back(); }},
        {"put on the rack", [](JobDocument& d) { d.setStockOnRack(0, true); }, [](Job& j) { j.stock[0].count = "1"; }},
        {"buy", [](JobDocument& d) { d.setStockOnRack(1, false); }, [](Job& j) { j.stock[1].count = ""; }},
        {"a dimension's saw",
         [](JobDocument& d) {
             d.setDimensionSaw({" 2x4 ", "1/8", "", ""});
         },
         [](Job& j) {
             // The name is kept without the spaces that were typed around it.
             j.dimensionSaws = {{"2x4", "1/8", "", ""}};
         }},
        {"settings",
         [](JobDocument& d) {
             // Both changes go in with one call; two calls would be two steps, and the revision
             // below would be 2.
             SawSettings s = d.job().settings;
             s.kerf = "3";
             s.units = "mm";
             d.setSettings(s);
         },
         [](Job& j) { j.settings.kerf = "3", j.settings.units = "mm"; }},
        {"replace the job", [](JobDocument& d) { d.replaceJob(Job{}); }, [](Job& j) { j = Job{}; }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Each edit gets a new document, so that its revision starts at 0 and there is nothing
        // earlier to undo.
        JobDocument document(sampleJob(), "/jobs/a.tilsa-job");
        EXPECT_FALSE(document.modified());
        Job expected = sampleJob();
        edit.expected(expected);

        edit.make(document);
        EXPECT_EQ(document.job(), expected);
        EXPECT_TRUE(document.modified());
        EXPECT_EQ(document.revision(), 1u);
        ASSERT_TRUE(document.canUndo());
        EXPECT_FALSE(document.canRedo());

        document.undo();
        EXPECT_EQ(document.job(), sampleJob());
        EXPECT_FALSE(document.modified());
        // Undo does not take the revision back but counts on: 1 after the edit, 2 after undo, 3
        // after redo. A revision seen before therefore does not come back with another job.
        EXPECT_EQ(document.revision(), 2u);
        EXPECT_FALSE(document.canUndo());

        document.redo();
        EXPECT_EQ(document.job(), expected);
        EXPECT_TRUE(document.modified());
        EXPECT_EQ(document.revision(), 3u);
    }
}

TEST(JobDocument, AnEditThatChangesNothingIsNoStep)
{
    JobDocument document(sampleJob());
    // None of these changes the job: A is already the name, there is no row 9, no rows are
    // inserted, the parts are already sorted, stock row 1 is already on the rack, and the sample
    // has default settings.
    document.setCutCell(0, CutColumn::part, "A");
    document.deleteCutRows({9});
    document.insertCutRows(0, {});
    document.sortCutRows(CutColumn::part, false);
    document.setStockOnRack(1, true);
    document.setSettings(SawSettings{});
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(document.revision(), 0u);
    EXPECT_FALSE(document.modified());
}

TEST(JobDocument, ModifiedFollowsTheSavedStateThroughUndoAndRedo)
{
    JobDocument document(sampleJob());
    document.setCutCell(0, CutColumn::part, "A1");
    document.setCutCell(0, CutColumn::part, "A2");
    // Saving takes over the new path and makes the present state, A2, the one that modified
    // compares with. The steps stay, so undo still works across a save.
    document.markSaved("/jobs/b.tilsa-job");
    EXPECT_EQ(document.path(), "/jobs/b.tilsa-job");
    EXPECT_FALSE(document.modified());
    document.undo();
    EXPECT_TRUE(document.modified());
    document.redo();
    EXPECT_FALSE(document.modified());
    // A new edit after undoing past the save leaves no way back to it.
    document.undo();
    // This edit replaces the redo step that led to A2, the saved state. The undo after it arrives
    // at A1, which was not saved.
    document.setCutCell(0, CutColumn::part, "A3");
    EXPECT_FALSE(document.canRedo());
    document.undo();
    EXPECT_TRUE(document.modified());
    document.undo();
    EXPECT_EQ(document.job(), sampleJob());
    // The job equals the one the document began with, but since the save that is no longer the
    // saved state.
    EXPECT_TRUE(document.modified());
}

TEST(JobDocument, SortsStablyByValueWithUnreadableCellsLast)
{
    Job job;
    job.cuts = {{"a", "", "2'", "10"}, {"b", "", "x", "9"},   {"c", "", "600 mm", "x"},
                {"d", "", "24", "10"}, {"e", "", "1/2", "2"}, {"f", "", "", "1"}};
    // Each sort starts from a new document, as a stable sort of rows already sorted would carry
    // over the earlier order of equal rows.
    const auto partsAfter = [&](CutColumn column, bool descending) {
        JobDocument document(job);
        document.sortCutRows(column, descending);
        std::string parts;
        for (const CutRow& row : document.job().cuts)
            parts += row.part;
        return parts;
    };
    // 600 mm is 23 5/8"; 2' and 24 are equal and keep their order.
    EXPECT_EQ(partsAfter(CutColumn::length, false), "ecadfb");
    // Not the ascending order reversed: a and d are equal and stay in that order, and the
    // unreadable b and f stay last.
    EXPECT_EQ(partsAfter(CutColumn::length, true), "adcebf");
    // By number and not as text, where 10 would come before 2: f 1, e 2, b 9, a and d 10, then c,
    // whose x is no number.
    EXPECT_EQ(partsAfter(CutColumn::quantity, false), "febadc");
    EXPECT_EQ(partsAfter(CutColumn::quantity, true), "adbefc");
    EXPECT_EQ(partsAfter(CutColumn::part, true), "fedcba");
}

TEST(JobDocument, ProblemsFollowTheEdits)
{
    JobDocument document(sampleJob());
    ASSERT_EQ(document.problems().cuts.size(), 1u);
    EXPECT_EQ(document.problems().cuts[0].row, 3u);
    document.setCutCell(3, CutColumn::length, "12");
    EXPECT_FALSE(document.problems().any());
    document.deleteCutRows({0});
    // B has moved up to row 0 with A deleted, so the new problem must be reported there.
    document.setCutCell(0, CutColumn::quantity, "none");
    ASSERT_EQ(document.problems().cuts.size(), 1u);
    EXPECT_EQ(document.problems().cuts[0].row, 0u);
    document.undo();
    document.undo();
    document.undo();
    // Three undos for three edits bring the bad length of D back on row 3. at() throws if the list
    // is empty, where [] would read past its end.
    EXPECT_EQ(document.problems().cuts.at(0).row, 3u);
}

std::string described(const JobProblems& problems)
{
    // Cuts, then stock, then settings, one problem a line: two lists of problems are equal here
    // only if their order is too.
    std::string text;
    for (const auto* list : {&problems.cuts, &problems.stock})
        for (const CellProblem& problem : *list)
            text += std::to_string(problem.row) + "/" + std::to_string(problem.column) + " " + problem.what + "\n";
    for (const std::string& problem : problems.settings)
        text += problem + "\n";
    return text;
}

// Only the rows an edit changes are read again: what the document says
// after each edit, undo and redo is what a check of the whole job says.
TEST(JobDocument, ProblemsKeptWithTheEditsAreThoseOfTheWholeJob)
{
    Job job;
    // Lengths are bad on multiples of 7 and quantities on multiples of 11, so rows 0, 77, 154 and
    // 231 have both.
    for (int k = 0; k < 300; ++k)
        job.cuts.push_back(
            {"P" + std::to_string(k), "2x4", k % 7 == 0 ? "bad" : std::to_string(k % 50 + 1), k % 11 == 0 ? "0" : "1"});
    job.stock = {{"2x4", "96", "", "", ""}, {"2x4", "30", "", "", "R1"}};
    JobDocument document(job);
    SawSettings metric = job.settings;
    metric.units = "mm";
    // The edits run one after another on the same document, so row numbers mean the rows as the
    // earlier edits left them. The first mends row 14, bad as a multiple of 7; the second breaks
    // row 15.
    const std::vector<std::function<void()>> edits = {
        [&] { document.setCutCell(14, CutColumn::length, "12"); },
        [&] { document.setCutCell(15, CutColumn::quantity, "many"); },
        [&] {
            document.insertCutRows(3, {{"N", "", "1", "1"}, {"M", "2x4", "1", "1"}});
        },
        [&] {
            // With gaps between the deleted rows, the problems further down move up by different
            // amounts: by 3 after row 2, by 5 after row 51 and by 6 after row 200.
            document.deleteCutRows({0, 1, 2, 50, 51, 200});
        },
        [&] {
            document.duplicateCutRows({6, 20});
        },
        [&] { document.sortCutRows(CutColumn::length, false); },
        [&] { document.sortCutRows(CutColumn::quantity, true); },
        [&] { document.pasteCutRows(100, "A\t2x4\tlong\t1\r\nB\t2x4\t5\t-1\r\n"); },
        [&] { document.setSettings(metric); },
        [&] {
            // The new bar is faulted for the id of another row, so reading only the changed row by
            // itself would miss it.
            document.insertStockRows(2, {{"2x4", "30", "", "", "R1"}});
        },
        [&] {
            document.setDimensionSaw({"2x4", "wide", "", ""});
        },
        [&] { document.replaceJob(job); },
    };
    for (std::size_t k = 0; k < edits.size(); ++k) {
        SCOPED_TRACE(k);
        edits[k]();
        ASSERT_EQ(described(document.problems()), described(checkJob(document.job())));
    }
    // Problems must also be right for states reached backwards and forwards, not only just after
    // an edit.
    while (document.canUndo()) {
        document.undo();
        ASSERT_EQ(described(document.problems()), described(checkJob(document.job())));
    }
    while (document.canRedo()) {
        document.redo();
        ASSERT_EQ(described(document.problems()), described(checkJob(document.job())));
    }
}

TEST(JobDocument, TheRackCheckboxFollowsCountAndCost)
{
    // A row is on the rack if it has an id, or a count with no cost or a cost of zero. A count
    // with a real cost is stock to buy, and so is a row with neither count nor id.
    const std::pair<StockRow, bool> cases[] = {
        {{"d", "96", "", "", ""}, false},   {{"d", "96", "2", "", ""}, true},  {{"d", "96", "2", "0.00", ""}, true},
        {{"d", "96", "2", "3", ""}, false}, {{"d", "96", "", "", "R4"}, true}, {{"d", "96", "", "5", ""}, false},
    };
    for (const auto& [row, rack] : cases)
        EXPECT_EQ(onRack(row), rack) << row.count << "/" << row.cost << "/" << row.id;

    JobDocument document;
    document.insertStockRows(0, {{"d", "96", "4", "12", ""}, {"d", "30", "", "", "R4"}});
    // Putting a row on the rack clears the cost and keeps a count that is there; an empty count
    // becomes 1, as in the table of edits above. Taking it off clears the id or the count that
    // held it there.
    document.setStockOnRack(0, true);
    EXPECT_EQ(document.job().stock[0], (StockRow{"d", "96", "4", "", ""}));
    document.setStockOnRack(1, false);
    EXPECT_EQ(document.job().stock[1], (StockRow{"d", "30", "", "", ""}));
    EXPECT_FALSE(document.problems().any());
}

}  // namespace
