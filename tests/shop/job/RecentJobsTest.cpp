/*
 * Checks where the list of recent jobs is kept and what it holds. Each test points HOME and the
 * XDG variables at a temporary folder before its first call, so the list of whoever runs it stays
 * out of play. rememberJob writes the list and returns an empty string or the problem; recentJobs
 * reads it back.
 */
#include "RecentJobs.h"

#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(RecentJobs, TheFoldersFollowXdgElseTheHome)
{
    TempDir home;
    ScopedEnv homeVariable("HOME", home.path());
    {
        // A relative XDG path counts as unset, so the folder falls back to the one under HOME.
        ScopedEnv state("XDG_STATE_HOME", nullptr), config("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(stateFolder(), home / ".local/state/tilsa");
        EXPECT_EQ(configFolder(), home / ".config/tilsa");
    }
    ScopedEnv state("XDG_STATE_HOME", home / "state"), config("XDG_CONFIG_HOME", home / "config");
    EXPECT_EQ(stateFolder(), home / "state/tilsa");
    EXPECT_EQ(configFolder(), home / "config/tilsa");
}

TEST(RecentJobs, NewestFirstEachOnceAtMostTen)
{
    TempDir home;
    ScopedEnv homeVariable("HOME", home.path()), state("XDG_STATE_HOME", nullptr);
    EXPECT_TRUE(recentJobs().empty());
    for (int k = 0; k < 12; ++k)
        ASSERT_EQ(rememberJob("/jobs/" + std::to_string(k) + ".tilsa-job"), "");
    // Jobs 0 and 1 have dropped off by now. Job 5 moves to the front instead of appearing twice,
    // so the list stays at ten and still ends with 2.
    ASSERT_EQ(rememberJob("/jobs/5.tilsa-job"), "");
    const std::vector<std::string> expected = {
        "/jobs/5.tilsa-job", "/jobs/11.tilsa-job", "/jobs/10.tilsa-job", "/jobs/9.tilsa-job", "/jobs/8.tilsa-job",
        "/jobs/7.tilsa-job", "/jobs/6.tilsa-job",  "/jobs/4.tilsa-job",  "/jobs/3.tilsa-job", "/jobs/2.tilsa-job"};
    EXPECT_EQ(recentJobs(), expected);
    // Made for this user alone, with no file left over from the writing.
    struct stat status;
    ASSERT_EQ(stat(stateFolder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(listFolder(stateFolder()), std::vector<std::string>{"recent-jobs"});

    // A relative name is kept as the file it names, from where it was opened.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(rememberJob("./sub/../job.tilsa-job"), "");
    EXPECT_EQ(recentJobs().front(), std::string(here) + "/job.tilsa-job");
}

TEST(RecentJobs, AListThatCannotBeReadOrWrittenIsNoFault)
{
    TempDir home;
    ScopedEnv homeVariable("HOME", home.path()), state("XDG_STATE_HOME", home / "file");
    // A plain file in the path keeps the folder from being made: reading gives an empty list,
    // remembering returns the reason.
    writeFile(home / "file", "a file where the state folder would be");
    EXPECT_TRUE(recentJobs().empty());
    EXPECT_EQ(rememberJob("/jobs/a.tilsa-job"), home / "file/tilsa: Not a directory");
    EXPECT_NE(rememberJob("/jobs/a\nb.tilsa-job"), "");
}

}  // namespace
