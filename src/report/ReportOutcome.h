#pragma once

#include <string>

// Whether a report file was written and, when it was not, why, in words for
// the user (for example "No such file or directory").
struct ReportOutcome {
    bool written = false;
    std::string failure;
};
