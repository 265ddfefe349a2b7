#pragma once

// A window whose reports go to a temporary HOME with a Downloads folder, and
// a stand-in document opener first on the PATH that records the arguments
// of every call and, while the gate file exists, waits for it to go.

#include "ScopedEnv.h"
#include "TempDir.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = root / "home";
        mkdir(home.c_str(), 0755);
        mkdir((home + "/Downloads").c_str(), 0755);
        mkdir((root / "bin").c_str(), 0755);
        writeFile(root / "bin/xdg-open",
                  "#!/bin/sh\n"
                  "printf '%s\\0' \"$#\" \"$@\" >> \"$TILSA_TEST_OPENER_LOG\"\n"
                  "while [ -e \"$TILSA_TEST_OPENER_GATE\" ]; do sleep 0.05; done\n",
                  0755);
        path.emplace("PATH", root / "bin" + ":" + std::getenv("PATH"));
        homeEnv.emplace("HOME", home);
        log.emplace("TILSA_TEST_OPENER_LOG", root / "opener.log");
        gate.emplace("TILSA_TEST_OPENER_GATE", root / "gate");
    }

    // The openers this test started end before its folders go, and none is
    // left for the next test to count.
    void TearDown() override
    {
        unlink((root / "gate").c_str());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            if (waitpid(-1, nullptr, WNOHANG) < 0)
                break;  // no children left
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void useHome(const std::string& name)
    {
        home = root / name;
        mkdir(home.c_str(), 0755);
        mkdir((home + "/Downloads").c_str(), 0755);
        homeEnv.emplace("HOME", home);
    }

    void optimizeAPlan()
    {
        enterPart(window, "A-1", "100", "2");
        window.click(button("Optimize"));
    }

    // The argument lists of the opener calls, once `count` have been made.
    std::vector<std::vector<std::string>> openerCalls(std::size_t count)
    {
        std::vector<std::vector<std::string>> calls;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            calls.clear();
            const std::string text = readFile(root / "opener.log");
            std::vector<std::string> fields;
            for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
                fields.push_back(text.substr(start, end - start));
            for (std::size_t i = 0; i < fields.size();) {
                const std::size_t arguments = std::stoul(fields[i]);
                calls.emplace_back(fields.begin() + static_cast<long>(i) + 1,
                                   fields.begin() + static_cast<long>(i + 1 + arguments));
                i += 1 + arguments;
            }
            if (calls.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return calls;
    }

    std::string downloads() const { return home + "/Downloads"; }

    TempDir root;
    std::string home;
    std::optional<ScopedEnv> path, homeEnv, log, gate;
    WindowState state;
    WindowDriver window{state};
};
