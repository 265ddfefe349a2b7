#pragma once

// Everything the shop window reads and changes from one frame to the next:
// the open job, its plan, and what the user has in hand (the selection, the
// cell being typed into, the dialogs). The program owns one; tests build
// the window on a fresh one.

#include "DocumentOpener.h"
#include "FileChooser.h"
#include "JobDocument.h"
#include "JobImport.h"
#include "JobOutputs.h"
#include "JobPlanning.h"
#include "PlanPicture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A message of the last action, shown until the next; `row` is the cut-list
// row it names (selecting the message selects the row), if any.
struct ShownMessage {
    std::string text;
    std::optional<std::size_t> row;
    bool problem = false;
};

// What waits for the user to say whether the unsaved changes may go.
enum class PendingAction { none, newJob, openJob, quit };

// The cell being typed into.
struct EditedCell {
    bool stock = false;  // a stock row's; else the cut list's
    std::size_t row = 0;
    int column = 0;
    std::string text;
    bool focus = true;      // the field is to take the keyboard, and has not yet
    int framesWaiting = 0;  // for it to
};

struct ShopState {
    JobDocument document;
    std::unique_ptr<PlanWorker> worker = std::make_unique<PlanWorker>();
    std::optional<JobPlan> plan;  // the last plan made, kept while a new one runs
    std::vector<ShownMessage> messages;

    // The cut list's rows selected, and the row they were last extended from.
    std::set<std::size_t> selection;
    std::size_t anchor = 0;
    std::optional<EditedCell> edited;
    std::optional<std::size_t> scrollToRow;  // brought into view on the next frame
    std::string showTab;                     // the tab to bring forward on the next frame
    bool sortSeen = false;                   // the table's first sort order is its own, not the user's

    // The plan on screen.
    PlanPicture picture;  // of `plan`
    bool equalOnce = false;
    float zoom = 1;
    std::optional<std::size_t> hoveredRow;  // the cut-list row of the piece under the mouse

    // Outputs.
    OutputChoice outputs;
    std::string outputFolder;
    std::optional<std::string> lastSheet;  // written by the last "Write"
    bool confirmReplace = false;           // "Write" found files of the names: asks
    DocumentOpener opener;

    // Files: a path typed into the window, or chosen in the desktop's dialog.
    enum class PathPurpose { none, open, saveAs, importCuts, importStock, outputFolder };
    PathPurpose pathPurpose = PathPurpose::none;
    std::string typedPath;
    FileChooser chooser;
    std::vector<std::string> recent;

    // A file read with bad lines: nothing is imported until the user has
    // seen why, and then only on request.
    struct PendingImport {
        Imported read;
        bool stock = false;
    };
    std::optional<PendingImport> pendingImport;

    PendingAction pending = PendingAction::none;
    std::string pendingPath;  // the job to open once the changes may go
    bool quitNow = false;     // the program closes its window
    // Files dropped on the window, taken in order on the next frame.
    std::vector<std::string> dropped;
};

// The title of the desktop window: "cabinet.tilsa-job • Tilsa Shop", with a
// "*" before it while there are unsaved changes.
std::string windowTitle(const ShopState& state);
