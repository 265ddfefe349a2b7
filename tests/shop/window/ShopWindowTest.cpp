// The shop window driven through ImGui's own input, as a person uses it:
// typing into cells, pasting rows, planning and stopping, the plan drawn,
// unsaved changes, and the outputs read back.

#include "JobFile.h"
#include "PdfReading.h"
#include "ScopedEnv.h"
#include "ShopActions.h"
#include "ShopDriver.h"
#include "ShopJobs.h"
#include "TempDir.h"
#include "cutting/Verifier.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class ShopWindowTest : public ::testing::Test {
protected:
    // No display: the desktop's file dialog is never started, and paths are
    // typed into the window.
    ShopWindowTest()
        : home_("HOME", folder.path()), state_("XDG_STATE_HOME", folder / "state"), display_("DISPLAY", nullptr)
    {
    }

    // Every plan the window shows passes the independent check.
    static void expectVerified(const JobPlan& plan)
    {
        ASSERT_TRUE(plan.cuts);
        for (const PlannedDimension& dimension : plan.cuts->dimensions)
            EXPECT_EQ(verifyClaim(dimension.problem, dimension.solved), "") << dimension.problem.dimension;
    }

    // A row typed into a new job, then the window asked to close.
    void typeARowAndAskToQuit(ShopDriver& window)
    {
        window.click("Add row");
        window.type("X");
        window.press(ImGuiKey_Enter);
        request(state, PendingAction::quit);
        window.frame();
        window.frame();
    }

    static Job cabinetJob()
    {
        Job job;
        job.cuts = {{"A1", "2x4", "36", "4"}, {"B2", "2x4", "23 5/8", "6"}, {"C3", "1x2", "600 mm", "3"}};
        job.stock = {{"2x4", "96", "", "", ""}, {"2x4", "60", "2", "", ""}};
        job.settings.kerf = "1/8";
        return job;
    }

    TempDir folder;
    ShopState state;

private:
    ScopedEnv home_, state_, display_;
};

TEST_F(ShopWindowTest, CellsTakeWhatIsTypedAndUndoTakesItBack)
{
    ShopDriver window(state);
    window.click("Add row");
    window.type("P-7");
    window.press(ImGuiKey_Enter);
    ASSERT_EQ(state.document.job().cuts.size(), 1u);
    EXPECT_EQ(state.document.job().cuts[0].part, "P-7");

    // A length shows as the sheet prints it; a bad one says why and blocks planning.
    window.click("P-7");
    window.press(ImGuiKey_Tab);
    window.type("2x4");
    window.press(ImGuiKey_Tab);
    window.type("1' 11 5/8\"");
    window.press(ImGuiKey_Enter);
    EXPECT_TRUE(window.shows("23 5/8\""));
    window.click("23 5/8\"");
    window.type("12,5");
    window.press(ImGuiKey_Enter);
    EXPECT_EQ(state.document.job().cuts[0].length, "12,5");
    window.click("Plan");
    EXPECT_TRUE(window.showsPart("row 1: length \"12,5\""));
    EXPECT_FALSE(state.worker->running());

    window.pressLetter('Z', true);
    EXPECT_EQ(state.document.job().cuts[0].length, "1' 11 5/8\"");
    window.pressLetter('Z', true, true);
    EXPECT_EQ(state.document.job().cuts[0].length, "12,5");
    window.pressLetter('Z', true);
    window.pressLetter('Y', true);
    EXPECT_EQ(state.document.job().cuts[0].length, "12,5");
}

TEST_F(ShopWindowTest, RowsPasteFromASpreadsheetAndCopyBack)
{
    ShopDriver window(state);
    window.clipboard = "Part\tQty\tLength\tDimension\r\nS1\t2\t48\t2x2\r\n\"S, 2\"\t1\t30 1/2\t2x2\r\n";
    window.click("Cut list");
    window.pressLetter('V', true);
    ASSERT_EQ(state.document.job().cuts.size(), 2u);
    EXPECT_EQ(state.document.job().cuts[1], (CutRow{"S, 2", "2x2", "30 1/2", "1"}));
    EXPECT_EQ(state.selection, (std::set<std::size_t>{0, 1}));

    window.clipboard.clear();
    window.pressLetter('C', true);
    EXPECT_NE(window.clipboard.find("S, 2"), std::string::npos);
    window.press(ImGuiKey_Delete);
    EXPECT_TRUE(state.document.job().cuts.empty());
    window.pressLetter('Z', true);
    EXPECT_EQ(state.document.job().cuts.size(), 2u);
}

