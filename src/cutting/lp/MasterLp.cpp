/*
 * Keeps a CLP model whose rows and columns are found by position alone. Demand rows come first,
 * then one row per stock type, then cuts as they are added. The fixed helper columns made at
 * construction come before the patterns, so pattern p is column artificials_ + p. Demand, ranges,
 * pair rules and cuts change bounds or append to the model in place, and solve then reoptimises
 * it. The values read afterwards come from that last solve, so they must be taken before the next
 * one.
 */
#include "cutting/lp/MasterLp.h"

#include "cutting/lp/Tolerances.h"

#include <coin/ClpSimplex.hpp>

#include <algorithm>

// least_ is declared before most_, so count.size() is read before count is moved away; swapping
// the two declarations would break this.
MasterLp::MasterLp(const IntegerModel& model, const Costs& costs, std::vector<long long> count, Goal goal)
    : simplex_(std::make_unique<ClpSimplex>()), model_(model), costs_(costs), goal_(goal), least_(count.size(), 0),
      most_(std::move(count))
{
    // Costs in steps keep the LP's numbers small; CLP sees them in double,
    // which only the search relies on.
    for (const Int128 cost : costs_.ofType)
        lpCost_.push_back(goal_ == Goal::leastCost && costs_.step > 0 ? static_cast<double>(cost / costs_.step) : 0.0);
    // The rows must exist before the columns that refer to them, and artificials_ is taken only
    // once every helper column is in. A helper column added later would shift the patterns'
    // indices.
    simplex_->setLogLevel(0);
    addRows();
    addArtificials();
    addStandIns();
    artificials_ = simplex_->numberColumns();
}

MasterLp::~MasterLp() = default;

// Rows start without coefficients, which is why every start is 0; each column brings its own
// entries when it joins.
void MasterLp::addRows()
{
    std::vector<double> lower, upper;
    for (const ItemType& item : model_.items) {
        lower.push_back(static_cast<double>(item.demand));
        upper.push_back(COIN_DBL_MAX);
        demand_.push_back(item.demand);
    }
    // A negative count leaves the row unbounded above, while 0 forbids bars of that type.
    for (const long long most : most_) {
        lower.push_back(-COIN_DBL_MAX);
        upper.push_back(most < 0 ? COIN_DBL_MAX : static_cast<double>(most));
    }
    const std::vector<CoinBigIndex> starts(lower.size() + 1, 0);
    simplex_->addRows(static_cast<int>(lower.size()), lower.data(), upper.data(), starts.data(), nullptr, nullptr);
}

// With costs of 3 and 7 steps, a piece left to its artificial column costs 1e4 * 7 = 70000, so the
// LP uses one only where patterns cannot meet the demand.
void MasterLp::addArtificials()
{
    const int items = static_cast<int>(model_.items.size());
    // For the least cost, prohibitive: more than any bar could cost.
    const double penalty =
        goal_ == Goal::leastCost ? 1e4 * std::max(1.0, *std::max_element(lpCost_.begin(), lpCost_.end())) : 1.0;
    for (int i = 0; i < items; ++i) {
        const double one = 1;
        simplex_->addColumn(1, &i, &one, 0, COIN_DBL_MAX, penalty);
    }
    // Free bars (the goal cutEveryPiece) need no empty ones: no bar is
    // asked for there.
    if (goal_ == Goal::leastCost)
        for (std::size_t t = 0; t < most_.size(); ++t) {
            const int row = items + static_cast<int>(t);
            const double one = 1;
            simplex_->addColumn(1, &row, &one, 0, COIN_DBL_MAX, lpCost_[t]);
        }
}

// A piece may stand in for the next shorter one (dual-optimal inequalities:
// some optimal duals rank the lengths as they are), open only while the
// first solve converges.
void MasterLp::addStandIns()
{
    if (goal_ != Goal::leastCost)
        return;
    for (int i = 0; i + 1 < static_cast<int>(model_.items.size()); ++i) {
        const ItemType& longer = model_.items[static_cast<std::size_t>(i)];
        const ItemType& shorter = model_.items[static_cast<std::size_t>(i) + 1];
        // Both sizes must be in order, or the piece cut might not cover the one it replaces; such
        // a pair gets no column.
        if (longer.size < shorter.size || longer.boundSize < shorter.boundSize)
            continue;
        const int rows[] = {i, i + 1};
        // One unit takes a piece from the longer length's row and gives it to the shorter's. With
        // demands 2 and 3, it means cutting 3 of the longer and 2 of the shorter.
        const double elements[] = {-1, 1};
        // Both bounds are 0, so the column stays closed until openStandIns raises the upper one.
        simplex_->addColumn(2, rows, elements, 0, 0, 0);
        standIns_.push_back({simplex_->numberColumns() - 1, static_cast<std::size_t>(i)});
    }
}

