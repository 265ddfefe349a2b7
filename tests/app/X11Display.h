#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The X display named by $DISPLAY, seen the way a window manager sees it.
class X11Display {
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    // The top-level window titled `title`, waiting up to `timeout` for it.
    std::optional<unsigned long> waitForWindow(const std::string& title, std::chrono::milliseconds timeout);

    // Starts counting the frames that `window` draws: the server reports
    // each drawing into the window, as a program's swap of buffers is.
    // False when the server lacks the Damage extension that reports them.
    bool watchFrames(unsigned long window);
    // Waits until the watched window has drawn `count` frames after the
    // server took every request made so far (input that xdotool faked
    // included); false when `timeout` passes first. The first of them may
    // have been drawn before that input was read.
    bool waitForFrames(int count, std::chrono::milliseconds timeout);

    // What the window shows now, row by row, a pixel at a time as 0xRRGGBB
    // (on a true-colour screen of 24 bits, as the test command's Xvfb has).
    std::vector<std::uint32_t> pixels(unsigned long window);

    // Asks the window to close with WM_DELETE_WINDOW, as a window manager
    // does when the user closes it.
    void requestClose(unsigned long window);

private:
    struct _XDisplay* display_;
    unsigned long damage_ = 0;
    int damageEventBase_ = 0;
};
