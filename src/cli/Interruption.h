#pragma once

// How tilsa-plan ends on SIGINT, SIGTERM and SIGHUP. While a search runs,
// the first SIGINT (Ctrl-C) only asks it to stop, and the run goes on to
// write the best plan found so far. Any other of these signals takes the
// undo steps below and ends the run at once with status 128 + the signal's
// number (130 for Ctrl-C), so that no temporary file stays and no output is
// left half replaced. SIGPIPE (a reader gone) and SIGXFSZ (past a
// file-size limit) are ignored: the write that met them fails with EPIPE
// or EFBIG, and the run ends as on any failed write, saying which.

#include <atomic>
#include <csignal>
#include <string>

// Installs the handlers; until then the signals end the program as usual.
void catchInterruptions();

// Set by the first Ctrl-C during a search; the search polls it.
const std::atomic<bool>& stopRequested();

// While one lives, a first Ctrl-C asks the search to stop.
class SearchInProgress {
public:
    SearchInProgress();
    ~SearchInProgress();
    SearchInProgress(const SearchInProgress&) = delete;
    SearchInProgress& operator=(const SearchInProgress&) = delete;
};

// While one lives, the signals above wait: a change to the disk and the
// undo step that reverses it are made together, never one without the
// other.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// The undo steps of a run: each removes a file the run made, or moves a
// file back to the name it had. A handler that ends the run takes them all;
// so does undoEverything(). Make and change them under SignalsHeld, with
// the change to the disk they undo. There is room for 8 steps of paths
// shorter than PATH_MAX; a step is a handle for forgetUndo.
int undoByRemoving(const std::string& path);
int undoByMovingBack(const std::string& from, const std::string& to);
void forgetUndo(int step);
void undoEverything();