// The column and the entry in patterns_ are added together, which keeps their indices in step. A
// duplicate changes nothing.
bool MasterLp::addPattern(const Pattern& pattern)
{
    if (!known_.emplace(pattern.stockType, pattern.copies).second)
        return false;
    std::vector<int> rows;
    std::vector<double> elements;
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)
        if (pattern.copies[i] > 0) {
            rows.push_back(static_cast<int>(i));
            elements.push_back(static_cast<double>(pattern.copies[i]));
        }
    rows.push_back(static_cast<int>(model_.items.size() + pattern.stockType));
    elements.push_back(1);
    // Cuts already in the LP need their coefficient in the new column too, or the pattern would
    // escape them.
    for (std::size_t c = 0; c < cuts_.size(); ++c)
        if (const long long copies = cutCopies(cuts_[c], pattern.copies); copies > 0) {
            rows.push_back(cutRow(c));
            elements.push_back(static_cast<double>(copies));
        }
    // A pattern that breaks the current rules still joins, but closed at 0, so that applyPairs can
    // open it once the rules or the demand change.
    simplex_->addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0,
                        allowed(pattern) ? COIN_DBL_MAX : 0.0, lpCost_[pattern.stockType]);
    patterns_.push_back(pattern);
    return true;
}

void MasterLp::setDemand(std::size_t item, long long demand)
{
    demand_[item] = demand;
    simplex_->setRowLower(static_cast<int>(item), static_cast<double>(demand));
    // A cut's right-hand side is worked out from the demand of its three items, so each cut
    // holding this item gets a new limit.
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
        const std::array<std::size_t, 3>& items = cuts_[c].items;
        if (std::find(items.begin(), items.end(), item) != items.end())
            simplex_->setRowUpper(cutRow(c), static_cast<double>(cutLimit(cuts_[c], demand_)));
    }
}

void MasterLp::setRange(std::size_t type, long long least, long long most)
{
    least_[type] = least;
    most_[type] = most;
    const int row = static_cast<int>(model_.items.size() + type);
    // A least of 0 needs no lower bound, since no column can be negative.
    simplex_->setRowLower(row, least > 0 ? static_cast<double>(least) : -COIN_DBL_MAX);
    simplex_->setRowUpper(row, most < 0 ? COIN_DBL_MAX : static_cast<double>(most));
}

void MasterLp::setPairs(const KnapsackPairs& pairs)
{
    pairs_ = pairs;
    pairsChanged_ = true;
}

// A rule binds only while the demand has pieces of both lengths, as in
// the knapsack.
bool MasterLp::allowed(const Pattern& pattern) const
{
    for (const auto& [a, b] : pairs_.apart)
        if (pattern.copies[a] > 0 && pattern.copies[b] > 0)
            return false;
    // Unlike the rule for pairs apart, this one depends on the demand, so a pattern's column may
    // have to open or close after setDemand.
    for (const auto& [a, b] : pairs_.together)
        if (demand_[a] > 0 && demand_[b] > 0 && pattern.copies[a] != pattern.copies[b])
            return false;
    return true;
}

void MasterLp::applyPairs()
{
    // Rules in force are reapplied every time because the demand may have moved. The flag covers
    // rules just cleared, when one more pass must reopen the columns they had closed.
    if (pairsChanged_ || !pairs_.empty())
        for (std::size_t p = 0; p < patterns_.size(); ++p)
            simplex_->setColumnUpper(artificials_ + static_cast<int>(p), allowed(patterns_[p]) ? COIN_DBL_MAX : 0.0);
    pairsChanged_ = false;
}

