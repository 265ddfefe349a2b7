#pragma once

// The fonts a report prints in. The window's report keeps Helvetica and
// Helvetica-Bold in WinAnsi, as it always has. The shop sheet and the
// labels embed a Unicode TrueType font and print text as UTF-8, so that a
// name in Cyrillic, Greek or Hebrew prints as typed; a character the font
// lacks prints as its code point ("U+4E2D") and is named in a warning.

#include "ReportLayout.h"

#include <string>
#include <vector>

// Sets the layout's fonts for its look. Where a file of `files` cannot be
// loaded, the shop sheet prints in Helvetica, with one warning that names
// the file, and shows characters outside WinAnsi as their code points.
void loadFonts(ReportLayout& layout, const FontFiles& files, std::vector<std::string>& warnings);

// `utf8` as the shop sheet prints it, still in UTF-8: each character that
// its fonts lack as its code point (noted in layout.unprintable), set off
// from the characters beside it by a thin space. The window's report takes
// text as it is.
std::string printableText(const ReportLayout& layout, const std::string& utf8);

// `utf8` as the layout's fonts take it: printableText in the fonts'
// encoding; for the window in WinAnsi, "?" for what the encoding lacks.
std::string shownText(const ReportLayout& layout, const std::string& utf8);

// One warning per character of layout.unprintable, in code point order,
// where the fonts of `files` are the layout's.
std::vector<std::string> unprintableWarnings(const ReportLayout& layout, const FontFiles& files);
