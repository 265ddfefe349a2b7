/*
 * Runs one callable on two threads and holds exceptions back until both are done, since one
 * escaping a std::thread would terminate the program.
 */
#include "cutting/core/TwoThreads.h"

#include <exception>
#include <thread>

void runOnTwoThreads(const std::function<void(int worker)>& work,
                     const std::function<void(int worker, bool failed)>& ended)
{
    std::exception_ptr failed[2];
    const auto run = [&](int w) {
        try {
            work(w);
        } catch (...) {
            failed[w] = std::current_exception();
        }
        ended(w, failed[w] != nullptr);
    };
    std::thread other(run, 1);
    run(0);
    // Only after the join may this thread read failed[1].
    other.join();
    for (const std::exception_ptr& failure : failed)
        if (failure)
            std::rethrow_exception(failure);
}
