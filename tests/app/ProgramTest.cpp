#include "ProgramUnderTest.h"
#include "TempDir.h"
#include "X11Display.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

TEST(Program, ClosedByTheWindowManagerItExitsWithZeroAndKeepsItsLayout)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    X11Display display;
    ASSERT_TRUE(display.isOpen());

    TempDir work;
    TempDir home;
    Process program({TILSA_PROGRAM}, programOptions(work.path(), {{"HOME", home.path()}}, work / "stderr"));
    const auto window = display.waitForWindow("Tilsa", 10s);
    ASSERT_TRUE(window) << readFile(work / "stderr");
    ASSERT_TRUE(display.watchFrames(*window));
    ASSERT_TRUE(display.waitForFrames(3, 10s)) << readFile(work / "stderr");

    display.requestClose(*window);
    EXPECT_EQ(program.wait(5s), 0) << readFile(work / "stderr");
    EXPECT_TRUE(exists(work / "imgui.ini"));
    EXPECT_EQ(listFolder(home.path()), std::vector<std::string>{});
}

TEST(Program, WithoutADisplayItSaysWhyAndExitsWithOne)
{
    TempDir work;
    Process program(
        {TILSA_PROGRAM},
        programOptions(work.path(), {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, work / "stderr"));
    EXPECT_EQ(program.wait(10s), 1);
    const std::string message = readFile(work / "stderr");
    EXPECT_EQ(message.rfind("tilsa: could not start GLFW: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_FALSE(exists(work / "imgui.ini"));
}

}  // namespace
