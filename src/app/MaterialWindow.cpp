#include "MaterialWindow.h"

#include "WindowSections.h"

#include <imgui.h>

void drawMaterialOptimizer(WindowState& state)
{
    // The body is built even while the window is collapsed.
    ImGui::Begin("Material Optimizer");
    drawEntryForm(state);
    drawPartsList(state);
    drawStockLengths(state);
    if (state.resultsValid)
        drawResultsPreview(state);
    ImGui::End();
}
