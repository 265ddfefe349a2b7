#pragma once

// The files a run writes, written all or nothing: each goes to a temporary
// file in its own folder first, and only when every one is complete are
// they moved to their names. A name that is taken is never replaced unless
// asked, and then atomically; a symbolic link at a name is never followed.

#include <string>
#include <vector>

struct OutputFile {
    std::string path;
    std::string bytes;
};

// Whether something is at `path` already (a file, a folder, a link).
bool outputExists(const std::string& path);

// Writes every file; on failure gives "<path>: <reason>" and leaves none of
// them behind (files replaced with `replace` keep their new contents only
// when every file succeeded).
std::string writeOutputs(const std::vector<OutputFile>& files, bool replace);
