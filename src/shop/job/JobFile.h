#pragma once

// Jobs on disk: a JSON document with a format name and a version
// (docs/tilsa-job.schema.json), every value as the user typed it.

#include "Job.h"

#include <optional>
#include <string>

inline constexpr const char* kJobFormat = "tilsa-job";
inline constexpr int kJobVersion = 1;

// The job as a file holds it.
std::string jobJson(const Job& job);

struct ReadJob {
    std::optional<Job> job;
    std::string problem;  // why there is none: "<path>: <what is wrong>"
};

// A job from the bytes of a file named `path` (for messages). Refuses what
// is not a job file, one of a newer version, and a damaged one, saying
// what is wrong and where.
ReadJob readJob(const std::string& bytes, const std::string& path);
// The same from the file, which must be a regular file of text.
ReadJob readJobFile(const std::string& path);

// Writes the job to `path` all or nothing: to a temporary file beside it,
// synced, then renamed over the old one, so that a crash or a full disk
// never loses what was there. Gives "" or "<path>: <why not>".
std::string saveJobFile(const Job& job, const std::string& path);
