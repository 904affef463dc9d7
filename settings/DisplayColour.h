#pragma once
// The display colour that follows the display brightness.
#include <cstdint>

namespace DisplayColour {
// Brightness 9 gives RGB(210,230,180), 1 gives RGB(116,127,100) and 0
// RGB(105,115,90); the result is 0xRRGGBB, each channel kept within 0..255.
std::uint32_t FromBrightness(std::int64_t brightness);
}  // namespace DisplayColour
