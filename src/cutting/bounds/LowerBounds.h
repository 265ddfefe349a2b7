#pragma once

// Lower bounds on the value of every plan, in exact arithmetic over the
// model's bound sizes and capacities (IntegerModel), which can only make
// the problem easier: a bound for the model is one for the problem.

#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"

#include <optional>
#include <vector>

// Martello and Toth's L2 for bin packing: the fewest bars of the stock
// type `type` that the pieces can need, from the pieces too large to share
// a bar with each other and the room they leave. Valid for one stock type.
long long martelloTothL2(const IntegerModel& model, std::size_t type);

// Duals of the demand rows as whole weights, w_i = floor(y_i 2^shift)
// (a dual below zero or not finite counts as zero): the bounds below hold
// for any weights at least zero, so flooring costs precision, never
// validity. The shift leaves room for the bounds' products at `costs`.
struct DualWeights {
    int shift = 0;
    std::vector<long long> weight;  // per item of the model
    Int128 ofDemand = 0;            // sum of weight times demand
};
DualWeights dualWeights(const std::vector<double>& duals, const std::vector<long long>& demand, const Costs& costs);

// The Lagrangian bound of the pattern model (Farley's, with several stock
// types): the bars of every plan hold at least `required` of the weights
// (w.d, less what cuts take off: see SubsetRowCuts.h), and no pattern of
// type t holds more than W_t = mostPerBar[t] of them, so for every
// lambda >= 0 with lambda W_t <= c_t on the unlimited types, every plan is
// worth at least
//     lambda required / 2^shift + sum over limited t of u_t min(0, c_t - lambda W_t / 2^shift)
// with u_t the bars on hand (no more than `pieces`: a plan has at most one
// bar per piece). It is tried at the lambdas where its slope can change
// (c_t / W_t of the limited types, and the least of the unlimited ones,
// which no lambda may pass) and the best taken. Valid at any iteration of
// column generation; at its end, as good as the LP's value. Nothing when
// the products would not fit. `counts` per type, < 0 for unlimited.
struct LagrangianBound {
    Int128 bound;  // rounded up to the next value a plan can have
    double value;  // before rounding, in the same unit: which duals bound best
};
std::optional<LagrangianBound> lagrangianBound(const Costs& costs, const std::vector<long long>& counts,
                                               long long pieces, int shift, Int128 required,
                                               const std::vector<Int128>& mostPerBar);
