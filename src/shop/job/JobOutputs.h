#pragma once

// What a planned job writes, into a folder the user picks: tilsa-plan's
// outputs, with its all-or-nothing rules (OutputFiles.h).

#include "Job.h"
#include "JobPlanning.h"

#include <string>
#include <vector>

struct OutputChoice {
    bool sheet = true;    // the shop sheet, PDF
    bool labels = false;  // a label per piece, PDF
    bool rack = false;    // the rack after the job, as a stock file
    bool buy = false;     // the bars to buy, CSV
    bool json = false;
    bool csv = false;
};

// The files the choice names in `folder`, each "<name><ending>":
// cabinet.pdf, cabinet-labels.pdf, cabinet-rack.csv, cabinet-buy.csv,
// cabinet.json, cabinet-cuts.csv.
std::vector<std::string> outputPaths(const OutputChoice& choice, const std::string& folder, const std::string& name);

struct WrittenOutputs {
    std::vector<std::string> paths;  // written, every one; none on a failure
    std::string problem;             // why nothing was written; empty when all was
    bool taken = false;              // only because a file of the name is there and `replace` was not given
};

// Writes the plan's outputs. A file of the same name is replaced only with
// `replace`; a failure leaves every file as it was.
WrittenOutputs writeJobOutputs(const Job& job, const JobPlan& plan, const OutputChoice& choice,
                               const std::string& folder, const std::string& name, bool replace);

// The job's name for its outputs and the sheet's heading: the job file's
// name without its folder and ".tilsa-job"; "job" for a job never saved.
std::string jobName(const std::string& jobPath);
