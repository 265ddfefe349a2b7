#pragma once

// Two threads of one search, of which either may fail.

#include <functional>

// Runs work(0) on this thread and work(1) on a second one, and returns once
// both have ended. Each thread calls ended(w, failed) as its work ends,
// normally or by an exception, so that the other can stop waiting for it.
// What either threw is rethrown here once both have ended, this thread's
// first.
void runOnTwoThreads(const std::function<void(int worker)>& work,
                     const std::function<void(int worker, bool failed)>& ended);
