#pragma once

#include <string>

// A line of UTF-8 text in the order its characters are drawn from left to
// right, as a reader of the sheet reads it: the line runs left to right,
// and a run in a right-to-left script (Hebrew, Arabic) is turned around,
// numbers in it kept left to right. The rules are Unicode's bidirectional
// algorithm for a left-to-right paragraph without embeddings; a combining
// mark stays after the letter it marks.
std::string visualOrder(const std::string& utf8);
