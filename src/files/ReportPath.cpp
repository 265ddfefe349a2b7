#include "ReportPath.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

std::string localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%Y-%m-%d_%H-%M-%S");
    return text.str();
}

// Anything at the path counts, a link by itself rather than by its target.
// When lstat fails for another reason than absence (the folder may not be
// looked into), the name counts as free: the writer then says why it cannot
// create the file, and the search cannot go on forever.
bool isTaken(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string getDownloadsPath()
{
    const char* home = std::getenv("HOME");
    return home == nullptr ? "./" : std::string(home) + "/Downloads/";
}

std::string generateUniqueFilename(const std::string& dir, const std::string& base, const std::string& ext)
{
    const std::string stem = dir + "/" + base + "_" + localTimestamp();
    std::string candidate = stem + ext;
    for (unsigned long counter = 1; isTaken(candidate); ++counter)
        candidate = stem + "_" + std::to_string(counter) + ext;
    return candidate;
}
