#include "PdfReading.h"
#include "ScopedEnv.h"
#include "ScopedMount.h"
#include "TempDir.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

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

// A HOME with a Downloads folder, and a stand-in document opener first on
// the PATH that records every call's arguments and, while the gate file
// exists, waits for it to go.
class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = root / "home";
        mkdir(home.c_str(), 0755);
        mkdir((home + "/Downloads").c_str(), 0755);
        mkdir((root / "bin").c_str(), 0755);
        writeFile(root / "bin/xdg-open",
                  "#!/bin/sh\n"
                  "printf '%s\\0' \"$#\" \"$@\" >> \"$TILSA_TEST_OPENER_LOG\"\n"
                  "while [ -e \"$TILSA_TEST_OPENER_GATE\" ]; do sleep 0.05; done\n",
                  0755);
        path.emplace("PATH", root / "bin" + ":" + std::getenv("PATH"));
        homeEnv.emplace("HOME", home);
        log.emplace("TILSA_TEST_OPENER_LOG", root / "opener.log");
        gate.emplace("TILSA_TEST_OPENER_GATE", root / "gate");
    }

    // The openers this test started end before its folders go, and none is
    // left for the next test to count.
    void TearDown() override
    {
        unlink((root / "gate").c_str());
        for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            if (waitpid(-1, nullptr, WNOHANG) < 0)
                break;  // no children left
            std::this_thread::sleep_for(20ms);
        }
    }

    void useHome(const std::string& name)
    {
        home = root / name;
        mkdir(home.c_str(), 0755);
        mkdir((home + "/Downloads").c_str(), 0755);
        homeEnv.emplace("HOME", home);
    }

    void optimizeAPlan()
    {
        enterPart(window, "A-1", "100", "2");
        window.click(button("Optimize"));
    }

    // The argument lists of the opener calls, once `count` have been made.
    std::vector<std::vector<std::string>> openerCalls(std::size_t count)
    {
        std::vector<std::vector<std::string>> calls;
        for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
            calls.clear();
            const std::string text = readFile(root / "opener.log");
            std::vector<std::string> fields;
            for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
                fields.push_back(text.substr(start, end - start));
            for (std::size_t i = 0; i < fields.size();) {
                const std::size_t arguments = std::stoul(fields[i]);
                calls.emplace_back(fields.begin() + static_cast<long>(i) + 1,
                                   fields.begin() + static_cast<long>(i + 1 + arguments));
                i += 1 + arguments;
            }
            if (calls.size() >= count)
                break;
            std::this_thread::sleep_for(20ms);
        }
        return calls;
    }

    std::string downloads() const { return home + "/Downloads"; }

    TempDir root;
    std::string home;
    std::optional<ScopedEnv> path, homeEnv, log, gate;
    WindowState state;
    WindowDriver window{state};
};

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
    EXPECT_EQ(window.shownLines("PDF Not Saved"), (std::vector<std::string>{"PDF Not Saved", "PDF could not be saved to:",
                                                                            state.savedPath,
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
