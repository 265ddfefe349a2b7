/*
 * Carries out what the window's panels and keys ask for, on the one ShopState they share: opening,
 * saving, importing, planning, writing and editing rows. Results are reported in state.messages,
 * which most of the larger actions clear first. Several actions take two steps: request holds an
 * action until confirmPending, importFile holds a file with bad lines until importPending, and
 * startPlan hands the job to a worker whose result takePlan collects. Plans carry the revision
 * they were made from, which tells whether the job has changed since.
 */
#include "ShopActions.h"

#include "JobFile.h"
#include "RecentJobs.h"
#include "SpreadsheetRows.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

namespace {

void say(ShopState& state, std::string text, bool problem = false)
{
    state.messages.push_back({std::move(text), std::nullopt, problem});
}

// Failing to keep the list is only a warning, since the job itself has been opened or saved by
// then.
void remember(ShopState& state, const std::string& path)
{
    if (const std::string problem = rememberJob(path); !problem.empty())
        say(state, "warning: the list of recent jobs is not kept: " + problem);
    state.recent = recentJobs();
}

void takeJob(ShopState& state, Job job, const std::string& path)
{
    // A plan still running is of the job that goes: its revision may be
    // one the new job reaches, so it is dropped, never taken for this one's.
    state.worker = std::make_unique<PlanWorker>();
    state.document = JobDocument(std::move(job), path);
    // What is cleared from here on belongs to the old job: its plan, row numbers, written sheet
    // and held import. Messages are left alone, as the callers decide about them.
    state.plan.reset();
    state.selection.clear();
    state.edited.reset();
    state.lastSheet.reset();
    state.pendingImport.reset();
}

bool endsWith(const std::string& text, const std::string& ending)
{
    // The size is compared first, because the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Whether a CSV file's first line that is not a comment names a stock
// file's columns: a field whose first word is "cost", "price" or "count".
// Only the file's start is read, and only from a regular file: a pipe or
// a device would hang the window (the import then says what it is).
bool namesStock(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::string head(1 << 16, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; gcount says how much of `head` is real.
    head.resize(static_cast<std::size_t>(file.gcount()));
    std::istringstream lines(head);
    std::string first;
    while (std::getline(lines, first) && (first.empty() || first[0] == '#')) {
    }
    std::size_t start = 0;
    // Fields end at a comma, a semicolon or a tab, and the last one at the line's end. In
    // "Length,Price ($)" the second field gives the word "price", so the file is taken for stock.
    // "Unit cost" gives "unit" and does not count.
    for (std::size_t end = 0; start <= first.size(); start = end + 1) {
        end = std::min(first.find_first_of(",;\t", start), first.size());
        std::size_t at = start;
        // The cast is needed because isalpha and tolower are undefined for negative char values,
        // which bytes beyond ASCII can be.
        while (at < end && !std::isalpha(static_cast<unsigned char>(first[at])))
            ++at;
        std::string word;
        for (; at < end && std::isalpha(static_cast<unsigned char>(first[at])); ++at)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(first[at])));
        if (word == "cost" || word == "price" || word == "count")
            return true;
    }
    return false;
}

void applyImport(ShopState& state, const Imported& read, bool stock)
{
    // Only the imported kind is replaced in the copy: stock comes with its saws per dimension and
    // leaves the cuts alone, a cut list leaves the stock alone. The job then goes back in one
    // call.
    Job job = state.document.job();
    if (stock) {
        job.stock = read.stock;
        job.dimensionSaws = read.dimensionSaws;
    } else {
        job.cuts = read.cuts;
    }
    state.document.replaceJob(std::move(job));
    state.selection.clear();
    state.edited.reset();
}

}  // namespace

std::string windowTitle(const ShopState& state)
{
    const std::string& path = state.document.path();
    // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::string name = path.empty() ? "New job" : path.substr(path.find_last_of('/') + 1);
    return (state.document.modified() ? "*" : "") + name + " - Tilsa Shop";
}

