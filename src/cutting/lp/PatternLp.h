#pragma once

// The linear relaxation of Gilmore and Gomory's pattern model, solved by
// column generation with CLP:
//     minimise   sum over patterns p of cost(p) x_p
//     subject to sum_p copies(p, i) x_p >= demand_i   for every length i
//                least_t <= sum_{p of type t} x_p <= most_t   for every type t
//                subset-row cuts (SubsetRowCuts.h), once asked for
//                x_p = 0 for patterns breaking the pairs' rules, if set
//                x_p >= 0
// A pattern is a stock type and how many pieces of each length it holds
// within the model's capacity for plans. New patterns come from an exact
// knapsack per stock type over the duals, scaled to whole weights. An
// artificial column per length (one piece at a prohibitive cost) keeps the
// LP feasible while the demand cannot be met, and an empty bar per type
// (its cost, no pieces) while the bars asked for outnumber the patterns'
// use for them; a column per length lets a piece stand in for the next
// shorter one, open only during the first solve (solveFirst).
//
// Every iteration also gives an exact lower bound from its duals, over
// the model's bound sizes: valid whether or not column generation has
// converged. The duals, floored to whole weights, are a cover (see
// BarCountBound.h) beside those of the pieces themselves; the bound is the
// best of the least cost of whole bars meeting them all and of the
// Lagrangian bound (lagrangianBound). With the goal cutEveryPiece every
// pattern costs nothing and an artificial 1, so the LP asks whether the
// stock on hand can cut every piece at all; the covers then may prove that
// it cannot. With cuts, a pattern is worth its weights less the cuts'
// duals on it (PenaltyKnapsack.h), and every plan holds at least w.d less
// those duals times the cuts' limits.

#include "cutting/bounds/BarCountBound.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/Pattern.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/Knapsack.h"
#include "cutting/knapsack/PenaltyKnapsack.h"
#include "cutting/lp/SubsetRowCuts.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class PatternLp {
public:
    enum class Goal { leastCost, cutEveryPiece };

    // Over the model, whose pieces' covers are `covers`; `count` per type,
    // < 0 for unlimited. Both must outlive the LP.
    PatternLp(const IntegerModel& model, const PieceCovers& covers, const Costs& costs, std::vector<long long> count,
              Goal goal = Goal::leastCost);
    ~PatternLp();
    PatternLp(const PatternLp&) = delete;
    PatternLp& operator=(const PatternLp&) = delete;

    // False when the LP has the pattern already.
    bool addPattern(const Pattern& pattern);
    // What is still to be cut, and how many bars of a type the plan may
    // use: at least `least`, at most `most` (< 0: any number).
    void setDemand(std::size_t item, long long demand);
    void setRange(std::size_t type, long long least, long long most);

    struct Solution {
        bool solved = false;     // CLP proved every LP optimal; else nothing below holds
        bool converged = false;  // no pattern prices out: value is the LP optimum
        bool feasible = false;   // no artificial column is used
        double value = 0;        // in steps of the costs (Costs::step)
        // No plan for the demand and counts set is worth less (leastCost).
        std::optional<Int128> bound;
        // Proven: no plan within the ranges set cuts the demand (with the
        // stock on hand as the ranges, the stock is short); nothing above
        // holds then, with either goal.
        bool provenShort = false;
        std::vector<std::pair<std::size_t, double>> patterns;  // index into patterns(), value; used ones only
        std::vector<double> barsOfType;                        // per type, the bars the LP uses, empty ones too
    };
    // Column generation until no pattern has a negative reduced cost, the
    // meter has ended (after one iteration at least, whose work it counts
    // like every other's), or, for the least cost, once the Lagrangian
    // bound reaches the LP's value rounded up: the LP cannot then prove
    // more; with either goal, once the shortage is proven; for the least
    // cost, once the duals that bounded best, first those of the last
    // solve, bound as much as the LP's value. Beside the best pattern per
    // type, its variants that price out too (one piece swapped) join the
    // LP, and with one stock type the best few two swaps away.
    Solution solve(WorkMeter& meter);
    // The same from few patterns (first fit's), for the least cost,
    // stabilised against the LP's first duals, which swing from extreme to
    // extreme while it has few columns: it starts from patterns through
    // every length at the duals of the pieces' total length (each length
    // worth its share of the cheapest bar per unit), prices at duals
    // smoothed toward those that bounded best so far (Wentges), with the
    // LP's own only where nothing priced there prices out at them, ends
    // once those bound as much as the LP's value, and lets a piece stand in
    // for the next shorter until it has converged (dual-optimal
    // inequalities, Ben Amor, Desrosiers and Valerio de Carvalho); the
    // patterns that cut those pieces as the shorter then join, so that the
    // LP of patterns alone starts from a solution of the same value.
    // With `threads` 2, the patterns through every length are found two at
    // a time; the LP and the work counted are the same as with 1.
    Solution solveFirst(WorkMeter& meter, int threads = 1);

    // Branching on pairs of pieces: from now on the LP uses no pattern
    // that breaks `pairs` (KnapsackPairs, over the demand set), and
    // pricing makes none. Only where the penalised knapsack fits.
    bool takesPairs() const { return penaltyPricing_; }
    void setPairs(const KnapsackPairs& pairs);

    // Adds the subset-row cuts that `solution` violates most, if the
    // pricing knapsack can bear them; the number added. The LP must be
    // solved again.
    std::size_t addCuts(const Solution& solution, WorkMeter& meter);

    // For every length and stock type, the pattern worth most at the last
    // duals among those holding at least one piece of that length: columns
    // for price and branch to combine beyond those the LP needed.
    void addPatternsThroughEveryLength(WorkMeter& meter);

    const std::vector<Pattern>& patterns() const { return patterns_; }
    long long iterations() const { return iterations_; }

