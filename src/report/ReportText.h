#pragma once

#include <string>
#include <vector>

// The code points of UTF-8 text; every byte of invalid UTF-8 gives
// U+FFFD, the replacement character.
std::u32string codePoints(const std::string& utf8);

// A code point as UTF-8.
std::string utf8Of(char32_t codepoint);

// How a character that the report's font lacks is shown: "U+4E2D",
// "U+1F529".
std::string codePointText(char32_t codepoint);

// Whether writing the character itself to a terminal or a log is safe:
// no control or formatting character, which could move the cursor or turn
// the text around.
bool isVisible(char32_t codepoint);

// Whether the one-byte WinAnsi encoding below has the character.
bool inWinAnsi(char32_t codepoint);

// The report's fonts use the one-byte WinAnsi encoding (Windows code page
// 1252). Converts UTF-8 text to it; a character that the encoding lacks, a
// control character and every byte of invalid UTF-8 become "?"; but "≈"
// (U+2248), which marks a rounded length, becomes kApproxByte.
std::string toWinAnsi(const std::string& utf8);
// A byte the encoding leaves unused, for "≈": showText and textWidth take
// it from the Symbol font.
inline constexpr char kApproxByte = '\x81';

// A length in inches as the report prints it: two decimals and the inch
// mark, as in 72.50".
std::string inchText(double inches);

// The distinct `numbers` ascending, each run of consecutive ones as a
// range: 1, 2, 3, 5 give "1-3" `separator` "5".
std::string numberRanges(std::vector<int> numbers, const std::string& separator);
