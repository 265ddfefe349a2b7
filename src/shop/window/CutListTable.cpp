/*
 * Draws the cut list as a scrolling table under a toolbar and turns clicks and keys into edits of
 * the job. Each frame drawCutList draws the toolbar, takes the keys, applies a sort asked for on
 * the header, then draws the rows in view. The selection, its anchor, the cell being typed into
 * and the row to scroll to live in ShopState, where the ShopActions functions called here change
 * them too. They hold row numbers, not rows, so whatever reorders the list has to reset them.
 * Changes to the rows go through state.document, and the cells are read back from its job.
 */
#include "JobCheck.h"
#include "ShopActions.h"
#include "ShopWindow.h"
#include "TextField.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kColumnNames[kCutColumns] = {"Part", "Dimension", "Length", "Qty"};
const ImVec4 kProblemColour(0.95f, 0.35f, 0.35f, 1);

// What is wrong with a cell, or with its whole row; null when nothing.
const CellProblem* problemOf(const std::vector<CellProblem>& problems, std::size_t row, int column)
{
    // The binary search needs the problems sorted by row. Within a row the first match in list
    // order wins, and a column below 0 stands for the whole row, so it matches whichever cell is
    // asked about.
    auto at = std::lower_bound(problems.begin(), problems.end(), row,
                               [](const CellProblem& problem, std::size_t r) { return problem.row < r; });
    for (; at != problems.end() && at->row == row; ++at)
        if (at->column == column || at->column < 0)
            return &*at;
    return nullptr;
}

// Shift adds the rows from the anchor to this one and leaves the anchor where it is, so the next
// Shift click measures from the same row: with the anchor at 4, a click on 7 adds 4 to 7. Ctrl
// toggles one row and a plain click selects just that row; both move the anchor.
void selectRow(ShopState& state, std::size_t row)
{
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyShift) {
        for (std::size_t r = std::min(state.anchor, row); r <= std::max(state.anchor, row); ++r)
            state.selection.insert(r);
        return;
    }
    if (io.KeyCtrl) {
        // erase returns how many it removed, so 0 means the row was not selected and is added.
        if (!state.selection.erase(row))
            state.selection.insert(row);
    } else {
        state.selection = {row};
    }
    state.anchor = row;
}

// The cell being typed into: done on Enter or on leaving it, and Tab goes
// on to the next cell of the row.
void drawEditedCell(ShopState& state, std::size_t row, int column)
{
    EditedCell& edited = *state.edited;
    std::string typed;
    const FieldOutcome outcome = textField(
        "##cell", cellOf(state.document.job().cuts[row], static_cast<CutColumn>(column)), typed, -1, edited.focus);
    // A field asked to take the focus is not active at once, and an inactive field otherwise
    // counts as left. While the focus is awaited the cell stays open, until framesWaiting reaches
    // 3; then it closes like a field that was left.
    if (ImGui::IsItemActive())
        edited.focus = false;
    else if (edited.focus && ++edited.framesWaiting < 3)
        return;
    if (outcome.end == FieldEnd::editing && ImGui::IsItemActive())
        return;
    // This ends the life of what `edited` refers to, so `edited` must not be used below. Closing
    // comes before the edit is stored and before Tab opens another cell, or the reset would close
    // the new one.
    state.edited.reset();
    if (outcome.changed)
        state.document.setCutCell(row, static_cast<CutColumn>(column), typed);
    // Tab in the last column just closes the cell, as there is no next one in the row.
    if (outcome.end == FieldEnd::tabbed && column + 1 < kCutColumns)
        state.edited = EditedCell{false, row, column + 1, {}, true};
}

void drawCell(ShopState& state, std::size_t row, int column, const SawSettings& settings)
{
    const CutRow& cuts = state.document.job().cuts[row];
    if (state.edited && !state.edited->stock && state.edited->row == row && state.edited->column == column) {
        ImGui::PushID(column);
        drawEditedCell(state, row, column);
        ImGui::PopID();
        return;
    }
    const std::string& typed = cellOf(cuts, static_cast<CutColumn>(column));
    const CellProblem* problem = problemOf(state.document.problems().cuts, row, column);
    std::string shown = typed;
    // A good length is shown in the form the settings ask for; one with a problem stays as typed,
    // so that the user sees the text to correct.
    if (column == static_cast<int>(CutColumn::length) && !problem)
        shown = lengthShown(typed, settings).value_or(typed);
    if (problem)
        ImGui::PushStyleColor(ImGuiCol_Text, kProblemColour);
    // Cells of a row often hold the same text, and a Selectable takes its ID from its label, so
    // the column number keeps them apart. The blank gives an empty cell a label of its own.
    ImGui::PushID(column);
    if (ImGui::Selectable(shown.empty() ? " " : shown.c_str(), false)) {
        state.edited = EditedCell{false, row, column, {}, true};
        state.selection = {row};
        state.anchor = row;
    }
    ImGui::PopID();
    if (problem) {
        ImGui::PopStyleColor();
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", problem->what.c_str());
    }
}

