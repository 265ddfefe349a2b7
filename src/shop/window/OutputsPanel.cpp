/*
 * Draws the choice of output files, the folder they go to and the buttons that write them and open
 * the shop sheet. The choices are kept in ShopState, from which writeOutputs reads them when
 * "Write" is pressed.
 */
#include "ShopActions.h"
#include "ShopWindow.h"
#include "TextField.h"

#include <imgui.h>

void drawOutputs(ShopState& state)
{
    OutputChoice& choice = state.outputs;
    ImGui::Checkbox("Shop sheet (PDF)", &choice.sheet);
    ImGui::Checkbox("Labels (PDF)", &choice.labels);
    ImGui::Checkbox("Rack after the job (stock file)", &choice.rack);
    ImGui::Checkbox("What to buy (CSV)", &choice.buy);
    ImGui::Checkbox("Plan as JSON", &choice.json);
    ImGui::Checkbox("Cuts as CSV", &choice.csv);
    ImGui::Separator();
    ImGui::TextUnformatted("Folder");
    ImGui::SameLine();
    std::string typed;
    if (committedField("##folder", state.outputFolder, typed, ImGui::GetFontSize() * 28))
        state.outputFolder = typed;
    if (state.chooser.available()) {
        ImGui::SameLine();
        if (ImGui::Button("Choose..."))
            askForPath(state, ShopState::PathPurpose::outputFolder);
    }
    const std::string name = jobName(state.document.path());
    ImGui::TextDisabled("Files are named after the job: %s.pdf, %s-labels.pdf, ...", name.c_str(), name.c_str());
    // Writing needs a plan, and waits while the worker is busy with the next one.
    ImGui::BeginDisabled(!state.plan || state.worker->running());
    // The first try never replaces files; writeOutputs sets confirmReplace when that has to be
    // asked.
    if (ImGui::Button("Write"))
        writeOutputs(state, false);
    ImGui::EndDisabled();
    if (state.lastSheet) {
        ImGui::SameLine();
        // The opener runs only on a click, and a message appears only when it fails.
        if (ImGui::Button("Open the sheet") && !state.opener.open(*state.lastSheet))
            state.messages.push_back(
                {"the sheet could not be opened: no document opener (xdg-open) to run", std::nullopt, true});
    }
}
