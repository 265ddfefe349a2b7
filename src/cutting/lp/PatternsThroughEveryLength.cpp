#include "cutting/lp/PatternsThroughEveryLength.h"

#include "cutting/bounds/LowerBounds.h"
#include "cutting/core/Budgets.h"
#include "cutting/core/TwoThreads.h"
#include "cutting/lp/MasterLp.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

// Jobs 0 .. count - 1, their results taken in order on this thread:
// take(k) after job(k, worker), until take says to stop. With two threads
// the odd jobs run on a second one (worker 1) meanwhile, which stops once
// this one does; what a job throws there comes out here.
template <class Job, class Take>
void inOrder(std::size_t count, bool twoThreads, const Job& job, const Take& take)
{
    if (!twoThreads) {
        for (std::size_t k = 0; k < count; ++k) {
            job(k, 0);
            if (!take(k))
                return;
        }
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t oddDone = 0;  // jobs 1, 3, ... the second thread has finished
    bool stop = false, failedThere = false;
    const auto oddJobs = [&] {
        for (std::size_t k = 1; k < count; k += 2) {
            if (const std::lock_guard<std::mutex> lock(mutex); stop)
                return;
            job(k, 1);
            const std::lock_guard<std::mutex> lock(mutex);
            ++oddDone;
            changed.notify_one();
        }
    };
    const auto allInOrder = [&] {
        for (std::size_t k = 0; k < count; ++k) {
            if (k % 2 == 0) {
                job(k, 0);
            } else {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return oddDone > k / 2 || failedThere; });
                if (oddDone <= k / 2)
                    return;
            }
            if (!take(k))
                return;
        }
    };
    runOnTwoThreads([&](int worker) { worker == 0 ? allInOrder() : oddJobs(); },
                    [&](int worker, bool failed) {
                        const std::lock_guard<std::mutex> lock(mutex);
                        stop = stop || worker == 0;
                        failedThere = failedThere || (worker == 1 && failed);
                        changed.notify_one();
                    });
}

}  // namespace

void addPatternsThroughEveryLength(MasterLp& lp, const std::vector<double>& duals, WorkMeter& meter, int threads)
{
    const IntegerModel& model = lp.model();
    // Every length at least a weight of 1, so that a pattern is filled.
    std::vector<long long> weights = dualWeights(lp.itemDuals(duals), lp.demand(), lp.costs()).weight;
    for (long long& weight : weights)
        weight = std::max(weight, 1LL);
    std::vector<KnapsackItem> items = lp.knapsackItems(weights, false);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].maxCopies = model.items[i].demand;
    struct Through {  // a piece of this length, on this type, the rest to be filled
        std::size_t type, item;
    };
    std::vector<Through> through;
    for (std::size_t t = 0; t < model.capacity.size(); ++t)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].size <= model.capacity[t] && items[i].maxCopies > 0)
                through.push_back({t, i});
    std::vector<Pattern> found(through.size());
    std::vector<long long> work(through.size(), 0);
    std::vector<KnapsackItem> own[] = {items, items};  // per thread
    const auto fill = [&](std::size_t k, int worker) {
        std::vector<KnapsackItem>& mine = own[worker];
        const std::size_t item = through[k].item;
        --mine[item].maxCopies;
        KnapsackFill best = bestKnapsack(mine, model.capacity[through[k].type] - mine[item].size);
        ++mine[item].maxCopies;
        ++best.copies[item];
        work[k] = best.work;
        found[k] = {through[k].type, std::move(best.copies)};
    };
    // Each joins the LP, and its work counts, in order, with the meter
    // asked before each: the LP and the meter are the same with one thread
    // or two. The first knapsack goes alone, to weigh them.
    const auto take = [&](std::size_t k) {
        if (meter.ended())
            return false;
        meter.add(work[k]);
        lp.addPattern(found[k]);
        found[k] = {};
        return true;
    };
    if (through.empty() || meter.ended())
        return;
    fill(0, 0);
    if (!take(0))
        return;
    const bool twoThreads = threads > 1 && work[0] >= kTicksWorthAThread;
    inOrder(
        through.size() - 1, twoThreads, [&](std::size_t k, int worker) { fill(k + 1, worker); },
        [&](std::size_t k) { return take(k + 1); });
}