// Appending the row and the entry in cuts_ together keeps cutRow right. The limit uses the present
// demand, and setDemand keeps it up to date.
void MasterLp::addCut(const SubsetRowCut& cut)
{
    std::vector<int> columns;
    std::vector<double> elements;
    for (std::size_t p = 0; p < patterns_.size(); ++p)
        if (const long long copies = cutCopies(cut, patterns_[p].copies); copies > 0) {
            columns.push_back(artificials_ + static_cast<int>(p));
            elements.push_back(static_cast<double>(copies));
        }
    simplex_->addRow(static_cast<int>(columns.size()), columns.data(), elements.data(), -COIN_DBL_MAX,
                     static_cast<double>(cutLimit(cut, demand_)));
    cuts_.push_back(cut);
    knownCuts_.insert(cut.items);
}

void MasterLp::openStandIns(bool open)
{
    for (const StandIn& standIn : standIns_)
        simplex_->setColumnUpper(standIn.column, open ? COIN_DBL_MAX : 0.0);
}

int MasterLp::rows() const { return simplex_->numberRows(); }

// With 4 lengths and 2 stock types, cut 0 is row 6.
int MasterLp::cutRow(std::size_t cut) const { return static_cast<int>(model_.items.size() + most_.size() + cut); }

bool MasterLp::solve(WorkMeter& meter)
{
    simplex_->primal();
    long long pivots = simplex_->numberIterations();
    // New columns leave the last basis primal feasible, which suits the primal simplex; changed
    // bounds or new cuts may not, and the dual then gets its turn.
    if (!simplex_->isProvenOptimal()) {
        simplex_->dual();
        pivots += simplex_->numberIterations();
    }
    // Besides the pivots, each solve sets up, factorises and checks its
    // rows and columns.
    meter.add(ticks::lpSolve(pivots, simplex_->numberRows(), simplex_->numberColumns()));
    return simplex_->isProvenOptimal();
}

double MasterLp::value() const { return simplex_->objectiveValue(); }

std::vector<double> MasterLp::duals() const
{
    // Copied: adding a column may move the simplex's own arrays.
    const double* duals = simplex_->dualRowSolution();
    return std::vector<double>(duals, duals + simplex_->numberRows());
}

std::vector<double> MasterLp::itemDuals(const std::vector<double>& duals) const
{
    return std::vector<double>(duals.begin(), duals.begin() + static_cast<std::ptrdiff_t>(model_.items.size()));
}

bool MasterLp::feasible() const
{
    // The first columns are the artificials, one per length. Empty bars are not checked, since a
    // plan may well hold them.
    const double* x = simplex_->primalColumnSolution();
    bool feasible = true;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        feasible = feasible && x[i] < kUsedTolerance;
    // Pieces that stand in for others are no plan's either.
    for (const StandIn& standIn : standIns_)
        feasible = feasible && x[standIn.column] < kUsedTolerance;
    return feasible;
}

std::vector<std::pair<std::size_t, double>> MasterLp::usedPatterns() const
{
    std::vector<std::pair<std::size_t, double>> used;
    for (std::size_t p = 0; p < patterns_.size(); ++p) {
        const double value = patternValue(p);
        if (value > kUsedTolerance)
            used.push_back({p, value});
    }
    return used;
}

std::vector<double> MasterLp::barsOfType() const
{
    // A type's row activity sums its patterns and its empty bars, because both have coefficient 1
    // there.
    const double* activity = simplex_->primalRowSolution();
    return std::vector<double>(activity + model_.items.size(), activity + model_.items.size() + most_.size());
}

double MasterLp::patternValue(std::size_t pattern) const
{
    return simplex_->primalColumnSolution()[static_cast<std::size_t>(artificials_) + pattern];
}

double MasterLp::columnValue(int column) const { return simplex_->primalColumnSolution()[column]; }

// The weights are given per length in the model's order. The demand caps the copies, so a length
// with none left to cut stays in the list with 0 copies and indices still match.
std::vector<KnapsackItem> MasterLp::knapsackItems(const std::vector<long long>& weights, bool forBounds) const
{
    std::vector<KnapsackItem> items;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        items.push_back({forBounds ? model_.items[i].boundSize : model_.items[i].size, demand_[i], weights[i]});
    return items;
}
