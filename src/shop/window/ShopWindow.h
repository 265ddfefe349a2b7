#pragma once

// The shop window, built on any ImGui context: the program adds the desktop
// window and the GPU renderer around it, tests their own input.

#include "ShopState.h"

// One frame of the window, filling the display.
void drawShop(ShopState& state);

// The parts of the window, each over the state (ShopWindow.cpp lays them out).
void drawCutList(ShopState& state);
void drawStock(ShopState& state);
void drawSettings(ShopState& state);
void drawPlan(ShopState& state);
void drawOutputs(ShopState& state);
void drawMessages(ShopState& state);
