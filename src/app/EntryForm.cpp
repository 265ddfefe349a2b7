#include "CutListEditing.h"
#include "WindowSections.h"

#include <imgui.h>

void drawEntryForm(WindowState& state)
{
    ImGui::InputText("Part Number (Optional)", state.partNumberInput, sizeof state.partNumberInput);

    if (ImGui::BeginCombo("##material_dims", state.selectedDim.c_str())) {
        for (int i = 0; i < static_cast<int>(dimensionOptions.size()); ++i) {
            const bool selected = state.currentDim == i;
            if (ImGui::Selectable(dimensionOptions[i], selected))
                chooseDimension(state, i);
            if (selected)
                ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine(0.0f, 4.0f);
    ImGui::TextUnformatted("Dimension");

    if (state.currentDim == kCustomDimension) {
        ImGui::InputText("Custom Dimension", state.customDim, sizeof state.customDim);
        followCustomDimension(state);
    }

    // A changed length or quantity is a new request: an earlier refusal no
    // longer applies to it.
    if (ImGui::InputDouble("Part Length", &state.lengthInput, 0.1, 1.0, "%.2f")) {
        state.lengthInput = acceptedLength(state.lengthInput);
        state.pieceLimitReached = false;
    }
    if (inputWholeNumber("Quantity", &state.quantityInput))
        state.pieceLimitReached = false;

    if (ImGui::Button("Add Part"))
        addPart(state);
    if (state.pieceLimitReached)
        ImGui::TextUnformatted(pieceLimitText().c_str());
}
