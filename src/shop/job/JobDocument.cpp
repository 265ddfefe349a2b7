/*
 * Keeps a job editable by recording each change as a step that holds both what was there before
 * and what comes after. An editing method compares the request with the current job, returns
 * without a step when nothing would change, and otherwise passes a step to edit(), which applies
 * it and appends it to the history. Undo and redo replay the same steps backward or forward
 * through apply(), the one place where the job, its problems and the revision change after
 * construction. Stored row numbers hold only for the list as it stood when their step was made, so
 * steps must be replayed strictly in order.
 */
#include "JobDocument.h"

#include "LengthText.h"
#include "SpreadsheetRows.h"

#include <algorithm>
#include <numeric>

namespace {

// Rows [at, at + from.size()) of `rows` become `to`.
template <class Row>
void replaceRows(std::vector<Row>& rows, std::size_t at, const std::vector<Row>& from, const std::vector<Row>& to)
{
    // Stays valid through the copy, which resizes nothing. One row becoming three overwrites one
    // and inserts two; three becoming one overwrites one and erases two; equal sizes erase an
    // empty range.
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(at);
    const std::size_t common = std::min(from.size(), to.size());
    std::copy(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(common), first);
    if (to.size() > from.size())
        rows.insert(first + static_cast<std::ptrdiff_t>(common), to.begin() + static_cast<std::ptrdiff_t>(common),
                    to.end());
    else
        rows.erase(first + static_cast<std::ptrdiff_t>(common), first + static_cast<std::ptrdiff_t>(from.size()));
}

// The rows to delete, each once, as runs of neighbours from the last run
// to the first, so that each run's place holds when the ones after it are
// gone.
template <class Row, class Replaced>
std::vector<Replaced> deletions(const std::vector<Row>& rows, std::vector<std::size_t> indices)
{
    // Sorting must come first: unique() drops only neighbouring duplicates, and lower_bound()
    // needs order to find where the indices past the last row begin.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(std::lower_bound(indices.begin(), indices.end(), rows.size()), indices.end());
    std::vector<Replaced> runs;
    // With indices {2, 3, 7}, k = 3 gives the run at 7, then k = 2 walks back to the run at 2
    // holding rows 2 and 3.
    for (std::size_t k = indices.size(); k > 0;) {
        std::size_t first = k - 1;
        while (first > 0 && indices[first - 1] + 1 == indices[first])
            --first;
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(indices[first]);
        // The run keeps copies of its rows, so that undo can put them back; its `after` is empty.
        runs.push_back({indices[first], {from, from + static_cast<std::ptrdiff_t>(k - first)}, {}});
        k = first;
    }
    return runs;
}

// A sort key of a cell: its number first when it has one; text that has
// none comes after every number, whichever the direction.
struct SortKey {
    std::optional<Rational> number;
    // Points into the job's own rows, so a key is good only while those rows stay unchanged.
    const std::string* text;
};

}  // namespace

// The problems are read from job_, not from the moved-from parameter; this relies on job_ being
// declared before problems_ in the class.
JobDocument::JobDocument(Job job, std::string path)
    : job_(std::move(job)), path_(std::move(path)), problems_(checkJob(job_))
{
}

// An empty savedAt_ differs from every count, so the job then stays modified until the next save.
// Undoing or redoing back to the saved count makes it unmodified again.
bool JobDocument::modified() const { return savedAt_ != applied(); }

void JobDocument::markSaved(const std::string& path)
{
    path_ = path;
    savedAt_ = applied();
}

// Applies the step before storing it, because storing moves it away.
void JobDocument::edit(Step step)
{
    steps_.resize(applied());
    // Must run before the new step is added. Saved at 4 steps with one undone, 3 remain; the new
    // step makes 4 again, and the count would wrongly match a different job.
    if (savedAt_ && *savedAt_ > steps_.size())
        savedAt_.reset();
    undone_ = 0;
    apply(step, true);
    steps_.push_back(std::move(step));
}

