#include "CutListEditing.h"
#include "WindowSections.h"

#include <imgui.h>

#include <string>

void drawNoPartsHint()
{
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    ImGui::TextUnformatted("No parts added.");
    ImGui::PopStyleColor(1);
}

void drawPartsList(WindowState& state)
{
    ImGui::NewLine();
    ImGui::Separator();
    ImGui::NewLine();
    ImGui::TextUnformatted("Parts List:");

    if (state.cutList.empty())
        drawNoPartsHint();
    for (std::size_t i = 0; i < state.cutList.size(); ++i) {
        ImGui::Bullet();
        ImGui::TextUnformatted(partRowText(state.cutList[i]).c_str());
        ImGui::SameLine();
        const std::string deleteLabel = "Delete##" + std::to_string(i);
        if (ImGui::SmallButton(deleteLabel.c_str())) {
            deletePart(state, i);
            break;  // the rows below have moved; they are built again next frame
        }
    }
}
