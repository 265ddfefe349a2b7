#include "CutListEditing.h"
#include "Planning.h"
#include "WindowSections.h"

#include <imgui.h>

void drawStockLengths(WindowState& state)
{
    // Regrouped in every frame, after the parts list, so that a part added
    // or deleted in this frame is already counted.
    const PartsByDimension partsByDimension = groupByDimension(state.cutList, state.stockLengths);

    drawSectionTitle("Stock Lengths per Dimension:");
    if (state.cutList.empty())
        drawNoPartsHint();
    for (auto& [dimension, stockLength] : state.stockLengths) {
        ImGui::PushID(dimension.c_str());
        int edited = stockLength;
        inputWholeNumber(dimension.c_str(), &edited);
        applyStockLength(state, stockLength, edited);
        ImGui::PopID();
    }

    ImGui::NewLine();
    if (ImGui::Button("Optimize"))
        optimize(state, partsByDimension);
}
