#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Opens documents in the desktop's default viewer through its opener
// command (open on macOS, xdg-open elsewhere). The opener may run as long as
// the viewer stays open, so it is not waited for; it is reaped once it ends.
class DocumentOpener {
public:
    // Starts the opener, found on the PATH, with `path` as its one argument,
    // without a shell. False when it could not be started.
    bool open(const std::string& path);

    // Collects the openers that have ended, so that none is left a zombie.
    void reapFinished();

private:
    std::vector<pid_t> running_;
};
