#pragma once

// The open job and its editing: every edit is one step that undo takes
// back and redo makes again, and the job knows whether it has changed
// since it was saved.

#include "Job.h"
#include "JobCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class JobDocument {
public:
    JobDocument() : JobDocument(Job{}) {}
    explicit JobDocument(Job job, std::string path = {});

    const Job& job() const { return job_; }
    const std::string& path() const { return path_; }  // empty: never saved
    // What the cells hold that cannot be read; kept up to date with the edits.
    const JobProblems& problems() const { return problems_; }
    // Counts every change, undo and redo included: a plan made at one
    // revision is out of date at another.
    std::uint64_t revision() const { return revision_; }
    // The job differs from what was last opened or saved.
    bool modified() const;
    // The job is now what `path` holds.
    void markSaved(const std::string& path);

    // The cut list. Rows are indices into job().cuts.
    void setCutCell(std::size_t row, CutColumn column, std::string text);
    void insertCutRows(std::size_t at, std::vector<CutRow> rows);
    void deleteCutRows(std::vector<std::size_t> rows);
    // Copies of the rows, in their order, after the last of them.
    void duplicateCutRows(std::vector<std::size_t> rows);
    // A stable sort; lengths by their value (unreadable last), quantities
    // by number, text by its characters.
    void sortCutRows(CutColumn column, bool descending);
    // Rows from text copied out of a spreadsheet (SpreadsheetRows.h),
    // inserted at `at`; gives how many.
    std::size_t pasteCutRows(std::size_t at, const std::string& clipboard);

    // The stock.
    void setStockCell(std::size_t row, StockColumn column, std::string text);
    void insertStockRows(std::size_t at, std::vector<StockRow> rows);
    void deleteStockRows(std::vector<std::size_t> rows);
    // Checking puts the bars on the rack (no cost; a count of 1 where none
    // was given); unchecking buys them (no count: as many as needed).
    void setStockOnRack(std::size_t row, bool onRack);

    void setDimensionSaw(DimensionSaw saw);  // empty fields: the job's
    void setSettings(SawSettings settings);
    // The whole job at once, as one step (an import).
    void replaceJob(Job job);

    bool canUndo() const { return undone_ < steps_.size(); }
    bool canRedo() const { return undone_ > 0; }
    void undo();
    void redo();

private:
    // Rows [at, at + before.size()) became `after`.
    template <class Row>
    struct RowsReplaced {
        std::size_t at;
        std::vector<Row> before, after;
    };
    // What one edit changed, and only that, so that a long history of a
    // long list stays small: ranges of rows replaced (made in order), the
    // new order of a sort, the dimensions' saws, the settings.
    struct Step {
        std::vector<RowsReplaced<CutRow>> cuts;
        std::vector<RowsReplaced<StockRow>> stock;
        std::vector<std::size_t> sortedFrom;  // row k of the sorted list was row sortedFrom[k]
        std::vector<DimensionSaw> sawsBefore, sawsAfter;
        bool sawsChanged = false;
        SawSettings settingsBefore, settingsAfter;
        bool settingsChanged = false;
    };

    // Makes the step and keeps it as the newest, dropping what was undone.
    void edit(Step step);
    void apply(const Step& step, bool forward);
    // The cut list's problems after rows [at, at + removed) became `added` rows.
    void recheckCuts(std::size_t at, std::size_t removed, std::size_t added);
    std::size_t applied() const { return steps_.size() - undone_; }

    Job job_;
    std::string path_;
    std::vector<Step> steps_;
    std::size_t undone_ = 0;                 // the newest steps, taken back
    std::optional<std::size_t> savedAt_{0};  // steps applied when saved; none once those are gone
    std::uint64_t revision_ = 0;
    JobProblems problems_;  // kept with each step: only the rows it changed are read again
};

// The rack checkbox of a stock row: counted, at no cost.
bool onRack(const StockRow& row);
