#include "ExportFixture.h"
#include "PdfReading.h"
#include "ScopedMount.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace std::chrono_literals;

namespace {

class Export : public ExportFixture {};

// The states of this process's children, as /proc shows them: 'Z' for one
// that has ended but was not reaped.
std::string childStates()
{
    std::string states;
    for (const std::string& entry : listFolder("/proc")) {
        std::ifstream stat("/proc/" + entry + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read after ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (parent == getpid())
            states += state;
    }
    return states;
}

TEST_F(Export, IsOfferedOnlyWhileAPlanIsShown)
{
    EXPECT_FALSE(window.exists(button("Generate PDF")));
    optimizeAPlan();
    EXPECT_TRUE(window.exists(button("Generate PDF")));
    enterPart(window, "", "5", "1");
    EXPECT_FALSE(window.exists(button("Generate PDF")));
}

TEST_F(Export, EachPressSavesANewReportAndShowsItsPath)
{
    optimizeAPlan();
    std::vector<std::string> paths;
    for (int press = 0; press < 2; ++press) {
        window.pressAndRelease(button("Generate PDF"));
        EXPECT_TRUE(window.popupOpen("PDF Saved")) << "the dialog opens in the pass of the press";
        window.frame();
        paths.push_back(state.savedPath);
        EXPECT_EQ(state.savedPath.rfind(home + "/Downloads//materials_cuts_", 0), 0u) << state.savedPath;
        EXPECT_EQ(window.shownLines("PDF Saved"),
                  (std::vector<std::string>{"PDF Saved", "PDF has been saved to:", state.savedPath, "OK"}));
        EXPECT_TRUE(qpdfCheck(state.savedPath));
        window.click(dialogButton("PDF Saved", "OK"));
        EXPECT_FALSE(window.popupOpen("PDF Saved"));
    }
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_EQ(listFolder(downloads()).size(), 2u);
    EXPECT_EQ(openerCalls(2), (std::vector<std::vector<std::string>>{{paths[0]}, {paths[1]}}));
}

TEST_F(Export, TheOpenerGetsThePathAsOneUnchangedArgument)
{
    useHome("we ird \"q\" 'q' $(touch pwned); `id` & | > \\ \n new line");
    optimizeAPlan();
    window.click(button("Generate PDF"));
    ASSERT_TRUE(window.popupOpen("PDF Saved"));
    EXPECT_EQ(openerCalls(1), (std::vector<std::vector<std::string>>{{state.savedPath}}));
    EXPECT_EQ(listFolder(downloads()).size(), 1u);
    EXPECT_FALSE(std::ifstream("pwned").good());
}

TEST_F(Export, AnEmptyPlanStillGivesAReportThatOpens)
{
    window.click(button("Optimize"));
    window.click(button("Generate PDF"));
    EXPECT_TRUE(window.popupOpen("PDF Saved"));
    EXPECT_EQ(pdfinfoPages(state.savedPath), 1);
    EXPECT_TRUE(qpdfCheck(state.savedPath));
}

TEST_F(Export, AReportThatCannotBeWrittenIsNeverAnnouncedAsSaved)
{
    rmdir(downloads().c_str());
    optimizeAPlan();
    window.pressAndRelease(button("Generate PDF"));
    EXPECT_TRUE(window.popupOpen("PDF Not Saved"));
    EXPECT_FALSE(window.popupOpen("PDF Saved"));
    window.frame();
    EXPECT_EQ(window.shownLines("PDF Not Saved"),
              (std::vector<std::string>{"PDF Not Saved", "PDF could not be saved to:", state.savedPath,
                                        "No such file or directory", "OK"}));
    window.click(dialogButton("PDF Not Saved", "OK"));
    EXPECT_EQ(listFolder(home), std::vector<std::string>{});
    EXPECT_TRUE(readFile(root / "opener.log").empty());
}

TEST_F(Export, AReadOnlyDownloadsFolderGivesPdfNotSaved)
{
    std::optional<ScopedMount> readOnly;
    if (geteuid() == 0) {
        // Permissions do not stop root: a read-only file system does.
        readOnly.emplace(downloads(), "ro,size=64k");
        if (!readOnly->isMounted())
            GTEST_SKIP() << readOnly->why();
    } else {
        chmod(downloads().c_str(), 0555);
    }
    optimizeAPlan();
    window.click(button("Generate PDF"));
    EXPECT_TRUE(window.popupOpen("PDF Not Saved"));
    EXPECT_EQ(state.saveFailure, geteuid() == 0 ? "Read-only file system" : "Permission denied");
    EXPECT_EQ(listFolder(downloads()), std::vector<std::string>{});
    EXPECT_TRUE(readFile(root / "opener.log").empty());
}

TEST_F(Export, TheDialogClosesOnlyThroughOk)
{
    optimizeAPlan();
    window.click(button("Generate PDF"));
    window.click(button("Optimize"));  // the dialog is modal: the press does not reach the button
    window.pressKey(ImGuiKey_Escape);
    for (int i = 0; i < 10; ++i)
        window.frame();
    EXPECT_TRUE(window.popupOpen("PDF Saved"));
    window.click(dialogButton("PDF Saved", "OK"));
    EXPECT_FALSE(window.popupOpen("PDF Saved"));
}

TEST_F(Export, TheWindowGoesOnWhileTheViewerIsOpenAndTheOpenerIsReapedAfter)
{
    writeFile(root / "gate", "");
    optimizeAPlan();
    window.click(button("Generate PDF"));
    ASSERT_EQ(openerCalls(1).size(), 1u);
    // The press came back while the opener still waits at its gate.
    EXPECT_EQ(childStates().size(), 1u);
    EXPECT_NE(childStates(), "Z");
    EXPECT_TRUE(window.popupOpen("PDF Saved"));

    // Once it ends, a following frame reaps it.
    unlink((root / "gate").c_str());
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         !childStates().empty() && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(20ms);
        window.frame();
    }
    EXPECT_EQ(childStates(), "");
}

}  // namespace
