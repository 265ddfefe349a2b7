#pragma once

#include <string>

// The report's fonts use the one-byte WinAnsi encoding (Windows code page
// 1252). Converts UTF-8 text to it; a character that the encoding lacks, a
// control character and every byte of invalid UTF-8 become "?".
std::string toWinAnsi(const std::string& utf8);

// A length in inches as the report prints it: two decimals and the inch
// mark, as in 72.50".
std::string inchText(double inches);
