#pragma once

#include "Polling.h"
#include "TempDir.h"

#include <sys/types.h>
#include <unistd.h>

#include <sstream>
#include <string>

// Waits until the process has used `seconds` of processor time: how a test
// knows a program is at work on a long search, whatever the machine's load.
inline bool worksFor(pid_t pid, double seconds)
{
    return waitUntil(
        [&] {
            std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
            std::string line;
            std::getline(stat, line);
            // Fields 14 and 15, user and system time in clock ticks, follow
            // the command's closing parenthesis and 11 more fields.
            std::istringstream fields(line.substr(line.rfind(')') + 2));
            std::string field;
            long long ticks = 0;
            for (int k = 3; k <= 15 && fields >> field; ++k)
                if (k >= 14)
                    ticks += std::stoll(field);
            return static_cast<double>(ticks) >= seconds * static_cast<double>(sysconf(_SC_CLK_TCK));
        },
        std::chrono::seconds(60));
}
