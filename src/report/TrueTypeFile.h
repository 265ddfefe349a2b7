#pragma once

#include <string>

// Why the file at `path` is no TrueType font that the PDF library can load,
// in words for the user, or "" when it is one. The library reads a font's
// tables where the file says they are without checking that the file is
// that long, or a font at all: a text file crashes it. So the file is
// checked first: a TrueType font's header, its table directory within the
// file, and the tables the library reads.
std::string trueTypeProblem(const std::string& path);
