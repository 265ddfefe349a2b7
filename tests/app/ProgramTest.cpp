#include "ProgramUnderTest.h"
#include "TempDir.h"
#include "X11Display.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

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

// Mesa, the driver under Xvfb, gives OpenGL 4.5 unless told to give less:
// then the context and the shaders it compiles are those of the version
// told, as on a driver that has no more. Older than 4.1, a context does not
// take the shaders of "#version 410 core": nothing but black was drawn.
TEST(Program, DrawsTheWindowOnAnOpenGL32Or33Driver)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    struct Driver {
        const char* glVersion;
        const char* shadingLanguageVersion;
    };
    for (const Driver driver : {Driver{"3.2", "150"}, Driver{"3.3", "330"}}) {
        SCOPED_TRACE(std::string("OpenGL ") + driver.glVersion);
        X11Display display;
        ASSERT_TRUE(display.isOpen());
        TempDir work;
        TempDir home;
        Process program({TILSA_PROGRAM}, programOptions(work.path(),
                                                        {{"HOME", home.path()},
                                                         {"MESA_GL_VERSION_OVERRIDE", driver.glVersion},
                                                         {"MESA_GLSL_VERSION_OVERRIDE", driver.shadingLanguageVersion}},
                                                        work / "stderr"));
        const auto window = display.waitForWindow("Tilsa", 10s);
        ASSERT_TRUE(window) << readFile(work / "stderr");
        ASSERT_TRUE(display.watchFrames(*window));
        // The new window stays hidden for its first frame while it measures itself.
        ASSERT_TRUE(display.waitForFrames(5, 10s)) << readFile(work / "stderr");

        // Cleared to black, the "Material Optimizer" window and its text
        // (smoothed at the edges) drawn over it.
        const std::vector<std::uint32_t> pixels = display.pixels(*window);
        const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 10u) << readFile(work / "stderr");

        display.requestClose(*window);
        EXPECT_EQ(program.wait(5s), 0) << readFile(work / "stderr");
    }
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
