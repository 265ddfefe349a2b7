#pragma once

// Stabilising column generation (PatternLp.h). The LP's first duals swing
// from extreme to extreme while it has few columns, so the first solve
// prices at duals smoothed toward those that bounded best so far
// (Wentges), starting from those of the pieces' total length, and lets a
// piece stand in for the next shorter until it has converged (dual-optimal
// inequalities, Ben Amor, Desrosiers and Valerio de Carvalho). Every later
// solve prices first at the duals that bounded best in the last.

#include "cutting/core/Int128.h"
#include "cutting/core/WorkMeter.h"

#include <optional>
#include <vector>

class MasterLp;

// The duals, of every row, that bounded best: kept from one solve to the
// next, their bound from this one only.
class DualCenter {
public:
    // A solve from `duals`.
    void restart(std::vector<double> duals);
    // A solve from the last one's, of an LP of `rows` rows now: the cuts
    // added since weigh nothing.
    void resume(std::size_t rows);
    const std::vector<double>& duals() const { return duals_; }

    // The share of the way from the LP's duals to the center at which an
    // iteration prices next: 1 until the center's bound is known; then,
    // `smoothing`, kSmoothing; then, or once a pricing short of the center
    // has `missed` (found nothing that prices out at the LP's duals), 0.
    double weight(bool missed, bool smoothing) const;
    std::vector<double> toward(double weight, const std::vector<double>& duals) const;

    // The duals `at` bound `value` (LagrangianBound::value): the center if
    // none bounded more.
    void offer(const std::vector<double>& at, double value);
    // No duals bound above the LP's optimum: once the center's bound meets
    // the LP's value (in steps of the costs), that is the optimum.
    bool meets(double lpValue, Int128 step) const;

private:
    std::vector<double> duals_;
    std::optional<double> value_;
};

// Each length worth its share of the bar that is cheapest per unit of its
// capacity: the duals of the bound of the pieces' total length, which is
// near the LP's value wherever bars are filled well. Of every row.
std::vector<double> firstCenter(const MasterLp& lp);

// Adds the patterns that carry the last solution's stand-ins as cuts:
// the LP then holds a solution of the same value without them.
void addPatternsUndoingStandIns(MasterLp& lp, WorkMeter& meter);
