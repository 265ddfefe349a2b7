#pragma once

// Pricing for the pattern LP (MasterLp.h): new patterns come from an exact
// knapsack per stock type over the duals, scaled to whole weights.
//
// Every pricing also gives an exact lower bound from its duals, over the
// model's bound sizes: valid whether or not column generation has
// converged. The duals, floored to whole weights, are a cover (see
// BarCountBound.h) beside those of the pieces themselves; the bound is the
// best of the least cost of whole bars meeting them all and of the
// Lagrangian bound (lagrangianBound). With the goal cutEveryPiece, where
// the LP asks whether the stock on hand can cut every piece at all, the
// covers may prove that it cannot. With cuts, a pattern is worth its
// weights less the cuts' duals on it (PenaltyKnapsack.h), and every plan
// holds at least w.d less those duals times the cuts' limits.

#include "cutting/bounds/BarCountBound.h"
#include "cutting/bounds/LowerBounds.h"
#include "cutting/core/Pattern.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/knapsack/Knapsack.h"
#include "cutting/knapsack/PenaltyKnapsack.h"
#include "cutting/lp/MasterLp.h"

#include <optional>
#include <vector>

class PatternPricer {
public:
    // Both must outlive the pricer; `covers` are those of the LP's pieces.
    PatternPricer(const MasterLp& lp, const PieceCovers& covers);

    // The pricing knapsack with penalties fits every type: the LP may take
    // cuts and pairs.
    bool takesPenalties() const { return penaltyPricing_; }

    // What stays the same while one solve prices: the bars a plan may use
    // and the pieces' own covers, for the bounds.
    struct Bounding {
        long long pieces = 0;
        Costs costs;  // those of the goal: none for cutEveryPiece
        std::vector<BarRange> ranges;
        std::vector<BarCover> pieceCovers;
    };
    // For the demand and the ranges set now.
    Bounding bounding() const;

    struct Pricing {
        std::vector<Pattern> best;  // per stock type the plan may buy
        bool provenShort = false;   // by the covers; nothing else holds then
        Int128 leastBarCost = 0;    // of whole bars meeting the covers
        std::optional<LagrangianBound> lagrangian;
    };
    // The best pattern per type at `duals` (of every row), and the bounds
    // they prove.
    Pricing price(const std::vector<double>& duals, const Bounding& bounding, WorkMeter& meter) const;

    double reducedCost(const Pattern& pattern, const std::vector<double>& duals) const;
    // The pattern with one piece taken out and the room refilled greedily
    // at `duals`, for each length it holds.
    std::vector<Pattern> variants(const Pattern& pattern, const std::vector<double>& duals) const;

private:
    // Per cut, its dual as a whole weight at `shift`, as dualWeights.
    std::vector<KnapsackPenalty> penalties(const std::vector<double>& duals, int shift) const;
    // The best fill of a bar of `capacity` at the weights, less the cuts'
    // penalties and within the pairs' rules when there are any.
    KnapsackFill priced(const std::vector<KnapsackItem>& items, long long capacity,
                        const std::vector<KnapsackPenalty>& penalties) const;

    const MasterLp& lp_;
    const PieceCovers& pieceCovers_;
    bool penaltyPricing_ = false;
};
