/*
 * Draws the plan tab from state.picture: the summary, then a scrolling list of dimension headings
 * and bars to scale. itemsOf flattens the picture into rows of one height, so that only those in
 * view are drawn, and drawBar paints a bar and handles the mouse over its pieces. Hovering a piece
 * writes the hovered row, the selection and the anchor to ShopState, which is how the cut list
 * marks the same row.
 */
#include "ShopActions.h"
#include "ShopWindow.h"

#include <imgui.h>

#include <algorithm>

namespace {

const ImU32 kPiece = IM_COL32(120, 170, 220, 255);
const ImU32 kPieceHovered = IM_COL32(240, 210, 110, 255);
const ImU32 kOutline = IM_COL32(30, 30, 30, 255);
const ImU32 kTrim = IM_COL32(110, 110, 110, 255);
const ImU32 kKerf = IM_COL32(200, 60, 60, 255);
const ImU32 kEnd = IM_COL32(60, 60, 60, 255);
const ImU32 kKeep = IM_COL32(90, 170, 90, 255);
const ImU32 kText = IM_COL32(10, 10, 10, 255);

// A row of the bars' list: a dimension's heading, or one of its bars.
struct Item {
    std::size_t dimension;
    std::optional<std::size_t> bar;
};

// An item without a bar is a heading. Two dimensions with 2 and 1 bars give five items: heading,
// bar, bar, heading, bar.
std::vector<Item> itemsOf(const PlanPicture& picture)
{
    std::vector<Item> items;
    for (std::size_t d = 0; d < picture.dimensions.size(); ++d) {
        items.push_back({d, std::nullopt});
        for (std::size_t b = 0; b < picture.dimensions[d].bars.size(); ++b)
            items.push_back({d, b});
    }
    return items;
}

void drawBar(ShopState& state, const DimensionPicture& dimension, const BarPicture& bar, float width)
{
    const std::string heading =
        (bar.count == 1 ? "Bar " + std::to_string(bar.first + 1)
                        : std::to_string(bar.count) + " bars as bar " + std::to_string(bar.first + 1)) +
        " | " + bar.stock;
    ImGui::TextUnformatted(heading.c_str());
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Taken after the heading's text, so the bar starts below it. Shapes added to the draw list do
    // not move the cursor; the Dummy at the end makes room for them.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetTextLineHeight() * 1.6f;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    for (const BarPicture::Span& span : bar.spans) {
        const ImVec2 from(origin.x + static_cast<float>(span.from) * width, origin.y);
        const ImVec2 to(origin.x + static_cast<float>(span.to) * width, origin.y + height);
        switch (span.kind) {
        case BarPicture::Span::trim: draw->AddRectFilled(from, to, kTrim); break;
        // A blade's width can come to less than a pixel, so a kerf is drawn at least one pixel
        // wide.
        case BarPicture::Span::kerf: draw->AddRectFilled(from, ImVec2(std::max(to.x, from.x + 1), to.y), kKerf); break;
        case BarPicture::Span::end: draw->AddRect(from, to, bar.keep ? kKeep : kEnd); break;
        case BarPicture::Span::piece: {
            // The right and bottom edges are left out, so a mouse on the border of two spans hits
            // only one of them.
            const bool hovered =
                ImGui::IsWindowHovered() && mouse.x >= from.x && mouse.x < to.x && mouse.y >= from.y && mouse.y < to.y;
            const std::size_t row = dimension.rows[span.demand];
            draw->AddRectFilled(from, to, hovered || state.hoveredRow == row ? kPieceHovered : kPiece);
            draw->AddRect(from, to, kOutline);
            const std::string& part = dimension.parts[span.demand];
            // The part and its length where they fit, else what fits of them.
            for (const std::string& text : {(part.empty() ? "" : "(" + part + ") ") + dimension.lengths[span.demand],
                                            dimension.lengths[span.demand], part}) {
                // The 4 pixels are a margin of 2 on either side: a text 35 wide fits a piece of
                // 40, one of 36 does not, and the next text is tried.
                if (text.empty() || ImGui::CalcTextSize(text.c_str()).x + 4 >= to.x - from.x)
                    continue;
                draw->AddText(ImVec2(from.x + 2, from.y + height * 0.2f), kText, text.c_str());
                break;
            }
            if (hovered) {
                // Hovering is enough to select: it replaces the selection with the piece's row, so
                // the row actions then work on that row.
                state.hoveredRow = row;
                state.selection = {row};
                state.anchor = row;
                ImGui::SetTooltip("Part %s\n%s\ncut-list row %zu", part.empty() ? "(none)" : part.c_str(),
                                  dimension.lengths[span.demand].c_str(), row + 1);
            }
            break;
        }
        }
    }
    const float end = origin.x + static_cast<float>(bar.length) * width;
    draw->AddRect(origin, ImVec2(end, origin.y + height), kOutline);
    draw->AddText(ImVec2(end + 6, origin.y + height * 0.2f), ImGui::GetColorU32(ImGuiCol_Text), bar.endText.c_str());
    // Reserves the width of the bar and its end text, so that the horizontal scrollbar reaches the
    // end of both.
    ImGui::Dummy(
        ImVec2(static_cast<float>(bar.length) * width + ImGui::CalcTextSize(bar.endText.c_str()).x + 12, height));
}

}  // namespace

