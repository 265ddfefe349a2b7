#include "DocumentOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

}  // namespace

bool DocumentOpener::open(const std::string& path)
{
    std::string command = kOpener;
    std::string argument = path;
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0)
        return false;
    running_.push_back(pid);
    return true;
}

void DocumentOpener::reapFinished()
{
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
        running_.end());
}