// Expects job_.cuts to hold the new rows already, while the problems are still in row order under
// the old numbering.
void JobDocument::recheckCuts(std::size_t at, std::size_t removed, std::size_t added)
{
    std::vector<CellProblem>& problems = problems_.cuts;
    const auto rowBelow = [&](std::size_t row) {
        return static_cast<std::size_t>(
            std::lower_bound(problems.begin(), problems.end(), row,
                             [](const CellProblem& problem, std::size_t r) { return problem.row < r; }) -
            problems.begin());
    };
    const std::size_t first = rowBelow(at), last = rowBelow(at + removed);
    // These rows are at least at + removed, so the unsigned subtraction cannot wrap. With one row
    // at 2 replaced by three, a problem at row 5 moves to row 7.
    for (std::size_t k = last; k < problems.size(); ++k)
        problems[k].row = problems[k].row - removed + added;
    std::vector<CellProblem> fresh = checkCutRows(job_, at, at + added);
    problems.erase(problems.begin() + static_cast<std::ptrdiff_t>(first),
                   problems.begin() + static_cast<std::ptrdiff_t>(last));
    // Inserting here keeps the list in row order: earlier entries lie below `at`, later ones were
    // shifted to at + added or beyond.
    problems.insert(problems.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
}

void JobDocument::apply(const Step& step, bool forward)
{
    // Taken before the settings change, to be compared with the unit afterwards.
    const LengthUnit unit = unitOf(job_.settings);
    if (step.sawsChanged)
        job_.dimensionSaws = forward ? step.sawsAfter : step.sawsBefore;
    if (step.settingsChanged)
        job_.settings = forward ? step.settingsAfter : step.settingsBefore;
    // Lengths without a unit are in the settings' unit: with another, every
    // row reads anew, after the rows have changed.
    const bool reread = unitOf(job_.settings) != unit;
    // Skipped when the unit changed, since the whole list of cut problems is then replaced further
    // down.
    const auto recheck = [&](std::size_t at, std::size_t removed, std::size_t added) {
        if (!reread)
            recheckCuts(at, removed, added);
    };
    if (forward) {
        if (!step.sortedFrom.empty()) {
            std::vector<CutRow> sorted;
            sorted.reserve(job_.cuts.size());
            for (std::size_t from : step.sortedFrom)
                sorted.push_back(std::move(job_.cuts[from]));
            job_.cuts = std::move(sorted);
            // A row reads the same wherever it is: its problems move with it.
            std::vector<std::size_t> sortedTo(step.sortedFrom.size());
            // Inverts the order, as problems know their old row and need the new one. With
            // sortedFrom {2, 0, 1}, sortedTo is {1, 2, 0}: a problem at old row 0 goes to row 1.
            for (std::size_t k = 0; k < sortedTo.size(); ++k)
                sortedTo[step.sortedFrom[k]] = k;
            for (CellProblem& problem : problems_.cuts)
                problem.row = sortedTo[problem.row];
        }
        // Each range is rechecked straight after its replacement, while its row numbers still
        // match the list.
        for (const auto& replaced : step.cuts) {
            replaceRows(job_.cuts, replaced.at, replaced.before, replaced.after);
            recheck(replaced.at, replaced.before.size(), replaced.after.size());
        }
        for (const auto& replaced : step.stock)
            replaceRows(job_.stock, replaced.at, replaced.before, replaced.after);
    } else {
        for (auto replaced = step.stock.rbegin(); replaced != step.stock.rend(); ++replaced)
            replaceRows(job_.stock, replaced->at, replaced->after, replaced->before);
        // Undo walks the ranges in reverse with before and after swapped. After deleting rows 2, 3
        // and 7, rows 2 and 3 return first, so that 7 is again the right place for the last.
        for (auto replaced = step.cuts.rbegin(); replaced != step.cuts.rend(); ++replaced) {
            replaceRows(job_.cuts, replaced->at, replaced->after, replaced->before);
            recheck(replaced->at, replaced->after.size(), replaced->before.size());
        }
        if (!step.sortedFrom.empty()) {
            std::vector<CutRow> unsorted(job_.cuts.size());
            for (std::size_t k = 0; k < step.sortedFrom.size(); ++k)
                unsorted[step.sortedFrom[k]] = std::move(job_.cuts[k]);
            job_.cuts = std::move(unsorted);
            // Going back needs no inverse: sortedFrom itself maps a sorted row to its old one.
            for (CellProblem& problem : problems_.cuts)
                problem.row = step.sortedFrom[problem.row];
        }
    }
    // Renumbering leaves the problems out of row order, which the binary search in recheckCuts()
    // depends on.
    if (!step.sortedFrom.empty())
        std::sort(problems_.cuts.begin(), problems_.cuts.end(),
                  [](const CellProblem& a, const CellProblem& b) { return a.row < b.row; });
    if (reread)
        problems_.cuts = checkCutRows(job_, 0, job_.cuts.size());
    if (!step.stock.empty() || reread)
        problems_.stock = checkStock(job_);
    // A dimension's own saw settings need a stock line of it.
    if (step.sawsChanged || step.settingsChanged || !step.stock.empty())
        problems_.settings = checkSettings(job_);
    ++revision_;
}

void JobDocument::undo()
{
    if (!canUndo())
        return;
    // Counting first makes applied() the index of the step to take back: with five steps and none
    // undone, it becomes 4, the newest.
    ++undone_;
    apply(steps_[applied()], false);
}

void JobDocument::redo()
{
    if (!canRedo())
        return;
    --undone_;
    // After the decrement the step to remake is the last one counted as applied, hence the minus
    // one.
    apply(steps_[applied() - 1], true);
}

void JobDocument::setCutCell(std::size_t row, CutColumn column, std::string text)
{
    // Returning early for the same text also spares the redo history, which any real edit
    // discards.
    if (row >= job_.cuts.size() || cellOf(job_.cuts[row], column) == text)
        return;
    CutRow after = job_.cuts[row];
    cellOf(after, column) = std::move(text);
    Step step;
    step.cuts.push_back({row, {job_.cuts[row]}, {std::move(after)}});
    edit(std::move(step));
}

void JobDocument::insertCutRows(std::size_t at, std::vector<CutRow> rows)
{
    if (rows.empty())
        return;
    Step step;
    // A position past the end appends.
    step.cuts.push_back({std::min(at, job_.cuts.size()), {}, std::move(rows)});
    edit(std::move(step));
}

void JobDocument::deleteCutRows(std::vector<std::size_t> rows)
{
    Step step;
    step.cuts = deletions<CutRow, RowsReplaced<CutRow>>(job_.cuts, std::move(rows));
    if (!step.cuts.empty())
        edit(std::move(step));
}

void JobDocument::duplicateCutRows(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::lower_bound(rows.begin(), rows.end(), job_.cuts.size()), rows.end());
    if (rows.empty())
        return;
    std::vector<CutRow> copies;
    copies.reserve(rows.size());
    for (std::size_t row : rows)
        copies.push_back(job_.cuts[row]);
    // Duplicating rows 1 and 4 puts the copies at rows 5 and 6.
    insertCutRows(rows.back() + 1, std::move(copies));
}

