/*
 * Tests matrix inversion at two levels: the in-place kernel on plain arrays, reached through a
 * small helper, and mRecip and mDiv, which take descriptors and write under the result letter.
 * Inverses known in closed form are compared element by element; others are multiplied by the
 * original and compared with the identity. A refusal is recognised by the error flag, title and
 * message, so loops over failing input clear the flag before each case. Tolerances are looser
 * where the input is badly conditioned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;

class MatrixInverseTest : public CoreTest {};

namespace {
// The kernel overwrites its argument, so m is taken by value and the caller keeps the original for
// multiplying back. A refusal shows in the error flag, not in the returned matrix.
DblMatrix inverted(DblMatrix m) {
    Matrix_Fns::mFn_Inv(m);
    return m;
}
}  // namespace

// A matrix, its expected inverse and the tolerance handed to near; 0 is used where the inverse,
// such as 1/4, is exact in binary.
struct InvCase {
    DblMatrix m, inv;
    double tol;
};

TEST_F(MatrixInverseTest, ExchangeStepResults) {
    // For 4 7 / 2 6 the determinant is 4·6 - 7·2 = 10, which gives 6/10, -7/10, -2/10 and 4/10.
    const InvCase cases[] = {
        {mat({{4}}), mat({{0.25}}), 0},
        {mat({{4, 7}, {2, 6}}), mat({{0.6, -0.7}, {-0.2, 0.4}}), 1e-15},
        // Position 0 is passed over and retried last.
        {mat({{0, 1, 2}, {1, 1, 0}, {2, 0, 1}}), mat({{-0.2, 0.2, 0.4}, {0.2, 0.8, -0.4}, {0.4, -0.4, 0.2}}), 1e-15},
        // Positions 0 and 1 are passed over; retried as 1, then 0.
        {mat({{0, 1, 2}, {1, 0, 3}, {2, 3, 4}}),
         mat({{-1.125, 0.25, 0.375}, {0.25, -0.5, 0.25}, {0.375, 0.25, -0.125}}), 1e-15},
    };
    for (const auto& c : cases) {
        DblMatrix m = inverted(c.m);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_TRUE(near(m, c.inv, c.tol));
    }
}

TEST_F(MatrixInverseTest, InvertibleMatricesTheExchangeStepsCannotFinish) {
    // The diagonals hold nothing but zeros, so no pivot can be taken there, yet the determinants
    // are not zero: 0 2 / 3 0 has -6. Refusing these as singular would be wrong.
    const DblMatrix cases[] = {
        mat({{0, 1}, {1, 0}}),
        mat({{0, 2}, {3, 0}}),
        mat({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}),
        mat({{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}}),
    };
    for (const auto& c : cases) {
        Global_Variables::bError = false;
        DblMatrix m = inverted(c);
        EXPECT_FALSE(Global_Variables::bError);
        // Multiplying back spares a table of expected inverses and fails if rows or columns end up
        // in the wrong order.
        EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(c, m), identity(c.rows), 1e-15));
    }
    // Exchanging two rows twice restores them, so this matrix is its own inverse, here without any
    // rounding.
    EXPECT_EQ(inverted(mat({{0, 1}, {1, 0}})), mat({{0, 1}, {1, 0}}));
}

TEST_F(MatrixInverseTest, SingularMatricesAreRefused) {
    // The first matrix contains no zero, but its second row is twice the first, so elimination
    // leaves 0 for the second pivot. In the fourth, one usable pivot is present and the lack of
    // another has to be noticed after it.
    const DblMatrix cases[] = {
        mat({{1, 2}, {2, 4}}),
        mat({{1, 2}, {0, 0}}),
        DblMatrix(3, 3),
        mat({{0, 0}, {0, 1}}),
        mat({{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}),
    };
    for (const auto& c : cases) {
        Global_Variables::bError = false;
        // The returned matrix is dropped on purpose, as the error is all that counts here.
        inverted(c);
        expectError("ERROR: [ 1/x ] operation.", "Singular Matrix.");
    }
}

TEST_F(MatrixInverseTest, NotANumberEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN that reaches a pivot, where it stands or through the elimination,
    // is no usable pivot: refused as a singular matrix is.
    const DblMatrix refused[] = {
        mat({{nan, 1}, {1, 1}}),
        mat({{nan, nan}, {nan, nan}}),
        mat({{2, 1}, {nan, 1}}),
        mat({{1, 1}, {1, nan}}),
    };
    for (const auto& c : refused) {
        Global_Variables::bError = false;
        inverted(c);
        expectError("ERROR: [ 1/x ] operation.", "Singular Matrix.");
    }
    // One that never does is carried into the inverse, which is not refused;
    // nor is the inverse of a single NaN, which is NaN.
    Global_Variables::bError = false;
    const DblMatrix m = inverted(mat({{1, nan}, {0, 1}}));
    EXPECT_FALSE(Global_Variables::bError);
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it. The row below is untouched by
    // the NaN and must stay exact.
    EXPECT_TRUE(std::isnan(m(0, 1)));
    EXPECT_EQ(m(1, 0), 0.0);
    EXPECT_EQ(m(1, 1), 1.0);
    EXPECT_TRUE(std::isnan(inverted(mat({{nan}}))(0, 0)));
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(MatrixInverseTest, OrderOneZeroAndNonSquare) {
    // The result letter has no matrix yet, so a refused call that wrote a result would show as a
    // new entry in the store.
    Calculator::resultMtx = "B";
    // A single zero has its own message and is not called singular. The 0 x 2 array has no
    // elements but is refused all the same, because 0 rows differ from 2 columns.
    const auto cases = {std::make_pair(mat({{0}}), "Division by 0.0"),
                        std::make_pair(DblMatrix(2, 3), "Not a Square Matrix."),
                        std::make_pair(DblMatrix(0, 2), "Not a Square Matrix.")};
    for (const auto& [m, msg] : cases) {
        RegStruct z = put('A', m);
        const auto before = Calculator::Matrix;
        Global_Variables::bError = false;
        EXPECT_EQ(Matrix_Fns::mRecip(z), z);
        expectError("ERROR: [ 1/x ] operation.", msg);
        EXPECT_EQ(Calculator::Matrix, before);
    }
}

TEST_F(MatrixInverseTest, KnownExactInverses) {
    // Hilbert inverses have integer entries.
    EXPECT_TRUE(near(inverted(hilbert(3)), mat({{9, -36, 30}, {-36, 192, -180}, {30, -180, 180}}), 1e-11));
    // Hilbert matrices become rapidly worse conditioned with their order, so rounding errors grow
    // and the tolerance goes from 1e-11 for order 3 to 1e-7 for order 5.
    EXPECT_TRUE(near(inverted(hilbert(4)),
                     mat({{16, -120, 240, -140},
                          {-120, 1200, -2700, 1680},
                          {240, -2700, 6480, -4200},
                          {-140, 1680, -4200, 2800}}),
                     1e-9));
    EXPECT_TRUE(near(inverted(hilbert(5)),
                     mat({{25, -300, 1050, -1400, 630},
                          {-300, 4800, -18900, 26880, -12600},
                          {1050, -18900, 79380, -117600, 56700},
                          {-1400, 26880, -117600, 179200, -88200},
                          {630, -12600, 56700, -88200, 44100}}),
                     1e-7));
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(MatrixInverseTest, InversesMultiplyBackToTheIdentity) {
    const DblMatrix cases[] = {
        pascal(3), pascal(4), pascal(5),
        mat({{0, 2, -1, 3}, {1, 0, 4, -2}, {3, -1, 0, 1}, {2, 5, 1, 0}}),  // every diagonal element 0
    };
    for (const auto& c : cases) {
        DblMatrix m = inverted(c);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(c, m), identity(c.rows), 1e-9));
    }
    // The Pascal inverses are integer matrices.
    const DblMatrix p4 = inverted(pascal(4));
    // A Pascal matrix has integer elements and determinant 1, so its inverse has integer elements
    // too. Measuring the distance to the nearest integer tests this without listing them.
    for (double e : p4.v) EXPECT_NEAR(e, std::round(e), 1e-9);
}

// A tiny element on the diagonal must not become the pivot: divided by
// it, every digit of the inverse is lost.
TEST_F(MatrixInverseTest, SmallDiagonalElementsArePivotedAway) {
    // The inverse of 1e-20 1 / 1 1 is close to -1 1 / 1 0. With 1e-20 as pivot the corner would
    // become 1 - 1e20, which rounds to -1e20, and the 1 in it would be lost.
    const DblMatrix cases[] = {
        mat({{1e-20, 1}, {1, 1}}),
        mat({{1e-18, 2, 3}, {4, 1e-17, 6}, {7, 8, 1e-16}}),
        mat({{1e-300, 1, 0}, {1, 0, 1}, {0, 1, 1}}),
    };
    for (const auto& c : cases) {
        Global_Variables::bError = false;
        DblMatrix m = inverted(c);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(c, m), identity(c.rows), 1e-12));
    }
}

TEST_F(MatrixInverseTest, DivisionByAMatrixWithASmallDiagonal) {
    Calculator::resultMtx = "C";
    const DblMatrix b = mat({{1e-20, 1}, {1, 1}});
    const DblMatrix a = mat({{1, 2}, {3, 4}});
    // The two put calls may run in either order; they use different letters, so the outcome is the
    // same.
    Matrix_Fns::mDiv(put('A', a), put('B', b));  // B⁻¹ A
    EXPECT_FALSE(Global_Variables::bError);
    // B times the quotient must give A again, which would fail if the quotient had been formed as
    // A·B⁻¹.
    EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(b, stored('C')), a, 1e-12));
}

TEST_F(MatrixInverseTest, ReciprocalGoesToTheResultMatrix) {
    const DblMatrix a = mat({{4, 7}, {2, 6}});
    RegStruct z = put('A', a);
    Calculator::resultMtx = "B";
    EXPECT_EQ(Matrix_Fns::mRecip(z), RegStruct::Descriptor('B', 2, 2));
    EXPECT_TRUE(near(stored('B'), mat({{0.6, -0.7}, {-0.2, 0.4}}), 1e-15));
    // With another result letter the operand has to survive the call.
    EXPECT_EQ(stored('A'), a);

    // z still names A, so the inverse now replaces its own operand.
    Calculator::resultMtx = "A";
    Matrix_Fns::mRecip(z);
    EXPECT_TRUE(near(stored('A'), mat({{0.6, -0.7}, {-0.2, 0.4}}), 1e-15));
}

TEST_F(MatrixInverseTest, ReciprocalOfANumber) {
    EXPECT_EQ(Matrix_Fns::mRecip(RegStruct::Real(4)).re, 0.25);
    const auto before = Calculator::Matrix;
    Matrix_Fns::mRecip(RegStruct::Real(0));
    // A number fails under "function" and a matrix under "operation", so the title shows which
    // path was taken.
    expectError("ERROR: [ 1/x ] function.", "Argument Magnitude = 0.0");
    EXPECT_EQ(Calculator::Matrix, before);
}

TEST_F(MatrixInverseTest, MatrixWithoutElementsIsItsOwnInverse) {
    Calculator::resultMtx = "C";
    // D has no entry, so the 2 x 2 in the descriptor counts for nothing. The operand is 0 x 0,
    // which is square, and an empty C is stored instead of an error being raised.
    EXPECT_EQ(Matrix_Fns::mRecip(RegStruct::Descriptor('D', 2, 2)), RegStruct::Descriptor('C', 0, 0));
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_TRUE(stored('C').empty());
}
