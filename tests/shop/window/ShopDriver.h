#pragma once

// Drives the shop window headless through ImGui's own input: a context
// without backends, a clipboard of its own, and a mouse that clicks the
// text a frame drew (read back from the glyphs of its draw lists, so text
// scrolled or clipped away cannot be clicked, as on screen).

#include "ShopState.h"

#include <imgui.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class ShopDriver {
public:
    explicit ShopDriver(ShopState& state, ImVec2 displaySize = ImVec2(1000, 700));
    ~ShopDriver();
    ShopDriver(const ShopDriver&) = delete;
    ShopDriver& operator=(const ShopDriver&) = delete;

    void frame();

    // A run of text the last frame drew, and where.
    struct Shown {
        std::string text;
        ImVec2 centre;
        float left = 0;
    };
    std::vector<Shown> shown() const;
    // Where the last frame drew `text` as a run of its own (the `nth` such
    // from the top), if it did.
    std::optional<ImVec2> find(const std::string& text, int nth = 0) const;
    bool shows(const std::string& text) const { return find(text).has_value(); }
    // Where the field labelled `label` is: ImGui draws a label to the
    // right of its field, and the run of text there starts with it.
    std::optional<ImVec2> fieldLabelled(const std::string& label) const;
    // Whether some run drawn holds `part`.
    bool showsPart(const std::string& part) const;

    // Clicks where `text` is drawn; fails the test when it is not.
    void click(const std::string& text, int nth = 0);
    void clickAt(ImVec2 at);
    void hover(ImVec2 at);
    // Characters into the field that has the keyboard.
    void type(const std::string& text);
    // A key, with Ctrl and Shift held as asked.
    void press(ImGuiKey key, bool ctrl = false, bool shift = false);
    void pressLetter(char letter, bool ctrl = false, bool shift = false);

    // Runs frames until `done` or until `timeout`; whether it was done.
    template <class Done>
    bool frameUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frame();
        }
        return true;
    }

    // Frames until the worker has planned and the plan is taken, then two
    // more, over which its tab comes forward.
    bool planned(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    std::string clipboard;

private:
    void setModifiers(bool ctrl, bool shift);

    ShopState& state_;
    ImGuiContext* context_;
};
