#include "TextField.h"

#include <cstring>

namespace {

// Only one field takes the keyboard at a time: the text typed into it lives
// here until the user is done, whatever the job shows meanwhile.
ImGuiID activeField = 0;
std::string activeText;
bool tabbed = false;

int callback(ImGuiInputTextCallbackData* data)
{
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion)
        tabbed = true;
    return 0;
}

}  // namespace

FieldOutcome textField(const char* label, const std::string& value, std::string& typed, float width, bool focus)
{
    const ImGuiID id = ImGui::GetID(label);
    std::string shown = value;
    std::string& text = activeField == id ? activeText : shown;
    if (width != 0)
        ImGui::SetNextItemWidth(width);
    if (focus)
        ImGui::SetKeyboardFocusHere();
    tabbed = false;
    // Tab comes to the callback rather than moving the focus on its own.
    ImGui::InputText(label, text.data(), text.capacity() + 1,
                     ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackResize |
                         ImGuiInputTextFlags_CallbackCompletion,
                     callback, &text);
    if (ImGui::IsItemActivated() && activeField != id) {
        activeField = id;
        activeText = text;
    }
    FieldOutcome outcome;
    if (activeField != id)
        return outcome;
    if (tabbed)
        outcome.end = FieldEnd::tabbed;
    else if (ImGui::IsItemDeactivated())
        outcome.end = FieldEnd::left;
    else
        return outcome;
    activeField = 0;
    // Escape takes the typing back.
    outcome.changed = !keyPressed(ImGuiKey_Escape) && activeText != value;
    typed = activeText;
    return outcome;
}

bool letterPressed(char letter)
{
#if IMGUI_VERSION_NUM >= 18700
    return ImGui::IsKeyPressed(static_cast<ImGuiKey>(ImGuiKey_A + (letter - 'A')), false);
#else
    // GLFW's key codes of letters are their capitals, as ImGui's backend
    // puts them in KeysDown.
    return ImGui::IsKeyPressed(letter, false);
#endif
}

bool keyPressed(ImGuiKey key, bool repeat)
{
#if IMGUI_VERSION_NUM >= 18700
    return ImGui::IsKeyPressed(key, repeat);
#else
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), repeat);
#endif
}
