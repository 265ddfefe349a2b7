#pragma once

// What the shop window's buttons, menus and keys do, apart from how they
// are drawn: tests call these as the window does.

#include "ShopState.h"

#include <string>

// Asks for a file or folder for `purpose`: the desktop's dialog where there
// is one, else a path typed into the window.
void askForPath(ShopState& state, ShopState::PathPurpose purpose);

// The job is new: nothing of the last is kept but the settings' defaults.
void newJob(ShopState& state);
// Opens the job file; on a failure says why and keeps the open job.
void openJob(ShopState& state, const std::string& path);
// Saves the job to `path` (Save As) or to its own file; false, with the
// reason said, when it could not.
bool saveJobAs(ShopState& state, const std::string& path);
bool saveJob(ShopState& state);
// Reads a cut list or a stock file into the job, replacing the job's cut
// list or stock as one step that undo takes back. A file with bad lines is
// held in state.pendingImport, imported only by importPending.
void importFile(ShopState& state, const std::string& path, bool stock);
// The pending file's good lines; says how many lines were left out.
void importPending(ShopState& state);
// A file given on the command line or dropped on the window: a job opens,
// a CSV is imported as a stock file when its header names a cost or a
// count, else as a cut list.
void takeFile(ShopState& state, const std::string& path);

// Asks for an action that drops unsaved changes: done at once where there
// are none, else held in state.pending for the user to confirm.
void request(ShopState& state, PendingAction action, const std::string& path = {});
// The held action, once the user has said the changes may go.
void confirmPending(ShopState& state);

// Plans the job on the worker thread; says why not where it has cells that
// cannot be read.
void startPlan(ShopState& state);
// Takes the worker's plan once it is done, with what it said.
void takePlan(ShopState& state);
// The plan on screen was made of another revision of the job.
bool planOutOfDate(const ShopState& state);

// Writes the chosen outputs of the plan into state.outputFolder; with
// files of the names there, asks (state.confirmReplace) unless `replace`.
void writeOutputs(ShopState& state, bool replace);

// Undo and redo, with what the selection becomes.
void undo(ShopState& state);
void redo(ShopState& state);
// The selected rows to the clipboard's text, and rows from it after the
// selection (at the end where none is); the rows pasted become the selection.
std::string copiedRows(const ShopState& state);
void pasteRows(ShopState& state, const std::string& text);
void deleteSelectedRows(ShopState& state);
void duplicateSelectedRows(ShopState& state);
void addRow(ShopState& state);
