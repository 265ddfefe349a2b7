#include "cutting/search/TwoWorkers.h"

#include "cutting/core/OptionalBounds.h"
#include "cutting/core/TwoThreads.h"

void Meetings::mergeFor(int round)
{
    merged_ = {lesserOf(posted_[0].best, posted_[1].best), greaterOf(posted_[0].bound, posted_[1].bound)};
    mergedRound_ = round;
}

void Meetings::start(int w)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return together_ || turn_ == w || left_[1 - w]; });
}

BestAndBound Meetings::meet(int w, const BestAndBound& mine)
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

void Meetings::leave(int w, const BestAndBound& mine)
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
    runOnTwoThreads(
        [&](int w) {
            meetings.start(w);
            (w == 0 ? first : second)(meetings);
        },
        [&](int w, bool failed) {
            if (failed)
                meetings.leave(w, {});
        });
}
