#pragma once
// The generator behind RAN#: a standard engine restarted from a seed that
// can be stored and recalled, so that a seed always gives the same sequence.
#include <cstdint>
#include <random>

class RandomGen {
public:
    void setSeed(double seed);
    double seed() const { return seed_; }
    // The next draw, in [0, 1).
    double next();

private:
    double seed_ = 0.0;
    std::mt19937_64 engine_{0};
};
