#pragma once

// The least value of the bars a plan buys, from covers: facts of the form
// "the bars hold at least as much of this weight as the pieces weigh",
// true of every plan. With n_t bars of stock type t and W_t the most
// weight one such bar holds, every plan has sum_t n_t W_t >= w.d; whole n_t
// within the bars on hand meeting every cover can only be cheaper than the
// plan's own, so their least cost is a lower bound. It is on the lattice of
// values plans can have (whole bar counts), which is where the LP's
// bound, rounded to the costs' step, falls short when costs differ.

#include "cutting/core/Budgets.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"

#include <vector>

struct BarCover {
    std::vector<Int128> perBar;  // per stock type, >= 0: no bar of the type holds more of the weight
    Int128 required = 0;         // the weight of the pieces, w.d
};

// Whole bars of a type a plan may use: least <= n_t <= most.
struct BarRange {
    long long least = 0;
    long long most = 0;
};

// `counts` per stock type (< 0 unlimited): from none to the bars on hand,
// and never more than `pieces`, since a plan cheapest for its pieces has
// no empty bar.
std::vector<BarRange> barRanges(const std::vector<long long>& counts, long long pieces);

struct LeastBarCost {
    enum class Status {
        bound,       // no plan is worth less than value
        infeasible,  // no bars within the ranges meet the covers: no plan exists
        unknown,     // the search met its work cap
    };
    Status status = Status::unknown;
    Int128 value = 0;
};

// The least sum_t costs[t] n_t over whole n within `ranges` meeting every
// cover, by a depth-first search over the types, pruned by the fractional
// cover of the types left (exact, in 128 bits); costs >= 0. A cover whose
// products could pass 128 bits is left out, which weakens the bound but
// never makes it wrong. `work` caps the bar counts tried; where it binds,
// the status is unknown and value the fractional bound, still valid.
LeastBarCost leastBarCost(const std::vector<Int128>& costs, const std::vector<BarRange>& ranges,
                          const std::vector<BarCover>& covers, long long work);

// Covers that the pieces themselves give, for the model's bound sizes and
// capacities: the material (each piece weighs its size; a bar holds at
// most its best subset-sum fill, which can be less than its room), and the
// pieces longer than half the longest room (no two share a bar, so a bar
// holds at most one). Each bar's most is worked out once, for the model's
// whole demand, and holds for any demand up to it.
class PieceCovers {
public:
    explicit PieceCovers(const IntegerModel& model);
    // Both covers for what is left to cut, `demand` per item, each at most
    // the model's.
    std::vector<BarCover> of(const std::vector<long long>& demand) const;
    const IntegerModel& model() const { return model_; }

private:
    const IntegerModel& model_;
    long long longest_ = 0;         // room of a bar, for bounds
    std::vector<Int128> fill_;      // per stock type
    std::vector<Int128> holdsBig_;  // per stock type, 0 or 1
};

// The bound that the pieces' covers alone give for their model's whole
// demand, at the objective's costs, with `counts` per stock type (< 0
// unlimited): with costs, often first fit's value, before any LP.
LeastBarCost pieceCoverBound(const PieceCovers& covers, const Costs& costs, const std::vector<long long>& counts);
