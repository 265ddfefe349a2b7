#include "TextField.h"

#include <cstring>

namespace {

int resized(ImGuiInputTextCallbackData* data)
{
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

bool inputText(const char* label, std::string& text, ImGuiInputTextFlags flags)
{
    return ImGui::InputText(label, text.data(), text.capacity() + 1, flags | ImGuiInputTextFlags_CallbackResize,
                            resized, &text);
}

// Only one field takes the keyboard at a time: the text typed into it lives
// here until the user is done, whatever the job shows meanwhile.
ImGuiID activeField = 0;
std::string activeText;

}  // namespace

bool committedField(const char* label, const std::string& value, std::string& typed, float width, bool focus)
{
    const ImGuiID id = ImGui::GetID(label);
    std::string shown = value;
    std::string& text = activeField == id ? activeText : shown;
    if (width != 0)
        ImGui::SetNextItemWidth(width);
    if (focus)
        ImGui::SetKeyboardFocusHere();
    inputText(label, text, ImGuiInputTextFlags_AutoSelectAll);
    if (ImGui::IsItemActivated() && activeField != id) {
        activeField = id;
        activeText = text;
    }
    if (!ImGui::IsItemDeactivated() || activeField != id)
        return false;
    activeField = 0;
    // Escape takes the typing back.
    if (keyPressed(ImGuiKey_Escape) || activeText == value)
        return false;
    typed = activeText;
    return true;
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
