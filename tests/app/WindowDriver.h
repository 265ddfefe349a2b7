#pragma once

// Drives the "Material Optimizer" window headless through ImGui's own input:
// an ImGui context without backends, a mouse that presses items found by
// their labels, a keyboard that types into fields, and the text that each
// frame draws, read back from the glyphs in its draw lists (so text that is
// clipped away is not there, exactly as on screen).

#include "WindowState.h"

#include <imgui.h>

#include <string>
#include <vector>

// An item as ImGui identifies it: the window it is in, then the labels that
// were pushed on the ID stack, ending with the item's own label.
struct ItemPath {
    std::string window;
    std::vector<std::string> ids;
};

ItemPath button(const std::string& label);       // a button or text field of the window
ItemPath numberField(const std::string& label);  // the text box of an InputInt/InputDouble
ItemPath stockLengthField(const std::string& dimension);
ItemPath stockLengthStep(const std::string& dimension, const char* step);  // its "-" or "+" button
ItemPath comboEntry(const std::string& label);                             // an entry of the open dimension combo
ItemPath dialogButton(const std::string& dialog, const std::string& label);

class WindowDriver {
public:
    struct Options {
        ImVec2 displaySize{800, 600};
        // Pins the window to the display's top left corner and size, so that
        // every item is in view; off, the library places the window itself,
        // exactly as the program does on a first start.
        bool fillDisplay = true;
    };

    explicit WindowDriver(WindowState& state) : WindowDriver(state, Options{}) {}
    WindowDriver(WindowState& state, Options options);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    void frame();

    bool exists(const ItemPath& item);
    // The centre of the item, in display coordinates; fails the test when the
    // item is not built.
    ImVec2 centreOf(const ItemPath& item);

    // Presses and releases the mouse on the item, with Ctrl held when asked;
    // the last frame is the one in which the press takes effect.
    void pressAndRelease(const ItemPath& item, bool ctrl = false);
    // pressAndRelease, then one more frame, which shows the result.
    void click(const ItemPath& item, bool ctrl = false);
    // Presses the mouse at `from`, moves it to `to` and releases it there.
    void drag(ImVec2 from, ImVec2 to);
    // Where a window is on the display and how far its content is scrolled.
    ImVec2 windowPos(const std::string& window) const;
    ImVec2 windowSize(const std::string& window) const;
    float windowScrollY(const std::string& window) const;
    // Scrolls a window as far down as it goes and runs a frame.
    void scrollToBottom(const std::string& window);

    // Whether the popup window `name` is open after the last frame.
    bool popupOpen(const std::string& name) const;
    // Clicks the field, replaces its text with `text` and presses Enter.
    void type(const ItemPath& field, const std::string& text);
    void pressKey(ImGuiKey key, bool ctrl = false);

    // The text the last frame drew in a window, one line per row, with the
    // spaces between items; the default window is "Material Optimizer".
    std::vector<std::string> shownLines(const std::string& window = "Material Optimizer") const;
    std::string shown(const std::string& window = "Material Optimizer") const;
    bool showsLine(const std::string& line, const std::string& window = "Material Optimizer") const;

    // The colour in which the last frame drew the line `line`; fails the test
    // when no line reads so.
    ImVec4 colourOfLine(const std::string& line, const std::string& window = "Material Optimizer") const;

private:
    bool locate(const ItemPath& item, ImVec2& centre);
    static void setCtrl(bool down);

    WindowState& state_;
    Options options_;
    struct ShownLine {
        std::string text;
        ImU32 colour;
    };
    std::vector<ShownLine> readLines(const std::string& window) const;

    ImGuiContext* context_;
};
