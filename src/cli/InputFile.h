#pragma once

// The bytes of an input file, read within limits, so that a file that is
// no cut list cannot take the run's memory or time: its size, the length
// of its lines, and its first bytes, which say whether it is text at all.
// A file past a limit is refused at once, unread past that point: an
// endless pipe ends too.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct InputLimits {
    // Ten million lines of a hundred bytes: ten million pieces is the most
    // a run plans (kMaxPlannerPieces).
    std::uintmax_t fileBytes = std::uintmax_t{1} << 30;
    std::size_t lineBytes = std::size_t{64} << 10;    // as stored, its line break aside
    std::size_t sniffedBytes = std::size_t{4} << 10;  // that decide whether it is text
};

struct InputFile {
    std::optional<std::string> bytes;  // nothing when the file is refused or cannot be read
    int line = 0;                      // where the problem is; 0 for the file as a whole
    std::string problem;
};

// The file at `path`, or standard input for "-".
InputFile readInputFile(const std::string& path, const InputLimits& limits = {});

// What `in` holds, to its end; `size`, where known, is refused before any
// of it is read.
InputFile readInput(std::istream& in, std::optional<std::uintmax_t> size, const InputLimits& limits = {});
