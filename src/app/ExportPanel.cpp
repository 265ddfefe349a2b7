#include "ReportExport.h"
#include "WindowSections.h"

#include <imgui.h>

namespace {

// A modal dialog with a text and "OK", which alone closes it.
void drawMessageDialog(const char* name, const std::string& text)
{
    if (!ImGui::BeginPopupModal(name, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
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
    drawMessageDialog("PDF Saved", "PDF has been saved to:\n" + state.savedPath);
    drawMessageDialog("PDF Not Saved", "PDF could not be saved to:\n" + state.savedPath + "\n" + state.saveFailure);
}
