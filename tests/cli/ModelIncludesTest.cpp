// tilsa-plan shares the report's sections with the window, not the window's
// planning model: no header that its sources include, however indirectly,
// is CutModel.h. Read from the sources, so that an include that brings the
// model back fails here rather than only in a reader's head.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(TILSA_SOURCE_DIR) / "src";

// The quoted includes of a file, each found where the build would find it:
// beside the file, then in the include folders tilsa-plan is built with
// (planning's too, so that the model itself is found when it is reached).
std::vector<fs::path> includesOf(const fs::path& file)
{
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const fs::path folders[] = {file.parent_path(), kSource / "cli", kSource / "report", kSource, kSource / "planning"};
    std::vector<fs::path> found;
    std::ifstream in(file);
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, match, include))
            continue;
        for (const fs::path& folder : folders)
            if (fs::exists(folder / match[1].str())) {
                found.push_back(fs::canonical(folder / match[1].str()));
                break;
            }
    }
    return found;
}

TEST(ModelIncludes, NoSourceOfThePlannerReachesTheWindowsModel)
{
    // Each file reached, with the file whose include reached it first
    // (none for the planner's own sources, where the reading starts).
    std::map<fs::path, fs::path> reachedFrom;
    std::vector<fs::path> toRead;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "cli"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") {
            toRead.push_back(fs::canonical(entry.path()));
            reachedFrom.emplace(toRead.back(), fs::path());
        }
    ASSERT_FALSE(toRead.empty());
    while (!toRead.empty()) {
        const fs::path file = toRead.back();
        toRead.pop_back();
        for (const fs::path& header : includesOf(file))
            if (reachedFrom.emplace(header, file).second)
                toRead.push_back(header);
    }
    ASSERT_TRUE(reachedFrom.count(fs::canonical(kSource / "report" / "ReportSections.h")));

    const fs::path model = fs::canonical(kSource / "planning" / "CutModel.h");
    std::string chain;
    for (fs::path at = model; reachedFrom.count(at) != 0 && !at.empty(); at = reachedFrom[at])
        chain = at.lexically_relative(kSource).string() + (chain.empty() ? "" : " > ") + chain;
    EXPECT_TRUE(chain.empty()) << "included in turn: " << chain;
}

}  // namespace
