/*
 * Draws one frame of the shop window from ShopState and turns clicks and keys into calls on the
 * shop's actions. drawShop is the entry: it takes in finished plans and dropped files, then draws
 * the menu, plan bar, tabs, messages and dialogs in that order. The dialogs have no state of their
 * own: pathPurpose, pending, pendingImport and confirmReplace decide which are shown, so a button
 * ends a question by changing those fields. One dialog can lead to another, as when saving before
 * a quit first needs a file name.
 */
#include "ShopWindow.h"

#include "ShopActions.h"
#include "TextField.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// ImGui knows the window by this name; with no title bar in drawShop's flags, it is not drawn
// there.
constexpr const char* kTitle = "Tilsa Shop";

// A path for what was asked, from the dialog or typed.
void takePath(ShopState& state, const std::string& path)
{
    // Cleared before the action runs, so a purpose the action itself sets is kept, and
    // drawConfirmations, which waits for none, can ask again.
    const ShopState::PathPurpose purpose = state.pathPurpose;
    state.pathPurpose = ShopState::PathPurpose::none;
    switch (purpose) {
    case ShopState::PathPurpose::open: request(state, PendingAction::openJob, path); break;
    case ShopState::PathPurpose::saveAs: {
        // The suffix is 10 characters long, and the test wants at least one before it: "cabinet"
        // becomes "cabinet.tilsa-job", "cabinet.tilsa-job" stays, and a bare ".tilsa-job" gets the
        // suffix added. Case counts, so "a.TILSA-JOB" gets it too.
        const bool named = path.size() > 10 && path.compare(path.size() - 10, 10, ".tilsa-job") == 0;
        // Saved, the action that asked for the save goes on.
        if (saveJobAs(state, named ? path : path + ".tilsa-job") && state.pending != PendingAction::none)
            confirmPending(state);
        break;
    }
    case ShopState::PathPurpose::importCuts: importFile(state, path, false); break;
    case ShopState::PathPurpose::importStock: importFile(state, path, true); break;
    case ShopState::PathPurpose::outputFolder: state.outputFolder = path; break;
    case ShopState::PathPurpose::none: break;
    }
}

// The key names beside the items are text that ImGui shows but does not act on; takeShortcuts
// handles the keys, so a change to one needs the same change in the other. New, Open recent and
// Quit go through request, which holds them while there are unsaved changes.
void drawMenu(ShopState& state)
{
    if (!ImGui::BeginMenuBar())
        return;
    if (ImGui::BeginMenu("File")) {
        if (ImGui::MenuItem("New", "Ctrl+N"))
            request(state, PendingAction::newJob);
        if (ImGui::MenuItem("Open...", "Ctrl+O"))
            askForPath(state, ShopState::PathPurpose::open);
        if (ImGui::BeginMenu("Open recent", !state.recent.empty())) {
            for (const std::string& path : state.recent)
                if (ImGui::MenuItem(path.c_str()))
                    request(state, PendingAction::openJob, path);
            ImGui::EndMenu();
        }
        if (ImGui::MenuItem("Save", "Ctrl+S"))
            saveJob(state);
        if (ImGui::MenuItem("Save As..."))
            askForPath(state, ShopState::PathPurpose::saveAs);
        ImGui::Separator();
        if (ImGui::MenuItem("Import cut list..."))
            askForPath(state, ShopState::PathPurpose::importCuts);
        if (ImGui::MenuItem("Import stock..."))
            askForPath(state, ShopState::PathPurpose::importStock);
        ImGui::Separator();
        if (ImGui::MenuItem("Quit", "Ctrl+Q"))
            request(state, PendingAction::quit);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Edit")) {
        if (ImGui::MenuItem("Undo", "Ctrl+Z", false, state.document.canUndo()))
            undo(state);
        if (ImGui::MenuItem("Redo", "Ctrl+Y", false, state.document.canRedo()))
            redo(state);
        ImGui::EndMenu();
    }
    ImGui::EndMenuBar();
}

// Keys that act on the job; a field being typed into keeps its own.
void takeShortcuts(ShopState& state)
{
    const ImGuiIO& io = ImGui::GetIO();
    // An active item may be a text field with its own Ctrl+Z, so the job's undo must not run at
    // the same time.
    if (!io.KeyCtrl || ImGui::IsAnyItemActive())
        return;
    // Ctrl+Shift+Z redoes, as Ctrl+Y does.
    if (letterPressed('Z'))
        io.KeyShift ? redo(state) : undo(state);
    else if (letterPressed('Y'))
        redo(state);
    else if (letterPressed('S'))
        saveJob(state);
    else if (letterPressed('O'))
        askForPath(state, ShopState::PathPurpose::open);
    else if (letterPressed('N'))
        request(state, PendingAction::newJob);
    else if (letterPressed('Q'))
        request(state, PendingAction::quit);
}

