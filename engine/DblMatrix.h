#pragma once
// A two-dimensional array of Doubles, stored row by row. Indexes start at 0.
#include <cstddef>
#include <vector>

struct DblMatrix {
    std::size_t rows = 0;
    std::size_t cols = 0;
    std::vector<double> v;

    DblMatrix() = default;
    DblMatrix(std::size_t r, std::size_t c, double fill = 0.0) : rows(r), cols(c), v(r * c, fill) {}

    double& operator()(std::size_t r, std::size_t c) { return v[r * cols + c]; }
    double operator()(std::size_t r, std::size_t c) const { return v[r * cols + c]; }
    bool empty() const { return rows == 0 || cols == 0; }

    bool operator==(const DblMatrix&) const = default;
};
