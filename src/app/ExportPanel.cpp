#include "ReportExport.h"
#include "WindowSections.h"

#include <imgui.h>

namespace {

constexpr ImGuiWindowFlags kDialogFlags = ImGuiWindowFlags_AlwaysAutoResize;

// The body of an open modal dialog: its text and "OK", which alone closes it.
void drawMessage(const std::string& text)
{
    ImGui::TextUnformatted(text.c_str());
    if (ImGui::Button("OK"))
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace

void drawExport(WindowState& state)
{
    ImGui::SameLine();
    if (ImGui::Button("Generate PDF"))
        exportReport(state);

    if (state.show_pdf_popup) {
        ImGui::OpenPopup("PDF Saved");
        state.show_pdf_popup = false;
    }
    if (state.show_pdf_failed_popup) {
        ImGui::OpenPopup("PDF Not Saved");
        state.show_pdf_failed_popup = false;
    }
    if (ImGui::BeginPopupModal("PDF Saved", nullptr, kDialogFlags))
        drawMessage("PDF has been saved to:\n" + state.savedPath);
    if (ImGui::BeginPopupModal("PDF Not Saved", nullptr, kDialogFlags))
        drawMessage("PDF could not be saved to:\n" + state.savedPath + "\n" + state.saveFailure);
}