void drawToolbar(ShopState& state)
{
    if (ImGui::Button("Add row"))
        addRow(state);
    ImGui::SameLine();
    // The selection is looked at once for all three buttons. Delete may empty it halfway, but
    // EndDisabled is called regardless, so the pair stays balanced.
    ImGui::BeginDisabled(state.selection.empty());
    if (ImGui::Button("Duplicate"))
        duplicateSelectedRows(state);
    ImGui::SameLine();
    if (ImGui::Button("Delete"))
        deleteSelectedRows(state);
    ImGui::SameLine();
    if (ImGui::Button("Copy"))
        ImGui::SetClipboardText(copiedRows(state).c_str());
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Paste")) {
        // The clipboard text may be null, from which no std::string can be made; an empty text
        // goes on instead.
        const char* text = ImGui::GetClipboardText();
        pasteRows(state, text != nullptr ? text : "");
    }
    ImGui::SameLine();
    ImGui::TextDisabled("Click a cell to type; Ctrl+C, Ctrl+V, Delete act on the rows selected by their number.");
}

void takeKeys(ShopState& state)
{
    // While a field is being typed into, Delete and Ctrl+V belong to its text, not to the rows.
    // The table scrolls in a child window, so the focus check takes in the child windows too.
    if (ImGui::IsAnyItemActive() || !ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows))
        return;
    const ImGuiIO& io = ImGui::GetIO();
    if (keyPressed(ImGuiKey_Delete, false))
        deleteSelectedRows(state);
    if (io.KeyCtrl && letterPressed('C') && !state.selection.empty())
        ImGui::SetClipboardText(copiedRows(state).c_str());
    if (io.KeyCtrl && letterPressed('V')) {
        const char* text = ImGui::GetClipboardText();
        pasteRows(state, text != nullptr ? text : "");
    }
    if (io.KeyCtrl && letterPressed('D'))
        duplicateSelectedRows(state);
}

void sortIfAsked(ShopState& state)
{
    ImGuiTableSortSpecs* specs = ImGui::TableGetSortSpecs();
    if (specs == nullptr || !specs->SpecsDirty)
        return;
    specs->SpecsDirty = false;
    // The order the table starts with is the list's own, not a sort asked for.
    if (!std::exchange(state.sortSeen, true) || specs->SpecsCount == 0)
        return;
    const ImGuiTableColumnSortSpecs& by = specs->Specs[0];
    // Table column 0 holds the row number, so the list's columns are shifted by one: a sort on
    // table column 2 is CutColumn 1, the dimension.
    if (by.ColumnIndex < 1)
        return;
    // Sorting moves the rows, so an open cell or a selection kept by number would then point at
    // other rows.
    state.edited.reset();
    state.selection.clear();
    state.document.sortCutRows(static_cast<CutColumn>(by.ColumnIndex - 1),
                               by.SortDirection == ImGuiSortDirection_Descending);
}

}  // namespace

void drawCutList(ShopState& state)
{
    drawToolbar(state);
    const Job& job = state.document.job();
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY |
                                  ImGuiTableFlags_Resizable | ImGuiTableFlags_Sortable;
    if (!ImGui::BeginTable("Cut list", kCutColumns + 1, flags))
        return;
    takeKeys(state);
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("#", ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoSort,
                            ImGui::CalcTextSize("000000").x);
    for (const char* name : kColumnNames)
        ImGui::TableSetupColumn(name);
    ImGui::TableHeadersRow();
    // ImGui has the sort order ready once the columns are set up. Sorting before the first row is
    // drawn lets this frame show the new order.
    sortIfAsked(state);

    const float rowHeight = ImGui::GetFrameHeight();
    // The target is worked out from the row height, because a row out of view is not drawn and
    // cannot be scrolled to as an item. Row 100 at height 20 in a window 400 high gives 2000 - 200
    // = 1800, which puts it near the middle.
    if (state.scrollToRow) {
        ImGui::SetScrollY(
            std::max(0.0f, static_cast<float>(*state.scrollToRow) * rowHeight - ImGui::GetWindowHeight() / 2));
        state.scrollToRow.reset();
    }
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(job.cuts.size()), rowHeight);
    while (clipper.Step())
        for (int r = clipper.DisplayStart; r < clipper.DisplayEnd; ++r) {
            const auto row = static_cast<std::size_t>(r);
            ImGui::TableNextRow(ImGuiTableRowFlags_None, rowHeight);
            ImGui::PushID(r);
            ImGui::TableSetColumnIndex(0);
            // hoveredRow is set by the plan's picture when the mouse is over a piece, so this
            // marks the row that piece comes from.
            if (state.hoveredRow == row)
                ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg1, IM_COL32(90, 90, 40, 255));
            const std::string number = std::to_string(r + 1);
            if (ImGui::Selectable(number.c_str(), state.selection.count(row) > 0))
                selectRow(state, row);
            for (int column = 0; column < kCutColumns; ++column) {
                ImGui::TableSetColumnIndex(column + 1);
                drawCell(state, row, column, job.settings);
            }
            ImGui::PopID();
        }
    ImGui::EndTable();
}
