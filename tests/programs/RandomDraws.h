#pragma once
// What the random-program tests are made of: seeded draws of integers,
// list items and register values, and a platform that stops every search.
#include <random>
#include <vector>

#include "engine/StopRequest.h"
#include "tests/support/Fakes.h"

// A key pressed at every yield, so that a search or an evaluation that
// would run long is stopped at its first chance.
struct ImpatientPlatform : RecordingPlatform {
    void YieldEvents(int) override { Calculator::RequestStop(); }
};

class RandomDraws {
public:
    // `huge` is the one very large value among the register values.
    RandomDraws(unsigned seed, double huge) : rng_(seed), huge_(huge) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }

    double Value() {
        switch (Int(0, 5)) {
        case 0: return 0.0;
        case 1: return Int(-20, 20);
        case 2: return std::uniform_real_distribution<double>(-1e3, 1e3)(rng_);
        case 3: return Int(0, 1) ? huge_ : -1e-300;
        case 4: return Int(1, 5) + 0.001 * Int(0, 999);  // loop counters
        default: return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
        }
    }

private:
    std::mt19937 rng_;
    double huge_;
};
