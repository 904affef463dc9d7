/*
 * Checks how the four two-operand operations treat matrix with matrix, matrix with number and
 * number with number, and then the transpose and product kernels on plain arrays. Operands are put
 * in the shared store under a letter and passed on as descriptors; the routine writes its matrix
 * under the letter in Calculator::resultMtx and returns a descriptor of it, so a test looks at
 * both the return value and the store. A refusal raises the global error flag, returns the second
 * argument and leaves the store unchanged. Tests that go on after a refusal clear the flag by
 * hand.
 */
#include <gtest/gtest.h>

#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;

class MatrixArithmeticTest : public CoreTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does can undo the operand and the result
        // letter set below.
        CoreTest::SetUp();
        // A 2 x 3 operand is not square, so rows mistaken for columns would show in the shape of
        // the result.
        a = put('A', mat({{1, 2, 3}, {4, 5, 6}}));
        // The result letter differs from the operand letters, so the operands can be compared
        // after a call.
        Calculator::resultMtx = "C";
    }
    // Holds the letter and the shape; the elements are in the store and have to be read from
    // there.
    RegStruct a;
};

TEST_F(MatrixArithmeticTest, SumOfTwoMatricesGoesToResult) {
    RegStruct b = put('B', DblMatrix(2, 3, 1.0));
    RegStruct r = Matrix_Fns::mAdd(a, b);
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(r, RegStruct::Descriptor('C', 2, 3));
    EXPECT_EQ(stored('C'), mat({{2, 3, 4}, {5, 6, 7}}));
    EXPECT_EQ(stored('A'), mat({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(stored('B'), DblMatrix(2, 3, 1.0));

    // The second call overwrites C. It is first minus second: 1 - 1 = 0 up to 6 - 1 = 5.
    Matrix_Fns::mDif(a, b);
    EXPECT_EQ(stored('C'), mat({{0, 1, 2}, {3, 4, 5}}));
}

TEST_F(MatrixArithmeticTest, SumsOfDifferentShapesAreRefused) {
    // The 3 x 2 case has six elements just as the 2 x 3 operand does, so a comparison of element
    // counts alone would let it through.
    const struct {
        DblMatrix other;
    } cases[] = {{DblMatrix(3, 2, 1.0)}, {DblMatrix(2, 2)}, {DblMatrix()}};
    for (const auto& c : cases) {
        RegStruct b = put('B', c.other);
        // Taken after b is stored, so any difference found later was made by the calls under test.
        const auto before = Calculator::Matrix;
        // Cleared so that the error seen next must come from this call and not from an earlier
        // one.
        Global_Variables::bError = false;
        EXPECT_EQ(Matrix_Fns::mAdd(a, b), b);
        expectError("ERROR: [ + ] operation", "Different operands Dimensions.");
        Global_Variables::bError = false;
        // With the operands exchanged it is a that comes back: the second argument is returned,
        // whichever shape it has.
        EXPECT_EQ(Matrix_Fns::mDif(b, a), a);
        expectError("ERROR: [ - ] operation", "Different operands Dimensions.");
        EXPECT_EQ(Calculator::Matrix, before);
    }
}

TEST_F(MatrixArithmeticTest, TwoMatricesWithoutElementsAddUp) {
    RegStruct d = put('D', DblMatrix());
    RegStruct e = RegStruct::Descriptor('E', 3, 3);  // E has no entry at all
    // What is stored decides the shape: E claims 3 x 3 but has no entry, so it counts as 0 x 0 and
    // agrees with D.
    EXPECT_EQ(Matrix_Fns::mAdd(d, e), RegStruct::Descriptor('C', 0, 0));
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_TRUE(stored('C').empty());
}

using BinOp = RegStruct (*)(RegStruct, RegStruct);

// One call of fn on a number and the fixture's matrix: numberFirst picks the argument order, and
// want is what C must hold afterwards.
struct MixedCase {
    BinOp fn;
    bool numberFirst;
    double number;
    DblMatrix want;
};

TEST_F(MatrixArithmeticTest, NumberWithMatrixWorksElementByElement) {
    RegStruct b = put('B', mat({{2, 1}, {1, 1}}));  // inverse 1 -1 / -1 2
    // The two mDif rows tell the argument orders apart: 10 - 1 = 9 with the number first, 1 - 10 =
    // -9 with the matrix first.
    const MixedCase cases[] = {
        {Matrix_Fns::mAdd, true, 10, mat({{11, 12, 13}, {14, 15, 16}})},
        {Matrix_Fns::mAdd, false, 10, mat({{11, 12, 13}, {14, 15, 16}})},
        {Matrix_Fns::mDif, true, 10, mat({{9, 8, 7}, {6, 5, 4}})},
        {Matrix_Fns::mDif, false, 10, mat({{-9, -8, -7}, {-6, -5, -4}})},
        {Matrix_Fns::mMult, true, 3, mat({{3, 6, 9}, {12, 15, 18}})},
        {Matrix_Fns::mMult, false, 3, mat({{3, 6, 9}, {12, 15, 18}})},
        {Matrix_Fns::mDiv, false, 4, mat({{0.25, 0.5, 0.75}, {1, 1.25, 1.5}})},
    };
    for (const auto& c : cases) {
        RegStruct n = RegStruct::Real(c.number);
        RegStruct r = c.numberFirst ? c.fn(n, a) : c.fn(a, n);
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_EQ(r, RegStruct::Descriptor('C', 2, 3));
        // An exact comparison works here because whole numbers and quarters have exact binary
        // forms.
        EXPECT_EQ(stored('C'), c.want);
    }
    // A number divided by a matrix is the number times the inverse.
    EXPECT_EQ(Matrix_Fns::mDiv(RegStruct::Real(3), b), RegStruct::Descriptor('C', 2, 2));
    // Three times the inverse 1 -1 / -1 2. The inverse comes from floating-point elimination,
    // hence the small tolerance.
    EXPECT_TRUE(near(stored('C'), mat({{3, -3}, {-3, 6}}), 1e-15));
}

TEST_F(MatrixArithmeticTest, ImaginaryPartOfANumberIsIgnored) {
    Calculator::bFlag[8] = true;
    // The imaginary part 3 must leave no trace, even with the flag above set: 2 x 1 = 2 in the
    // product and 1 + 2 = 3 in the sum.
    RegStruct z = RegStruct::Real(2, 3);
    Matrix_Fns::mMult(z, a);
    EXPECT_EQ(stored('C'), mat({{2, 4, 6}, {8, 10, 12}}));
    Matrix_Fns::mAdd(a, z);
    EXPECT_EQ(stored('C'), mat({{3, 4, 5}, {6, 7, 8}}));
}

TEST_F(MatrixArithmeticTest, MatrixDividedByZeroRealPart) {
    const auto before = Calculator::Matrix;
    // All three divisors have a zero real part. The second has magnitude 2 and is still refused,
    // because the real part alone divides; -0.0 compares equal to 0.
    for (RegStruct zero : {RegStruct::Real(0), RegStruct::Real(0, 2), RegStruct::Real(-0.0)}) {
        Global_Variables::bError = false;
        EXPECT_EQ(Matrix_Fns::mDiv(a, zero), zero);
        expectError("ERROR: [ ÷ ] operation", "Division by 0.");
    }
    EXPECT_EQ(Calculator::Matrix, before);
}

TEST_F(MatrixArithmeticTest, Products) {
    RegStruct b = put('B', mat({{1, 0}, {0, 1}, {2, -1}}));
    EXPECT_EQ(Matrix_Fns::mMult(a, b), RegStruct::Descriptor('C', 2, 2));
    // First row: 1·1 + 2·0 + 3·2 = 7 and 1·0 + 2·1 + 3·(-1) = -1.
    EXPECT_EQ(stored('C'), mat({{7, -1}, {16, -1}}));

    // The RESULT matrix takes whatever shape the product has.
    put('C', mat({{5}}));
    RegStruct d = put('D', mat({{1, 2}, {3, 4}}));
    // C holds a 1 x 1 matrix at this point and must become 2 x 3; its first element is 1·1 + 2·4 =
    // 9.
    Matrix_Fns::mMult(d, a);
    EXPECT_EQ(stored('C'), mat({{9, 12, 15}, {19, 26, 33}}));
}

TEST_F(MatrixArithmeticTest, ProductOfUnfittingMatricesIsRefused) {
    // Two matrices of the same shape can be added but not multiplied here: 3 columns meet 2 rows.
    RegStruct b = put('B', DblMatrix(2, 3, 1.0));
    const auto before = Calculator::Matrix;
    EXPECT_EQ(Matrix_Fns::mMult(a, b), b);
    expectError("ERROR: [ x ] operation", "Incompatible Dimensions.");
    EXPECT_EQ(Calculator::Matrix, before);
}

TEST_F(MatrixArithmeticTest, ResultMayBeAnOperand) {
    // From here on A is operand and result at once.
    Calculator::resultMtx = "A";
    RegStruct b = put('B', DblMatrix(2, 3, 1.0));
    Matrix_Fns::mAdd(a, b);
    EXPECT_EQ(stored('A'), mat({{2, 3, 4}, {5, 6, 7}}));

    RegStruct sq = put('A', mat({{1, 2}, {3, 4}}));
    // The product has to be complete before it replaces A. Written in place, the 7 would already
    // stand where the 1 was, and the second element would come out as 7·2 + 2·4 = 22 instead of
    // 10.
    EXPECT_EQ(Matrix_Fns::mMult(sq, sq), RegStruct::Descriptor('A', 2, 2));
    EXPECT_EQ(stored('A'), mat({{7, 10}, {15, 22}}));
}

TEST_F(MatrixArithmeticTest, MatrixDividedByMatrixSolvesFromTheLeft) {
    // The first argument is the dividend, the second the divisor. Both have order 2, so either
    // order of multiplication is possible and the values alone show which one was used.
    RegStruct y = put('A', mat({{1, 2}, {3, 4}}));
    RegStruct x = put('B', mat({{2, 1}, {1, 1}}));
    EXPECT_EQ(Matrix_Fns::mDiv(y, x), RegStruct::Descriptor('C', 2, 2));
    // B⁻¹·A = (1 -1 / -1 2)·A; A·B⁻¹ would be -1 3 / -1 5.
    EXPECT_TRUE(near(stored('C'), mat({{-2, -2}, {5, 6}}), 1e-15));
    // The solution R of B·R = A.
    EXPECT_TRUE(near(Matrix_Fns::mFn_Mult(stored('B'), stored('C')), stored('A'), 1e-14));
}

TEST_F(MatrixArithmeticTest, DivisionRefusals) {
    RegStruct sq = put('B', mat({{2, 1}, {1, 1}}));
    RegStruct tall = put('D', DblMatrix(3, 2, 1.0));
    const auto before = Calculator::Matrix;
    // The divisor's shape is reported before the product is tried.
    EXPECT_EQ(Matrix_Fns::mDiv(a, tall), tall);
    expectError("ERROR: [ 1/x ] operation.", "Not a Square Matrix.");
    Global_Variables::bError = false;
    EXPECT_EQ(Matrix_Fns::mDiv(RegStruct::Real(2), a), a);
    expectError("ERROR: [ 1/x ] operation.", "Not a Square Matrix.");
    Global_Variables::bError = false;
    // This divisor can be inverted, so it is the product that fails, under its own title; the
    // caller still gets the divisor's descriptor back.
    EXPECT_EQ(Matrix_Fns::mDiv(tall, sq), sq);  // 3 rows against an order of 2
    expectError("ERROR: [ x ] operation", "Incompatible Dimensions.");
    Global_Variables::bError = false;
    RegStruct singular = put('E', mat({{1, 2}, {2, 4}}));
    const auto withE = Calculator::Matrix;
    EXPECT_EQ(Matrix_Fns::mDiv(sq, singular), singular);
    expectError("ERROR: [ 1/x ] operation.", "Singular Matrix.");
    EXPECT_EQ(Calculator::Matrix, withE);
    // Without E the store must equal the first snapshot, which shows that none of the refused
    // calls left a matrix behind.
    Calculator::Matrix.erase("E");
    EXPECT_EQ(Calculator::Matrix, before);
}

TEST_F(MatrixArithmeticTest, TwoNumbersGoToTheComplexRoutines) {
    const RegStruct y = RegStruct::Real(6), x = RegStruct::Real(4);
    // With no matrix among the operands the outcome must equal that of the complex routine,
    // whatever that returns.
    EXPECT_EQ(Matrix_Fns::mAdd(y, x), Complex_Fns::cAdd(y, x));
    EXPECT_EQ(Matrix_Fns::mDif(y, x), Complex_Fns::cDif(y, x));
    EXPECT_EQ(Matrix_Fns::mMult(y, x), Complex_Fns::cMult(y, x));
    EXPECT_EQ(Matrix_Fns::mDiv(y, x).re, 1.5);
    EXPECT_FALSE(Global_Variables::bError);
    const auto before = Calculator::Matrix;
    Matrix_Fns::mDiv(y, RegStruct::Real(0));
    // The wording differs from "Division by 0." for a matrix dividend, so it shows which path
    // reported the error.
    expectError("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
    EXPECT_EQ(Calculator::Matrix, before);
}

TEST_F(MatrixArithmeticTest, TransposeKernel) {
    const DblMatrix m = mat({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(Matrix_Fns::mFn_Transpose(m), mat({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(Matrix_Fns::mFn_Transpose(DblMatrix()), DblMatrix());
}

TEST_F(MatrixArithmeticTest, ProductKernelRefusalReturnsTheRightOperand) {
    const DblMatrix b = DblMatrix(2, 3, 1.0);
    // The kernel works on arrays, not descriptors. On refusal it returns b, which looks like an
    // ordinary product, so a caller has to test the error flag.
    EXPECT_EQ(Matrix_Fns::mFn_Mult(mat({{1, 2, 3}}), b), b);
    expectError("ERROR: [ x ] operation", "Incompatible Dimensions.");
}