void drawPlanBar(ShopState& state)
{
    PlanWorker& worker = *state.worker;
    if (worker.running()) {
        if (ImGui::Button(worker.stopping() ? "Stopping..." : "Stop"))
            worker.stop();
        // Read once into a local copy, so the test for infinity and the numbers printed come from
        // the same moment.
        const PlanProgress progress = worker.progress();
        ImGui::SameLine();
        if (progress.dimension.empty())
            ImGui::Text("Planning...");
        else if (std::isinf(progress.best))
            ImGui::Text("Planning %s: %.1f s, no plan yet, bound %g", progress.dimension.c_str(), progress.seconds,
                        progress.bound);
        else
            ImGui::Text("Planning %s: %.1f s, best %g, bound %g", progress.dimension.c_str(), progress.seconds,
                        progress.best, progress.bound);
    } else {
        if (ImGui::Button("Plan"))
            startPlan(state);
        ImGui::SameLine();
        const std::size_t rows = state.document.job().cuts.size();
        // Problems are added up over cuts, stock and settings, while the row count is of cuts
        // alone: 3 problems in cuts and 1 in stock show as 4 cells to fix.
        const std::size_t bad = state.document.problems().cuts.size() + state.document.problems().stock.size() +
                                state.document.problems().settings.size();
        if (bad > 0)
            ImGui::TextColored(ImVec4(0.9f, 0.3f, 0.3f, 1), "%zu rows, %zu cells to fix", rows, bad);
        else
            ImGui::Text("%zu rows", rows);
        if (planOutOfDate(state)) {
            ImGui::SameLine();
            ImGui::TextDisabled("(the plan shown is out of date)");
        }
    }
}

