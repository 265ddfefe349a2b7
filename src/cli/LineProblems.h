#pragma once

// What is wrong with the lines of an input file. A file may have millions
// of bad lines: the first few are kept to be said, the rest only counted,
// so that neither the messages nor the memory grow with them.

#include <cstddef>
#include <string>
#include <vector>

// A line of an input file that cannot be used, and why.
struct LineProblem {
    int line;
    std::string what;
};

class LineProblems {
public:
    static constexpr std::size_t kKept = 20;

    void add(int line, std::string what);
    const std::vector<LineProblem>& kept() const { return kept_; }
    long long more() const { return more_; }  // past those kept
    bool empty() const { return kept_.empty(); }

private:
    std::vector<LineProblem> kept_;  // the first kKept, in the order found
    long long more_ = 0;
};
