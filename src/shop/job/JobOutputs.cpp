/*
 * Writes the outputs chosen for a planned job into one folder, under names built from the job's
 * name. A single table ties each choice to its file ending and to the planner option that takes
 * its path, and both the preview of the paths and the writing go through it, so the two agree.
 * Writing makes the outputs from the plan, checks them all, and only then writes; the paths are
 * reported only after that has succeeded.
 */
#include "JobOutputs.h"

#include "OutputFiles.h"

#include <sstream>

namespace {

// Pointers to members let one loop read a choice and set its option, so a new output needs a line
// in the table and no new branch.
struct Named {
    bool OutputChoice::*chosen;
    const char* ending;
    std::string PlannerOptions::*path;
};

const Named kOutputs[] = {
    {&OutputChoice::sheet, ".pdf", &PlannerOptions::pdfPath},
    {&OutputChoice::labels, "-labels.pdf", &PlannerOptions::labelsPath},
    {&OutputChoice::rack, "-rack.csv", &PlannerOptions::offcutsPath},
    {&OutputChoice::buy, "-buy.csv", &PlannerOptions::buyPath},
    {&OutputChoice::json, ".json", &PlannerOptions::jsonPath},
    {&OutputChoice::csv, "-cuts.csv", &PlannerOptions::csvPath},
};

std::string inFolder(const std::string& folder, const std::string& file)
{
    // With no folder the file name stays relative. A folder that ends in a slash gets no second
    // one: "/" and "a.pdf" give "/a.pdf".
    if (folder.empty())
        return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

}  // namespace

std::vector<std::string> outputPaths(const OutputChoice& choice, const std::string& folder, const std::string& name)
{
    std::vector<std::string> paths;
    for (const Named& output : kOutputs)
        if (choice.*output.chosen)
            paths.push_back(inFolder(folder, name + output.ending));
    return paths;
}

WrittenOutputs writeJobOutputs(const Job& job, const JobPlan& plan, const OutputChoice& choice,
                               const std::string& folder, const std::string& name, bool replace)
{
    WrittenOutputs written;
    if (!plan.cuts) {
        written.problem = "there is no plan to write";
        return written;
    }
    PlannerOptions options = plannerOptionsOf(job);
    for (const Named& output : kOutputs)
        if (choice.*output.chosen)
            options.*output.path = inFolder(folder, name + output.ending);
    std::ostringstream said;
    RunMessages messages(said, "");
    std::vector<Output> outputs = plannerOutputs(options, *plan.cuts, messages, name);
    if (outputs.empty()) {
        written.problem = "no output is chosen";
        return written;
    }
    int status = kDone;
    // Must come before writeOutputs, so that a refusal is known while no file has been touched.
    written.problem = checkOutputs(outputs, {}, replace, status);
    if (written.problem.empty()) {
        std::ostringstream unused;  // nothing goes to standard output here
        written.problem = writeOutputs(outputs, unused);
    } else {
        // The case is told by the text of the problem, so this string must keep step with the
        // wording checkOutputs uses.
        written.taken = !replace && written.problem.find(": exists; ") != std::string::npos;
    }
    if (!written.problem.empty())
        return written;
    for (const Output& output : outputs)
        written.paths.push_back(output.path);
    return written;
}

std::string jobName(const std::string& jobPath)
{
    if (jobPath.empty())
        return "job";
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // path.
    std::string name = jobPath.substr(jobPath.find_last_of('/') + 1);
    const std::string ending = ".tilsa-job";
    // The name must be longer than the ending: "cabinet.tilsa-job" gives "cabinet", while a file
    // called just ".tilsa-job" keeps its name.
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
        name.resize(name.size() - ending.size());
    return name.empty() ? "job" : name;
}
