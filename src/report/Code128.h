#pragma once

// Code 128 symbols, encoded by zint, as the modules a label draws.

#include <optional>
#include <string>
#include <vector>

// A reader needs this many light modules on either side of the symbol.
inline constexpr int kCode128QuietModules = 10;

// The modules of the Code 128 symbol of `text` (UTF-8), left to right,
// true where dark: start, data, check character and stop, without the
// quiet zones. Code 128 holds the printable characters of Latin-1 (ISO
// 8859-1, beyond ASCII through its FNC4 shift), which a scanner types as
// they are; text with any other character, with a control character, or
// empty, gives none, so that no scanner types other text than the label
// shows.
std::optional<std::vector<bool>> code128Modules(const std::string& text);
