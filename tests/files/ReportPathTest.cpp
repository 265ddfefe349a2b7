/*
 * Tests how a report's path is built: the Downloads folder from HOME, and a file name stamped with
 * the local time that gains a number while the name is taken. The fixture's temporary folder lets
 * a test plant files, a folder or a link under the name it just received and then ask again. The
 * stamp changes every second, so tests that compare two names retry until both fall within the
 * same one.
 */
#include "ReportPath.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>

namespace {

const std::regex kStamp("\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}");

TEST(DownloadsPath, IsHomeFollowedByDownloadsUnchanged)
{
    struct Case {
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/Users/demo", "/Users/demo/Downloads/"},
        {"/home/me/", "/home/me//Downloads/"},
        {"", "/Downloads/"},
        {"/a b/$(x);\n", "/a b/$(x);\n/Downloads/"},
        {nullptr, "./"},
    };
    for (const Case& c : cases) {
        // Null stands for an unset HOME, which gives "./", unlike an empty HOME, which still gets
        // "/Downloads/" appended.
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(getDownloadsPath(), c.path) << (c.home ? c.home : "unset");
    }
}

class UniqueFilename : public ::testing::Test {
protected:
    // The name generateUniqueFilename gives, without the folder, "materials_cuts_" and ".pdf".
    std::string nameIn(const std::string& dir)
    {
        const std::string path = generateUniqueFilename(dir, "materials_cuts", ".pdf");
        const std::string prefix = dir + "/materials_cuts_";
        // rfind with position 0 can match only at the start, so this tests for a prefix without
        // scanning the rest.
        EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".pdf");
        return path.substr(prefix.size(), path.size() - prefix.size() - 4);
    }

    void take(const std::string& stamp, const std::string& suffix)
    {
        writeFile(folder / ("materials_cuts_" + stamp + suffix + ".pdf"), "");
    }

    TempDir folder;
};

TEST_F(UniqueFilename, IsTheLocalTimeStampWhenNothingIsInTheWay)
{
    ScopedEnv tz("TZ", "KIT-14");  // UTC+14, whose date differs from UTC's most of the day
    const std::time_t before = std::time(nullptr);
    const std::string stamp = nameIn(folder.path());
    const std::time_t after = std::time(nullptr);

    ASSERT_TRUE(std::regex_match(stamp, kStamp)) << stamp;
    bool matches = false;
    // The name was made at some second from before to after, so each of them is tried. Comparing
    // with a single reading would fail whenever the clock ticked in between.
    for (std::time_t t = before; t <= after; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%d_%H-%M-%S", &local);
        matches = matches || stamp == expected;
    }
    EXPECT_TRUE(matches) << stamp;
}

TEST_F(UniqueFilename, CountsOnWhileTheNameIsTaken)
{
    // The clock may pass a second boundary between calls: retry until two
    // calls see the same second.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string stamp = nameIn(folder.path());
        take(stamp, "");
        const std::string first = nameIn(folder.path());
        // Taking "_2" while "_1" is free leaves a gap, so the count has to step over a taken
        // number later on.
        take(stamp, "_2");
        const std::string afterTwo = nameIn(folder.path());
        // A name from a later second has another stamp, which the planted files do not block, so
        // the round proves nothing and starts over with a new stamp.
        if (first.substr(0, stamp.size()) != stamp || afterTwo.substr(0, stamp.size()) != stamp)
            continue;
        EXPECT_EQ(first, stamp + "_1");
        take(stamp, "_1");
        EXPECT_EQ(nameIn(folder.path()), stamp + "_3");
        return;
    }
    FAIL() << "the clock never held still for a second";
}

TEST_F(UniqueFilename, TriesThePlainNameFirst)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string stamp = nameIn(folder.path());
        take(stamp, "_1");
        const std::string name = nameIn(folder.path());
        if (name.substr(0, stamp.size()) == stamp) {
            EXPECT_EQ(name, stamp);
            return;
        }
    }
    FAIL() << "the clock never held still for a second";
}

TEST_F(UniqueFilename, AFolderOrADanglingLinkUnderTheNameCountsAsTaken)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string stamp = nameIn(folder.path());
        mkdir((folder / ("materials_cuts_" + stamp + ".pdf")).c_str(), 0755);
        // The link's target does not exist, so a check that follows links would call "_1" free.
        // The name itself is occupied all the same.
        symlink((folder / "nowhere").c_str(), (folder / ("materials_cuts_" + stamp + "_1.pdf")).c_str());
        const std::string name = nameIn(folder.path());
        if (name.substr(0, stamp.size()) == stamp) {
            EXPECT_EQ(name, stamp + "_2");
            return;
        }
    }
    FAIL() << "the clock never held still for a second";
}

TEST_F(UniqueFilename, PutsASlashAfterTheFolderEvenWhenItEndsInOne)
{
    const std::string path = generateUniqueFilename(folder.path() + "/", "materials_cuts", ".pdf");
    EXPECT_EQ(path.rfind(folder.path() + "//materials_cuts_", 0), 0u) << path;
}

TEST_F(UniqueFilename, ReturnsTheNameWhenTheFolderCannotBeSearched)
{
    // A regular file in place of the folder: lstat fails with ENOTDIR.
    writeFile(folder / "file", "");
    // regex_match must cover the whole string, so a name with a suffix such as "_1" would fail
    // here.
    EXPECT_TRUE(std::regex_match(nameIn(folder / "file"), kStamp));
}

}  // namespace