void drawPlan(ShopState& state)
{
    if (!state.plan) {
        ImGui::TextDisabled("No plan yet: \"Plan\" plans the job.");
        return;
    }
    // Only the picture is made again; the plan itself stays as it is.
    if (ImGui::Checkbox("Equal bars once", &state.equalOnce))
        state.picture = pictureOf(*state.plan->cuts, state.equalOnce);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 10);
    ImGui::SliderFloat("Zoom", &state.zoom, 1, 16, "%.1fx", ImGuiSliderFlags_Logarithmic);
    const bool outOfDate = planOutOfDate(state);
    if (outOfDate) {
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(0.9f, 0.7f, 0.3f, 1), "Out of date: the job has changed since this plan.");
    }
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, outOfDate ? 0.45f : 1.0f);
    for (const std::string& line : state.picture.summary)
        ImGui::TextUnformatted(line.c_str());
    ImGui::Separator();

    // Cleared in each frame that draws the plan, so the mark goes when the mouse leaves a piece;
    // drawBar sets it again while one is hovered.
    state.hoveredRow.reset();
    ImGui::BeginChild("Bars", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    // At zoom 1 the longest stock leaves 14 font sizes free for the end text. With 1000 pixels and
    // a font of 13 that is 818 for the bar, and 1636 at zoom 2.
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetFontSize() * 14) * state.zoom;
    const std::vector<Item> items = itemsOf(state.picture);
    // The clipper places items by this height, so headings and bars must both take exactly this
    // much. A change to the bar's height in drawBar has to be made here too.
    const float itemHeight =
        ImGui::GetTextLineHeightWithSpacing() + ImGui::GetTextLineHeight() * 1.6f + ImGui::GetStyle().ItemSpacing.y;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(items.size()), itemHeight);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const Item& item = items[static_cast<std::size_t>(i)];
            const DimensionPicture& dimension = state.picture.dimensions[item.dimension];
            ImGui::PushID(i);
            if (!item.bar) {
                ImGui::TextUnformatted(dimension.dimension.c_str());
                ImGui::TextDisabled("%s", dimension.proven.c_str());
                // Fills the heading up to the height of a bar item. With text lines of 13 and a
                // spacing of 4 an item is 41.8 high: two lines take 34, this 3.8, and the spacing
                // after it 4.
                ImGui::Dummy(ImVec2(0, itemHeight - 2 * ImGui::GetTextLineHeightWithSpacing() -
                                           ImGui::GetStyle().ItemSpacing.y));
            } else {
                // The lower limit keeps the bars visible where the window is narrower than the
                // space left for the end text.
                drawBar(state, dimension, dimension.bars[*item.bar], std::max(width, 50.0f));
            }
            ImGui::PopID();
        }
    ImGui::EndChild();
    ImGui::PopStyleVar();
}
