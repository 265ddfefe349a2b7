/*
 * Checks that a report goes only to a path where nothing exists yet, and that a refusal carries
 * the system's error text. One test calls writeNewFile directly; the others pass a one-cut plan
 * through generatePDF. Each works in its own temporary folder and then looks at what is left
 * there, since a refused write must neither change nor create anything.
 */
#include "ReportFile.h"
#include "TempDir.h"
#include "generatePDF.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link that points nowhere would count as existing too.
    return lstat(path.c_str(), &info) == 0;
}

class ReportFile : public ::testing::Test {
protected:
    ReportOutcome writeReport(const std::string& path) { return generatePDF({{"d", {{10}}}}, {{"d", 288}}, {}, path); }
    TempDir folder;
};

TEST_F(ReportFile, CreatesTheFileWithItsBytes)
{
    EXPECT_TRUE(writeNewFile(folder / "new", "content").written);
    EXPECT_EQ(readFile(folder / "new"), "content");
}

TEST_F(ReportFile, NeverReplacesWhatIsThere)
{
    writeFile(folder / "taken.pdf", "earlier report");
    const ReportOutcome outcome = writeReport(folder / "taken.pdf");
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failure, "File exists");
    EXPECT_EQ(readFile(folder / "taken.pdf"), "earlier report");

    mkdir((folder / "folder.pdf").c_str(), 0755);
    EXPECT_EQ(writeReport(folder / "folder.pdf").failure, "File exists");
}

TEST_F(ReportFile, NeverFollowsALink)
{
    writeFile(folder / "target", "keep");
    symlink((folder / "target").c_str(), (folder / "link.pdf").c_str());
    // Creating a file through a dangling link would make the link's target, so the check below
    // looks for "nowhere", not for the link.
    symlink((folder / "nowhere").c_str(), (folder / "dangling.pdf").c_str());

    EXPECT_FALSE(writeReport(folder / "link.pdf").written);
    EXPECT_EQ(readFile(folder / "target"), "keep");
    EXPECT_FALSE(writeReport(folder / "dangling.pdf").written);
    EXPECT_FALSE(exists(folder / "nowhere"));
}

TEST_F(ReportFile, SaysWhyWhenTheFolderIsMissing)
{
    const ReportOutcome outcome = writeReport(folder / "Downloads/report.pdf");
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failure, "No such file or directory");
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{});
}

}  // namespace
