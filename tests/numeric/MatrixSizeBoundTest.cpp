/*
 * Tests the limit on the size of result matrices from both sides: results just or far beyond it
 * are refused with the operation's own title, and results at or just below it are made. The
 * operands are stored through the test helper, which accepts matrices above the limit, so the
 * limit concerns what an operation makes and not what is already there. The last test shows that a
 * residual is refused on shape before its product is formed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;

class MatrixSizeBoundTest : public CoreTest {};

// Every operation that makes a matrix refuses a result beyond 65,536
// elements before making it, under its own title, and changes nothing.
TEST_F(MatrixSizeBoundTest, ResultsBeyondTheBoundAreRefused) {
    // The sizes count the elements of the result: 300·300 = 90,000 and 257·257 = 66,049. The 256 x
    // 256 argument is itself at the limit, but the pivot column makes its LU form 256·257 =
    // 65,792.
    const struct {
        const char* what;
        // Held as a function so that the operands are stored after the loop has cleared the store,
        // not while the table is being built.
        std::function<RegStruct()> run;
        const char* title;
    } cases[] = {
        {"product 300x1 by 1x300",
         [] { return Matrix_Fns::mMult(put('A', DblMatrix(300, 1, 1.0)), put('B', DblMatrix(1, 300, 1.0))); },
         "ERROR: [ x ] operation"},
        {"transpose product 1x300, 1x300",
         [] { return Matrix_Fns::mTransMult(put('A', DblMatrix(1, 300, 1.0)), put('B', DblMatrix(1, 300, 1.0))); },
         "ERROR: [MATRIX] 5, function"},
        {"expanded form of 2x32768",
         [] { return Matrix_Fns::mZpToZn(put('A', DblMatrix(2, 32768, 1.0))); },
         "ERROR: [MATRIX] 2, Complex transformation"},
        {"LU form of 256x256", [] { return Matrix_Fns::mDeterminant(put('A', identity(256))); },
         "ERROR: [MATRIX] 9, function"},
        {"inverse of 257x257", [] { return Matrix_Fns::mRecip(put('A', identity(257))); },
         "ERROR: [ 1/x ] operation."},
        {"number by 257x257", [] { return Matrix_Fns::mDiv(RegStruct::Real(2), put('A', identity(257))); },
         "ERROR: [ 1/x ] operation."},
    };
    for (const auto& c : cases) {
        Calculator::Matrix.clear();
        Calculator::resultMtx = "E";
        Global_Variables::bError = false;
        c.run();
        SCOPED_TRACE(c.what);
        expectError(c.title, "Matrix too large.");
        // The result letter had no entry before the call and must not gain one.
        EXPECT_FALSE(has('E'));
    }
}

TEST_F(MatrixSizeBoundTest, ResultsAtTheBoundAreMade) {
    Calculator::resultMtx = "E";
    // 256·256 = 65,536 is the largest count allowed; each element is 2·3 = 6.
    const RegStruct r = Matrix_Fns::mMult(put('A', DblMatrix(256, 1, 2.0)), put('B', DblMatrix(1, 256, 3.0)));
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(r, RegStruct::Descriptor('E', 256, 256));
    EXPECT_EQ(stored('E').v.back(), 6.0);

    // The outcome is read from C, not E, because this operation replaces the matrix it is given.
    // Its columns double from 16,384 to 32,768.
    Matrix_Fns::mZpToZn(put('C', DblMatrix(2, 16384, 1.0)));
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(stored('C').cols, 32768u);

    // With the pivot column this makes 255·256 = 65,280 elements; the next order is refused above.
    EXPECT_EQ(Matrix_Fns::mDeterminant(put('D', identity(255))).re, 1.0);
    EXPECT_FALSE(Global_Variables::bError);
}

// A residual whose product could not match RESULT is refused before the
// product is made, however large it would be.
TEST_F(MatrixSizeBoundTest, ResidualRefusesAProductThatCannotMatch) {
    Calculator::resultMtx = "C";
    put('C', DblMatrix(2, 2, 1.0));
    // B·A would be 100,000 x 100,000, ten thousand million elements, against a RESULT of 2 x 2.
    const RegStruct b = put('B', DblMatrix(100000, 1, 1.0));
    const auto before = Calculator::Matrix;
    EXPECT_EQ(Matrix_Fns::mResidual(put('A', DblMatrix(1, 100000, 1.0)), b), b);
    expectError("ERROR: [MATRIX] 6, Residual", "Incompatible Dimensions.");
    // C alone is compared, because A is stored after the snapshot and would make the whole stores
    // differ.
    EXPECT_EQ(Calculator::Matrix.at("C"), before.at("C"));
}
