#include "cutting/lp/RestrictedMaster.h"

#include "cutting/lp/Tolerances.h"

#include <coin/CbcEventHandler.hpp>
#include <coin/CbcModel.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The ticks CBC has worked: its simplex iterations, and its nodes, each of
// which sets up an LP and tries branches on its columns.
long long ticksOf(const CbcModel& cbc)
{
    const long long rows = cbc.solver()->getNumRows(), columns = cbc.solver()->getNumCols();
    return ticks::simplex(cbc.getIterationCount(), rows) + cbc.getNodeCount() * ticks::branchNode(columns);
}

// Ends the branch and bound after the node that spends its ticks, or once
// the meter is interrupted. CBC asks at every node, so it ends at the same
// node whatever the clock says.
class WorkLimitHandler : public CbcEventHandler {
public:
    WorkLimitHandler(long long ticks, const WorkMeter& meter) : ticks_(ticks), meter_(meter) {}
    CbcAction event(CbcEvent) override { return ticksOf(*model_) >= ticks_ || meter_.interrupted() ? stop : noAction; }
    CbcEventHandler* clone() const override { return new WorkLimitHandler(*this); }

private:
    long long ticks_;
    const WorkMeter& meter_;
};

// Rows for the demand, and for each type on hand its count.
struct Rows {
    std::vector<double> lower, upper;
    std::vector<int> ofCount;  // per type, -1 where unlimited
};

Rows rowsOf(const IntegerModel& model, const std::vector<long long>& counts)
{
    Rows rows;
    rows.ofCount.assign(counts.size(), -1);
    for (const ItemType& item : model.items) {
        rows.lower.push_back(static_cast<double>(item.demand));
        rows.upper.push_back(COIN_DBL_MAX);
    }
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] >= 0) {
            rows.ofCount[t] = static_cast<int>(rows.lower.size());
            rows.lower.push_back(-COIN_DBL_MAX);
            rows.upper.push_back(static_cast<double>(counts[t]));
        }
    return rows;
}

// The patterns as whole columns, each at most as often as it cuts
// something new.
void loadRestrictedMaster(OsiClpSolverInterface& solver, const IntegerModel& model,
                          const std::vector<Pattern>& patterns, const Costs& costs,
                          const std::vector<long long>& counts)
{
    const int items = static_cast<int>(model.items.size());
    const Rows rows = rowsOf(model, counts);
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(static_cast<int>(rows.lower.size()), 0);
    std::vector<double> columnLower, columnUpper, objective;
    for (const Pattern& pattern : patterns) {
        CoinPackedVector column;
        long long mostUseful = 0;  // more copies than this cut nothing new
        for (int i = 0; i < items; ++i)
            if (pattern.copies[static_cast<std::size_t>(i)] > 0) {
                const long long copies = pattern.copies[static_cast<std::size_t>(i)];
                column.insert(i, static_cast<double>(copies));
                mostUseful =
                    std::max(mostUseful, (model.items[static_cast<std::size_t>(i)].demand + copies - 1) / copies);
            }
        if (rows.ofCount[pattern.stockType] >= 0)
            column.insert(rows.ofCount[pattern.stockType], 1.0);
        matrix.appendCol(column);
        columnLower.push_back(0);
        columnUpper.push_back(static_cast<double>(mostUseful));
        objective.push_back(static_cast<double>(costs.ofType[pattern.stockType] / costs.step));
    }
    solver.loadProblem(matrix, columnLower.data(), columnUpper.data(), objective.data(), rows.lower.data(),
                       rows.upper.data());
    for (int j = 0; j < static_cast<int>(patterns.size()); ++j)
        solver.setInteger(j);
}

}  // namespace

MasterPlan solveRestrictedMaster(const IntegerModel& model, const std::vector<Pattern>& patterns, const Costs& costs,
                                 const std::vector<long long>& counts, double cutoff, long long ticks, WorkMeter& meter)
{
    MasterPlan plan;
    if (patterns.empty() || ticks <= 0 || costs.step == 0)
        return plan;
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    loadRestrictedMaster(solver, model, patterns, costs, counts);
    CbcModel cbc(solver);
    cbc.setLogLevel(0);
    cbc.messageHandler()->setLogLevel(0);
    cbc.setCutoff(cutoff);
    WorkLimitHandler handler(ticks, meter);
    cbc.passInEventHandler(&handler);  // CBC keeps a copy
    // Values are whole in steps: a gap below one step is none.
    cbc.setAllowableGap(1 - kWholeTolerance);
    cbc.branchAndBound();
    meter.add(ticksOf(cbc) + static_cast<long long>(patterns.size()));

    // A solution CBC found is feasible up to its tolerances; the caller
    // cuts it by the patterns' copies rounded, and completes what that
    // leaves.
    const double* solution = cbc.bestSolution();
    if (cbc.status() == -1 || solution == nullptr || cbc.getSolutionCount() == 0)
        return plan;
    plan.found = true;
    for (std::size_t j = 0; j < patterns.size(); ++j) {
        const long long copies = std::llround(solution[j]);
        if (copies > 0)
            plan.uses.push_back({j, copies});
    }
    return plan;
}
