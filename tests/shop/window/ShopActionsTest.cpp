// What the window's buttons and dropped files do, without the window: the
// plan of a job that went, files that are no files, a file's kind guessed.

#include "ShopActions.h"
#include "JobFile.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <sys/stat.h>

namespace {

class ShopActionsTest : public ::testing::Test {
protected:
    ShopActionsTest() : home_("HOME", folder.path()), state_("XDG_STATE_HOME", folder / "state") {}

    std::string lastMessage() const { return state.messages.empty() ? "" : state.messages.back().text; }

    TempDir folder;
    ShopState state;

private:
    ScopedEnv home_, state_;
};

// The plan running when another job opens is of the job that went; both
// start at the same revision, so taking it would show it as the new one's.
TEST_F(ShopActionsTest, AJobOpenedWhilePlanningNeverShowsTheOldPlan)
{
    Job planned;
    planned.cuts = {{"A", "2x4", "36", "4"}};
    planned.stock = {{"2x4", "96", "", "", ""}};
    state.document = JobDocument(planned);
    Job other;
    other.cuts = {{"B", "1x2", "20", "1"}};
    ASSERT_EQ(saveJobFile(other, folder / "other.tilsa-job"), "");

    startPlan(state);
    openJob(state, folder / "other.tilsa-job");
    ASSERT_EQ(state.document.job(), other);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (state.worker->running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    takePlan(state);
    EXPECT_FALSE(state.plan.has_value());
}

// A pipe or a device given as a file says what it is at once: opening a
// pipe waits for a writer, and a device's bytes may never end.
TEST_F(ShopActionsTest, APipeOrADeviceIsRefusedWithoutWaiting)
{
    const std::string pipe = folder / "cuts.csv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        takeFile(state, path);
        EXPECT_EQ(lastMessage(), path + ": not a regular file; a cut list or a stock file is a file");
        importFile(state, path, true);
        EXPECT_EQ(lastMessage(), path + ": not a regular file; a cut list or a stock file is a file");
    }
    EXPECT_TRUE(state.document.job().cuts.empty());
}

// A file with no good line imports nothing and offers nothing: taking
// its good lines would empty the job's list.
TEST_F(ShopActionsTest, AFileWithNoGoodLineLeavesTheJobAsItIs)
{
    Job job;
    job.cuts = {{"A", "2x4", "36", "4"}};
    job.stock = {{"2x4", "96", "", "", ""}};
    const std::pair<std::string, bool> files[] = {
        {"", false},
        {"x,y,z,w\nq,q,q,q\n", false},
        {"Dimension,Length,Count,Cost\n2x4,96,,3.50\n", false},
        {"Dimension,Length\n2x4,ninety\n", true},
    };
    for (const auto& [text, stock] : files) {
        state.document = JobDocument(job);
        writeFile(folder / "file.csv", text);
        importFile(state, folder / "file.csv", stock);
        EXPECT_FALSE(state.pendingImport) << text;
        EXPECT_EQ(state.document.job(), job) << text;
        EXPECT_TRUE(!state.messages.empty() && state.messages.back().problem) << text;
    }
}

// The file held with bad lines is on offer only until another is
// imported or another job opens: its good lines would replace those.
TEST_F(ShopActionsTest, AHeldFileWithBadLinesGoesWithTheNextImportOrJob)
{
    writeFile(folder / "bad.csv", "A,2x4,36,2\nB,2x4,ten,1\n");
    writeFile(folder / "good.csv", "C,2x4,20,1\n");
    ASSERT_EQ(saveJobFile(Job{}, folder / "empty.tilsa-job"), "");
    const std::function<void()> next[] = {
        [&] { importFile(state, folder / "good.csv", false); },
        [&] { openJob(state, folder / "empty.tilsa-job"); },
        [&] { newJob(state); },
    };
    for (const auto& action : next) {
        newJob(state);
        importFile(state, folder / "bad.csv", false);
        ASSERT_TRUE(state.pendingImport);
        action();
        const Job job = state.document.job();
        EXPECT_FALSE(state.pendingImport);
        importPending(state);
        EXPECT_EQ(state.document.job(), job);
    }
}

// A cut list with bad lines and a stock file dropped together: the stock
// is imported, the cut list still on offer with its messages.
TEST_F(ShopActionsTest, AHeldCutListStaysOnOfferWhileStockIsImported)
{
    writeFile(folder / "cuts.csv", "A,2x4,36,2\nB,2x4,ten,1\n");
    writeFile(folder / "stock.csv", "Dimension,Length,Count,Cost\n2x4,96,,3.50\n");
    takeFile(state, folder / "cuts.csv");
    takeFile(state, folder / "stock.csv");
    ASSERT_TRUE(state.pendingImport);
    ASSERT_FALSE(state.messages.empty());
    EXPECT_EQ(state.messages.front().text, folder / "cuts.csv:2: length \"ten\": not a length (write for example "
                                                    "23.625, 23 5/8, 1' 11 5/8\" or 2450 mm)");
    importPending(state);
    EXPECT_EQ(state.document.job().cuts, (std::vector<CutRow>{{"A", "2x4", "36\"", "2"}}));
    EXPECT_EQ(state.document.job().stock.size(), 1u);
}

// What an action says replaces what the last one said: the box shows its
// first lines, where an answer put after old messages went unseen.
TEST_F(ShopActionsTest, AnActionsMessagesReplaceTheLastOnes)
{
    writeFile(folder / "empty.csv", "");
    const std::pair<std::function<void()>, std::string> actions[] = {
        {[&] { saveJobAs(state, folder / "job.tilsa-job"); }, "saved " + folder / "job.tilsa-job"},
        {[&] { saveJobAs(state, folder / "none/job.tilsa-job"); },
         "not saved: " + folder / "none/job.tilsa-job: No such file or directory"},
        {[&] { openJob(state, folder / "none.tilsa-job"); }, folder / "none.tilsa-job: No such file or directory"},
        {[&] { importFile(state, folder / "empty.csv", false); }, folder / "empty.csv:1: the cut list has no parts"},
        {[&] { writeOutputs(state, false); }, "nothing written: plan the job first"},
        {[&] { pasteRows(state, ""); }, "nothing pasted: the clipboard holds no rows"},
    };
    for (const auto& [action, said] : actions) {
        state.messages = {{"row 1: an old message", 0, true}, {"another", std::nullopt, true}};
        action();
        ASSERT_EQ(state.messages.size(), 1u) << said;
        EXPECT_EQ(state.messages[0].text, said);
    }
}

// A dropped CSV is a stock file when a field of its header is a cost, a
// price or a count; a part whose name starts so is a cut list's line.
TEST_F(ShopActionsTest, ADroppedFileIsTakenForStockByItsHeader)
{
    const struct {
        std::string text;
        bool stock;
    } cases[] = {
        {"# stock\nDimension,Length,Count,Cost\n2x4,96,,3.50\n", true},
        {"Dimension, Length, Price\n2x4, 96, 3.50\n", true},
        {"Countertop rail,2x4,36,2\n", false},
        {"Part,Dimension,Length,Quantity\nDiscount shelf,2x4,36,2\n", false},
    };
    for (const auto& file : cases) {
        writeFile(folder / "dropped.csv", file.text);
        newJob(state);
        takeFile(state, folder / "dropped.csv");
        EXPECT_EQ(state.document.job().stock.size(), file.stock ? 1u : 0u) << file.text << lastMessage();
        EXPECT_EQ(state.document.job().cuts.size(), file.stock ? 0u : 1u) << file.text << lastMessage();
    }
}

// A selection left past the end (rows deleted by undo) pastes at the end,
// and the rows pasted are the selection.
TEST_F(ShopActionsTest, PastingAfterASelectionPastTheEndPastesAtTheEnd)
{
    pasteRows(state, "A\td\t10\t1\nB\td\t20\t1\n");
    state.selection = {5};
    pasteRows(state, "C\td\t30\t1\n");
    ASSERT_EQ(state.document.job().cuts.size(), 3u);
    EXPECT_EQ(state.document.job().cuts[2].part, "C");
    EXPECT_EQ(state.selection, std::set<std::size_t>{2});
}

}  // namespace
