#include "JobCheck.h"
#include "PlannedCuts.h"
#include "ShopWindow.h"
#include "TextField.h"

#include <imgui.h>

namespace {

constexpr const char* kColumnNames[] = {"Length", "Count", "Cost", "ID"};
constexpr StockColumn kColumns[] = {StockColumn::length, StockColumn::count, StockColumn::cost, StockColumn::id};

const CellProblem* problemOf(const JobProblems& problems, std::size_t row, int column)
{
    for (const CellProblem& problem : problems.stock)
        if (problem.row == row && (problem.column == column || problem.column < 0))
            return &problem;
    return nullptr;
}

void drawStockRow(ShopState& state, std::size_t row)
{
    const StockRow stock = state.document.job().stock[row];
    ImGui::TableNextRow();
    ImGui::PushID(static_cast<int>(row));
    for (int c = 0; c < 4; ++c) {
        ImGui::TableSetColumnIndex(c);
        const CellProblem* problem = problemOf(state.document.problems(), row, static_cast<int>(kColumns[c]));
        if (problem)
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.95f, 0.35f, 0.35f, 1));
        std::string typed;
        ImGui::PushID(c);
        if (committedField("##stock", cellOf(stock, kColumns[c]), typed))
            state.document.setStockCell(row, kColumns[c], typed);
        ImGui::PopID();
        if (problem) {
            ImGui::PopStyleColor();
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s", problem->what.c_str());
        }
    }
    ImGui::TableSetColumnIndex(4);
    bool rack = onRack(stock);
    if (ImGui::Checkbox("##rack", &rack))
        state.document.setStockOnRack(row, rack);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("On the rack: counted bars at no cost, cut before any bought");
    ImGui::TableSetColumnIndex(5);
    if (ImGui::SmallButton("Remove"))
        state.document.deleteStockRows({row});
    ImGui::PopID();
}

// The dimension's own kerf, trim and keep; empty: the job's.
void drawDimensionSaw(ShopState& state, const std::string& dimension)
{
    DimensionSaw saw{dimension, {}, {}, {}};
    for (const DimensionSaw& given : state.document.job().dimensionSaws)
        if (given.dimension == dimension)
            saw = given;
    const SawSettings& job = state.document.job().settings;
    struct Field {
        const char* name;
        std::string DimensionSaw::*own;
        const std::string& jobs;
    };
    const Field fields[] = {{"Kerf", &DimensionSaw::kerf, job.kerf},
                            {"Trim", &DimensionSaw::trim, job.trim},
                            {"Keep", &DimensionSaw::keep, job.keep}};
    for (const auto& [name, field, hint] : fields) {
        ImGui::SameLine();
        ImGui::TextUnformatted(name);
        ImGui::SameLine();
        std::string typed;
        ImGui::PushID(name);
        if (committedField("##saw", saw.*field, typed, 90)) {
            DimensionSaw changed = saw;
            changed.*field = typed;
            state.document.setDimensionSaw(changed);
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("Empty: the job's (%s)", hint.empty() ? "none" : hint.c_str());
        ImGui::PopID();
    }
}

}  // namespace

void drawStock(ShopState& state)
{
    const Job& job = state.document.job();
    const std::vector<std::string> dimensions = dimensionsOf(job);
    if (dimensions.empty())
        ImGui::TextDisabled("The stock of each dimension of the cut list shows here.");
    const LengthUnit unit = unitOf(job.settings);
    const LengthFormat format{unit, job.settings.decimalInches};
    for (const std::string& dimension : dimensions) {
        ImGui::PushID(dimension.c_str());
        if (ImGui::CollapsingHeader(dimension.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::TextUnformatted("Saw:");
            drawDimensionSaw(state, dimension);
            std::vector<std::size_t> rows;
            for (std::size_t r = 0; r < state.document.job().stock.size(); ++r)
                if (trimmed(state.document.job().stock[r].dimension) == dimension)
                    rows.push_back(r);
            if (rows.empty())
                ImGui::TextDisabled("No stock given: bars of %s, as many as needed, as tilsa-plan assumes.",
                                    format.text(defaultStockLength(unit)).c_str());
            else if (ImGui::BeginTable("Stock", 6, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
                for (const char* name : kColumnNames)
                    ImGui::TableSetupColumn(name);
                ImGui::TableSetupColumn("Rack", ImGuiTableColumnFlags_WidthFixed);
                ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed);
                ImGui::TableHeadersRow();
                for (std::size_t r : rows)
                    if (r < state.document.job().stock.size())
                        drawStockRow(state, r);
                ImGui::EndTable();
            }
            if (ImGui::Button("Add a stock length"))
                state.document.insertStockRows(state.document.job().stock.size(),
                                               {StockRow{dimension, "", "", "", ""}});
            ImGui::SameLine();
            ImGui::TextDisabled("Count empty: as many as needed. Cost empty: the length.");
        }
        ImGui::PopID();
    }
}