// Gets the path for pathPurpose in one of two ways: it polls the desktop's dialog while that is
// asking, else it shows a popup to type into. Both hand the path to takePath.
void drawPathDialog(ShopState& state)
{
    if (state.pathPurpose == ShopState::PathPurpose::none)
        return;
    if (state.chooser.asking()) {
        // Two levels of optional: an empty outer one means no answer yet, so the next frame looks
        // again; an empty inner one means the dialog ended without a path.
        if (const auto answer = state.chooser.answer()) {
            if (*answer) {
                takePath(state, **answer);
            } else {
                state.pathPurpose = ShopState::PathPurpose::none;
                // The path may have been wanted for a save before a held action. Without this, the
                // unsaved changes question would come back as soon as the purpose is none.
                state.pending = PendingAction::none;
            }
        }
        return;
    }
    // Called on each frame while a purpose is set, so closing the popup is not enough to end it:
    // OK on an empty path leaves the purpose, and the popup opens again.
    ImGui::OpenPopup("Path");
    if (!ImGui::BeginPopupModal("Path", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    const bool folder = state.pathPurpose == ShopState::PathPurpose::outputFolder;
    ImGui::TextUnformatted(folder ? "The folder to write into:" : "The file's path:");
    std::string typed;
    // Comes before the OK test, so text committed in this frame is already in typedPath when
    // takePath reads it.
    if (committedField("##path", state.typedPath, typed, 480, ImGui::IsWindowAppearing()))
        state.typedPath = typed;
    if (ImGui::Button("OK") || keyPressed(ImGuiKey_Enter, false)) {
        if (!state.typedPath.empty())
            takePath(state, state.typedPath);
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) {
        state.pathPurpose = ShopState::PathPurpose::none;
        state.pending = PendingAction::none;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Asks up to three separate questions, each shown for as long as its field in the state is set.
void drawConfirmations(ShopState& state)
{
    // While the job's name is asked for, the action waits for the save.
    if (state.pending != PendingAction::none && state.pathPurpose == ShopState::PathPurpose::none) {
        ImGui::OpenPopup("Unsaved changes");
        if (ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::TextUnformatted("The job has changes that are not saved.");
            if (ImGui::Button("Save")) {
                // A failed save that leaves the purpose at saveAs is waiting for a name: the
                // action stays held, and takePath goes on with it after the save. Any other
                // failure drops the action, so unsaved changes are not lost to it.
                if (saveJob(state))
                    confirmPending(state);
                else if (state.pathPurpose != ShopState::PathPurpose::saveAs)
                    state.pending = PendingAction::none;
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button("Discard changes")) {
                confirmPending(state);
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button("Cancel")) {
                state.pending = PendingAction::none;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
    }
    if (state.pendingImport) {
        ImGui::OpenPopup("Bad lines");
        if (ImGui::BeginPopupModal("Bad lines", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            // Refers into pendingImport, so it must not be used after the reset below.
            const auto& read = state.pendingImport->read;
            ImGui::Text("%lld lines of the file cannot be read (see the messages); nothing is imported yet.",
                        read.badLines);
            // The file filled one of the two lists, by its kind; with no good lines the import
            // button is not drawn.
            const std::size_t good = state.pendingImport->stock ? read.stock.size() : read.cuts.size();
            const std::string importGood = "Import the " + std::to_string(good) + " good lines";
            if (good > 0 && ImGui::Button(importGood.c_str())) {
                importPending(state);
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button("Import nothing")) {
                state.pendingImport.reset();
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
    }
    if (state.confirmReplace) {
        ImGui::OpenPopup("Replace files");
        if (ImGui::BeginPopupModal("Replace files", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::TextUnformatted("Files of these names are in the folder:");
            for (const std::string& path :
                 outputPaths(state.outputs, state.outputFolder, jobName(state.document.path())))
                ImGui::BulletText("%s", path.c_str());
            if (ImGui::Button("Replace them")) {
                // The flag is not cleared here as Cancel does it; the question comes back on the
                // next frame unless writeOutputs clears it.
                writeOutputs(state, true);
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button("Cancel")) {
                state.confirmReplace = false;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
    }
}

}  // namespace

// Needs an ImGui frame already begun, and leaves rendering to the caller.
void drawShop(ShopState& state)
{
    // Taken before anything is drawn, so a plan that has just finished shows in this same frame.
    takePlan(state);
    // The exchange empties the list first, so a path is taken once, and one added meanwhile waits
    // for the next frame.
    for (const std::string& path : std::exchange(state.dropped, {}))
        takeFile(state, path);
    state.opener.reapFinished();

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::Begin(kTitle, nullptr,
                 ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus);
    drawMenu(state);
    takeShortcuts(state);
    drawPlanBar(state);
    // Room for five lines of text. A negative child height leaves that much free below: at 17
    // pixels a line, the panels stop 85 short of the bottom. With no messages, 0 lets them fill
    // the window.
    const float messagesHeight = state.messages.empty() ? 0 : ImGui::GetTextLineHeightWithSpacing() * 5;
    ImGui::BeginChild("Panels", ImVec2(0, -messagesHeight));
    if (ImGui::BeginTabBar("Tabs")) {
        // The names are also what showTab is compared with, so a renamed tab needs the same change
        // wherever showTab is set.
        const std::pair<const char*, void (*)(ShopState&)> tabs[] = {
            {"Cut list", drawCutList}, {"Stock", drawStock},     {"Saw settings", drawSettings},
            {"Cut plan", drawPlan},    {"Outputs", drawOutputs},
        };
        // A row to scroll to is in the cut list, so this wins over another tab asked for.
        if (state.scrollToRow)
            state.showTab = "Cut list";
        for (const auto& [name, draw] : tabs)
            if (ImGui::BeginTabItem(name, nullptr, state.showTab == name ? ImGuiTabItemFlags_SetSelected : 0)) {
                draw(state);
                ImGui::EndTabItem();
            }
        ImGui::EndTabBar();
        // Cleared after one pass; left set, it would force the same tab on every frame and the
        // user could not leave it.
        state.showTab.clear();
    }
    ImGui::EndChild();
    if (!state.messages.empty())
        drawMessages(state);
    // Drawn before the confirmations, so a job path taken here can raise the unsaved changes
    // question in the same frame.
    drawPathDialog(state);
    drawConfirmations(state);
    ImGui::End();
}

void drawMessages(ShopState& state)
{
    ImGui::BeginChild("Messages", ImVec2(0, 0), true);
    for (std::size_t m = 0; m < state.messages.size(); ++m) {
        const ShownMessage& message = state.messages[m];
        // Two messages may have the same text, which ImGui would otherwise take for one item.
        ImGui::PushID(static_cast<int>(m));
        if (message.problem)
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.95f, 0.4f, 0.4f, 1));
        if (ImGui::Selectable(message.text.c_str(), false) && message.row) {
            state.selection = {*message.row};
            state.anchor = *message.row;
            // The tabs are already drawn by now, so the next frame brings the cut list forward and
            // scrolls.
            state.scrollToRow = *message.row;
        }
        if (message.problem)
            ImGui::PopStyleColor();
        ImGui::PopID();
    }
    ImGui::EndChild();
}