TEST_F(ShopWindowTest, PlansOnAWorkerAndDrawsTheBars)
{
    state.document = JobDocument(cabinetJob());
    ShopDriver window(state);
    window.click("Plan");
    ASSERT_TRUE(window.planned());
    expectVerified(*state.plan);
    EXPECT_TRUE(window.showsPart("optimal"));
    EXPECT_TRUE(window.showsPart("from the rack"));
    // A piece drawn names its part and length; hovering it selects its row.
    const std::optional<ImVec2> piece = window.find("(B2) 23 5/8\"");
    ASSERT_TRUE(piece);
    window.hover(*piece);
    EXPECT_EQ(state.selection, std::set<std::size_t>{1});
    EXPECT_TRUE(window.showsPart("cut-list row 2"));

    // An edit leaves the plan on screen, out of date.
    window.click("Cut list");
    window.click("A1");
    window.type("A9");
    window.press(ImGuiKey_Enter);
    EXPECT_TRUE(planOutOfDate(state));
    EXPECT_TRUE(window.showsPart("(the plan shown is out of date)"));
}

// The search works at the first dimension until stopped; the second's
// search is never begun.
TEST_F(ShopWindowTest, StopKeepsTheBestPlanFound)
{
    state.document = JobDocument(longJob());
    ShopDriver window(state);
    window.click("Plan");
    ASSERT_TRUE(window.frameUntil([&] { return state.worker->progress().seconds > 0.5; }));
    window.click("Stop");
    ASSERT_TRUE(window.planned());
    expectVerified(*state.plan);
    const std::vector<PlannedDimension>& dimensions = state.plan->cuts->dimensions;
    ASSERT_EQ(dimensions.size(), 2u);
    EXPECT_EQ(dimensions[0].stopped, !dimensions[0].solved.optimal());
    EXPECT_TRUE(dimensions[1].stopped);
    EXPECT_TRUE(window.showsPart("stopped before the end: not proven optimal"));
}

TEST_F(ShopWindowTest, UnsavedChangesAskBeforeTheyGo)
{
    ShopDriver window(state);
    typeARowAndAskToQuit(window);
    EXPECT_TRUE(window.shows("The job has changes that are not saved."));
    window.click("Cancel");
    EXPECT_FALSE(state.quitNow);
    EXPECT_EQ(state.document.job().cuts.size(), 1u);
    request(state, PendingAction::quit);
    window.frame();
    window.frame();
    window.click("Discard changes");
    EXPECT_TRUE(state.quitNow);
}

// "Save" on a job never saved asks for its name, saves, and then goes on
// with what asked.
TEST_F(ShopWindowTest, SavingANewJobAsksItsNameThenGoesOn)
{
    ShopDriver window(state);
    typeARowAndAskToQuit(window);
    window.click("Save");
    EXPECT_FALSE(state.quitNow);
    EXPECT_TRUE(window.shows("The file's path:"));
    window.type(folder / "first");
    window.press(ImGuiKey_Enter);
    EXPECT_TRUE(state.quitNow);
    const ReadJob saved = readJobFile(folder / "first.tilsa-job");
    ASSERT_TRUE(saved.job) << saved.problem;
    EXPECT_EQ(saved.job->cuts.at(0).part, "X");
}

TEST_F(ShopWindowTest, ADamagedJobLeavesTheOpenOneAsItIs)
{
    state.document = JobDocument(cabinetJob(), folder / "cabinet.tilsa-job");
    writeFile(folder / "broken.tilsa-job", "{\"format\": \"tilsa-job\", \"version\": 1, \"cuts\": [");
    ShopDriver window(state);
    openJob(state, folder / "broken.tilsa-job");
    window.frame();
    EXPECT_EQ(state.document.job(), cabinetJob());
    EXPECT_TRUE(window.showsPart("broken.tilsa-job"));
}

TEST_F(ShopWindowTest, WritesTheOutputsAndAsksBeforeReplacing)
{
    state.document = JobDocument(cabinetJob(), folder / "cabinet.tilsa-job");
    state.outputs.json = true;
    state.outputs.labels = true;
    state.outputFolder = folder.path();
    ShopDriver window(state);
    window.click("Plan");
    ASSERT_TRUE(window.planned());
    window.click("Outputs");
    window.click("Write");
    ASSERT_EQ(listFolder(folder.path()),
              (std::vector<std::string>{"cabinet-labels.pdf", "cabinet.json", "cabinet.pdf"}));
    const nlohmann::json plan = nlohmann::json::parse(readFile(folder / "cabinet.json"));
    EXPECT_EQ(plan["dimensions"].size(), 2u);
    EXPECT_NE(pdftotext(folder / "cabinet.pdf").find("cabinet"), std::string::npos);

    writeFile(folder / "cabinet.json", "mine");
    window.click("Write");
    EXPECT_TRUE(window.shows("Files of these names are in the folder:"));
    window.click("Cancel");
    EXPECT_EQ(readFile(folder / "cabinet.json"), "mine");
    window.click("Write");
    window.click("Replace them");
    EXPECT_NE(readFile(folder / "cabinet.json"), "mine");
}

}  // namespace
