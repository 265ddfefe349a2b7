#include "OutputFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

// A new temporary file beside `path` holding `bytes`, flushed to the disk.
std::string writeTemporary(const OutputFile& file, std::string& temporary)
{
    std::string name = folderOf(file.path) + "/.tilsa-plan-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(file.path, errno);
    temporary = name;
    fchmod(fd, 0644);
    std::size_t written = 0;
    while (written < file.bytes.size()) {
        const ssize_t n = write(fd, file.bytes.data() + written, file.bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return failure(file.path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0)
        return failure(file.path, errno);
    return {};
}

// Moves the temporary file to its name: over what is there with `replace`,
// else only when the name is free.
int moveIntoPlace(const std::string& temporary, const std::string& path, bool replace)
{
    if (replace)
        return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link never
    // replaces either.
    if (link(temporary.c_str(), path.c_str()) != 0)
        return errno;
    unlink(temporary.c_str());
    return 0;
}

}  // namespace

bool outputExists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::string writeOutputs(const std::vector<OutputFile>& files, bool replace)
{
    std::vector<std::string> temporaries;
    std::string problem;
    for (const OutputFile& file : files) {
        std::string temporary;
        problem = writeTemporary(file, temporary);
        if (!temporary.empty())
            temporaries.push_back(temporary);
        if (!problem.empty())
            break;
    }
    std::size_t moved = 0;
    while (problem.empty() && moved < files.size()) {
        if (const int error = moveIntoPlace(temporaries[moved], files[moved].path, replace))
            problem = failure(files[moved].path, error);
        else
            ++moved;
    }
    if (!problem.empty()) {
        for (std::size_t k = moved; k < temporaries.size(); ++k)
            unlink(temporaries[k].c_str());
        // Files new in this run go again; replaced ones cannot come back.
        for (std::size_t k = 0; k < moved && !replace; ++k)
            unlink(files[k].path.c_str());
    }
    return problem;
}
