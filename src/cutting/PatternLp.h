#pragma once

// The linear relaxation of Gilmore and Gomory's pattern model, solved by
// column generation with CLP:
//     minimise   sum over patterns p of cost(p) x_p
//     subject to sum_p copies(p, i) x_p >= demand_i   for every length i
//                sum_{p of type t} x_p <= count_t     for every limited type t
//                x_p >= 0
// A pattern is a stock type and how many pieces of each length it holds
// within the type's capacity. New patterns come from an exact knapsack per
// stock type over the duals, so at convergence the value is the LP optimum
// and a valid lower bound. An artificial column per length (one piece at a
// prohibitive cost) keeps the LP feasible while the demand cannot be met.

#include "IntegerModel.h"
#include "Knapsack.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

struct Pattern {
    std::size_t stockType;
    std::vector<long long> copies;  // per item type of the model
};

class PatternLp {
public:
    // Over the model's sizes and plan capacities; `cost` per stock type,
    // `count` per type, < 0 for unlimited.
    PatternLp(const IntegerModel& model, std::vector<double> cost, std::vector<long long> count);
    ~PatternLp();
    PatternLp(const PatternLp&) = delete;
    PatternLp& operator=(const PatternLp&) = delete;

    void addPattern(const Pattern& pattern);
    // What is still to be cut, and the bars still on hand (< 0: unlimited).
    void setDemand(std::size_t item, long long demand);
    void setCount(std::size_t type, long long count);

    struct Solution {
        bool converged = false;  // no pattern prices out: value is the LP optimum
        bool feasible = false;   // no artificial column is used
        double value = 0;
        // No plan does better (Farley's bound, z / the best knapsack value,
        // with one stock type; the value itself once converged). 0 when
        // unknown.
        double bound = 0;
        std::vector<std::pair<std::size_t, double>> patterns;  // index into patterns(), value; nonzero only
    };
    // Column generation until no pattern has a negative reduced cost, the
    // deadline, or, given `roundUp` (to the next objective a plan can
    // have), once the bound rounds up to what the value does: the LP
    // cannot then prove more.
    Solution solve(std::chrono::steady_clock::time_point deadline,
                   const std::function<double(double)>& roundUp = {});

    // For every length and stock type, the pattern worth most at the last
    // duals among those holding at least one piece of that length: columns
    // for price and branch to combine beyond those the LP needed.
    void addPatternsThroughEveryLength();

    const std::vector<Pattern>& patterns() const { return patterns_; }
    long long iterations() const { return iterations_; }

private:
    // The model's lengths as knapsack items worth `values`, each at most
    // `maxCopies` times.
    std::vector<KnapsackItem> knapsackItems(const double* values, const std::vector<long long>& maxCopies) const;

    struct Lp;
    std::unique_ptr<Lp> lp_;
    const IntegerModel& model_;
    std::vector<double> cost_;
    std::vector<long long> demand_;
    std::vector<int> countRow_;  // per type, its row, or -1
    std::vector<Pattern> patterns_;
    long long iterations_ = 0;
};
