/*
 * Checks the four conversions between three real layouts of a complex matrix. A transform takes a
 * descriptor, looks up the matrix by its letter in Calculator::Matrix, replaces it there and
 * returns a descriptor with the new shape. When it refuses, it returns its argument unchanged,
 * sets the error globals and leaves the store as it was. The tests therefore look at the returned
 * value, the store and the error state together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;

class MatrixTransformsTest : public CoreTest {};

namespace {
// Z = 1+5i 2+6i / 3+7i 4+8i in its three forms.
const DblMatrix kZc = mat({{1, 5, 2, 6}, {3, 7, 4, 8}});
// Real parts on top, imaginary parts below: 2 x 4 in kZc becomes 4 x 2. kZc instead keeps the two
// parts of a number in neighbouring columns.
const DblMatrix kZp = mat({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
// The left half is kZp; the right half holds the negated imaginary block above the real block.
const DblMatrix kZn = mat({{1, 2, -5, -6}, {3, 4, -7, -8}, {5, 6, 1, 2}, {7, 8, 3, 4}});

using Transform = RegStruct (*)(RegStruct);
}  // namespace

struct StepCase {
    Transform fn;
    DblMatrix from, to;
};

TEST_F(MatrixTransformsTest, RewritesUnderTheSameLetter) {
    const StepCase cases[] = {
        {Matrix_Fns::mZcToZp, kZc, kZp},
        {Matrix_Fns::mZpToZc, kZp, kZc},
        {Matrix_Fns::mZpToZn, kZp, kZn},
        {Matrix_Fns::mZnToZp, kZn, kZp},
        // One complex row 1+5i 2+6i.
        {Matrix_Fns::mZcToZp, mat({{1, 5, 2, 6}}), mat({{1, 2}, {5, 6}})},
        {Matrix_Fns::mZpToZn, mat({{1, 2}, {5, 6}}), mat({{1, 2, -5, -6}, {5, 6, 1, 2}})},
        {Matrix_Fns::mZcToZp, mat({{1, 2}, {3, 4}, {5, 6}}), mat({{1}, {3}, {5}, {2}, {4}, {6}})},
        {Matrix_Fns::mZpToZc, mat({{1}, {3}, {5}, {2}, {4}, {6}}), mat({{1, 2}, {3, 4}, {5, 6}})},
        {Matrix_Fns::mZpToZc, mat({{1}, {3}, {2}, {4}}), mat({{1, 2}, {3, 4}})},
        // The right half is dropped unchecked.
        {Matrix_Fns::mZnToZp, mat({{1, 2, 9, 9}, {3, 4, 9, 9}}), mat({{1, 2}, {3, 4}})},
    };
    for (const auto& c : cases) {
        // A is named as the result matrix and holds 42, so a transform that wrote its result there
        // instead of under its own letter would be caught.
        Calculator::resultMtx = "A";
        put('A', mat({{42}}));
        RegStruct z = put('C', c.from);
        z.re = 77;  // stale counts are replaced
        RegStruct r = c.fn(z);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_EQ(stored('C'), c.to);
        EXPECT_EQ(r, RegStruct::Descriptor('C', static_cast<double>(c.to.rows), static_cast<double>(c.to.cols)));
        EXPECT_EQ(stored('A'), mat({{42}}));  // RESULT plays no part
    }
}

TEST_F(MatrixTransformsTest, RoundTripsGiveTheMatrixBack) {
    RegStruct z = put('B', kZc);
    // The outer call works on the descriptor the inner one returned, so that descriptor must still
    // lead to the stored matrix.
    z = Matrix_Fns::mZpToZc(Matrix_Fns::mZcToZp(z));
    EXPECT_EQ(stored('B'), kZc);
    z = put('B', kZp);
    z = Matrix_Fns::mZnToZp(Matrix_Fns::mZpToZn(z));
    EXPECT_EQ(stored('B'), kZp);
    EXPECT_EQ(z, RegStruct::Descriptor('B', 4, 2));
}

TEST_F(MatrixTransformsTest, NegatedZeroKeepsItsSign) {
    // The imaginary row (0, 3) is negated into the upper right corner. -0.0 == 0.0 holds, so only
    // signbit can tell a negation from a subtraction 0 - 0, which gives +0.
    Matrix_Fns::mZpToZn(put('A', mat({{1, 2}, {0, 3}})));
    EXPECT_TRUE(std::signbit(stored('A')(0, 2)));
    EXPECT_EQ(stored('A')(0, 3), -3);
}

struct RefusalCase {
    Transform fn;
    const char* title;
    DblMatrix m;
};

TEST_F(MatrixTransformsTest, RefusesInconsistentDimensions) {
    const char* py = "ERROR: [Py,x] Matrix transformation";
    const char* cy = "ERROR: [Cy,x] Matrix transformation";
    const char* m2 = "ERROR: [MATRIX] 2, Complex transformation";
    const char* m3 = "ERROR: [MATRIX] 3, Complex transformation";
    // An odd count on the side to be split, or no elements, is refused. mZpToZn also wants an even
    // column count: it refuses 4 x 1, a shape mZpToZc accepts.
    const RefusalCase cases[] = {
        {Matrix_Fns::mZcToZp, py, DblMatrix(2, 3)}, {Matrix_Fns::mZcToZp, py, DblMatrix(3, 1)},
        {Matrix_Fns::mZcToZp, py, DblMatrix(0, 2)}, {Matrix_Fns::mZcToZp, py, DblMatrix()},
        {Matrix_Fns::mZpToZc, cy, DblMatrix(3, 2)}, {Matrix_Fns::mZpToZc, cy, DblMatrix(2, 0)},
        {Matrix_Fns::mZpToZn, m2, DblMatrix(4, 1)}, {Matrix_Fns::mZpToZn, m2, DblMatrix(2, 3)},
        {Matrix_Fns::mZpToZn, m2, DblMatrix(3, 2)}, {Matrix_Fns::mZnToZp, m3, DblMatrix(2, 3)},
        {Matrix_Fns::mZnToZp, m3, DblMatrix(1, 2)}, {Matrix_Fns::mZnToZp, m3, DblMatrix()},
    };
    for (const auto& c : cases) {
        RegStruct z = put('D', c.m);
        // The flag outlives a case, so it is cleared to make each refusal raise it anew.
        Global_Variables::bError = false;
        EXPECT_EQ(c.fn(z), z);
        expectError(c.title, "Inconsistent dimensions.");
        EXPECT_EQ(stored('D'), c.m);
    }
}

TEST_F(MatrixTransformsTest, RefusesNumbersAndMissingMatrices) {
    const Transform all[] = {Matrix_Fns::mZcToZp, Matrix_Fns::mZpToZc, Matrix_Fns::mZpToZn,
                             Matrix_Fns::mZnToZp};
    RegStruct notDescriptors[] = {RegStruct::Real(2), RegStruct::Descriptor('C', 2, 2),
                                  RegStruct::Descriptor('F', 2, 2), RegStruct::Descriptor('\0', 2, 2)};
    // A letter outside A to E is never written, even if the store holds it.
    Calculator::Matrix["F"] = kZp;
    // The matrix under F is 4 x 2, a shape all four transforms would accept, so its refusal can
    // only come from the letter.
    const auto before = Calculator::Matrix;
    for (Transform fn : all)
        for (const RegStruct& z : notDescriptors) {
            Global_Variables::bError = false;
            EXPECT_EQ(fn(z), z);
            EXPECT_TRUE(Global_Variables::bError);
            EXPECT_EQ(Global_Variables::errMsg, "Inconsistent dimensions.");
        }
    EXPECT_EQ(Calculator::Matrix, before);
}
