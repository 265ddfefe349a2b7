#include "BenchSupport.h"

#include "MaterialWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <fstream>
#include <random>

CutList randomCutList(std::size_t partCount, int quantity, int decimals, const std::string& dimension)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> length(1.0, 150.0);
    const double scale = std::pow(10.0, decimals);
    CutList parts;
    parts.reserve(partCount);
    for (std::size_t i = 0; i < partCount; ++i)
        parts.push_back({"P" + std::to_string(i), std::round(length(random) * scale) / scale, quantity, dimension});
    return parts;
}

namespace {

std::size_t statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stoul(line.substr(field.size() + 1));
    return 0;
}

}  // namespace

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
std::size_t peakMemoryBytes() { return statusKilobytes("VmHWM") * 1024; }
std::size_t currentMemoryBytes() { return statusKilobytes("VmRSS") * 1024; }

HeadlessWindow::HeadlessWindow()
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
}

HeadlessWindow::~HeadlessWindow() { ImGui::DestroyContext(); }

void HeadlessWindow::frame(WindowState& state)
{
    ImGui::NewFrame();
    // A window as large as the screen, as a user with a long list makes it.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(800, 600));
    drawMaterialOptimizer(state);
    ImGui::Render();
}

void HeadlessWindow::scrollTo(float fraction)
{
    ImGuiWindow* window = ImGui::FindWindowByName("Material Optimizer");
    ImGui::SetScrollY(window, window->ScrollMax.y * fraction);
}
