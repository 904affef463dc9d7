#include <cmath>
#include <limits>

#include "engine/Global_Methods.h"

namespace Global_Methods {
std::int64_t toInt64(double x) {
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (x <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}
}  // namespace Global_Methods
