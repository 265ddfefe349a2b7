/*
 * Runs the shop window for tests without a screen: it feeds mouse, keys and text to ImGui, draws
 * frames, and reads the words back from the draw data. Input takes effect in the next frame, and
 * the finders see only the last frame drawn, so a change made straight to the state needs a
 * frame() before it can be found. The clipboard is a string of the driver, reached through a
 * file-wide pointer that the constructor sets.
 */
#include "ShopDriver.h"

#include "ShopWindow.h"

#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

namespace {

// The ImGui callbacks are plain functions and get no driver, so they find its clipboard here. A
// newly made driver takes the pointer over.
std::string* driverClipboard = nullptr;

#if IMGUI_VERSION_NUM >= 19110
const char* clipboardText(ImGuiContext*) { return driverClipboard->c_str(); }
void setClipboardText(ImGuiContext*, const char* text) { *driverClipboard = text; }
#else
const char* clipboardText(void*) { return driverClipboard->c_str(); }
void setClipboardText(void*, const char* text) { *driverClipboard = text; }
#endif

// Placed by pen position, not by the quad's edges: the blank margin beside a letter differs from
// glyph to glyph, while pen plus advance is where the next letter of the same text starts.
struct Glyph {
    int list;       // the draw list, of one window: text of two windows never joins
    float lineY;    // the top of its line
    float pen;      // where the pen stood before it
    float advance;  // and how far it moves the pen
    ImVec2 end;     // the quad's bottom right
    unsigned int codepoint;
};

// Text quads carry their glyph's UV rectangle; other shapes the atlas's
// white pixel. A glyph is known by the corner of its rectangle.
std::vector<Glyph> glyphsDrawn()
{
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    std::map<std::pair<float, float>, const ImFontGlyph*> byCorner;
    // Invisible glyphs such as the space draw no quad, so spaces have to be worked out later from
    // the gaps.
    for (const ImFontGlyph& glyph : font.Glyphs)
        if (glyph.Visible)
            byCorner[{glyph.U0, glyph.V0}] = &glyph;
    std::vector<Glyph> glyphs;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList& list = *data->CmdLists[l];
        // The clip rectangle each vertex is drawn under.
        std::vector<const ImVec4*> clipOf(static_cast<std::size_t>(list.VtxBuffer.Size), nullptr);
        // Vertices that no command uses keep a null clip and are passed over below.
        for (const ImDrawCmd& command : list.CmdBuffer)
            for (unsigned int i = command.IdxOffset; i < command.IdxOffset + command.ElemCount; ++i)
                clipOf[list.IdxBuffer[static_cast<int>(i)] + command.VtxOffset] = &command.ClipRect;
        // ImFont::RenderText writes a glyph's corners (x0,y0) (x1,y0) (x1,y1) (x0,y1).
        for (int v = 0; v + 3 < list.VtxBuffer.Size; ++v) {
            const ImDrawVert& first = list.VtxBuffer[v];
            const ImDrawVert& third = list.VtxBuffer[v + 2];
            const auto known = byCorner.find({first.uv.x, first.uv.y});
            const ImVec4* clip = clipOf[static_cast<std::size_t>(v)];
            if (known == byCorner.end() || clip == nullptr || first.uv.x == third.uv.x)
                continue;
            // Together with the loop's own step this skips all four corners. It comes before the
            // clip test so that a hidden glyph's other corners are not tried as new ones.
            v += 3;
            // A glyph counts as visible when its middle is inside the clip rectangle, so text
            // scrolled out of view is not reported.
            const ImVec2 middle((first.pos.x + third.pos.x) / 2, (first.pos.y + third.pos.y) / 2);
            if (middle.x < clip->x || middle.x > clip->z || middle.y < clip->y || middle.y > clip->w)
                continue;
            // Taking off the glyph's own offset gives the pen back: a quad at x 101 with X0 of 1
            // was drawn with the pen at 100.
            const ImFontGlyph& glyph = *known->second;
            glyphs.push_back(
                {l, first.pos.y - glyph.Y0, first.pos.x - glyph.X0, glyph.AdvanceX, third.pos, glyph.Codepoint});
        }
    }
    return glyphs;
}

