#include "CutListEditing.h"
#include "WindowSections.h"

#include <imgui.h>

#include <string>

void drawSectionTitle(const char* title)
{
    ImGui::NewLine();
    ImGui::Separator();
    ImGui::NewLine();
    ImGui::TextUnformatted(title);
}

void drawNoPartsHint()
{
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    ImGui::TextUnformatted("No parts added.");
    ImGui::PopStyleColor(1);
}

void drawPartsList(WindowState& state)
{
    drawSectionTitle("Parts List:");

    if (state.cutList.empty())
        drawNoPartsHint();
    // Rows out of view are only counted, not built: a long list stays cheap.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(state.cutList.size()));
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            ImGui::Bullet();
            ImGui::TextUnformatted(partRowText(state.cutList[static_cast<std::size_t>(i)]).c_str());
            ImGui::SameLine();
            const std::string deleteLabel = "Delete##" + std::to_string(i);
            if (ImGui::SmallButton(deleteLabel.c_str())) {
                deletePart(state, static_cast<std::size_t>(i));
                // The rows below have moved up; they are built again next frame.
                clipper.End();
                return;
            }
        }
    }
}
