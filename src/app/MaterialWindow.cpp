#include "MaterialWindow.h"

#include "WindowSections.h"

#include <imgui.h>

void drawMaterialOptimizer(WindowState& state)
{
    state.documentOpener.reapFinished();

    // The body is built even while the window is collapsed.
    ImGui::Begin("Material Optimizer");
    drawEntryForm(state);
    drawPartsList(state);
    drawStockLengths(state);
    if (state.resultsValid) {
        drawExport(state);
        drawResultsPreview(state);
    }
    ImGui::End();
}