void askForPath(ShopState& state, ShopState::PathPurpose purpose)
{
    // The dialog answers in a later frame, so what the path is for has to be kept until then.
    state.pathPurpose = purpose;
    state.typedPath.clear();
    using Mode = FileChooser::Mode;
    const Mode mode = purpose == ShopState::PathPurpose::saveAs         ? Mode::save
                      : purpose == ShopState::PathPurpose::outputFolder ? Mode::folder
                                                                        : Mode::open;
    state.chooser.ask(mode, "Tilsa Shop", purpose == ShopState::PathPurpose::outputFolder ? state.outputFolder : "");
}

void newJob(ShopState& state)
{
    takeJob(state, Job{}, {});
    state.messages.clear();
}

void openJob(ShopState& state, const std::string& path)
{
    state.messages.clear();
    ReadJob read = readJobFile(path);
    // A file that cannot be read leaves the job at hand as it is; nothing is replaced before this
    // check.
    if (!read.job) {
        say(state, read.problem, true);
        return;
    }
    takeJob(state, std::move(*read.job), path);
    say(state, "opened " + path);
    remember(state, path);
}

bool saveJobAs(ShopState& state, const std::string& path)
{
    state.messages.clear();
    if (const std::string problem = saveJobFile(state.document.job(), path); !problem.empty()) {
        say(state, "not saved: " + problem, true);
        return false;
    }
    // Marked as saved only after the file was written, so a failed save does not pass for a saved
    // job.
    state.document.markSaved(path);
    say(state, "saved " + path);
    remember(state, path);
    return true;
}

bool saveJob(ShopState& state)
{
    // A job without a path is not saved yet when this returns: false here means the path is still
    // being asked for, so a caller must not go on as if the job were on disk.
    if (state.document.path().empty()) {
        askForPath(state, ShopState::PathPurpose::saveAs);
        return false;
    }
    return saveJobAs(state, state.document.path());
}

void importFile(ShopState& state, const std::string& path, bool stock)
{
    // A file of the same kind held with bad lines is no longer the one on
    // offer; one of the other kind still is, with what was said of it (a
    // cut list and a stock file dropped together).
    if (state.pendingImport && state.pendingImport->stock == stock)
        state.pendingImport.reset();
    state.messages.clear();
    if (state.pendingImport)
        for (const std::string& message : state.pendingImport->read.messages)
            say(state, message, true);
    const LengthUnit unit = unitOf(state.document.job().settings);
    Imported read = stock ? importStockFile(path, unit) : importCutListFile(path, unit);
    // A file with no good line has nothing to import: importing its good
    // lines would empty the job's list.
    if ((stock ? read.stock.empty() : read.cuts.empty()) && !read.messages.empty()) {
        for (const std::string& message : read.messages)
            say(state, message, true);
        return;
    }
    // With some bad lines the job stays unchanged. What was read is held, and importPending brings
    // in the good lines if the user agrees.
    if (read.badLines > 0) {
        for (const std::string& message : read.messages)
            say(state, message, true);
        state.pendingImport = ShopState::PendingImport{std::move(read), stock};
        return;
    }
    // No line was bad here, so the messages are remarks and not marked as problems.
    for (const std::string& message : read.messages)
        say(state, message);
    applyImport(state, read, stock);
    const std::size_t rows = stock ? read.stock.size() : read.cuts.size();
    say(state, "imported " + std::to_string(rows) + (stock ? " stock lines" : " cut-list lines") + " from " + path);
}

void importPending(ShopState& state)
{
    if (!state.pendingImport)
        return;
    // Moved out before the reset, which would destroy it.
    const ShopState::PendingImport pending = std::move(*state.pendingImport);
    state.pendingImport.reset();
    applyImport(state, pending.read, pending.stock);
    const std::size_t rows = pending.stock ? pending.read.stock.size() : pending.read.cuts.size();
    say(state, "imported " + std::to_string(rows) + " good lines; " + std::to_string(pending.read.badLines) +
                   (pending.read.badLines == 1 ? " bad line was" : " bad lines were") + " left out");
}

