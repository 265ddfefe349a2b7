#include "ReportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

ReportOutcome failed(int error) { return {false, std::strerror(error)}; }

ReportOutcome removeAfter(int error, const std::string& path)
{
    unlink(path.c_str());
    return failed(error);
}

}  // namespace

ReportOutcome writeNewFile(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed(errno);
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return removeAfter(error, path);
        }
        written += static_cast<std::size_t>(n);
    }
    // A full disk or a failing device may only show when the data reaches it.
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return removeAfter(error, path);
    }
    if (close(fd) != 0)
        return removeAfter(errno, path);
    return {true, {}};
}
