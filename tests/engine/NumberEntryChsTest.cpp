// CHS outside number entry: the sign change of a number and of a matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/NumberEntry.h"
#include "numeric/SignChange.h"
#include "tests/support/CoreFixture.h"

namespace {
using namespace Calculator;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The list is moved in whole as the element values and its length is not compared with rows times
// cols, so a caller must pass a matching number of values.
DblMatrix Make(std::size_t rows, std::size_t cols, std::vector<double> v) {
    DblMatrix m(rows, cols);
    m.v = std::move(v);
    return m;
}

class SignChangeTest : public CoreTest {};

TEST_F(SignChangeTest, NumberKeepsTagAndImaginaryPart) {
    RegStruct z = RegStruct::Real(3, -4);
    z.setTag("c");
    const RegStruct r = Complex_Fns::cChs(z);
    EXPECT_EQ(r.re, -3);
    EXPECT_EQ(r.im, -4);
    EXPECT_EQ(r.tag(), "c");
    // Negating zero gives -0.0, which compares equal to 0, so only the signbit check can tell that
    // the sign really changed.
    const RegStruct zero = Complex_Fns::cChs(RegStruct::Real(0));
    EXPECT_EQ(zero.re, 0);
    EXPECT_TRUE(std::signbit(zero.re));
}

TEST_F(SignChangeTest, MatrixIsNegatedUnderItsOwnLetter) {
    Matrix["B"] = Make(2, 2, {1, -2, 0, 4});
    Matrix["A"] = Make(1, 1, {5});
    // resultMtx names A while the descriptor carries the letter B; the negation must follow the
    // descriptor and leave A at 5.
    resultMtx = "A";
    const RegStruct d = RegStruct::Descriptor('B', 2, 2);
    EXPECT_EQ(Matrix_Fns::mChs(d), d);
    EXPECT_EQ(Matrix["B"].v, (std::vector<double>{-1, 2, -0.0, -4}));
    EXPECT_TRUE(std::signbit(Matrix["B"].v[2]));
    EXPECT_EQ(Matrix["A"].v, std::vector<double>{5});
}

TEST_F(SignChangeTest, MissingMatrixLeavesAnEmptyOne) {
    Matrix_Fns::mChs(RegStruct::Descriptor('D', 0, 0));
    // The count comes first because the subscript on the next line would itself insert a missing
    // D.
    ASSERT_EQ(Matrix.count("D"), 1u);
    EXPECT_TRUE(Matrix["D"].empty());
}

TEST_F(SignChangeTest, ChsKeyOnANumber) {
    Global_Variables::bPrint = true;
    Stk[1] = RegStruct::Real(2.5, 1);
    // With no number being keyed, CHS negates only the real part in place, enables stack lift and
    // clears LastFn.
    bLift = false;
    LastFn = "43|49";
    Key16();
    EXPECT_EQ(Stk[1].re, -2.5);
    EXPECT_EQ(Stk[1].im, 1);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(tape.rows, (Rows{{"[ CHS ]", "-2.5000"}}));
}

TEST_F(SignChangeTest, ChsKeyOnADescriptor) {
    Global_Variables::bPrint = true;
    Matrix["C"] = Make(1, 2, {1, 2});
    const RegStruct d = RegStruct::Descriptor('C', 1, 2);
    Stk[1] = d;
    Key16();
    // X keeps its descriptor; the sign change happens in the stored matrix.
    EXPECT_EQ(Stk[1], d);
    EXPECT_EQ(Matrix["C"].v, (std::vector<double>{-1, -2}));
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"[ CHS ]", "C 1, 2"}}));
    EXPECT_EQ(dspLine, "C 1, 2");
}
}  // namespace
