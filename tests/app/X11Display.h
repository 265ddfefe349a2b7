#pragma once

#include <chrono>
#include <optional>
#include <string>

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

    // Asks the window to close with WM_DELETE_WINDOW, as a window manager
    // does when the user closes it.
    void requestClose(unsigned long window);

private:
    struct _XDisplay* display_;
};
