#pragma once

// One run of a tilsa-plan binary, this build's or another's, on a shop list
// (ShopLists.h): the list's files written in a scratch folder, the binary
// spawned on them with its output thrown away, and its JSON plan read back.

#include "ShopLists.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A folder of its own under /tmp, named from `prefix`; on destruction it
// removes the files runPlanner writes and then itself, nothing else.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);  // exits with a message when none can be made
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct PlannerRun {
    int status = -1;  // the exit status, -1 when it could not run or was killed
    double seconds = 0;
    nlohmann::json plan;  // null unless it exited 0 and wrote its JSON
};

// Writes `list` as cuts.csv (and stock.csv) in `folder` and runs `program`
// on it with --json, --force and -q, the list's own options, then `options`.
PlannerRun runPlanner(const std::string& program, const ScratchFolder& folder, const ShopList& list,
                      const std::vector<std::string>& options);

// The middle value of a kind's figures, 0 for none.
double median(std::vector<double> values);
