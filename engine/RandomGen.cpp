#include "engine/RandomGen.h"

#include <bit>

void RandomGen::setSeed(double seed) {
    seed_ = seed;
    engine_.seed(std::bit_cast<std::uint64_t>(seed == 0.0 ? 0.0 : seed));
}

double RandomGen::next() {
    // 53 random bits give every double of [0, 1) on an even grid.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}
