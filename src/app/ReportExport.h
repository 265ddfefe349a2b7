#pragma once

#include "WindowState.h"

// "Generate PDF": writes the report of the plan on show to a new file in the
// Downloads folder, then asks for the "PDF Saved" dialog and opens the file
// in the document viewer, or, when the file was not written, asks for the
// "PDF Not Saved" dialog with the reason.
void exportReport(WindowState& state);
