// The real tilsa-shop under X, driven as a person drives it (xdotool), with
// a headless copy of the window beside it that takes the same steps: it
// tells where each thing is drawn, both laying out the same window with the
// same font from the same start.

#include "JobFile.h"
#include "PdfReading.h"
#include "PngFile.h"
#include "Polling.h"
#include "ProcessorTime.h"
#include "ProgramUnderTest.h"
#include "ScopedEnv.h"
#include "ShopActions.h"
#include "ShopDriver.h"
#include "ShopJobs.h"
#include "TempDir.h"
#include "X11Display.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace std::chrono_literals;

namespace {

constexpr int kFramesToSettle = 5;
constexpr auto kFrameTimeout = 10s;
const ImVec2 kWindowSize(1000, 700);  // as the program opens it

class PersonAtTheShop {
public:
    PersonAtTheShop(X11Display& display, unsigned long window, ShopDriver& mirror)
        : display_(display), window_(std::to_string(window)), mirror_(mirror)
    {
    }

    // `closes`: the click ends the program, which draws no more.
    void click(const std::string& text, ImVec2 offset = ImVec2(0, 0), bool closes = false)
    {
        const std::optional<ImVec2> at = mirror_.find(text);
        ASSERT_TRUE(at) << "\"" << text << "\" is not on the window";
        clickAt(ImVec2(at->x + offset.x, at->y + offset.y), closes);
    }

    // Into the text field labelled `label`.
    void clickField(const std::string& label)
    {
        const std::optional<ImVec2> at = mirror_.fieldLabelled(label);
        ASSERT_TRUE(at) << "no field \"" << label << "\" on the window";
        clickAt(*at, false);
    }

    void clickAt(ImVec2 where, bool closes)
    {
        xdotool({"mousemove", "--window", window_, coordinate(where.x), coordinate(where.y)});
        settle();
        xdotool({"mousedown", "1"});
        drawn(2);
        // The connection's last request on the window's damage must reach
        // the server while the window is there: a round trip sends it.
        if (closes)
            display_.pixels(std::stoul(window_));
        xdotool({"mouseup", "1"});
        if (!closes)
            settle();
        mirror_.clickAt(where);
    }

    void type(const std::string& text)
    {
        xdotool({"type", "--delay", "30", text});
        settle();
        mirror_.type(text);
    }

    void enter()
    {
        key("Return");
        mirror_.press(ImGuiKey_Enter);
    }

    void ctrl(char letter)
    {
        key(std::string("ctrl+") + static_cast<char>(letter - 'A' + 'a'));
        mirror_.pressLetter(letter, true);
    }

    void settle() { drawn(kFramesToSettle); }

private:
    // Held down over frames, as a hand holds a key: a press and release
    // within one frame is not seen.
    void key(const std::string& keys)
    {
        xdotool({"keydown", keys});
        drawn(2);
        xdotool({"keyup", keys});
        settle();
    }

    static std::string coordinate(float value) { return std::to_string(std::lround(value)); }

    static void xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        ASSERT_EQ(runCommand(arguments).status, 0);
    }

    void drawn(int frames)
    {
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(display_.waitForFrames(frames, kFrameTimeout)) << "the program stopped drawing";
    }

    X11Display& display_;
    std::string window_;
    ShopDriver& mirror_;
};

class ShopProgram : public ::testing::Test {
protected:
    ShopProgram()
        : home_("HOME", work / "mirror"), state_("XDG_STATE_HOME", work / "mirror/state"),
          config_("XDG_CONFIG_HOME", work / "mirror/config")
    {
        for (const char* folder : {"home", "bin", "out", "mirror", "mirror/out"})
            mkdir((work / folder).c_str(), 0755);
    }

    // The program with a HOME of its own and no file dialog on its PATH, so
    // that paths are typed into the window.
    std::unique_ptr<Process> start(const std::string& job)
    {
        return std::make_unique<Process>(std::vector<std::string>{TILSA_SHOP, job},
                                         programOptions(work.path(),
                                                        {{"HOME", work / "home"},
                                                         {"PATH", work / "bin"},
                                                         {"XDG_STATE_HOME", std::nullopt},
                                                         {"XDG_CONFIG_HOME", std::nullopt}},
                                                        work / "stderr"));
    }

    TempDir work;

private:
    ScopedEnv home_, state_, config_;
};

