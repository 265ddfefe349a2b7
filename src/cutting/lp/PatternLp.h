#pragma once

// The linear relaxation of Gilmore and Gomory's pattern model (MasterLp.h),
// solved by column generation with CLP: each iteration solves the LP,
// prices new patterns at its duals (PatternPricing.h), which also prove a
// lower bound whether or not column generation has converged, and adds
// those that price out. The first solve is stabilised (Stabilisation.h).

#include "cutting/bounds/BarCountBound.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/Pattern.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/PenaltyKnapsack.h"
#include "cutting/lp/MasterLp.h"
#include "cutting/lp/PatternPricing.h"
#include "cutting/lp/Stabilisation.h"

#include <optional>
#include <vector>

class PatternLp {
public:
    using Goal = MasterLp::Goal;

    // Over the model, whose pieces' covers are `covers`; `count` per type,
    // < 0 for unlimited. Both must outlive the LP.
    PatternLp(const IntegerModel& model, const PieceCovers& covers, const Costs& costs, std::vector<long long> count,
              Goal goal = Goal::leastCost);

    // False when the LP has the pattern already.
    bool addPattern(const Pattern& pattern) { return master_.addPattern(pattern); }
    // What is still to be cut, and how many bars of a type the plan may
    // use: at least `least`, at most `most` (< 0: any number).
    void setDemand(std::size_t item, long long demand) { master_.setDemand(item, demand); }
    void setRange(std::size_t type, long long least, long long most) { master_.setRange(type, least, most); }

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
    bool takesPairs() const { return pricer_.takesPenalties(); }
    void setPairs(const KnapsackPairs& pairs) { master_.setPairs(pairs); }

    // Adds the subset-row cuts that `solution` violates most, if the
    // pricing knapsack can bear them; the number added. The LP must be
    // solved again.
    std::size_t addCuts(const Solution& solution, WorkMeter& meter);

    // For every length and stock type, the pattern worth most at the last
    // duals among those holding at least one piece of that length: columns
    // for price and branch to combine beyond those the LP needed.
    void addPatternsThroughEveryLength(WorkMeter& meter);

    const std::vector<Pattern>& patterns() const { return master_.patterns(); }
    long long iterations() const { return iterations_; }

private:
    struct Round;
    Solution generateColumns(WorkMeter& meter, bool stabilised, int threads);
    // Where the solve's pricing starts; whether the stand-ins are open.
    bool startPricing(bool stabilised, WorkMeter& meter, int threads);
    // One iteration's pricing after the LP's solve, at `duals`: at the
    // center, smoothed toward it, then at the LP's duals, until patterns
    // join; the bounds proven go into `solution` and `lpBound`.
    Round priceRound(const std::vector<double>& duals, const PatternPricer::Bounding& bounding, bool stabilised,
                     Solution& solution, std::optional<Int128>& lpBound, WorkMeter& meter);
    // Those of `best`, priced at `at`, that price out at `duals`, with
    // their neighbours; whether one of `best` joined the LP.
    bool addPricedOut(const std::vector<Pattern>& best, const std::vector<double>& at,
                      const std::vector<double>& duals);
    void addNeighbours(const Pattern& pattern, const std::vector<double>& at, const std::vector<double>& duals,
                       double tolerance);

    MasterLp master_;
    PatternPricer pricer_;
    DualCenter center_;
    long long iterations_ = 0;
};
