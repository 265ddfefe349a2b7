#pragma once

#include "ReportOutcome.h"

#include <string>

// Creates a new file at `path` holding `bytes`. Never follows or replaces
// anything already at `path` (a file, a folder, a link, even a dangling
// one); when writing fails part way, the partial file is removed again.
ReportOutcome writeNewFile(const std::string& path, const std::string& bytes);