private:
    void addPatternsThroughEveryLength(const std::vector<double>& duals, WorkMeter& meter, int threads);
    // The model's lengths, at their sizes for plans or for bounds, as
    // knapsack items worth `weights`, each at most as often as it is still
    // to be cut.
    std::vector<KnapsackItem> knapsackItems(const std::vector<long long>& weights, bool forBounds) const;
    std::vector<double> lastDuals() const;
    std::vector<double> itemDuals(const std::vector<double>& duals) const;  // of the demand rows
    int cutRow(std::size_t cut) const;
    bool allowed(const Pattern& pattern) const;  // by the pairs' rules
    void boundColumns();                         // to the pairs' rules
    // Per cut, its dual as a whole weight at `shift`, as dualWeights.
    std::vector<KnapsackPenalty> penalties(const std::vector<double>& duals, int shift) const;
    // The best fill of a bar of `capacity` at the weights, less the cuts'
    // penalties and within the pairs' rules when there are any.
    KnapsackFill priced(const std::vector<KnapsackItem>& items, long long capacity,
                        const std::vector<KnapsackPenalty>& penalties) const;

    struct Bounding;
    struct Pricing;
    Solution generateColumns(WorkMeter& meter, bool stabilised, int threads);
    // The best pattern per type at `duals` (of every row), and the bounds
    // they prove.
    Pricing price(const std::vector<double>& duals, const Bounding& bounding, WorkMeter& meter) const;
    double reducedCost(const Pattern& pattern, const std::vector<double>& duals) const;
    // The pattern with one piece taken out and the room refilled greedily
    // at `duals`, for each length it holds.
    std::vector<Pattern> variants(const Pattern& pattern, const std::vector<double>& duals) const;
    std::vector<double> firstCenter() const;  // the duals smoothing starts from
    void openStandIns(bool open);
    // Adds the patterns that carry the last solution's stand-ins as cuts:
    // the LP then holds a solution of the same value without them.
    void addPatternsUndoingStandIns(WorkMeter& meter);

    struct Lp;
    std::unique_ptr<Lp> lp_;
    const IntegerModel& model_;
    const PieceCovers& pieceCovers_;
    Costs costs_;
    Goal goal_;
    std::vector<double> lpCost_;  // per type, in steps of the costs
    std::vector<long long> demand_;
    std::vector<long long> least_, most_;  // per type; its row follows the demand rows
    std::vector<Pattern> patterns_;
    std::set<std::pair<std::size_t, std::vector<long long>>> known_;  // the patterns, by type and copies
    bool penaltyPricing_ = false;  // the pricing knapsack with penalties fits every type
    KnapsackPairs pairs_;
    bool pairsChanged_ = false;
    std::vector<SubsetRowCut> cuts_;  // their rows follow the types'
    std::set<std::array<std::size_t, 3>> knownCuts_;
    struct StandIn {
        int column;
        std::size_t longer;  // the length of the piece cut; the next is the one it stands in for
    };
    std::vector<StandIn> standIns_;
    std::vector<double> center_;  // duals of every row that bounded best in the last solve
    long long iterations_ = 0;
};
