// The keys on magnitudes whose squares leave the double range: each gives
// the true result, and a zero divisor is still refused.
#include <cmath>
#include <limits>
#include <string>

#include "engine/DisplayLine.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

class MagnitudesTest : public FunctionTest {};

// One row per keystroke: y and x are loaded into levels 2 and 1, and complex goes into bFlag[8]
// before the key runs. An expected im of 0 is compared exactly, while other values may differ by a
// few units in the last place.
struct MagnitudeCase {
    const char* what;
    void (*key)();
    bool complex;
    RegStruct y, x;
    double re, im;  // the new X
};

TEST_F(MagnitudesTest, KeysGiveTheTrueResult) {
    // Squaring 1e-300 underflows to 0 and squaring 1e200 overflows to infinity, so a magnitude
    // taken as the root of re² + im² would be lost on these rows. The →P rows are a 3-4-5 triangle
    // scaled by 1e-200: the length is 5e-200 and the angle 53.13 degrees.
    const MagnitudeCase cases[] = {
        {"5 ÷ 1e-300", Key10, false, RegStruct::Real(5), RegStruct::Real(1e-300), 5e300, 0},
        {"complex 5 ÷ 1e200", Key10, true, RegStruct::Real(5), RegStruct::Real(1e200), 5e-200, 0},
        {"1/x of 1e-300", Key15, false, RegStruct::Real(0), RegStruct::Real(1e-300), 1e300, 0},
        {"LN 1e-300", Key4312, false, RegStruct::Real(0), RegStruct::Real(1e-300), -690.7755278982137, 0},
        {"LN 1e200", Key4312, false, RegStruct::Real(0), RegStruct::Real(1e200), 460.51701859880916, 0},
        {"ABS 1e200", Key4316, false, RegStruct::Real(0), RegStruct::Real(1e200), 1e200, 0},
        {"ABS 3e-170", Key4316, false, RegStruct::Real(0), RegStruct::Real(3e-170), 3e-170, 0},
        {"→P of 3e-200, 4e-200", Key4301, false, RegStruct::Real(4e-200), RegStruct::Real(3e-200), 5e-200, 0},
        {"complex →P of 3e-200 + 4e-200 i", Key4301, true, RegStruct::Real(0), Cx(3e-200, 4e-200), 5e-200,
         53.13010235415598},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The error flag outlives a key, so an error from one row would otherwise fail the rows
        // after it.
        ClearError();
        bFlag[8] = c.complex;
        Stk[2] = c.y;
        Stk[1] = c.x;
        c.key();
        EXPECT_FALSE(Error()) << Title() << " / " << Reason();
        EXPECT_DOUBLE_EQ(X().re, c.re);
        if (c.im == 0)
            EXPECT_EQ(X().im, 0);
        else
            EXPECT_DOUBLE_EQ(X().im, c.im);
    }
}

TEST_F(MagnitudesTest, ZeroDivisorsAreStillRefused) {
    // Both modes have to refuse with the same title and reason, and the operands stay in X and Y.
    for (bool complex : {false, true}) {
        bFlag[8] = complex;
        ClearError();
        SetStack(0, 0, 5, 0);
        Key10();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), "ERROR: [ ÷ ] operation");
        EXPECT_EQ(Reason(), "Divisor Magnitude = 0.0");
        EXPECT_EQ(X().re, 0);
        EXPECT_EQ(Y().re, 5);

        ClearError();
        SetStack(0, 0, 0, 0);
        Key15();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), "ERROR: [ 1/x ] function.");
        EXPECT_EQ(Reason(), "Argument Magnitude = 0.0");
    }
}

// e^1000 in complex mode is +inf + 0i: the display shows the overflow, not
// a value that is not a number.
TEST_F(MagnitudesTest, ComplexExponentialOverflowShowsAsOverflow) {
    // An argument of 1000 is far past the largest exponent a double can hold, about 709.8 for base
    // e.
    void (*const keys[])() = {Key12, Key13};
    for (auto key : keys) {
        bFlag[8] = true;
        // Flag 9 starts cleared, so finding it set at the end proves that the key or the
        // formatting in Text raised it.
        bFlag[9] = false;
        SetStack(0, 0, 0, 1000);
        key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().re, std::numeric_limits<double>::infinity());
        EXPECT_EQ(X().im, 0);
        EXPECT_EQ(X().tag(), "r");
        EXPECT_EQ(Text(X()), "+9.999999E+99+i•0.0000");
        EXPECT_TRUE(bFlag[9]);
    }
}
}  // namespace
