#include "face/FaceColours.h"

#include <algorithm>

#include "engine/Global_Methods.h"

namespace FaceColours {
std::uint32_t DisplayColour(std::int64_t brightness) {
    // Out-of-range brightness (a damaged settings file) stays a valid colour.
    const double b = static_cast<double>(std::clamp<std::int64_t>(brightness, 0, 9));
    const double f = (0.5 * b) / 9 + 0.5;
    const auto channel = [f](double full) {
        return static_cast<std::uint32_t>(Global_Methods::toInt64(full * f));
    };
    return (channel(210) << 16) | (channel(230) << 8) | channel(180);
}
}  // namespace FaceColours