void JobDocument::sortCutRows(CutColumn column, bool descending)
{
    const LengthUnit unit = unitOf(job_.settings);
    std::vector<SortKey> keys;
    keys.reserve(job_.cuts.size());
    for (CutRow& row : job_.cuts) {
        const std::string& text = cellOf(row, column);
        SortKey key{std::nullopt, &text};
        if (column == CutColumn::length)
            key.number = readLength(text, unit).value;
        else if (column == CutColumn::quantity)
            key.number = readCount(trimmed(text), 0).value;
        keys.push_back(key);
    }
    const bool numeric = column == CutColumn::length || column == CutColumn::quantity;
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (numeric) {
            if (x.number.has_value() != y.number.has_value())
                return x.number.has_value();
            // Equal numbers compare as neither first, so the stable sort keeps their order.
            // Descending swaps the operands instead of negating the result, which would break
            // that. Two cells without a number fall through to the text comparison.
            if (x.number)
                return descending ? *y.number < *x.number : *x.number < *y.number;
        }
        return descending ? *y.text < *x.text : *x.text < *y.text;
    });
    // An order still ascending means no row moves. This also covers an empty list, whose empty
    // sortedFrom would mean no sort at all to apply().
    if (std::is_sorted(order.begin(), order.end()))
        return;
    Step step;
    step.sortedFrom = std::move(order);
    edit(std::move(step));
}

