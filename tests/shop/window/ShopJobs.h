#pragma once

// Jobs the shop window's tests plan.

#include "Job.h"

#include <random>
#include <string>

// 600 pieces of 250" to 500.9" on bars of 1000" and 777", which the search
// works at for as long as it is let; then triplets that fill bars of 1000"
// exactly, whose search a stop comes before: first fit's plan, marked.
inline Job longJob()
{
    Job job;
    std::mt19937 random(7);
    for (int line = 1; line <= 600; ++line) {
        const unsigned inches = 250 + random() % 251;
        job.cuts.push_back(
            {"P" + std::to_string(line), "d", std::to_string(inches) + "." + std::to_string(random() % 10), "1"});
    }
    std::mt19937_64 triplets(3);
    for (int bar = 0; bar < 20; ++bar) {
        const long long a = 250 + static_cast<long long>(triplets() % 150);
        const long long c = 250 + static_cast<long long>(triplets() % 150);
        for (long long length : {a, c, 1000 - a - c})
            job.cuts.push_back({"T" + std::to_string(bar), "e", std::to_string(length), "1"});
    }
    job.stock = {{"d", "1000", "", "", ""}, {"d", "777", "", "", ""}, {"e", "1000", "", "", ""}};
    job.settings.timeLimit = 600;
    return job;
}
