/*
 * Checks the determinant routine and the LU kernel. mDeterminant takes a stored square matrix of
 * order 3 or more, returns the determinant as a number and leaves the LU form under the result
 * letter: n rows and n + 1 columns, the last column naming the row exchanged at each step.
 * Expected values come from tables, from matrices with known determinants, and from an exact
 * integer elimination defined here, which shares no floating-point arithmetic with the routine
 * under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;
using Matrix_Fns::mDeterminant;

class MatrixLUTest : public CoreTest {};

namespace {
// Exact determinant of an integer matrix (fraction-free Bareiss elimination).
std::int64_t bareiss(std::vector<std::vector<std::int64_t>> a) {
    // Works on its own copy, so the caller's matrix stays as it was. The order must be at least 1,
    // because the return statement reads the last element.
    const std::size_t n = a.size();
    // prev is the pivot of the step before; starting it at 1 makes the first division do nothing.
    std::int64_t sign = 1, prev = 1;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // A zero pivot would wipe out the products below, so the first lower row with a nonzero
        // element in this column is brought up.
        if (a[k][k] == 0) {
            std::size_t r = k + 1;
            while (r < n && a[r][k] == 0) ++r;
            // The column has no pivot left, so the determinant is 0.
            if (r == n) return 0;
            std::swap(a[k], a[r]);
            // Exchanging two rows reverses the sign of the determinant.
            sign = -sign;
        }
        // The integer division leaves no remainder, because each new element is a minor of the
        // original matrix. For 2 1 1 / 4 3 3 / 8 7 9 step 0 gives 2 2 / 6 10, and step 1 gives
        // (10·2 - 6·2) / 2 = 4, the determinant.
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j) a[i][j] = (a[i][j] * a[k][k] - a[i][k] * a[k][j]) / prev;
        // Set after the whole update, which still had to divide by the older pivot.
        prev = a[k][k];
    }
    return sign * a[n - 1][n - 1];
}

// Takes a to be square, since the number of rows serves for both dimensions. The integers used
// here are small enough to be exact as doubles.
DblMatrix toMatrix(const std::vector<std::vector<std::int64_t>>& a) {
    DblMatrix m(a.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j) m(i, j) = static_cast<double>(a[i][j]);
    return m;
}
}  // namespace

// A det of 0 is treated apart: the result must then be exactly zero, with no tolerance.
struct DetCase {
    DblMatrix m;
    double det;
};

// Small integer matrices, singular ones among them: the determinant is
// right to 12 digits, and exactly 0 when a column runs out of pivots.
TEST_F(MatrixLUTest, DeterminantsOfSmallIntegerMatrices) {
    const DetCase cases[] = {
        {identity(3), 1},
        {mat({{2, 1, 1}, {4, 3, 3}, {8, 7, 9}}), 4},
        {mat({{1, 2, 3}, {5, 1, 1}, {3, 4, 2}}), 35},
        {mat({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}), -1},
        {mat({{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}), 1},
        {mat({{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}), 24},
        {mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}), -3},
        {mat({{-2, 1, 0, 0}, {1, -2, 1, 0}, {0, 1, -2, 1}, {0, 0, 1, -2}}), 5},
        {mat({{-1, 3, 1, 0}, {-2, -2, 2, 0}, {5, 0, 3, 0}, {-2, 0, 0, 5}}), 320},
        {mat({{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}), 0},
        {mat({{2, 2, 3}, {1, 1, 2}, {1, 1, 1}}), 0},
        {mat({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}), 0},
        {mat({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}), 0},
    };
    for (const auto& c : cases) {
        // Keeps the LU form away from A, so that the argument can be compared afterwards.
        Calculator::resultMtx = "E";
        RegStruct z = put('A', c.m);
        Global_Variables::bError = false;
        RegStruct d = mDeterminant(z);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_EQ(d.tag(), "r");
        EXPECT_EQ(d.im, 0);
        if (c.det == 0) {
            EXPECT_EQ(d.re, 0) << c.m.rows;
            // -0.0 passes the comparison with 0 above, so the sign is tested separately.
            EXPECT_FALSE(std::signbit(d.re));
        } else {
            EXPECT_NEAR(d.re, c.det, 5e-13 * std::fabs(c.det)) << c.det;
        }
        EXPECT_EQ(stored('A'), c.m);  // the argument is left alone
        EXPECT_EQ(stored('E').rows, c.m.rows);
        // One column more than the argument, for the pivot rows.
        EXPECT_EQ(stored('E').cols, c.m.cols + 1);
    }
}

TEST_F(MatrixLUTest, LuFormWithPivotRecords) {
    Calculator::resultMtx = "B";
    mDeterminant(put('A', identity(3)));
    // No rows are exchanged, so each step names its own row: 0, 1, 2.
    EXPECT_EQ(stored('B'), mat({{1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}}));

    // The pivot is the largest magnitude in its column: 4 at step 0, then
    // 2 (no exchange), then the last row.
    EXPECT_EQ(mDeterminant(put('A', mat({{1, 2, 0}, {4, 0, 0}, {0, 0, 2}}))).re, -16);
    // Rows 0 and 1 change places, hence the record 1 and the multiplier 1/4 = 0.25 below the 4.
    // One exchange reverses the sign: -(4·2·2) = -16.
    EXPECT_EQ(stored('B'), mat({{4, 0, 0, 1}, {0.25, 2, 0, 1}, {0, 0, 2, 2}}));

    // Magnitude, not sign: -5 is chosen over 3.
    mDeterminant(put('A', mat({{1, 2, 3}, {-5, 1, 1}, {3, 4, 2}})));
    EXPECT_EQ(stored('B')(0, 3), 1);
    EXPECT_EQ(stored('B')(0, 0), -5);
}

// Exchanging rows k and p(k) of the input in turn gives L x U.
TEST_F(MatrixLUTest, LuFormRebuildsTheMatrix) {
    const DblMatrix a = mat({{2, -3, 1, 5}, {4, 0, -2, 1}, {-1, 7, 3, 2}, {6, 1, 1, -4}});
    // The kernel gets a copy, so a stays available for the comparison whatever happens to the
    // argument.
    DblMatrix work = a;
    const DblMatrix lu = Matrix_Fns::mFn_LU(work);
    const std::size_t n = a.rows;
    DblMatrix L = identity(n), U(n, n), permuted = a;
    // Below the diagonal stand the multipliers of L; its diagonal of ones is not stored and comes
    // from identity(n). The diagonal and what lies above it belong to U.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) (j < i ? L(i, j) : U(i, j)) = lu(i, j);
    for (std::size_t k = 0; k < n; ++k) {
        const auto r = static_cast<std::size_t>(lu(k, n));
        // Rows above k are finished at step k, so a record pointing there would be wrong. The
        // check comes before r is used as an index.
        ASSERT_GE(r, k);
        // The exchanges have to be replayed in the order of the steps, since a later one may move
        // a row already moved. With r equal to k nothing changes.
        for (std::size_t j = 0; j < n; ++j) std::swap(permuted(k, j), permuted(r, j));
    }
    EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(L, U), permuted, 1e-14));
    // The pivot is the largest magnitude in its column, so no multiplier can exceed 1.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_LE(std::fabs(L(i, j)), 1.0);
}

TEST_F(MatrixLUTest, RandomIntegerMatricesAgainstExactDeterminants) {
    // A fixed seed repeats the same sequence, so a failing case number can be found again with the
    // same library.
    std::mt19937 gen(20261226);
    // Orders start at 3 because smaller ones are refused.
    std::uniform_int_distribution<int> entry(-9, 9), order(3, 5);
    for (int t = 0; t < 3000; ++t) {
        const std::size_t n = static_cast<std::size_t>(order(gen));
        std::vector<std::vector<std::int64_t>> a(n, std::vector<std::int64_t>(n));
        for (auto& row : a)
            for (auto& e : row) e = entry(gen);
        const double want = static_cast<double>(bareiss(a));
        const RegStruct d = mDeterminant(put('C', toMatrix(a)));
        // The tolerance is relative for large determinants and 1e-12 absolute for those of
        // magnitude 1 or less, so singular matrices fit in as well. ASSERT stops at the first
        // failure instead of reporting thousands.
        ASSERT_NEAR(d.re, want, 1e-12 * std::fmax(1.0, std::fabs(want))) << "case " << t;
    }
}

TEST_F(MatrixLUTest, DeterminantsAgainstAReference) {
    const std::vector<std::vector<std::vector<std::int64_t>>> cases = {
        {{3, -1, 4}, {1, 5, -9}, {2, 6, 5}},
        {{2, -3, 1, 5}, {4, 0, -2, 1}, {-1, 7, 3, 2}, {6, 1, 1, -4}},
        {{1, 2, 0, -1, 3}, {4, -2, 5, 1, 0}, {0, 3, 1, 2, -2}, {7, 0, -3, 4, 1}, {2, 1, 1, 0, 5}},
        {{5, 1, 0, 0, 2, 1}, {1, 6, 1, 0, 0, 3}, {0, 1, 7, 1, 0, 0},
         {0, 0, 1, 8, 1, 0}, {2, 0, 0, 1, 9, 1}, {1, 3, 0, 0, 1, 10}},
    };
    for (const auto& a : cases) {
        const double want = static_cast<double>(bareiss(a));
        RegStruct d = mDeterminant(put('C', toMatrix(a)));
        // A purely relative tolerance, so an added case needs a nonzero determinant.
        EXPECT_NEAR(d.re, want, 1e-10 * std::fabs(want)) << a.size();
    }
    for (std::size_t n = 3; n <= 5; ++n) {
        EXPECT_NEAR(mDeterminant(put('C', pascal(n))).re, 1.0, 1e-9) << n;
    }
    // Hilbert determinants 1/2160, 1/6048000, 1/266716800000.
    EXPECT_NEAR(mDeterminant(put('C', hilbert(3))).re, 1.0 / 2160, 1e-12 / 2160);
    // These tolerances are fractions of the tiny expected value; an absolute 1e-10 would say
    // little about 1/6048000. They widen with the order as conditioning gets worse.
    EXPECT_NEAR(mDeterminant(put('C', hilbert(4))).re, 1.0 / 6048000, 1e-10 / 6048000);
    EXPECT_NEAR(mDeterminant(put('C', hilbert(5))).re, 1.0 / 266716800000.0, 1e-8 / 266716800000.0);
}

TEST_F(MatrixLUTest, RefusesAllButSquareMatricesOfThreeRowsOrMore) {
    Calculator::resultMtx = "E";
    // Orders 2 and 1, two matrices that are not square, an empty one that also sits under the
    // result letter, and a number.
    const RegStruct args[] = {
        put('A', mat({{1, 2}, {3, 4}})), put('B', mat({{5}})), put('C', DblMatrix(2, 3, 1.0)),
        put('D', DblMatrix(3, 4, 1.0)),  put('E', DblMatrix()),  RegStruct::Real(3),
    };
    const auto before = Calculator::Matrix;
    for (const RegStruct& z : args) {
        Global_Variables::bError = false;
        // Cleared first, so that finding it set afterwards shows that a refused call sets it too.
        Calculator::bLift = false;
        EXPECT_EQ(mDeterminant(z), z);
        expectError("ERROR: [MATRIX] 9, function", "Improper Matrix Argument.");
        EXPECT_TRUE(Calculator::bLift);  // entry was ended
        EXPECT_EQ(Calculator::Matrix, before);
    }
}

TEST_F(MatrixLUTest, ArgumentThatIsTheResultBecomesItsLuForm) {
    Calculator::resultMtx = "A";
    RegStruct d = mDeterminant(put('A', identity(3)));
    EXPECT_EQ(d.re, 1);
    // Three columns and the pivot column. The original is gone, and A, now 3 x 4, would be refused
    // by a second call.
    EXPECT_EQ(stored('A').cols, 4u);
}
