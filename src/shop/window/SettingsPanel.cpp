/*
 * Draws the job's settings as fields and hands changes to the document. All widgets work on a copy
 * taken at the start of the frame and note in `changed` whether they were used. The copy goes back
 * as a whole at the end, so a frame makes at most one edit.
 */
#include "ShopWindow.h"
#include "TextField.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kUnits[] = {"in", "mm", "cm", "m"};
constexpr const char* kMethods[] = {"best", "ffd"};
// Same order as kMethods: the entry picked here is stored as the name at the same index there.
constexpr const char* kMethodNames[] = {"best: fewest bars or least cost, proven where it can",
                                        "ffd: first fit decreasing, at once"};
constexpr const char* kLabelSheets[] = {"letter-3x10", "a4-3x8"};

// A choice among `names` of a setting held as its name.
template <std::size_t N>
bool choose(const char* label, std::string& value, const char* const (&names)[N], const char* const (&shown)[N])
{
    // A value that is not among the names shows as the first entry, but stays as it is until the
    // user picks one. With the units, "mm" gives index 1.
    const auto at = std::find(std::begin(names), std::end(names), value);
    int index = at == std::end(names) ? 0 : static_cast<int>(at - std::begin(names));
    if (!ImGui::Combo(label, &index, shown, static_cast<int>(N)))
        return false;
    value = names[index];
    return true;
}

}  // namespace

void drawSettings(ShopState& state)
{
    SawSettings settings = state.document.job().settings;
    bool changed = false;
    const float width = ImGui::GetFontSize() * 14;
    const auto lengthField = [&](const char* label, std::string& value, const char* help) {
        std::string typed;
        if (committedField(label, value, typed, width)) {
            value = typed;
            changed = true;
        }
        ImGui::SameLine();
        ImGui::TextDisabled("%s", help);
    };
    ImGui::SetNextItemWidth(width);
    changed |= choose("Units", settings.units, kUnits, kUnits);
    ImGui::SameLine();
    ImGui::TextDisabled("of lengths typed without one, and of every length shown");
    lengthField("Kerf", settings.kerf, "the blade's width, lost at every cut");
    lengthField("Trim", settings.trim, "cut off each bar's end first");
    lengthField("Keep", settings.keep, "offcuts at least this long go back to the rack; empty: every offcut");
    // Both radio buttons share this number, so that choosing one turns the other off.
    int decimals = settings.decimalInches ? 1 : 0;
    changed |= ImGui::RadioButton("Fractions (23 5/8\")", &decimals, 0);
    ImGui::SameLine();
    changed |= ImGui::RadioButton("Decimals (23.625\")", &decimals, 1);
    settings.decimalInches = decimals == 1;
    ImGui::SetNextItemWidth(width * 2);
    changed |= choose("Method", settings.method, kMethods, kMethodNames);
    ImGui::SetNextItemWidth(width);
    double limit = settings.timeLimit;
    // Zero or a negative number is not taken, and the setting keeps its last value.
    if (ImGui::InputDouble("Time limit (s)", &limit, 1, 10, "%.0f") && limit > 0) {
        settings.timeLimit = limit;
        changed = true;
    }
    changed |= ImGui::Checkbox("Fewer different bars (the same plan value, fewer set-ups)", &settings.fewerPatterns);
    changed |= ImGui::Checkbox("Equal bars once on the sheet, with their count", &settings.groupBars);
    ImGui::SetNextItemWidth(width);
    changed |= choose("Label sheet", settings.labelSheet, kLabelSheets, kLabelSheets);
    // These belong to the settings the document holds now, before this frame's change is handed
    // over.
    for (const std::string& problem : state.document.problems().settings)
        ImGui::TextColored(ImVec4(0.95f, 0.35f, 0.35f, 1), "%s", problem.c_str());
    // A click on the radio button already chosen also sets `changed`; the comparison keeps it from
    // reaching the document as an edit.
    if (changed && settings != state.document.job().settings)
        state.document.setSettings(settings);
}
