#pragma once

// What the benchmarks share: reproducible cut lists, the process's peak
// memory, and a headless ImGui context to build the window in.

#include "CutModel.h"
#include "WindowState.h"

#include <cstddef>
#include <string>

// `partCount` parts of one dimension, lengths uniform in [1, 150] inches
// rounded to `decimals` decimals, each of the given quantity.
CutList randomCutList(std::size_t partCount, int quantity, int decimals, const std::string& dimension = "1 x 1");

// Linux keeps the peak resident size of a process (VmHWM) and lets it be
// reset, so the peak of one step is measured in the process itself.
void resetPeakMemory();
std::size_t peakMemoryBytes();
std::size_t currentMemoryBytes();

// An ImGui context without backends, 800 x 600, in which the window is
// built a frame at a time.
class HeadlessWindow {
public:
    HeadlessWindow();
    ~HeadlessWindow();
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    void frame(WindowState& state);
    // Scrolls the window to `fraction` (0 top, 1 bottom) of its content.
    void scrollTo(float fraction);
};
