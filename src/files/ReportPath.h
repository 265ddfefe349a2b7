#pragma once

// Where a new report goes. Nothing here creates anything: a name is only
// tested, and the report writer creates the file.

#include <string>

// $HOME followed by "/Downloads/", the value used as it is; "./" when HOME
// is not set. Always ends with "/".
std::string getDownloadsPath();

// dir + "/" + base + "_" + the local time as 2025-03-07_09-05-41 + ext, even
// when dir ends with "/". While anything at all is at that path (a dangling
// link too), "_1", "_2", ... goes before ext. The clock is read once. When
// the folder cannot be looked into, the name is returned untested.
std::string generateUniqueFilename(const std::string& dir, const std::string& base, const std::string& ext);