void appendUtf8(std::string& text, unsigned int codepoint)
{
    char bytes[5] = {};
    ImTextCharToUtf8(bytes, codepoint);
    text += bytes;
}

}  // namespace

// CreateContext makes the new context current only if there is none, so an earlier driver must be
// gone before GetIO can mean this one.
ShopDriver::ShopDriver(ShopState& state, ImVec2 displaySize) : state_(state), context_(ImGui::CreateContext())
{
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a test leaves no layout file behind
    io.DisplaySize = displaySize;
    io.DeltaTime = 1.0f / 60.0f;
    driverClipboard = &clipboard;
#if IMGUI_VERSION_NUM >= 19110
    ImGui::GetPlatformIO().Platform_GetClipboardTextFn = clipboardText;
    ImGui::GetPlatformIO().Platform_SetClipboardTextFn = setClipboardText;
#else
    io.GetClipboardTextFn = clipboardText;
    io.SetClipboardTextFn = setClipboardText;
#endif
#if IMGUI_VERSION_NUM < 18700
    // KeyMap gives each key its place in KeysDown; here a key's place is its own value.
    for (int key = 0; key < ImGuiKey_COUNT; ++key)
        io.KeyMap[key] = key;
#endif
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Called to build the font atlas, which NewFrame needs and a renderer would otherwise see to.
    // The pixels are not used.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    // ImGui sizes some items from what the frame before measured, so the second frame settles the
    // layout.
    frame();
    frame();
}

ShopDriver::~ShopDriver() { ImGui::DestroyContext(context_); }

void ShopDriver::frame()
{
    ImGui::NewFrame();
    drawShop(state_);
    ImGui::Render();
    // The worker thread gets a moment, as between a window's frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Draws frames until the worker is idle and the state holds a plan, or returns false at the
// timeout. The two frames after that put the plan into the draw data that the finders read.
bool ShopDriver::planned(std::chrono::milliseconds timeout)
{
    if (!frameUntil([&] { return !state_.worker->running() && state_.plan.has_value(); }, timeout))
        return false;
    frame();
    frame();
    return true;
}

// Sorts the glyphs by window, line and pen, then joins neighbours into runs by the gap between
// them. With a space 10 wide, a gap up to 5 joins letters, one up to 16 becomes a space, and a
// wider one starts a new run.
std::vector<ShopDriver::Shown> ShopDriver::shown() const
{
    std::vector<Glyph> glyphs = glyphsDrawn();
    // Items of one row may sit a pixel or two apart vertically.
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        if (a.list != b.list)
            return a.list < b.list;
        return std::fabs(a.lineY - b.lineY) > 3 ? a.lineY < b.lineY : a.pen < b.pen;
    });
    const float space = ImGui::GetIO().Fonts->Fonts[0]->GetCharAdvance(' ');
    std::vector<Shown> runs;
    ImVec2 from, to;
    // Sets the place of the run just ended, so it must run before a new one is pushed and once
    // more after the last glyph.
    const auto finish = [&] {
        if (!runs.empty())
            runs.back().centre = ImVec2((from.x + to.x) / 2, (from.y + to.y) / 2), runs.back().left = from.x;
    };
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const Glyph& glyph = glyphs[g];
        const Glyph* before = g > 0 ? &glyphs[g - 1] : nullptr;
        const float gap = before ? glyph.pen - (before->pen + before->advance) : 0;
        // A run is text drawn in one piece: words a space or so apart.
        if (!before || before->list != glyph.list || std::fabs(glyph.lineY - before->lineY) > 3 || gap > space * 1.6f ||
            gap < -1) {
            finish();
            runs.push_back({{}, {}});
            from = ImVec2(glyph.pen, glyph.lineY);
        } else if (gap > space * 0.5f) {
            runs.back().text += ' ';
        }
        appendUtf8(runs.back().text, glyph.codepoint);
        to = ImVec2(glyph.pen + glyph.advance, glyph.end.y);
    }
    finish();
    return runs;
}

