#pragma once

#include "WindowState.h"

// Builds the "Material Optimizer" window for one frame; call between
// ImGui::NewFrame and ImGui::Render. Every press takes effect at once, so the
// sections built after it in the same frame already see it.
void drawMaterialOptimizer(WindowState& state);
