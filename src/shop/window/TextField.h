#pragma once

// Text fields over values the job holds. The job changes only when the user
// is done with a field (Enter, Tab or leaving it), so that typing a length
// is one edit to undo, not one per key.

#include <imgui.h>

#include <string>

// How the user left a field, if they did this frame.
enum class FieldEnd { editing, left, tabbed };

struct FieldOutcome {
    FieldEnd end = FieldEnd::editing;
    bool changed = false;  // what they typed differs from the value (not on Escape)
};

// Draws the field for `value`, with the text typed in `typed` once the user
// is done. `focus` gives it the keyboard. Tab ends the field too, for the
// caller to move on.
FieldOutcome textField(const char* label, const std::string& value, std::string& typed, float width = -1,
                       bool focus = false);

// The same, true once the user is done with the field and has changed it.
inline bool committedField(const char* label, const std::string& value, std::string& typed, float width = -1,
                           bool focus = false)
{
    const FieldOutcome outcome = textField(label, value, typed, width, focus);
    return outcome.end != FieldEnd::editing && outcome.changed;
}

// A letter key pressed this frame (with or without modifiers): 'Z', 'S'.
bool letterPressed(char letter);
// A named key (ImGuiKey_Escape, ImGuiKey_Delete) pressed this frame.
bool keyPressed(ImGuiKey key, bool repeat = true);
