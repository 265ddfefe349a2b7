#pragma once

// The sections of the "Material Optimizer" window, top to bottom.

#include "WindowState.h"

void drawEntryForm(WindowState& state);
void drawPartsList(WindowState& state);
// The stock length of every dimension met so far, and "Optimize".
void drawStockLengths(WindowState& state);
// "Generate PDF" beside "Optimize", and the dialogs that follow it.
void drawExport(WindowState& state);
void drawResultsPreview(const WindowState& state);

// A blank line, a rule and another blank line above a section's title.
void drawSectionTitle(const char* title);

// An int field with "-" and "+" (Ctrl for steps of 100) whose typed value
// is clamped to the int range rather than wrapped. Returns whether it changed.
bool inputWholeNumber(const char* label, int* value);

// The hint shown where a list has nothing to show.
void drawNoPartsHint();
