#pragma once

#include "CuttingTesting.h"
#include "Process.h"
#include "TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The real tilsa-plan, run on files in a temporary folder (its HOME too).
class PlannerProgram : public ::testing::Test {
protected:
    struct Run {
        int status;
        std::string out, err;
    };

    Run run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), TILSA_PLAN);
        Process program(arguments, options());
        const std::optional<int> status = program.wait(std::chrono::seconds(120));
        EXPECT_TRUE(status.has_value());
        return finished(status);
    }

    // How `run` starts the program, for tests that start it themselves.
    Process::Options options() const
    {
        Process::Options options;
        options.workingDirectory = folder.path();
        options.environment["HOME"] = folder.path();
        options.stdoutPath = output / "out";
        options.stderrPath = output / "err";
        return options;
    }
    // What a program started with options() did, given its status.
    Run finished(std::optional<int> status) const
    {
        return {status.value_or(-1), readFile(output / "out"), readFile(output / "err")};
    }

    void write(const std::string& name, const std::string& text) { writeFile(folder / name, text); }

    // The plan of a JSON output, rebuilt on the demands the test itself
    // wrote (by cut-list line) and checked by the verifier; gives the
    // number of bars per dimension.
    std::map<std::string, std::size_t>
    verifiedJson(const std::string& name, const std::map<int, std::pair<Rational, long long>>& lines, Rational kerf = 0)
    {
        const nlohmann::json plan = nlohmann::json::parse(readFile(folder / name));
        std::map<std::string, std::size_t> bars;
        for (const nlohmann::json& dimension : plan["dimensions"]) {
            CuttingProblem problem;
            EXPECT_EQ(plan["kerf"], kerf.nearestDouble());
            problem.kerf = kerf;
            EXPECT_EQ(plan["trim"], 0.0);
            std::map<int, std::uint32_t> demandOfLine;
            CuttingPlan cuts;
            for (const nlohmann::json& bar : dimension["bars"]) {
                Bar& cut = cuts.bars.emplace_back();
                const Rational stockLength = exactly(bar["stockLength"].get<double>());
                cut.stockType = problem.stock.size();
                problem.stock.push_back({stockLength, std::nullopt, stockLength});
                for (const nlohmann::json& piece : bar["cuts"]) {
                    const int line = piece["line"];
                    if (!demandOfLine.count(line)) {
                        demandOfLine[line] = static_cast<std::uint32_t>(problem.demands.size());
                        problem.demands.push_back({"", lines.at(line).first, lines.at(line).second, line});
                    }
                    EXPECT_EQ(piece["length"], lines.at(line).first.nearestDouble());
                    cut.cuts.push_back(demandOfLine[line]);
                }
            }
            EXPECT_EQ(verifyPlan(problem, cuts), "") << dimension["dimension"];
            bars[dimension["dimension"]] = cuts.bars.size();
        }
        return bars;
    }

    TempDir folder;
    TempDir output;  // the program's standard output and error
};

// Triplets that fill 1000" bars exactly, which first fit decreasing packs
// into more bars than there are triplets.
inline std::string tripletCutList(int bars, const std::string& dimension = "d")
{
    std::string list;
    std::mt19937_64 random(3);
    for (int b = 0; b < bars; ++b) {
        const long long a = 250 + static_cast<long long>(random() % 150);
        const long long c = 250 + static_cast<long long>(random() % 150);
        for (long long length : {a, c, 1000 - a - c})
            list += "T" + std::to_string(b) + "," + dimension + "," + std::to_string(length) + ",1\n";
    }
    return list;
}

// The lengths and quantities of a cut list of plain numbers without a
// header, by line, as PlannerProgram::verifiedJson takes them.
inline std::map<int, std::pair<Rational, long long>> linesOf(const std::string& cutList)
{
    std::map<int, std::pair<Rational, long long>> lines;
    std::istringstream text(cutList);
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        std::string part, dimension, length, quantity;
        std::getline(fields, part, ','), std::getline(fields, dimension, ','), std::getline(fields, length, ',');
        std::getline(fields, quantity, ',');
        lines[++number] = {dec(length.c_str()), std::stoll(quantity)};
    }
    return lines;
}
