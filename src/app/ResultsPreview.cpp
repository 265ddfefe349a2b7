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
        for (std::size_t i = 0; i < stocks.size(); ++i)
            ImGui::TextUnformatted(stockLineText(static_cast<int>(i + 1), stocks[i], stockLength).c_str());
        ImGui::NewLine();
    }
}
