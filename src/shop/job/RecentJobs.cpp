/*
 * Finds the window's state and settings folders and keeps the list of recent jobs as a text file
 * with one absolute path per line. Reading drops lines that do not fit that form, so a missing or
 * damaged file just gives a shorter list. Remembering a job reads the list, moves the job to the
 * front, cuts it to the limit, makes the folder and writes the file whole.
 */
#include "RecentJobs.h"

#include "OutputFiles.h"
#include "QuotedText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kRecentFile = "/recent-jobs";

// $variable/tilsa when it is an absolute path (the XDG rule: a relative
// one is ignored), else the home's `fallback`/tilsa.
std::string xdgFolder(const char* variable, const char* fallback)
{
    const char* set = std::getenv(variable);
    if (set != nullptr && set[0] == '/')
        return std::string(set) + "/tilsa";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the user database is asked next, and the root folder is the
    // last resort.
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "/";
    }
    return std::string(home) + "/" + fallback + "/tilsa";
}

// The folder and those above it that are missing, each for this user
// alone; gives "" or why not.
std::string makeFolder(const std::string& folder)
{
    // Starts past the leading slash, then makes each longer part in turn: for "/a/b/tilsa" it
    // tries "/a", "/a/b" and the whole. At the end find gives npos, for which substr takes the
    // full path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // A part that is already there is no failure and keeps its permissions.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return escaped(part) + ": " + std::strerror(errno);
        if (slash == std::string::npos)
            return {};
    }
}

}  // namespace

std::string stateFolder() { return xdgFolder("XDG_STATE_HOME", ".local/state"); }

std::string configFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string layoutFile()
{
    const std::string folder = configFolder();
    return makeFolder(folder).empty() ? folder + "/shop-layout.ini" : std::string();
}

std::vector<std::string> recentJobs()
{
    std::vector<std::string> jobs;
    std::ifstream file(stateFolder() + kRecentFile);
    // The count is tested before a line is read, so reading stops at the limit. Of equal lines the
    // first, which is the newest, stays.
    for (std::string line; jobs.size() < kRecentJobs && std::getline(file, line);)
        if (!line.empty() && line[0] == '/' && std::find(jobs.begin(), jobs.end(), line) == jobs.end())
            jobs.push_back(line);
    return jobs;
}

std::string rememberJob(const std::string& path)
{
    // A line per job: a name with a line break in it cannot be one.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos)
        return escaped(path) + ": a name with a line break is not kept among the recent jobs";
    std::error_code error;
    // Normalized by text alone, without following links: "/work/a/../b" becomes "/work/b", so that
    // one job is not listed under both spellings.
    const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
    if (error)
        return escaped(path) + ": " + error.message();
    std::vector<std::string> jobs = recentJobs();
    // Taking out the old entry first makes this a move to the front, and reopening a job pushes no
    // other off the list.
    jobs.erase(std::remove(jobs.begin(), jobs.end(), absolute), jobs.end());
    jobs.insert(jobs.begin(), absolute);
    // The smaller of the two sizes, since a plain resize to the limit would pad a short list with
    // empty names.
    jobs.resize(std::min(jobs.size(), kRecentJobs));
    const std::string folder = stateFolder();
    if (std::string problem = makeFolder(folder); !problem.empty())
        return problem;
    std::string list;
    for (const std::string& job : jobs)
        list += job + '\n';
    return writeWholeFile(folder + kRecentFile, list);
}
