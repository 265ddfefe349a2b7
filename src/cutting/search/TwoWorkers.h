#pragma once

// Two searches of one problem that tell each other, now and then, the best
// value found and the best bound, and still give the same answer on any
// machine, under any load, on one core or two. Each counts its own work
// (WorkMeter.h) and meets the other at a checkpoint every kMeetingTicks:
// the k-th meeting of one with the k-th of the other, where both take what
// both know. What a search does therefore depends only on its own steps
// and on what the other knew at the same meetings, never on which ran
// faster. Together, they run at once; else they take turns, a stretch
// between meetings each, which gives the very same meetings.

#include "cutting/core/Budgets.h"
#include "cutting/core/Int128.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

struct BestAndBound {
    std::optional<Int128> best;   // a plan worth this exists
    std::optional<Int128> bound;  // no plan is worth less
};

class Meetings {
public:
    explicit Meetings(bool together) : together_(together) {}

    // Worker `w` (0 or 1) starts: with turns, once the other has had its
    // first stretch.
    void start(int w);
    // Worker `w` at its next meeting, knowing `mine`: waits for the other
    // to arrive there too (or to have finished), and for its turn; what
    // both know then.
    BestAndBound meet(int w, const BestAndBound& mine);
    // Worker `w` has finished, knowing `mine`, which it tells the other at
    // every meeting from now on.
    void leave(int w, const BestAndBound& mine);

private:
    void mergeFor(int round);

    const bool together_;
    std::mutex mutex_;
    std::condition_variable changed_;
    BestAndBound posted_[2];
    int reached_[2] = {0, 0};
    bool left_[2] = {false, false};
    int turn_ = 0;
    BestAndBound merged_;
    int mergedRound_ = 0;
};

// Runs `first` and `second` as workers 0 and 1, at once (`together`) or
// in turns, each given the meetings to meet at; returns when both have.
// An exception in either is rethrown here once both have ended.
void runTwoWorkers(bool together, const std::function<void(Meetings&)>& first,
                   const std::function<void(Meetings&)>& second);
