#include "settings/DisplayColour.h"

#include <algorithm>

#include "engine/Global_Methods.h"

namespace DisplayColour {
namespace {
std::uint32_t Channel(double value) {
    // A brightness read from a hand-edited file may lie far outside 0..9.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(Global_Methods::toInt64(value), 0, 255));
}
}  // namespace

std::uint32_t FromBrightness(std::int64_t brightness) {
    const double f = (static_cast<double>(brightness) * 0.5) / 9.0 + 0.5;
    return (Channel(210 * f) << 16) | (Channel(230 * f) << 8) | Channel(180 * f);
}
}  // namespace DisplayColour