std::optional<ImVec2> ShopDriver::find(const std::string& text, int nth) const
{
    // nth counts from 0 and goes down only on a match, since && stops at a different text. With
    // nth 1 the first match is passed over and the second returned.
    for (const Shown& run : shown())
        if (run.text == text && nth-- == 0)
            return run.centre;
    return std::nullopt;
}

// ImGui draws a field's label to its right, so the point lies left of the label by the style's
// spacing and 20 pixels more, inside the field. "Kerf" also finds a label that goes on after a
// space.
std::optional<ImVec2> ShopDriver::fieldLabelled(const std::string& label) const
{
    for (const Shown& run : shown())
        if (run.text == label || run.text.rfind(label + " ", 0) == 0)
            return ImVec2(run.left - ImGui::GetStyle().ItemInnerSpacing.x - 20, run.centre.y);
    return std::nullopt;
}

bool ShopDriver::showsPart(const std::string& part) const
{
    const std::vector<Shown> runs = shown();
    return std::any_of(runs.begin(), runs.end(),
                       [&](const Shown& run) { return run.text.find(part) != std::string::npos; });
}

void ShopDriver::click(const std::string& text, int nth)
{
    const std::optional<ImVec2> at = find(text, nth);
    if (!at) {
        ADD_FAILURE() << "\"" << text << "\" is not on the window";
        return;
    }
    clickAt(*at);
}

// Moving, pressing and releasing each get a frame, so ImGui sees the pointer over the item before
// the button changes.
void ShopDriver::clickAt(ImVec2 at)
{
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    frame();
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
    // Apart from the next click, which would otherwise make a double click.
    io.MousePos = ImVec2(-1, -1);
    // 40 frames of 1/60 s are about 0.67 s of ImGui's time, past its default double click time of
    // 0.30 s.
    for (int i = 0; i < 40; ++i)
        frame();
    io.MousePos = at;
    frame();
}

void ShopDriver::hover(ImVec2 at)
{
    ImGui::GetIO().MousePos = at;
    frame();
    frame();
}

// The characters go to the field that has the focus, so click one first.
void ShopDriver::type(const std::string& text)
{
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
}

void ShopDriver::setModifiers(bool ctrl, bool shift)
{
#if IMGUI_VERSION_NUM >= 18700
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, ctrl);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, shift);
#else
    ImGui::GetIO().KeyCtrl = ctrl;
    ImGui::GetIO().KeyShift = shift;
#endif
}

// The key is down for exactly one frame, and key and modifiers are released before the last one,
// so nothing stays held for the next call.
void ShopDriver::press(ImGuiKey key, bool ctrl, bool shift)
{
    ImGuiIO& io = ImGui::GetIO();
    setModifiers(ctrl, shift);
#if IMGUI_VERSION_NUM >= 18700
    io.AddKeyEvent(key, true);
    frame();
    io.AddKeyEvent(key, false);
#else
    io.KeysDown[io.KeyMap[key]] = true;
    frame();
    io.KeysDown[io.KeyMap[key]] = false;
#endif
    setModifiers(false, false);
    frame();
}

// The letter must be a capital: 'C' - 'A' is 2, which gives ImGuiKey_C.
void ShopDriver::pressLetter(char letter, bool ctrl, bool shift)
{
#if IMGUI_VERSION_NUM >= 18700
    press(static_cast<ImGuiKey>(ImGuiKey_A + (letter - 'A')), ctrl, shift);
#else
    // The native key codes the program's backend uses: GLFW's, the capitals.
    ImGuiIO& io = ImGui::GetIO();
    // Same steps as press, written out because the letter's code indexes KeysDown directly,
    // without KeyMap.
    setModifiers(ctrl, shift);
    io.KeysDown[static_cast<int>(letter)] = true;
    frame();
    io.KeysDown[static_cast<int>(letter)] = false;
    setModifiers(false, false);
    frame();
#endif
}
