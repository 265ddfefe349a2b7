#include "ReportExport.h"
#include "WindowSections.h"

#include <imgui.h>

#include <string>

namespace {

constexpr ImGuiWindowFlags kDialogFlags = ImGuiWindowFlags_AlwaysAutoResize;

// A modal dialog with a text and "OK", which alone closes it. A set
// `requested` opens it (and is cleared); while open, it is built here from
// its begin to its end.
void drawMessageDialog(const char* title, bool& requested, const std::string& text)
{
    if (requested) {
        ImGui::OpenPopup(title);
        requested = false;
    }
    if (!ImGui::BeginPopupModal(title, nullptr, kDialogFlags))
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

    drawMessageDialog("PDF Saved", state.show_pdf_popup, "PDF has been saved to:\n" + state.savedPath);
    drawMessageDialog("PDF Not Saved", state.show_pdf_failed_popup,
                      "PDF could not be saved to:\n" + state.savedPath + "\n" + state.saveFailure);
}