std::size_t JobDocument::pasteCutRows(std::size_t at, const std::string& clipboard)
{
    std::vector<CutRow> rows = rowsFromClipboard(clipboard);
    // Counted before the rows are moved away.
    const std::size_t count = rows.size();
    insertCutRows(at, std::move(rows));
    return count;
}

void JobDocument::setStockCell(std::size_t row, StockColumn column, std::string text)
{
    if (row >= job_.stock.size() || cellOf(job_.stock[row], column) == text)
        return;
    StockRow after = job_.stock[row];
    cellOf(after, column) = std::move(text);
    Step step;
    step.stock.push_back({row, {job_.stock[row]}, {std::move(after)}});
    edit(std::move(step));
}

void JobDocument::insertStockRows(std::size_t at, std::vector<StockRow> rows)
{
    if (rows.empty())
        return;
    Step step;
    step.stock.push_back({std::min(at, job_.stock.size()), {}, std::move(rows)});
    edit(std::move(step));
}

void JobDocument::deleteStockRows(std::vector<std::size_t> rows)
{
    Step step;
    step.stock = deletions<StockRow, RowsReplaced<StockRow>>(job_.stock, std::move(rows));
    if (!step.stock.empty())
        edit(std::move(step));
}

void JobDocument::setStockOnRack(std::size_t row, bool rack)
{
    if (row >= job_.stock.size() || onRack(job_.stock[row]) == rack)
        return;
    StockRow after = job_.stock[row];
    if (rack) {
        // A cost other than zero would keep onRack() false, and so would a blank count on a bar
        // without an id.
        after.cost.clear();
        if (trimmed(after.count).empty())
            after.count = "1";
    } else {
        // A bar with an id is the rack's whatever its count says.
        after.count.clear();
        after.id.clear();
    }
    Step step;
    step.stock.push_back({row, {job_.stock[row]}, {std::move(after)}});
    edit(std::move(step));
}

void JobDocument::setDimensionSaw(DimensionSaw saw)
{
    // Trimmed, as are the stored names in the search below, so that surrounding spaces do not
    // create a second entry for one dimension.
    saw.dimension = trimmed(saw.dimension);
    std::vector<DimensionSaw> saws = job_.dimensionSaws;
    const auto same = std::find_if(
        saws.begin(), saws.end(), [&](const DimensionSaw& other) { return trimmed(other.dimension) == saw.dimension; });
    // With all three fields empty, the dimension's entry is removed rather than kept blank.
    const bool none = saw.kerf.empty() && saw.trim.empty() && saw.keep.empty();
    if (same == saws.end() && !none)
        saws.push_back(std::move(saw));
    else if (same != saws.end() && none)
        saws.erase(same);
    else if (same != saws.end())
        *same = std::move(saw);
    if (saws == job_.dimensionSaws)
        return;
    Step step;
    step.sawsBefore = job_.dimensionSaws;
    step.sawsAfter = std::move(saws);
    step.sawsChanged = true;
    edit(std::move(step));
}

void JobDocument::setSettings(SawSettings settings)
{
    if (settings == job_.settings)
        return;
    Step step;
    step.settingsBefore = job_.settings;
    step.settingsAfter = std::move(settings);
    step.settingsChanged = true;
    edit(std::move(step));
}

void JobDocument::replaceJob(Job job)
{
    if (job == job_)
        return;
    Step step;
    // Each list is replaced whole from row 0, with the old rows kept, so one undo brings back the
    // entire former job; the path and earlier history stay.
    step.cuts.push_back({0, job_.cuts, std::move(job.cuts)});
    step.stock.push_back({0, job_.stock, std::move(job.stock)});
    step.sawsBefore = job_.dimensionSaws;
    step.sawsAfter = std::move(job.dimensionSaws);
    step.sawsChanged = true;
    step.settingsBefore = job_.settings;
    step.settingsAfter = std::move(job.settings);
    step.settingsChanged = true;
    edit(std::move(step));
}

bool onRack(const StockRow& row)
{
    if (trimmed(row.count).empty() && trimmed(row.id).empty())
        return false;
    if (trimmed(row.cost).empty())
        return true;
    // A cost that does not read as a number gives false, like any cost other than zero.
    const ReadNumber cost = readAmount(trimmed(row.cost));
    return cost.value && *cost.value == Rational(0);
}
