#pragma once

// What the window showed, as a PNG file people can look at.

#include <cstdint>
#include <string>
#include <vector>

// `pixels` (0xRRGGBB, row by row) as the bytes of a PNG file.
std::string pngOf(const std::vector<std::uint32_t>& pixels, int width, int height);
