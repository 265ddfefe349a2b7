#include "PdfReading.h"
#include "ProgramUnderTest.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "WindowDriver.h"
#include "X11Display.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A HOME with a Downloads folder and a stand-in document opener that
// records its arguments.
struct Desk {
    explicit Desk(const TempDir& root, const std::string& name)
        : home(root / name), bin(root / (name + "-bin")), openerLog(root / (name + "-opener.log"))
    {
        mkdir(home.c_str(), 0755);
        mkdir((home + "/Downloads").c_str(), 0755);
        mkdir(bin.c_str(), 0755);
        writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + openerLog + "'\n", 0755);
    }
    std::string downloads() const { return home + "/Downloads"; }

    std::string home, bin, openerLog;
};

// A person at the real program under X, with a headless copy of the window
// beside it that goes through the same steps: it tells where each item is,
// since both lay out the same window with the same font from the same start.
class PersonAtTheProgram {
public:
    PersonAtTheProgram(unsigned long window, WindowDriver& mirror) : window_(std::to_string(window)), mirror_(mirror) {}

    void click(const ItemPath& item)
    {
        pressOnScreen(item);
        mirror_.click(item);
    }

    void drag(ImVec2 from, ImVec2 to)
    {
        xdotool({"mousemove", "--window", window_, coordinate(from.x), coordinate(from.y)});
        settle();
        // The program must see the button down over several frames of the
        // move, as a hand gives it; a busy machine draws a frame in tens of
        // milliseconds.
        xdotool({"mousedown", "1"});
        settle();
        for (int step = 1; step <= 10; ++step) {
            xdotool({"mousemove", "--window", window_, coordinate(from.x + (to.x - from.x) * step / 10),
                     coordinate(from.y + (to.y - from.y) * step / 10)});
            std::this_thread::sleep_for(50ms);
        }
        settle();
        xdotool({"mouseup", "1"});
        settle();
        mirror_.drag(from, to);
    }

    void type(const ItemPath& field, const std::string& text)
    {
        pressOnScreen(field);
        xdotool({"type", "--delay", "30", text});
        xdotool({"key", "Return"});
        settle();
        mirror_.type(field, text);
    }

private:
    static std::string coordinate(float value) { return std::to_string(std::lround(value)); }

    void pressOnScreen(const ItemPath& item)
    {
        const ImVec2 centre = mirror_.centreOf(item);
        // The copy may scroll to reach an item, which the screen would not.
        ASSERT_EQ(mirror_.windowScrollY("Material Optimizer"), 0.0f);
        xdotool({"mousemove", "--window", window_, coordinate(centre.x), coordinate(centre.y)});
        settle();
        xdotool({"mousedown", "1"});
        std::this_thread::sleep_for(100ms);
        xdotool({"mouseup", "1"});
        settle();
    }

    static void xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        ASSERT_EQ(runCommand(arguments).status, 0);
    }

    static void settle() { std::this_thread::sleep_for(300ms); }

    std::string window_;
    WindowDriver& mirror_;
};

TEST(EndToEnd, APersonEntersPartsOptimizesAndSavesTheReport)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display; the test command starts Xvfb for it";
    X11Display display;
    ASSERT_TRUE(display.isOpen());

    TempDir root;
    const Desk desk(root, "home");
    const Desk mirrorDesk(root, "mirror-home");
    const std::string work = root / "work";
    mkdir(work.c_str(), 0755);
    const std::string path = std::getenv("PATH");

    Process program({TILSA_PROGRAM},
                    programOptions(work, {{"HOME", desk.home}, {"PATH", desk.bin + ":" + path}}, root / "stderr"));
    const auto window = display.waitForWindow("Tilsa", 10s);
    ASSERT_TRUE(window) << readFile(root / "stderr");
    std::this_thread::sleep_for(500ms);

    {
        // The copy saves its own report under its own HOME, with its own opener.
        ScopedEnv home("HOME", mirrorDesk.home);
        ScopedEnv mirrorPath("PATH", mirrorDesk.bin + ":" + path);
        WindowState state;
        WindowDriver mirror(state, {ImVec2(800, 600), false});
        PersonAtTheProgram person(*window, mirror);

        // The window starts just large enough for the empty form: move it to
        // the corner and pull it open to take the whole screen.
        const ImVec2 pos = mirror.windowPos("Material Optimizer");
        person.drag(ImVec2(pos.x + 150, pos.y + 8), ImVec2(10 + 150, 10 + 8));
        const ImVec2 topLeft = mirror.windowPos("Material Optimizer");
        const ImVec2 size = mirror.windowSize("Material Optimizer");
        person.drag(ImVec2(topLeft.x + size.x - 3, topLeft.y + size.y - 3), ImVec2(795, 595));

        person.type(button("Part Number (Optional)"), "P-7");
        person.type(numberField("Part Length"), "50");
        person.type(numberField("Quantity"), "2");
        person.click(button("Add Part"));
        person.type(numberField("Part Length"), "30.25");
        person.type(numberField("Quantity"), "1");
        person.click(button("Add Part"));
        person.click(button("Optimize"));
        person.click(button("Generate PDF"));
        person.click(dialogButton("PDF Saved", "OK"));
        ASSERT_EQ(state.cutList.size(), 2u);
    }

    display.requestClose(*window);
    EXPECT_EQ(program.wait(10s), 0) << readFile(root / "stderr");

    const std::vector<std::string> reports = listFolder(desk.downloads());
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = desk.downloads() + "/" + reports[0];
    const std::string text = pdftotext(report);
    for (const char* expected : {"MATERIAL CUTS", "1/2 x 1/2 (288\")", "Stock 1", "P-7", "30.25\""})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(readFile(desk.openerLog), desk.downloads() + "//" + reports[0] + "\n");
    EXPECT_EQ(listFolder(work), std::vector<std::string>{"imgui.ini"});

    while (waitpid(-1, nullptr, 0) > 0) {
    }
}

}  // namespace
