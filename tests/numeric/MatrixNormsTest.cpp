/*
 * Tests the transpose, the transposed product, the residual and two norms. They deliver in
 * different ways: the transpose replaces the matrix it is given, the product and the residual
 * write under the result letter, and the norms return a plain number. The residual subtracts from
 * what the result letter already holds, so its fixture stores three matrices of fitting shapes
 * beforehand. A norm of a number also moves the program line on by one, which a norm of a matrix
 * must not do.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;

class MatrixNormsTest : public CoreTest {};

TEST_F(MatrixNormsTest, TransposeReplacesTheNamedMatrix) {
    // Set to show that transposing pays no attention to it: C must not come into being.
    Calculator::resultMtx = "C";
    RegStruct z = put('A', mat({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(Matrix_Fns::mTranspose(z), RegStruct::Descriptor('A', 3, 2));
    EXPECT_EQ(stored('A'), mat({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_FALSE(has('C'));

    // B has no entry, so the 4 x 4 in the descriptor is ignored; an empty matrix is stored and
    // described as 0 x 0.
    EXPECT_EQ(Matrix_Fns::mTranspose(RegStruct::Descriptor('B', 4, 4)), RegStruct::Descriptor('B', 0, 0));
    EXPECT_TRUE(has('B'));
    EXPECT_TRUE(stored('B').empty());
}

TEST_F(MatrixNormsTest, TransposeRefusesWhatNamesNoMatrix) {
    // A number, a letter beyond E and a null letter. Unlike B above, these must not gain an entry
    // in the store.
    for (RegStruct z : {RegStruct::Real(5), RegStruct::Descriptor('F', 1, 1), RegStruct::Descriptor('\0', 1, 1)}) {
        Global_Variables::bError = false;
        EXPECT_EQ(Matrix_Fns::mTranspose(z), z);
        expectError("ERROR: [ [MATRIX] 4 operation", "No matrix in Stack-X.");
    }
    EXPECT_TRUE(Calculator::Matrix.empty());
}

TEST_F(MatrixNormsTest, TransposeProduct) {
    Calculator::resultMtx = "C";
    RegStruct y = put('A', mat({{1, 2}, {3, 4}, {5, 6}}));
    RegStruct x = put('B', mat({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    // The first operand is transposed to 2 x 3, and multiplied by 3 x 4 it gives 2 x 4. The last
    // column adds up its rows: 1 + 3 + 5 = 9 and 2 + 4 + 6 = 12.
    EXPECT_EQ(Matrix_Fns::mTransMult(y, x), RegStruct::Descriptor('C', 2, 4));
    EXPECT_EQ(stored('C'), mat({{1, 3, 5, 9}, {2, 4, 6, 12}}));

    RegStruct wide = put('D', DblMatrix(2, 4, 1.0));
    const auto before = Calculator::Matrix;
    // y has 3 rows and wide has 2; for this product the row counts have to agree.
    EXPECT_EQ(Matrix_Fns::mTransMult(y, wide), wide);
    expectError("ERROR: [ x ] operation", "Incompatible Dimensions.");
    Global_Variables::bError = false;
    EXPECT_EQ(Matrix_Fns::mTransMult(RegStruct::Real(1), x), x);
    expectError("ERROR: [MATRIX] 5, function", "Improper Arguments.");
    Global_Variables::bError = false;
    EXPECT_EQ(Matrix_Fns::mTransMult(y, RegStruct::Real(1)), RegStruct::Real(1));
    expectError("ERROR: [MATRIX] 5, function", "Improper Arguments.");
    EXPECT_EQ(Calculator::Matrix, before);

    Global_Variables::bError = false;
    Calculator::resultMtx = "A";  // the result may replace an operand
    // One matrix is both operands and the result, so it may be replaced only after the product is
    // complete: 1·1 + 3·3 + 5·5 = 35 and 1·2 + 3·4 + 5·6 = 44.
    Matrix_Fns::mTransMult(y, y);
    EXPECT_EQ(stored('A'), mat({{35, 44}, {44, 56}}));
}

class ResidualTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // y is 2 x 3 and x is 3 x 2, so X·Y is 3 x 3 and matches C, which starts as all tens.
        y = put('A', mat({{1, 2, 3}, {4, 5, 6}}));
        x = put('B', mat({{1, 0}, {0, 1}, {1, 1}}));
        put('C', DblMatrix(3, 3, 10.0));
        Calculator::resultMtx = "C";
    }
    RegStruct y, x;
};

TEST_F(ResidualTest, SubtractsXTimesYFromTheResult) {
    EXPECT_EQ(Matrix_Fns::mResidual(y, x), RegStruct::Descriptor('C', 3, 3));
    EXPECT_FALSE(Global_Variables::bError);
    // B·A = 1 2 3 / 4 5 6 / 5 7 9.
    EXPECT_EQ(stored('C'), mat({{9, 8, 7}, {6, 5, 4}, {5, 3, 1}}));
    // The title is set by a successful call as well, so a title alone does not mean an error; the
    // flag decides.
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: [MATRIX] 6, Residual");
}

TEST_F(ResidualTest, Refusals) {
    // a and b are passed in this order, and b is what a refused call must return.
    struct Case {
        RegStruct a, b;
        const char* title;
        const char* msg;
    };
    const RegStruct c = RegStruct::Descriptor('C', 3, 3);
    const RegStruct n = RegStruct::Real(2);
    const RegStruct wide = put('D', DblMatrix(2, 2, 1.0));
    const char* res = "ERROR: [MATRIX] 6, Residual";
    // The rows also fix the order of the tests. {n, c} has two faults and reports the result
    // letter first. The last row would miss the 3 x 3 shape of RESULT too, but its title shows
    // that the inner dimensions are tested before that.
    const Case cases[] = {
        {c, x, res, "Result Matrix can't be an argument."},
        {y, c, res, "Result Matrix can't be an argument."},
        {n, c, res, "Result Matrix can't be an argument."},  // this test comes first
        {n, x, res, "Argument is not Matrix."},
        {y, n, res, "Argument is not Matrix."},
        {wide, x, res, "Incompatible Dimensions."},  // X·Y is 3 x 2, RESULT is 3 x 3
        {wide, y, "ERROR: [ x ] operation", "Incompatible Dimensions."},  // 2 x 3 times 2 x 2
    };
    const auto before = Calculator::Matrix;
    for (const auto& t : cases) {
        Global_Variables::bError = false;
        EXPECT_EQ(Matrix_Fns::mResidual(t.a, t.b), t.b) << t.msg;
        expectError(t.title, t.msg);
        EXPECT_EQ(Calculator::Matrix, before);
    }
}

TEST_F(MatrixNormsTest, NormsOfMatrices) {
    RegStruct z = put('A', mat({{1, -2}, {-3, 4}}));
    // Remembered because a matrix argument must leave the program line where it is.
    const std::int64_t line = Calculator::prgLine;
    // The largest sum of magnitudes along a row: 1 + 2 = 3 and 3 + 4 = 7.
    EXPECT_EQ(Matrix_Fns::mRowNorm(z), RegStruct::Real(7));
    // The root of the sum of squares: 1 + 4 + 9 + 16 = 30.
    EXPECT_EQ(Matrix_Fns::mFrobenius(z), RegStruct::Real(std::sqrt(30.0)));
    // A letter without an entry counts as an empty matrix, whose norm is 0 and not an error.
    EXPECT_EQ(Matrix_Fns::mRowNorm(RegStruct::Descriptor('B', 2, 2)), RegStruct::Real(0));
    EXPECT_EQ(Matrix_Fns::mFrobenius(RegStruct::Descriptor('B', 2, 2)), RegStruct::Real(0));
    EXPECT_EQ(Calculator::prgLine, line);
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(MatrixNormsTest, NormsOfNumbersSkipTheNextLine) {
    using Norm = RegStruct (*)(RegStruct);
    for (Norm fn : {Matrix_Fns::mRowNorm, Matrix_Fns::mFrobenius}) {
        // Set again for each function. Every call with a number adds 1, so two calls lead from 10
        // to 12.
        Calculator::prgLine = 10;
        EXPECT_EQ(fn(RegStruct::Real(-5)), RegStruct::Real(5));
        EXPECT_EQ(Calculator::prgLine, 11);
        // The norm of a number is its magnitude: the root of 9 + 16 is 5.
        EXPECT_EQ(fn(RegStruct::Real(3, 4)), RegStruct::Real(5));  // whatever the mode
        EXPECT_EQ(Calculator::prgLine, 12);
    }
}
