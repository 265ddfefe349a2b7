#include "ExportFixture.h"
#include "ReportExport.h"
#include "ScopedMount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

// Downloads folders that refuse the report, or names already in use: the
// window says why when nothing was written, and nothing else in the folder
// is changed, removed or left half written.
class Disk : public ExportFixture {
protected:
    // The report names for the next few seconds, as the window would choose them.
    std::vector<std::string> upcomingNames() const
    {
        std::vector<std::string> names;
        const std::time_t now = std::time(nullptr);
        for (std::time_t t = now; t <= now + 3; ++t) {
            std::tm local{};
            localtime_r(&t, &local);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
            names.push_back(std::string("materials_cuts_") + stamp + ".pdf");
        }
        return names;
    }

    void expectNotSaved(const std::string& reason)
    {
        EXPECT_TRUE(window.popupOpen("PDF Not Saved"));
        EXPECT_FALSE(window.popupOpen("PDF Saved"));
        EXPECT_EQ(state.saveFailure, reason);
        EXPECT_TRUE(window.showsLine(reason, "PDF Not Saved"));
        EXPECT_TRUE(readFile(root / "opener.log").empty());
    }
};

TEST_F(Disk, AFullDiskLeavesNoPartialReportAndTheOtherFilesAlone)
{
    ScopedMount tiny(downloads(), "size=64k");
    if (!tiny.isMounted())
        GTEST_SKIP() << tiny.why();
    writeFile(downloads() + "/earlier.pdf", "an earlier report");

    // 300 stocks make a report of several hundred kilobytes.
    enterPart(window, "", "100", "600");
    window.click(button("Optimize"));
    window.click(button("Generate PDF"));

    expectNotSaved("No space left on device");
    EXPECT_EQ(listFolder(downloads()), std::vector<std::string>{"earlier.pdf"});
    EXPECT_EQ(readFile(downloads() + "/earlier.pdf"), "an earlier report");
}

TEST_F(Disk, AFolderOrADanglingLinkUnderTheNameIsPassedOver)
{
    // Taken once: the folders are checked under the same names afterwards.
    const std::vector<std::string> folders = upcomingNames();
    for (const std::string& name : folders)
        mkdir((downloads() + "/" + name).c_str(), 0755);
    for (const std::string& name : folders)
        symlink((root / "nowhere").c_str(), (downloads() + "/" + name.substr(0, name.size() - 4) + "_1.pdf").c_str());
    const std::vector<std::string> before = listFolder(downloads());

    optimizeAPlan();
    window.click(button("Generate PDF"));
    ASSERT_TRUE(window.popupOpen("PDF Saved")) << state.saveFailure;

    std::vector<std::string> after = listFolder(downloads());
    ASSERT_EQ(after.size(), before.size() + 1);
    struct stat info {};
    ASSERT_EQ(lstat(state.savedPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    for (const std::string& name : folders) {
        ASSERT_EQ(lstat((downloads() + "/" + name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(listFolder(downloads() + "/" + name), std::vector<std::string>{});
    }
    EXPECT_FALSE(std::ifstream(root / "nowhere").good());
}

TEST_F(Disk, AFileThatAppearsUnderTheNameBeforeTheWriteIsKept)
{
    // A large report takes long enough to draw for another program to take
    // the chosen name in the meantime.
    enterPart(window, "", "100", "20000");
    window.click(button("Optimize"));
    const std::vector<std::string> names = upcomingNames();
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const std::string& name : names)
            writeFile(downloads() + "/" + name, "another program's file");
    });
    exportReport(state);
    other.join();
    window.frame();  // opens the dialog
    window.frame();  // which shows from its second frame
    if (std::find(names.begin(), names.end(), state.savedPath.substr(downloads().size() + 2)) == names.end() ||
        window.popupOpen("PDF Saved"))
        GTEST_SKIP() << "the other program was not in time: the report was " << state.savedPath;

    expectNotSaved("File exists");
    for (const std::string& name : names)
        EXPECT_EQ(readFile(downloads() + "/" + name), "another program's file");
    EXPECT_EQ(listFolder(downloads()).size(), names.size());
}

}  // namespace
