/*
 * Makes a uniquely named folder, deletes its whole tree on destruction, and offers helpers to
 * read, write and list files.
 */
#include "TempDir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tilsa-test-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Tests make folders read-only; give write access back so all can go.
    std::error_code error;
    // Each folder gets its rights before increment() descends into it. Symlinks are skipped
    // because permissions() follows them and would change a target that may lie outside the tree.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    // The walk yields only entries below path_, so the top folder needs its own call.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content, unsigned mode)
{
    {
        // The inner scope flushes and closes the file before its mode changes.
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    // Unlike a mode given at creation, chmod ignores the umask.
    chmod(path.c_str(), mode);
}

std::vector<std::string> listFolder(const std::string& path)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list.
    if (DIR* folder = opendir(path.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}
