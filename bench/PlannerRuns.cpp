/*
 * Runs a planner binary once as a child process and returns its exit status, wall time and parsed
 * JSON plan. The input and output files have fixed names in a scratch folder, so successive runs
 * reuse them and runs sharing a folder must not overlap. The folder has to outlive its runs, as
 * its destructor deletes those files.
 */
#include "PlannerRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace {

// Must list each file runPlanner can leave behind, since rmdir fails on a folder that is not
// empty.
const char* const kFiles[] = {"cuts.csv", "stock.csv", "plan.json"};

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        std::perror(prefix.c_str());
        std::exit(1);
    }
    path_ = name;
}

ScratchFolder::~ScratchFolder()
{
    // A file that was never written, such as stock.csv, just makes unlink fail, which is ignored.
    for (const char* file : kFiles)
        unlink((path_ + "/" + file).c_str());
    rmdir(path_.c_str());
}

PlannerRun runPlanner(const std::string& program, const ScratchFolder& folder, const ShopList& list,
                      const std::vector<std::string>& options)
{
    const std::string cuts = folder.path() + "/cuts.csv", stock = folder.path() + "/stock.csv",
                      json = folder.path() + "/plan.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // child starts.
    std::ofstream(cuts) << list.cutList;
    if (!list.stockFile.empty())
        std::ofstream(stock) << list.stockFile;
    std::vector<std::string> arguments = {program, cuts, "--json", json, "--force", "-q"};
    arguments.insert(arguments.end(), list.options.begin(), list.options.end());
    if (!list.stockFile.empty())
        arguments.insert(arguments.end(), {"--stock-file", stock});
    arguments.insert(arguments.end(), options.begin(), options.end());
    // These pointers borrow the strings' buffers, so `arguments` must not change from here until
    // the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    unlink(json.c_str());  // a plan left by the run before must not pass for this one's
    PlannerRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    // If the spawn fails, waitpid is skipped and the status keeps its initial -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
        waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream plan(json);
    if (run.status == 0 && plan)
        run.plan = nlohmann::json::parse(plan);
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For an even count this is the upper middle value: 1, 2, 3, 4 gives 3.
    return values[values.size() / 2];
}
