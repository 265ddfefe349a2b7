#pragma once

#include <iosfwd>

// tilsa-plan's command line: reads the options, then runs the planner.
// Bad options give a usage message and status 2; --help, the manual.
int plannerMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
