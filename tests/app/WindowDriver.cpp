/*
 * Runs the optimizer's window in an ImGui context without a backend, feeds it mouse and keyboard
 * input, and turns the text it drew back into strings. Input written to ImGuiIO takes effect in
 * the next frame(), so the acting methods run the frames their effect needs. Presses on items go
 * through locate(), which finds an item by its ID path and scrolls it into view. The reading
 * methods go through readLines(), which decodes the last frame's draw data, so a change shows only
 * once a frame has drawn it.
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include "WindowDriver.h"

#include "MaterialWindow.h"

#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kMainWindow = "Material Optimizer";

// The combo's list is a popup window that ImGui names after the popup depth.
constexpr const char* kComboPopup = "##Combo_00";

}  // namespace

ItemPath button(const std::string& label) { return {kMainWindow, {label}}; }
ItemPath numberField(const std::string& label) { return {kMainWindow, {label, ""}}; }
ItemPath stockLengthField(const std::string& dimension) { return {kMainWindow, {dimension, dimension, ""}}; }
ItemPath stockLengthStep(const std::string& dimension, const char* step)
{
    return {kMainWindow, {dimension, dimension, step}};
}
ItemPath comboEntry(const std::string& label) { return {kComboPopup, {label}}; }
ItemPath dialogButton(const std::string& dialog, const std::string& label) { return {dialog, {label}}; }

// CreateContext makes the new context current only when none is, so one driver has to be gone
// before the next is made. The state is held by reference and must outlive the driver.
WindowDriver::WindowDriver(WindowState& state, Options options)
    : state_(state), options_(options), context_(ImGui::CreateContext())
{
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a test leaves no settings file behind
    io.DisplaySize = options_.displaySize;
    io.DeltaTime = 1.0f / 60.0f;
#if IMGUI_VERSION_NUM < 18700
    // Older ImGui looks keys up in KeysDown through KeyMap; mapping each key to itself lets
    // pressKey() index the array by ImGuiKey.
    for (int key = 0; key < ImGuiKey_COUNT; ++key)
        io.KeyMap[key] = key;
#endif
    // Asking for the pixels builds the font atlas, which NewFrame needs and a renderer backend
    // would otherwise see to; the pixels themselves go unused.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    // A new window stays hidden for its first frame while ImGui sizes it.
    frame();
    frame();
}

WindowDriver::~WindowDriver() { ImGui::DestroyContext(context_); }

void WindowDriver::frame()
{
    ImGui::NewFrame();
    if (options_.fillDisplay) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(options_.displaySize);
    }
    drawMaterialOptimizer(state_);
    ImGui::Render();
}

// Rebuilds the item's ID as ImGui does, hashing each label with the previous ID as seed, starting
// from the window's own ID. The search runs frames, takes the navigation focus and may leave the
// window scrolled to the item.
bool WindowDriver::locate(const ItemPath& item, ImVec2& centre)
{
    ImGuiWindow* window = ImGui::FindWindowByName(item.window.c_str());
    // ImGui remembers windows that are no longer drawn, such as a closed popup; Active tells
    // whether the last frame built this one.
    if (window == nullptr || !window->Active)
        return false;
    ImGuiID id = window->IDStack.back();
    for (const std::string& label : item.ids)
        id = ImGui::GetIDWithSeed(label.c_str(), nullptr, id);

    // Making the item the navigation target has ImGui record its rectangle
    // when a frame builds it. Long lists build only the rows in view, so
    // when the item is not built where the window is scrolled to, the
    // window is scrolled through from the top, a view at a time.
    const float startScroll = window->Scroll.y;
    auto builtAt = [&](float scroll) {
        // The scroll is a request that the next frame carries out; NavIdIsAlive, cleared when a
        // frame starts, then says whether that frame submitted the item.
        ImGui::SetScrollY(window, scroll);
        ImGui::SetFocusID(id, window);
        frame();
        return GImGui->NavId == id && GImGui->NavIdIsAlive;
    };
    bool found = builtAt(startScroll);
    // The frame has brought the scroll range up to date.
    const float step = window->InnerRect.GetHeight() * 0.8f;
    // Steps of 0.8 of the view overlap, so an item cut at one view's edge is inside the next. The
    // extra step in the bound gets the bottom visited: with a view of 400 and ScrollMax.y 700 the
    // positions are 0, 320, 640 and 960, the last clamped to 700.
    for (float scroll = 0; !found && scroll < window->ScrollMax.y + step; scroll += step)
        found = builtAt(std::min(scroll, window->ScrollMax.y));
    if (!found) {
        ImGui::SetScrollY(window, startScroll);
        frame();
        return false;
    }

    ImRect rect = ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]);
    // An item can be built yet lie outside the visible part; this centres it and reads its
    // rectangle again after the frame that moved it.
    if (!window->InnerClipRect.Contains(rect.GetCenter())) {
        ImGui::SetScrollFromPosY(window, rect.GetCenter().y - window->Pos.y, 0.5f);
        ImGui::SetFocusID(id, window);
        frame();
        rect = ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]);
    }
    centre = rect.GetCenter();
    return window->InnerClipRect.Contains(centre);
}

bool WindowDriver::exists(const ItemPath& item)
{
    ImVec2 centre;
    return locate(item, centre);
}

ImVec2 WindowDriver::centreOf(const ItemPath& item)
{
    ImVec2 centre;
    if (!locate(item, centre)) {
        std::string path;
        for (const std::string& id : item.ids)
            path += " / \"" + id + "\"";
        ADD_FAILURE() << "no item" << path << " in window \"" << item.window << "\"";
    }
    return centre;
}

void WindowDriver::pressAndRelease(const ItemPath& item, bool ctrl)
{
    // One frame hovers, one presses and one releases, since ImGui detects presses and releases by
    // comparing the mouse button with the previous frame.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = centreOf(item);
    setCtrl(ctrl);
    // A second apart from any earlier press, so that two presses in a row
    // are not taken for a double click.
    io.DeltaTime = 1.0f;
    frame();
    io.DeltaTime = 1.0f / 60.0f;
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
    setCtrl(false);
}

void WindowDriver::drag(ImVec2 from, ImVec2 to)
{
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = from;
    io.DeltaTime = 1.0f;
    frame();
    io.DeltaTime = 1.0f / 60.0f;
    io.MouseDown[0] = true;
    frame();
    // The button is already down at `from`, so what lies there is grabbed before the mouse moves.
    // From x 100 to 200 the frames see 110, 120 and so on up to 200.
    for (int step = 1; step <= 10; ++step) {
        io.MousePos = ImVec2(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10);
        frame();
    }
    io.MouseDown[0] = false;
    frame();
}

ImVec2 WindowDriver::windowPos(const std::string& window) const { return ImGui::FindWindowByName(window.c_str())->Pos; }
ImVec2 WindowDriver::windowSize(const std::string& window) const
{
    return ImGui::FindWindowByName(window.c_str())->Size;
}
float WindowDriver::windowScrollY(const std::string& window) const
{
    return ImGui::FindWindowByName(window.c_str())->Scroll.y;
}

void WindowDriver::scrollToBottom(const std::string& window)
{
    ImGuiWindow* found = ImGui::FindWindowByName(window.c_str());
    ImGui::SetScrollY(found, found->ScrollMax.y);
    frame();
    // The first frame may have changed ScrollMax, so the scroll is asked for again with the new
    // range.
    ImGui::SetScrollY(found, found->ScrollMax.y);
    frame();
}

void WindowDriver::click(const ItemPath& item, bool ctrl)
{
    pressAndRelease(item, ctrl);
    frame();
}

void WindowDriver::setCtrl(bool down)
{
#if IMGUI_VERSION_NUM >= 18700
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, down);
#else
    ImGui::GetIO().KeyCtrl = down;
#endif
}

bool WindowDriver::popupOpen(const std::string& name) const
{
    // popup.Window stays null between OpenPopup and the popup's first Begin, so a popup only
    // counts once it has been drawn.
    for (const ImGuiPopupData& popup : GImGui->OpenPopupStack)
        if (popup.Window != nullptr && name == popup.Window->Name)
            return true;
    return false;
}

void WindowDriver::pressKey(ImGuiKey key, bool ctrl)
{
    ImGuiIO& io = ImGui::GetIO();
    setCtrl(ctrl);
#if IMGUI_VERSION_NUM >= 18700
    io.AddKeyEvent(key, true);
    frame();
    io.AddKeyEvent(key, false);
#else
    io.KeysDown[io.KeyMap[key]] = true;
    frame();
    io.KeysDown[io.KeyMap[key]] = false;
#endif
    setCtrl(false);
    frame();
}

void WindowDriver::type(const ItemPath& field, const std::string& text)
{
    click(field);
    // Selects the old text, so that the characters typed next replace it; they get a frame of
    // their own before Enter ends the edit.
    pressKey(ImGuiKey_A, true);
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
    pressKey(ImGuiKey_Enter);
}

namespace {

// A drawn character with its offset inside the line taken off: lineY is the top of its text line,
// penX the pen position it was drawn from. `glyph` points into the font's own table.
struct Glyph {
    float lineY;
    float penX;
    const ImFontGlyph* glyph;
    ImU32 colour;
};

void appendUtf8(std::string& text, unsigned int codepoint)
{
    char bytes[5] = {};
    ImTextCharToUtf8(bytes, codepoint);
    text += bytes;
}

// Every glyph quad of a draw list: ImFont::RenderText writes the corners
// (x0,y0) (x1,y0) (x1,y1) (x0,y1) with the glyph's UV rectangle, which
// identifies the glyph in the atlas.
std::vector<Glyph> glyphsOf(const ImDrawList& list, const ImFont& font)
{
    std::vector<Glyph> glyphs;
    const ImVector<ImDrawVert>& vertices = list.VtxBuffer;
    // Other shapes share the buffer, so the scan moves one vertex at a time until four match a
    // glyph, then skips the quad: 3 here and 1 by the loop.
    for (int i = 0; i + 3 < vertices.Size; ++i) {
        for (const ImFontGlyph& glyph : font.Glyphs) {
            if (!glyph.Visible || vertices[i].uv.x != glyph.U0 || vertices[i].uv.y != glyph.V0 ||
                vertices[i + 2].uv.x != glyph.U1 || vertices[i + 2].uv.y != glyph.V1)
                continue;
            // With X0 1 and Y0 3, a corner at (101, 53) gives penX 100 and lineY 50.
            glyphs.push_back({vertices[i].pos.y - glyph.Y0, vertices[i].pos.x - glyph.X0, &glyph, vertices[i].col});
            i += 3;
            break;
        }
    }
    return glyphs;
}

}  // namespace

std::vector<WindowDriver::ShownLine> WindowDriver::readLines(const std::string& window) const
{
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    const float spaceAdvance = font.GetCharAdvance(' ');
    std::vector<Glyph> glyphs;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list)
        if (data->CmdLists[list]->_OwnerName != nullptr && window == data->CmdLists[list]->_OwnerName) {
            const std::vector<Glyph> more = glyphsOf(*data->CmdLists[list], font);
            glyphs.insert(glyphs.end(), more.begin(), more.end());
        }
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.lineY != b.lineY ? a.lineY < b.lineY : a.penX < b.penX; });

    // Items of one row may sit a pixel or two apart vertically; rows are a
    // whole line height apart.
    std::vector<ShownLine> lines;
    float lineY = -1e9f;
    float penEnd = 0.0f;
    for (const Glyph& glyph : glyphs) {
        // Measured from the line's first glyph, not the previous one: tops at 50 and 52 share a
        // row, 67 starts another. The far negative start makes the first glyph open a line, so
        // lines.back() exists in the other branch.
        if (glyph.lineY - lineY > 3.0f) {
            lines.push_back({std::string(), glyph.colour});
            lineY = glyph.lineY;
        } else {
            // Spaces inside a text advance the pen by whole space widths;
            // any other gap separates two items and reads as one space.
            const float spaces = (glyph.penX - penEnd) / spaceAdvance;
            // With a space 7 wide and penEnd 70, a glyph at 70 gets no space, one at 84 gets two,
            // and one at 78, 1.14 spaces on, gets a single one.
            const bool typed = std::fabs(spaces - std::round(spaces)) < 0.01f;
            const long count = typed ? std::lround(spaces) : 1;
            lines.back().text.append(static_cast<std::size_t>(std::max(count, 0L)), ' ');
        }
        appendUtf8(lines.back().text, glyph.glyph->Codepoint);
        penEnd = glyph.penX + glyph.glyph->AdvanceX;
    }
    return lines;
}

std::vector<std::string> WindowDriver::shownLines(const std::string& window) const
{
    std::vector<std::string> lines;
    for (const ShownLine& line : readLines(window))
        lines.push_back(line.text);
    return lines;
}

std::string WindowDriver::shown(const std::string& window) const
{
    std::string text;
    for (const std::string& line : shownLines(window))
        text += line + "\n";
    return text;
}

bool WindowDriver::showsLine(const std::string& line, const std::string& window) const
{
    const std::vector<std::string> lines = shownLines(window);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

ImVec4 WindowDriver::colourOfLine(const std::string& line, const std::string& window) const
{
    for (const ShownLine& shownLine : readLines(window))
        if (shownLine.text == line)
            return ImGui::ColorConvertU32ToFloat4(shownLine.colour);
    ADD_FAILURE() << "no line \"" << line << "\" in window \"" << window << "\"";
    return ImVec4();
}
