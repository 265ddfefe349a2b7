#include "cutting/search/TwoWorkers.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace {

std::optional<Int128> least(const std::optional<Int128>& a, const std::optional<Int128>& b)
{
    return a && b ? std::min(*a, *b) : a ? a : b;
}

std::optional<Int128> most(const std::optional<Int128>& a, const std::optional<Int128>& b)
{
    return a && b ? std::max(*a, *b) : a ? a : b;
}

}  // namespace

void Meetings::mergeFor(int round)
{
    merged_ = {least(posted_[0].best, posted_[1].best), most(posted_[0].bound, posted_[1].bound)};
    mergedRound_ = round;
}

void Meetings::start(int w)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return together_ || turn_ == w || left_[1 - w]; });
}

Findings Meetings::meet(int w, const Findings& mine)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const int other = 1 - w;
    posted_[w] = mine;
    const int round = ++reached_[w];
    if (reached_[other] >= round || left_[other])
        mergeFor(round);
    if (!together_ && !left_[other])
        turn_ = other;
    changed_.notify_all();
    changed_.wait(lock, [&] { return mergedRound_ >= round && (together_ || turn_ == w || left_[other]); });
    return merged_;
}

void Meetings::leave(int w, const Findings& mine)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const int other = 1 - w;
    posted_[w] = mine;
    left_[w] = true;
    if (reached_[other] > mergedRound_)
        mergeFor(reached_[other]);
    turn_ = other;
    changed_.notify_all();
}

void runTwoWorkers(bool together, const std::function<void(Meetings&)>& first,
                   const std::function<void(Meetings&)>& second)
{
    Meetings meetings(together);
    std::exception_ptr failed[2];
    const auto run = [&](int w, const std::function<void(Meetings&)>& work) {
        try {
            meetings.start(w);
            work(meetings);
        } catch (...) {
            failed[w] = std::current_exception();
            meetings.leave(w, {});
        }
    };
    std::thread other(run, 1, std::cref(second));
    run(0, first);
    other.join();
    for (const std::exception_ptr& failure : failed)
        if (failure)
            std::rethrow_exception(failure);
}
