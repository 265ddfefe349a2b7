/*
 * Watches another program's window over one X connection: finds it by title, counts the frames it
 * draws, copies its pixels and asks it to close. The id that waitForWindow() returns is what the
 * other methods take. isOpen() has to be true before any of them is called, and watchFrames() has
 * to succeed before waitForFrames(), since it creates the damage object and learns the event
 * number that the wait looks for.
 */
#include "X11Display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <thread>

namespace {

// Searches depth first, starting with `parent` itself, and matches the whole title. Xlib allocates
// the name and the child list, so both are released with XFree.
std::optional<Window> findWindow(Display* display, Window parent, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return parent;
    }
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], title);
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace

X11Display::X11Display() : display_(XOpenDisplay(nullptr)) {}

X11Display::~X11Display()
{
    // The damage object goes with the connection, or before it with its window.
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

std::optional<unsigned long> X11Display::waitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Searches at least once, even with no time given; a timeout of 120 ms allows tries at about
    // 0, 50 and 100.
    do {
        if (auto window = findWindow(display_, DefaultRootWindow(display_), title))
            return *window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool X11Display::watchFrames(unsigned long window)
{
    int errorBase = 0;
    // The server assigns the extension's event numbers, so the base is kept for waitForFrames() to
    // compare with.
    if (XDamageQueryExtension(display_, &damageEventBase_, &errorBase) == 0)
        return false;
    // Reported once per change from undamaged to damaged; subtracting the
    // damage after each report re-arms it for the next frame.
    damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
    return true;
}

bool X11Display::waitForFrames(int count, std::chrono::milliseconds timeout)
{
    if (damage_ == 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reports of frames drawn before this call are dropped; the damage is
    // re-armed after them (never before: a report dropped after the re-arm
    // would leave it armed for nothing, and no frame would report again).
    XSync(display_, False);
    XEvent event;
    while (XCheckTypedEvent(display_, damageEventBase_ + XDamageNotify, &event)) {
    }
    XDamageSubtract(display_, damage_, None, None);
    for (int drawn = 0; drawn < count;) {
        // XPending also flushes, so the last subtract is on its way to the server before poll()
        // sleeps. Waiting on the socket rather than in XNextEvent keeps the deadline, which is
        // checked again after each wake-up.
        if (XPending(display_) == 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
            continue;
        }
        XNextEvent(display_, &event);
        if (event.type == damageEventBase_ + XDamageNotify) {
            ++drawn;
            XDamageSubtract(display_, damage_, None, None);
        }
    }
    return true;
}

std::vector<std::uint32_t> X11Display::pixels(unsigned long window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return {};
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    // XGetPixel deals with the image's byte order and row padding; the mask drops whatever lies
    // above the low 24 bits.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
    XDestroyImage(image);
    return pixels;
}

void X11Display::requestClose(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window. No reply is
    // awaited, so the flush is what sends it, and the window may still be there on return.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}
