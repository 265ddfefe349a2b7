#include "WindowSections.h"

#include <imgui.h>

#include <algorithm>
#include <climits>

// ImGui parses an int field's text straight into an int, so 4294967297
// wraps to 1. The text is read as a 64-bit number instead (which saturates
// rather than wraps) and clamped to the int range.
bool inputWholeNumber(const char* label, int* value)
{
    static constexpr long long kStep = 1;
    static constexpr long long kFastStep = 100;
    long long wide = *value;
    if (!ImGui::InputScalar(label, ImGuiDataType_S64, &wide, &kStep, &kFastStep, "%lld"))
        return false;
    *value = static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
    return true;
}
