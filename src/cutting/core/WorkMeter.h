#pragma once

// The work a search has done, counted in ticks from what it did (simplex
// iterations, knapsack cells and nodes, pieces placed), never timed: a
// search that ends on its budget of ticks ends at the same step on any
// machine under any load, so the same input gives the same plan. A tick is
// about a microsecond of processor time on the machine the counts were
// calibrated on, from 0.5 to 2 by kind of list (bench/WorkRateBench.cpp);
// elsewhere only the time a tick takes differs.
//
// A caller may also end the search early, by a wall-clock cap or a stop
// flag: `interrupted` is asked only between steps, and once it says yes
// the meter stays ended. That, and only that, makes a run depend on time.
//
// A checkpoint, where set, is called between steps once every `every`
// ticks, at the first step past each multiple: at the same step of the
// search whatever the machine, so that two searches may meet there
// (TwoWorkers.h) and stay as reproducible as one.

#include "cutting/core/Int128.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>

// What each kind of step costs, in ticks: every count of the planner is
// made from these, calibrated together.
namespace ticks {

// A pass over `elements` small values (a pattern's copies, a dive's bars):
// sixteen to a tick, and one to begin.
constexpr long long pass(std::size_t elements) { return 1 + static_cast<long long>(elements / 16); }
// A look-up for each of `elements` (a bar's lengths in the model's map).
constexpr long long lookUp(std::size_t elements) { return 1 + static_cast<long long>(elements / 4); }
// A simplex iteration costs more as its basis has more rows.
constexpr long long simplex(long long iterations, long long rows) { return iterations * (1 + rows / 32); }
// One solve of an LP: its pivots, and the set-up, factorisation and checks
// of its rows and columns.
constexpr long long lpSolve(long long pivots, long long rows, long long columns)
{
    return simplex(pivots, rows) + 20 + 4 * rows + columns;
}
// A node of CBC's branch and bound, which sets up an LP and tries branches
// on its columns.
constexpr long long branchNode(long long columns) { return 1000 + 12 * columns; }
// Cells of a dynamic programming table.
constexpr long long table(Int128 cells) { return static_cast<long long>(cells / 512); }
// First fit decreasing: its lengths in exact units, its pieces, and the
// bars it offers each to every stock type.
constexpr long long firstFit(long long demands, long long pieces, long long barTypes)
{
    return 1 + demands / 2 + pieces / 16 + barTypes / 16;
}
// Fills weighed by the knapsack's dynamic programming over fills, about
// 25 ns each (bench/WorkRateBench.cpp on scholl3's lists).
constexpr long long kFillsWeighed = 40;
// Steps of bin completion (a fill extended by a length, or a length passed
// over), a nanosecond or two each.
constexpr long long kCompletionSteps = 512;

}  // namespace ticks

class WorkMeter {
public:
    explicit WorkMeter(long long budget, std::function<bool()> interrupted = {})
        : budget_(budget), interrupted_(std::move(interrupted))
    {
    }

    void add(long long ticks)
    {
        used_ = ticks > std::numeric_limits<long long>::max() - used_ ? std::numeric_limits<long long>::max()
                                                                      : used_ + ticks;
    }
    long long used() const { return used_; }
    long long left() const { return std::max(0LL, budget_ - used_); }
    bool exhausted() const { return used_ >= budget_; }
    // Asks the caller's `interrupted`, until it says yes once.
    bool interrupted() const
    {
        if (!wasInterrupted_ && interrupted_ && interrupted_())
            wasInterrupted_ = true;
        return wasInterrupted_;
    }
    // Whether it has said yes, without asking again.
    bool wasInterrupted() const { return wasInterrupted_; }
    // Time for the search to stop: its work is done or it was interrupted.
    // Passes the checkpoint first where one is due.
    bool ended() const
    {
        if (checkpoint_ && used_ >= nextCheckpoint_) {
            nextCheckpoint_ = (used_ / every_ + 1) * every_;
            checkpoint_();
        }
        return exhausted() || interrupted();
    }
    void setCheckpoint(long long every, std::function<void()> checkpoint)
    {
        every_ = every;
        nextCheckpoint_ = (used_ / every + 1) * every;
        checkpoint_ = std::move(checkpoint);
    }

private:
    long long budget_;
    long long used_ = 0;
    std::function<bool()> interrupted_;
    mutable bool wasInterrupted_ = false;
    long long every_ = 0;
    mutable long long nextCheckpoint_ = 0;
    std::function<void()> checkpoint_;
};
