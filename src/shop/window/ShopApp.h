#pragma once

#include <string>

// The program: the desktop window "Tilsa Shop" around drawShop, redrawn
// until the user closes it. `file`, when given, is opened (a job) or
// imported (a CSV) first. Returns the exit status: 0 once closed, 1 when
// the window could not be started (said on standard error).
int runShop(const std::string& file);
