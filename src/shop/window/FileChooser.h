#pragma once

// The desktop's file dialog, GTK's through zenity, run beside the window so
// that it keeps drawing while the dialog is open. Where zenity is not
// installed or cannot show its dialog (no display it can use), `available`
// turns false and the window's typed paths are the way in.

#include <sys/types.h>

#include <optional>
#include <string>

class FileChooser {
public:
    enum class Mode { open, save, folder };
    ~FileChooser();

    // Whether a dialog may be asked for: zenity is on the PATH and has not
    // failed to start.
    bool available();
    // Opens the dialog titled `title`; false when it could not be started.
    bool ask(Mode mode, const std::string& title, const std::string& startPath);
    bool asking() const { return pid_ > 0; }
    // Once the dialog has closed: the path chosen, or nothing when it was
    // cancelled. Empty while it is open.
    std::optional<std::optional<std::string>> answer();

private:
    pid_t pid_ = -1;
    int output_ = -1;  // the dialog's standard output
    std::string chosen_;
    bool failed_ = false;
};
