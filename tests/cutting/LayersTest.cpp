// The planner's folders are layers: a file may include the headers of its
// own layer and of those below it, never of one above, and only lp/ talks
// to COIN-OR. Read from the sources, so that a change that breaks the
// order fails here rather than in a reader's head.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top; "" is the folder itself: the method and the verifier.
const std::vector<std::string> kLayers = {"core", "knapsack", "heuristics", "bounds", "lp", "search", ""};

int layerOf(const std::string& folder)
{
    for (std::size_t k = 0; k < kLayers.size(); ++k)
        if (kLayers[k] == folder)
            return static_cast<int>(k);
    return -1;
}

struct Include {
    std::string file, header;
};

// Every quoted or COIN-OR include of the planner's sources.
std::vector<Include> includesOf(const fs::path& root)
{
    const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include))
                found.push_back({fs::relative(entry.path(), root).string(), match[1]});
    }
    return found;
}

// "core" for "core/Rational.h", "" for "BestMethod.h".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

TEST(CuttingLayers, EachFileIncludesItsOwnLayerAndThoseBelowOnly)
{
    const std::vector<Include> includes = includesOf(fs::path(TILSA_SOURCE_DIR) / "src" / "cutting");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        const int layer = layerOf(folderOf(include.file));
        ASSERT_GE(layer, 0) << include.file << " is in no layer";
        if (include.header.rfind("coin/", 0) == 0) {
            EXPECT_EQ(folderOf(include.file), "lp") << include.file << " includes " << include.header;
        }
        if (include.header.rfind("cutting/", 0) != 0)
            continue;
        const std::string header = include.header.substr(std::string("cutting/").size());
        const int below = layerOf(folderOf(header));
        ASSERT_GE(below, 0) << include.file << " includes " << include.header << ", in no layer";
        EXPECT_LE(below, layer) << include.file << " includes " << include.header << ", a layer above its own";
    }
}

}  // namespace
