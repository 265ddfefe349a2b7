#pragma once

#include <string>

// printf-style formatting into a string as long as the text needs.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