void takeFile(ShopState& state, const std::string& path)
{
    // A job file replaces the whole job, so it goes through request, which holds it back while
    // there are unsaved changes. Other files are imported into the job at hand.
    if (endsWith(path, ".tilsa-job"))
        request(state, PendingAction::openJob, path);
    else
        importFile(state, path, namesStock(path));
}

void request(ShopState& state, PendingAction action, const std::string& path)
{
    state.pending = action;
    state.pendingPath = path;
    // With nothing unsaved there is nothing to ask and the action runs at once. Otherwise it waits
    // for confirmPending, and a later request takes its place.
    if (!state.document.modified())
        confirmPending(state);
}

void confirmPending(ShopState& state)
{
    const PendingAction action = state.pending;
    // Cleared before the action runs, so that nothing stays pending whichever branch is taken.
    state.pending = PendingAction::none;
    switch (action) {
    case PendingAction::newJob: newJob(state); break;
    case PendingAction::openJob: openJob(state, state.pendingPath); break;
    case PendingAction::quit: state.quitNow = true; break;
    case PendingAction::none: break;
    }
}

void startPlan(ShopState& state)
{
    // One plan at a time: a second call while the worker runs does nothing and leaves the messages
    // alone.
    if (state.worker->running())
        return;
    const JobProblems& problems = state.document.problems();
    state.messages.clear();
    if (problems.any()) {
        // Rows count from 0 inside and from 1 for the user, so problem.row 4 reads "row 5".
        // Cut-list messages also carry the row itself; those for stock go without, as their number
        // counts in another list.
        for (const CellProblem& problem : problems.cuts)
            state.messages.push_back(
                {"row " + std::to_string(problem.row + 1) + ": " + problem.what, problem.row, true});
        for (const CellProblem& problem : problems.stock)
            say(state, "stock row " + std::to_string(problem.row + 1) + ": " + problem.what, true);
        for (const std::string& problem : problems.settings)
            say(state, problem, true);
        say(state, "not planned: fix the cells marked first", true);
        return;
    }
    if (state.document.job().cuts.empty()) {
        say(state, "not planned: the cut list has no parts", true);
        return;
    }
    // The revision goes along with the job, so that planOutOfDate can later compare it with the
    // document's.
    state.worker->start(state.document.job(), state.document.revision());
}

void takePlan(ShopState& state)
{
    // Meant to be called again and again: it returns at once, without touching the messages, until
    // the worker has a result.
    std::optional<JobPlan> plan = state.worker->finished();
    if (!plan)
        return;
    state.messages.clear();
    for (const std::string& message : plan->messages) {
        std::optional<std::size_t> row;
        // "row 12: ..." gives 11, as stoul stops at the colon and rows count from 0 inside. stoul
        // throws where no number follows, so a message that starts with "row " must go on with
        // one.
        if (message.compare(0, 4, "row ") == 0)
            row = std::stoul(message.substr(4)) - 1;
        state.messages.push_back({message, row, !plan->cuts});
    }
    if (plan->cuts) {
        // The plan must be in the state before the picture is made from it. A result without cuts
        // leaves the earlier plan and its picture in place.
        state.plan = std::move(*plan);
        state.picture = pictureOf(*state.plan->cuts, state.equalOnce);
        state.showTab = "Cut plan";
    } else
        say(state, state.plan ? "no new plan: the plan shown is out of date" : "no plan", true);
}

bool planOutOfDate(const ShopState& state) { return state.plan && state.plan->revision != state.document.revision(); }

