#pragma once

// A job planned as tilsa-plan plans the same files: the cut list and the
// stock go through its readers and its methods, with the job's settings as
// its options. PlanWorker runs that on a thread of its own, which the
// window watches and may stop.

#include "Job.h"
#include "PlannedCuts.h"
#include "PlannerRun.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct JobPlan {
    std::shared_ptr<const PlannedCuts> cuts;  // none where the run found no plan to show
    // What the run said, in tilsa-plan's words, lines of the cut list and
    // the stock named by their rows: "row 3: ...", "stock row 2: ...".
    std::vector<std::string> messages;
    int status = kDone;          // as tilsa-plan ends (ExitStatus)
    std::uint64_t revision = 0;  // of the job planned
};

// The options tilsa-plan would be given for the job, its files held.
PlannerOptions plannerOptionsOf(const Job& job);

// Plans the job on this thread.
JobPlan planJob(const Job& job, const SearchControl& control);

// What a search has got to, as it goes.
struct PlanProgress {
    std::string dimension;  // being planned; empty before the first report
    double seconds = 0;
    double best = 0;   // of the best plan so far, in the objective's numbers; infinity before one
    double bound = 0;  // no plan is better
};

class PlanWorker {
public:
    PlanWorker() = default;
    ~PlanWorker();  // stops the search and waits for it
    PlanWorker(const PlanWorker&) = delete;
    PlanWorker& operator=(const PlanWorker&) = delete;

    // Plans a copy of `job` (at `revision`) on a new thread; none may be running.
    void start(const Job& job, std::uint64_t revision);
    bool running() const { return thread_.joinable() && !done_; }
    // Ends the search; the run goes on to give the best plan found.
    void stop() { stop_ = true; }
    bool stopping() const { return stop_; }
    PlanProgress progress() const;
    // The plan once the thread is done, once; nothing before.
    std::optional<JobPlan> finished();

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;  // guards progress_
    PlanProgress progress_;
    JobPlan plan_;  // the thread's until done_
};
