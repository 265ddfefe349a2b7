#pragma once

// The sections of the "Material Optimizer" window, top to bottom.

#include "WindowState.h"

void drawEntryForm(WindowState& state);
void drawPartsList(WindowState& state);

// The hint shown where a list has nothing to show.
void drawNoPartsHint();