TEST_F(ShopProgram, APersonEditsPlansWritesTheSheetSavesAndReopens)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    X11Display display;
    ASSERT_TRUE(display.isOpen());
    Job job;
    job.cuts = {{"A1", "2x4", "36", "4"}, {"B2", "2x4", "23 5/8", "6"}};
    job.stock = {{"2x4", "96", "", "", ""}};
    job.settings.kerf = "1/8";
    const std::string path = work / "cabinet.tilsa-job";
    ASSERT_EQ(saveJobFile(job, path), "");

    std::unique_ptr<Process> program = start(path);
    auto window = display.waitForWindow("cabinet.tilsa-job - Tilsa Shop", 10s);
    ASSERT_TRUE(window) << readFile(work / "stderr");
    ASSERT_TRUE(display.watchFrames(*window));
    // The copy has files of its own, the same but elsewhere.
    ShopState mirrorState;
    ASSERT_EQ(saveJobFile(job, work / "mirror/cabinet.tilsa-job"), "");
    openJob(mirrorState, work / "mirror/cabinet.tilsa-job");
    ShopDriver mirror(mirrorState, kWindowSize);
    PersonAtTheShop person(display, *window, mirror);
    person.settle();

    // A cell typed into, a row copied and pasted after itself.
    person.click("A1");
    person.type("A9");
    person.enter();
    person.click("1");
    person.ctrl('C');
    person.ctrl('V');
    ASSERT_EQ(mirrorState.document.job().cuts.size(), 3u);

    person.click("Plan");
    ASSERT_TRUE(mirror.planned());
    person.settle();
    person.click("Outputs");
    person.click("Folder", ImVec2(120, 0));  // the field is to the right of its label
    person.type(work / "out");
    person.enter();
    mirrorState.outputFolder = work / "mirror/out";
    person.click("Write");
    ASSERT_TRUE(waitUntil([&] { return readFile(work / "out/cabinet.pdf").size() > 0; }, 20s))
        << readFile(work / "stderr");
    const std::string sheet = pdftotext(work / "out/cabinet.pdf");
    EXPECT_NE(sheet.find("A9"), std::string::npos) << sheet;
    EXPECT_TRUE(qpdfCheck(work / "out/cabinet.pdf"));

    // Saved, then changed again: closing asks, and "Save" keeps the change.
    person.ctrl('S');
    person.click("Cut list");
    person.click("B2");
    person.type("B7");
    person.enter();
    display.requestClose(*window);
    request(mirrorState, PendingAction::quit);
    mirror.frame();
    mirror.frame();
    person.settle();
    person.click("Save", ImVec2(0, 0), true);
    EXPECT_EQ(program->wait(10s), 0) << readFile(work / "stderr");

    // A new connection: the first watched a window that is gone.
    X11Display again;
    program = start(path);
    window = again.waitForWindow("cabinet.tilsa-job - Tilsa Shop", 10s);
    ASSERT_TRUE(window) << readFile(work / "stderr");
    const ReadJob saved = readJobFile(path);
    ASSERT_TRUE(saved.job) << saved.problem;
    ASSERT_EQ(saved.job->cuts.size(), 3u);
    EXPECT_EQ(saved.job->cuts[0].part, "A9");
    EXPECT_EQ(saved.job->cuts[1].part, "A9");
    EXPECT_EQ(saved.job->cuts[2].part, "B7");
    // Unchanged, it closes at once; what it remembers is under the home's
    // state and config folders, never where it was started.
    again.requestClose(*window);
    EXPECT_EQ(program->wait(10s), 0) << readFile(work / "stderr");
    EXPECT_NE(readFile(work / "home/.local/state/tilsa/recent-jobs").find("cabinet.tilsa-job"), std::string::npos);
    EXPECT_FALSE(readFile(work / "home/.config/tilsa/shop-layout.ini").empty());
    EXPECT_EQ(listFolder(work.path()),
              (std::vector<std::string>{"bin", "cabinet.tilsa-job", "home", "mirror", "out", "stderr"}));
    EXPECT_TRUE(readFile(work / "stderr").empty()) << readFile(work / "stderr");
}

