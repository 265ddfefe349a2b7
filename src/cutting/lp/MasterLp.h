#pragma once

// The linear relaxation of Gilmore and Gomory's pattern model in CLP, the
// master problem that column generation (PatternLp.h) adds patterns to:
//     minimise   sum over patterns p of cost(p) x_p
//     subject to sum_p copies(p, i) x_p >= demand_i   for every length i
//                least_t <= sum_{p of type t} x_p <= most_t   for every type t
//                subset-row cuts (SubsetRowCuts.h), once asked for
//                x_p = 0 for patterns breaking the pairs' rules, if set
//                x_p >= 0
// A pattern is a stock type and how many pieces of each length it holds
// within the model's capacity for plans. An artificial column per length
// (one piece at a prohibitive cost) keeps the LP feasible while the demand
// cannot be met, and an empty bar per type (its cost, no pieces) while the
// bars asked for outnumber the patterns' use for them; a column per length
// lets a piece stand in for the next shorter one, open only while asked
// (openStandIns). With the goal cutEveryPiece every pattern costs nothing
// and an artificial 1, so the LP asks whether the stock on hand can cut
// every piece at all.
//
// Rows: the demand's, one per length; then one per stock type; then one
// per cut.

#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/Pattern.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/Knapsack.h"
#include "cutting/knapsack/PenaltyKnapsack.h"
#include "cutting/lp/SubsetRowCuts.h"

#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ClpSimplex;

class MasterLp {
public:
    enum class Goal { leastCost, cutEveryPiece };

    // Over the model, which must outlive the LP; `count` per type, < 0 for
    // unlimited.
    MasterLp(const IntegerModel& model, const Costs& costs, std::vector<long long> count, Goal goal);
    ~MasterLp();
    MasterLp(const MasterLp&) = delete;
    MasterLp& operator=(const MasterLp&) = delete;

    // False when the LP has the pattern already.
    bool addPattern(const Pattern& pattern);
    // What is still to be cut, and how many bars of a type the plan may
    // use: at least `least`, at most `most` (< 0: any number).
    void setDemand(std::size_t item, long long demand);
    void setRange(std::size_t type, long long least, long long most);
    // The rules bind from the next applyPairs on, which bounds the
    // patterns' columns to them as the demand then is.
    void setPairs(const KnapsackPairs& pairs);
    void applyPairs();
    void addCut(const SubsetRowCut& cut);
    void openStandIns(bool open);

    // By the primal simplex, then the dual where that proves nothing, with
    // the work counted; whether CLP proved the LP optimal.
    bool solve(WorkMeter& meter);
    // Of the last solve.
    double value() const;
    std::vector<double> duals() const;                                      // of every row
    std::vector<double> itemDuals(const std::vector<double>& duals) const;  // of the demand rows
    bool feasible() const;                                             // no artificial column and no stand-in is used
    std::vector<std::pair<std::size_t, double>> usedPatterns() const;  // index into patterns(), value
    std::vector<double> barsOfType() const;                            // per type, empty ones too
    double patternValue(std::size_t pattern) const;
    double columnValue(int column) const;

    // The model's lengths, at their sizes for plans or for bounds, as
    // knapsack items worth `weights`, each at most as often as it is still
    // to be cut.
    std::vector<KnapsackItem> knapsackItems(const std::vector<long long>& weights, bool forBounds) const;

    struct StandIn {
        int column;
        std::size_t longer;  // the length of the piece cut; the next is the one it stands in for
    };

    const IntegerModel& model() const { return model_; }
    const Costs& costs() const { return costs_; }
    Goal goal() const { return goal_; }
    const std::vector<double>& lpCost() const { return lpCost_; }  // per type, in steps of the costs
    const std::vector<long long>& demand() const { return demand_; }
    const std::vector<long long>& least() const { return least_; }
    const std::vector<long long>& most() const { return most_; }
    const std::vector<Pattern>& patterns() const { return patterns_; }
    const KnapsackPairs& pairs() const { return pairs_; }
    const std::vector<SubsetRowCut>& cuts() const { return cuts_; }
    const std::set<std::array<std::size_t, 3>>& knownCuts() const { return knownCuts_; }
    const std::vector<StandIn>& standIns() const { return standIns_; }
    int rows() const;
    int cutRow(std::size_t cut) const;

private:
    void addRows();
    void addArtificials();
    void addStandIns();
    bool allowed(const Pattern& pattern) const;  // by the pairs' rules

    std::unique_ptr<ClpSimplex> simplex_;
    int artificials_ = 0;  // the first columns: one per item, the empty bars, the stand-ins
    const IntegerModel& model_;
    Costs costs_;
    Goal goal_;
    std::vector<double> lpCost_;
    std::vector<long long> demand_;
    std::vector<long long> least_, most_;  // per type; its row follows the demand rows
    std::vector<Pattern> patterns_;
    std::set<std::pair<std::size_t, std::vector<long long>>> known_;  // the patterns, by type and copies
    KnapsackPairs pairs_;
    bool pairsChanged_ = false;
    std::vector<SubsetRowCut> cuts_;  // their rows follow the types'
    std::set<std::array<std::size_t, 3>> knownCuts_;
    std::vector<StandIn> standIns_;
};
