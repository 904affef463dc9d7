#pragma once
// Small helpers shared by the matrix tests.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/Calculator.h"
#include "engine/DblMatrix.h"
#include "engine/Global_Variables.h"
#include "engine/RegStruct.h"
#include "tests/support/CoreFixture.h"

namespace mtxtest {
// A matrix written row by row: mat({{1, 2}, {3, 4}}).
inline DblMatrix mat(std::initializer_list<std::initializer_list<double>> rows) {
    DblMatrix m(rows.size(), rows.size() == 0 ? 0 : rows.begin()->size());
    std::size_t i = 0;
    for (const auto& row : rows) {
        std::size_t j = 0;
        for (double e : row) m(i, j++) = e;
        ++i;
    }
    return m;
}

// Puts m under the letter and returns its descriptor.
inline RegStruct put(char letter, const DblMatrix& m) {
    Calculator::Matrix[std::string(1, letter)] = m;
    return RegStruct::Descriptor(letter, static_cast<double>(m.rows), static_cast<double>(m.cols));
}

inline const DblMatrix& stored(char letter) { return Calculator::Matrix.at(std::string(1, letter)); }
inline bool has(char letter) { return Calculator::Matrix.count(std::string(1, letter)) != 0; }

inline DblMatrix identity(std::size_t n) {
    DblMatrix m(n, n);
    for (std::size_t i = 0; i < n; ++i) m(i, i) = 1.0;
    return m;
}

// Same shape, every element within tol of the expected one (relative to
// the larger of 1 and the expected magnitude).
inline ::testing::AssertionResult near(const DblMatrix& got, const DblMatrix& want, double tol) {
    if (got.rows != want.rows || got.cols != want.cols)
        return ::testing::AssertionFailure() << "shape " << got.rows << "x" << got.cols << ", want "
                                             << want.rows << "x" << want.cols;
    for (std::size_t i = 0; i < got.rows; ++i)
        for (std::size_t j = 0; j < got.cols; ++j) {
            const double g = got(i, j), w = want(i, j);
            if (!(std::fabs(g - w) <= tol * std::fmax(1.0, std::fabs(w))))
                return ::testing::AssertionFailure() << "(" << i << "," << j << ") = " << g << ", want " << w;
        }
    return ::testing::AssertionSuccess();
}

inline void expectError(const std::string& title, const std::string& msg) {
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, title);
    EXPECT_EQ(Global_Variables::errMsg, msg);
}

// Hilbert matrix H(i, j) = 1 / (i + j + 1) and the
// symmetric Pascal matrix P(i, j) = C(i + j, i), which has determinant 1.
inline DblMatrix hilbert(std::size_t n) {
    DblMatrix m(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) m(i, j) = 1.0 / static_cast<double>(i + j + 1);
    return m;
}
inline DblMatrix pascal(std::size_t n) {
    DblMatrix m(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) m(i, j) = (i == 0 || j == 0) ? 1.0 : m(i - 1, j) + m(i, j - 1);
    return m;
}
}  // namespace mtxtest
