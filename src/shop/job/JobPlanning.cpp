/*
 * Plans a job by handing its rows to the planner as the text of a cut list and a stock file, then
 * rewords the messages so that they point at rows instead of lines. PlanWorker runs the same
 * planning on its own thread, on a copy of the job. The window's side and the thread share the
 * stop and done flags, the progress under a mutex, and the plan, which belongs to the thread until
 * done is set. After a start, the caller polls and collects the plan once with finished().
 */
#include "JobPlanning.h"

#include "JobCheck.h"

#include <cstdlib>
#include <new>
#include <sstream>

namespace {

// How the run names the job's cut list and stock; its messages then say
// which row.
constexpr const char* kCutListName = "cut list";
// namedByRow looks for these two names at the front of a message, so the options and the rewording
// must use the same ones.
constexpr const char* kStockName = "stock";

// "(line 7)", as a message names a line of the cut list, as "(row 6)".
std::string rowsForLines(std::string line)
{
    const std::string mark = "(line ";
    for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + 1)) {
        const char* digits = line.c_str() + at + mark.size();
        char* end = nullptr;
        const long number = std::strtol(digits, &end, 10);
        if (end == digits || *end != ')' || number < 2)
            continue;
        line.replace(at, static_cast<std::size_t>(end - line.c_str()) - at,
                     "(row " + std::to_string(rowOfLine(static_cast<int>(number)) + 1));
    }
    return line;
}

// "cut list:7: what" as "row 6: what"; other lines as they are.
std::string namedByRow(const std::string& line)
{
    for (const auto& [file, row] : {std::pair{kCutListName, "row "}, std::pair{kStockName, "stock row "}}) {
        const std::string prefix = std::string(file) + ":";
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char* digits = line.c_str() + prefix.size();
        char* end = nullptr;
        const long number = std::strtol(digits, &end, 10);
        if (end == digits || *end != ':' || number < 2)
            continue;
        // What is left at end starts with the colon, so "cut list:7: what" gives "row 6" followed
        // by ": what".
        return row + std::to_string(rowOfLine(static_cast<int>(number)) + 1) + end;
    }
    return line;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(rowsForLines(namedByRow(line)));
    return lines;
}

}  // namespace

PlannerOptions plannerOptionsOf(const Job& job)
{
    const SawSettings& settings = job.settings;
    PlannerOptions options;
    options.cutListPath = kCutListName;
    options.cutListText = cutListCsv(job);
    // No stock at all is tilsa-plan without a stock file, which assumes
    // its default bars; a file of no lines would be refused.
    if (!job.stock.empty()) {
        options.stockFilePath = kStockName;
        options.stockFileText = stockCsv(job);
    }
    options.kerf = settings.kerf;
    options.trim = settings.trim;
    options.units = settings.units;
    options.decimalInches = settings.decimalInches;
    options.keep = settings.keep;
    options.method = settings.method;
    options.timeLimit = settings.timeLimit;
    options.groupBars = settings.groupBars;
    options.fewerPatterns = settings.fewerPatterns;
    options.labelSheet = settings.labelSheet;
    return options;
}

JobPlan planJob(const Job& job, const SearchControl& control)
{
    JobPlan plan;
    // Outside the try, so that what was said before memory ran out is still shown, with that
    // failure as the last line.
    std::ostringstream said;
    try {
        RunMessages messages(said, "");
        auto cuts = std::make_shared<PlannedCuts>();
        const std::optional<int> status = readAndPlan(plannerOptionsOf(job), *cuts, messages, control);
        // A status from the run means it ended without a plan. With none there is a plan, and it
        // is partial when something was left out. This reads cuts, so it must come before the move
        // below.
        plan.status = status.value_or(cuts->leftOut.empty() ? kDone : kPartialPlan);
        if (!status)
            plan.cuts = std::move(cuts);
    } catch (const std::bad_alloc&) {
        said << "not enough memory to plan this job\n";
        plan.status = kNotWritten;
    }
    plan.messages = linesOf(said.str());
    return plan;
}

PlanWorker::~PlanWorker()
{
    // Set before the join, or closing would wait for the whole search. The join is needed because
    // the thread uses this object's members.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void PlanWorker::start(const Job& job, std::uint64_t revision)
{
    // A finished thread whose plan was not collected is still joinable, and assigning over a
    // joinable std::thread ends the program. After the join no other thread touches the members
    // reset below.
    if (thread_.joinable())
        thread_.join();
    stop_ = false;
    done_ = false;
    progress_ = {};
    thread_ = std::thread([this, job, revision] {
        SearchControl control;
        control.stop = &stop_;
        control.progress = [this](const std::string& dimension, const SolveProgress& now) {
            const std::lock_guard<std::mutex> lock(mutex_);
            progress_ = {dimension, now.seconds, now.best, now.lowerBound};
        };
        plan_ = planJob(job, control);
        plan_.revision = revision;
        // Must stay last: plan_ has no lock, and this flag is what tells finished() that the
        // thread has stopped writing it.
        done_ = true;
    });
}

PlanProgress PlanWorker::progress() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

std::optional<JobPlan> PlanWorker::finished()
{
    if (!thread_.joinable() || !done_)
        return std::nullopt;
    // Leaves the thread not joinable, so a second call gives nothing instead of a plan already
    // moved away.
    thread_.join();
    return std::move(plan_);
}
