#pragma once

// Text fields over values the job holds. The job changes only when the user
// is done with a field (Enter, Tab or leaving it), so that typing a length
// is one edit to undo, not one per key.

#include <imgui.h>

#include <string>

// Draws the field for `value`; true once the user is done with it and has
// changed it, with the text typed in `typed`. `focus` gives it the keyboard.
bool committedField(const char* label, const std::string& value, std::string& typed, float width = -1,
                    bool focus = false);

// A letter key pressed this frame (with or without modifiers): 'Z', 'S'.
bool letterPressed(char letter);
// A named key (ImGuiKey_Escape, ImGuiKey_Delete) pressed this frame.
bool keyPressed(ImGuiKey key, bool repeat = true);
