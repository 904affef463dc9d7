#pragma once
// The display colour, 0xRRGGBB, that follows the brightness setting.
#include <cstdint>

namespace FaceColours {
// The colour of a switched-off display, the same as brightness 0.
inline constexpr std::uint32_t kOffColour = 0x69735A;  // RGB(105, 115, 90)

// f = 0.5 b / 9 + 0.5; red 210 f, green 230 f, blue 180 f, each truncated:
// brightness 9 gives RGB(210, 230, 180), 1 gives RGB(116, 127, 100).
std::uint32_t DisplayColour(std::int64_t brightness);
}  // namespace FaceColours
