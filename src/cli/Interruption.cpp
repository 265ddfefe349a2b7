#include "Interruption.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Fixed storage, so that the handler reads only memory that is always
// there: a run has five outputs at most, each with one step, two while an
// old file is moved aside.
struct UndoStep {
    enum Kind { kFree, kRemove, kMoveBack };
    volatile std::sig_atomic_t kind = kFree;
    char from[PATH_MAX];
    char to[PATH_MAX];
};
UndoStep steps[8];

std::atomic<bool> stopAsked{false};
std::atomic<bool> searching{false};

// Only unlink and rename, both safe in a signal handler. The steps of one
// output never depend on one another's order.
void takeSteps()
{
    for (int k = static_cast<int>(std::size(steps)) - 1; k >= 0; --k) {
        UndoStep& step = steps[k];
        if (step.kind == UndoStep::kRemove)
            unlink(step.from);
        else if (step.kind == UndoStep::kMoveBack)
            rename(step.from, step.to);
        step.kind = UndoStep::kFree;
    }
}

void onSignal(int signal)
{
    if (signal == SIGINT && searching.load() && !stopAsked.exchange(true))
        return;
    takeSteps();
    _exit(128 + signal);
}

sigset_t heldSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

int addStep(UndoStep::Kind kind, const std::string& from, const std::string& to)
{
    for (int k = 0; k < static_cast<int>(std::size(steps)); ++k)
        if (steps[k].kind == UndoStep::kFree) {
            if (from.size() >= PATH_MAX || to.size() >= PATH_MAX)
                std::abort();  // the caller keeps paths shorter
            std::memcpy(steps[k].from, from.c_str(), from.size() + 1);
            std::memcpy(steps[k].to, to.c_str(), to.size() + 1);
            steps[k].kind = kind;
            return k;
        }
    std::abort();  // more steps than a run ever makes
}

}  // namespace

void catchInterruptions()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_mask = heldSignals();
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

const std::atomic<bool>& stopRequested() { return stopAsked; }

SearchInProgress::SearchInProgress() { searching = true; }
SearchInProgress::~SearchInProgress() { searching = false; }

SignalsHeld::SignalsHeld()
{
    const sigset_t set = heldSignals();
    sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

int undoByRemoving(const std::string& path) { return addStep(UndoStep::kRemove, path, ""); }

int undoByMovingBack(const std::string& from, const std::string& to) { return addStep(UndoStep::kMoveBack, from, to); }

void forgetUndo(int step)
{
    if (step >= 0)
        steps[step].kind = UndoStep::kFree;
}

void undoEverything()
{
    const SignalsHeld held;
    takeSteps();
}