void writeOutputs(ShopState& state, bool replace)
{
    state.confirmReplace = false;
    state.messages.clear();
    if (!state.plan) {
        say(state, "nothing written: plan the job first", true);
        return;
    }
    if (state.outputFolder.empty()) {
        say(state, "nothing written: choose the folder to write into", true);
        return;
    }
    const WrittenOutputs written = writeJobOutputs(state.document.job(), *state.plan, state.outputs, state.outputFolder,
                                                   jobName(state.document.path()), replace);
    // Nothing is reported yet: confirmReplace marks that the question is open, and a further call
    // with `replace` true answers it.
    if (written.taken) {
        state.confirmReplace = true;
        return;
    }
    if (!written.problem.empty()) {
        say(state, "nothing written: " + written.problem, true);
        return;
    }
    // Forgotten first, so that the sheet of an earlier write is not offered when this one made
    // none.
    state.lastSheet.reset();
    for (const std::string& path : written.paths) {
        say(state, "written " + path);
        // Both outputs are PDFs and only the ending tells them apart: "door.pdf" is the sheet,
        // "door-labels.pdf" is not.
        if (state.outputs.sheet && endsWith(path, ".pdf") && !endsWith(path, "-labels.pdf"))
            state.lastSheet = path;
    }
    if (planOutOfDate(state))
        say(state, "warning: the plan written is out of date: the job has changed since");
}

void undo(ShopState& state)
{
    // The open cell and the selection are row numbers, and the step may add, remove or move rows,
    // so both are dropped. redo does the same.
    state.edited.reset();
    state.document.undo();
    state.selection.clear();
}

void redo(ShopState& state)
{
    state.edited.reset();
    state.document.redo();
    state.selection.clear();
}

std::string copiedRows(const ShopState& state)
{
    std::vector<CutRow> rows;
    // The selection is ordered, so rows are copied in list order, however they were clicked.
    // Numbers past the end of the list are skipped.
    for (std::size_t row : state.selection)
        if (row < state.document.job().cuts.size())
            rows.push_back(state.document.job().cuts[row]);
    return clipboardText(rows);
}

void pasteRows(ShopState& state, const std::string& text)
{
    // After the selection, or at the end; a selection left past the end by
    // an edit elsewhere pastes at the end too.
    const std::size_t rows = state.document.job().cuts.size();
    // With 10 rows and rows 2 and 5 selected this is 6, right after the last one selected. A
    // leftover selection of 14 gives min(10, 15) = 10, the end.
    const std::size_t at = state.selection.empty() ? rows : std::min(rows, *state.selection.rbegin() + 1);
    state.messages.clear();
    const std::size_t added = state.document.pasteCutRows(at, text);
    state.selection.clear();
    // The new rows become the selection, so another paste lands after them: 3 rows added at 6
    // select 6, 7 and 8.
    for (std::size_t row = at; row < at + added; ++row)
        state.selection.insert(row);
    if (added > 0)
        state.scrollToRow = at;
    else
        say(state, "nothing pasted: the clipboard holds no rows", true);
}

void deleteSelectedRows(ShopState& state)
{
    if (state.selection.empty())
        return;
    // The rows below move up, so an open cell's number would no longer fit its row.
    state.edited.reset();
    state.document.deleteCutRows({state.selection.begin(), state.selection.end()});
    state.selection.clear();
}

void duplicateSelectedRows(ShopState& state)
{
    if (state.selection.empty())
        return;
    const std::size_t count = state.selection.size();
    // Worked out before the selection is cleared. It counts on duplicateCutRows putting the copies
    // together after the last selected row: with 1 and 4 selected, the copies at 5 and 6 become
    // the selection.
    const std::size_t after = *state.selection.rbegin() + 1;
    state.document.duplicateCutRows({state.selection.begin(), state.selection.end()});
    state.selection.clear();
    for (std::size_t row = after; row < after + count; ++row)
        state.selection.insert(row);
}

void addRow(ShopState& state)
{
    const std::size_t at = state.document.job().cuts.size();
    CutRow row;
    row.quantity = "1";
    // The new row takes over the dimension of the last one; in an empty list it stays blank.
    if (at > 0)
        row.dimension = state.document.job().cuts[at - 1].dimension;
    state.document.insertCutRows(at, {row});
    state.selection = {at};
    // Opens the part cell for typing. The scroll asked for next is needed with it, because the
    // table draws only the rows in view.
    state.edited = EditedCell{false, at, static_cast<int>(CutColumn::part), {}, true};
    state.scrollToRow = at;
}
