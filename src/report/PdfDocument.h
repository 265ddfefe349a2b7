#pragma once

#include "ReportFonts.h"
#include "ReportLayout.h"
#include "ReportSections.h"

#include <functional>

// Makes a PDF document, lets `draw` fill it through a layout that holds
// the document and the report's two fonts (see ReportFonts.h; the shop
// sheet's from `fonts`), and gives it as bytes with the warnings of its
// fonts; or why not, when the library could not start or reported an
// error.
RenderedReport renderDocument(ReportLook look, const FontFiles& fonts, const std::function<void(ReportLayout&)>& draw);
