#include "PreviewText.h"
#include "WindowSections.h"

#include <imgui.h>

void drawResultsPreview(const WindowState& state)
{
    ImGui::Separator();
    ImGui::TextUnformatted("Optimization Results Preview:");
    ImGui::TextUnformatted(totalStocksText(state.cutPlan).c_str());
    for (const auto& [dimension, stocks] : state.cutPlan) {
        const int stockLength = state.stockLengths.at(dimension);
        ImGui::TextUnformatted(dimensionHeadingText(dimension, stockLength).c_str());
        // Only the stock lines in view are built; the others keep their place.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(stocks.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
                ImGui::TextUnformatted(
                    stockLineText(i + 1, stocks[static_cast<std::size_t>(i)], stockLength).c_str());
        ImGui::NewLine();
    }
}