// The README's example as a new user goes through it: the example files
// imported from the File menu, a 1/8" kerf, Plan, and the plan proven
// optimal drawn. With TILSA_SCREENSHOT naming a file, the window as it
// then is goes there as a PNG (scripts/screenshot.sh makes the README's).
TEST_F(ShopProgram, TheReadmeExamplePlansOptimalFromTheImportedFiles)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    X11Display display;
    ASSERT_TRUE(display.isOpen());
    std::unique_ptr<Process> program = start("");
    auto window = display.waitForWindow("New job - Tilsa Shop", 10s);
    ASSERT_TRUE(window) << readFile(work / "stderr");
    ASSERT_TRUE(display.watchFrames(*window));
    ShopState mirrorState;
    ShopDriver mirror(mirrorState, kWindowSize);
    PersonAtTheShop person(display, *window, mirror);
    person.settle();

    for (const auto& [item, file] :
         {std::pair{"Import cut list...", "/shop-cuts.csv"}, std::pair{"Import stock...", "/shop-stock.csv"}}) {
        person.click("File");
        person.click(item);
        person.type(std::string(TILSA_EXAMPLES) + file);
        person.enter();
    }
    ASSERT_FALSE(mirrorState.document.job().cuts.empty());
    ASSERT_FALSE(mirrorState.document.job().stock.empty());
    person.click("Saw settings");
    person.clickField("Kerf");
    person.type("1/8");
    person.enter();
    ASSERT_EQ(mirrorState.document.job().settings.kerf, "1/8");
    person.click("Plan");
    ASSERT_TRUE(mirror.planned());
    EXPECT_TRUE(mirror.showsPart("optimal"));
    // The program plans as its copy did; then it shows what the copy shows.
    ASSERT_TRUE(waitUntil(
        [&] {
            person.settle();
            const std::vector<std::uint32_t> pixels = display.pixels(*window);
            return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size() > 20;
        },
        20s));
    person.settle();
    const std::vector<std::uint32_t> pixels = display.pixels(*window);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWindowSize.x * kWindowSize.y));
    const std::string png = pngOf(pixels, static_cast<int>(kWindowSize.x), static_cast<int>(kWindowSize.y));
    if (const char* screenshot = std::getenv("TILSA_SCREENSHOT"))
        writeFile(screenshot, png);
    display.requestClose(*window);
    request(mirrorState, PendingAction::quit);
    mirror.frame();
    mirror.frame();
    person.settle();
    person.click("Discard changes", ImVec2(0, 0), true);
    EXPECT_EQ(program->wait(10s), 0) << readFile(work / "stderr");
}

// "Stop" ends the search of a long job, and the JSON written says which
// plans were stopped.
TEST_F(ShopProgram, StopEndsALongPlanWithTheBestFound)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    X11Display display;
    ASSERT_TRUE(display.isOpen());
    const Job job = longJob();
    const std::string path = work / "long.tilsa-job";
    ASSERT_EQ(saveJobFile(job, path), "");
    std::unique_ptr<Process> program = start(path);
    const auto window = display.waitForWindow("long.tilsa-job - Tilsa Shop", 10s);
    ASSERT_TRUE(window) << readFile(work / "stderr");
    ASSERT_TRUE(display.watchFrames(*window));
    ShopState mirrorState;
    mirrorState.document = JobDocument(job);
    ShopDriver mirror(mirrorState, kWindowSize);
    PersonAtTheShop person(display, *window, mirror);
    person.settle();

    person.click("Plan");
    // Reading and first fit take milliseconds: a second of work is the search.
    ASSERT_TRUE(worksFor(program->pid(), 1.0));
    person.click("Stop");
    ASSERT_TRUE(mirror.planned());
    person.click("Outputs");
    person.click("Shop sheet (PDF)");
    person.click("Plan as JSON");
    person.click("Folder", ImVec2(120, 0));  // the field is to the right of its label
    person.type(work / "out");
    person.enter();
    mirrorState.outputFolder = work / "mirror/out";
    person.click("Write");
    ASSERT_TRUE(waitUntil([&] { return !readFile(work / "out/long.json").empty(); }, 30s)) << readFile(work / "stderr");
    const nlohmann::json plan = nlohmann::json::parse(readFile(work / "out/long.json"));
    EXPECT_EQ(plan["dimensions"][0]["stopped"], !plan["dimensions"][0]["optimal"]);
    EXPECT_EQ(plan["dimensions"][1]["stopped"], true);
    EXPECT_FALSE(std::ifstream(work / "out/long.pdf").good());

    display.requestClose(*window);
    EXPECT_EQ(program->wait(10s), 0) << readFile(work / "stderr");
}

}  // namespace
