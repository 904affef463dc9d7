/*
 * Checks complex sums, products, quotients, reciprocals, rounding, moduli, angles and polar
 * conversion on pairs of doubles. The tests build operands with val (real part, imaginary part,
 * tag), call the function and compare both parts and, in most tests, the tag of the result. The
 * mode, the angle unit and the rounding settings are shared state, so they have to be set before
 * the call that depends on them. A computed result whose imaginary part is 0 is expected to carry
 * the tag "r". A refusal is checked after the call by its title and reason, next to the value
 * handed back.
 */
#include <functional>
#include <limits>

#include "engine/Settings_Vars.h"
#include "tests/numeric/ComplexTestSupport.h"

namespace {
using namespace Complex_Fns;

class ComplexArithmeticTest : public ComplexTest {};

// The first operand's tag survives only while an imaginary part is left; a result on the real axis
// becomes "r".
TEST_F(ComplexArithmeticTest, SumAndDifferenceKeepTheFirstTag) {
    complexMode(false);
    // Real mode: the imaginary parts take no part.
    expectValue(cAdd(val(3), val(4)), 7, 0, "r");
    // The imaginary parts 1 and 2 are dropped rather than summed to 3, and "r" replaces the tag
    // "c".
    expectValue(cAdd(val(3, 1, "c"), val(4, 2)), 7, 0, "r");
    expectValue(cDif(val(3, 1, "c"), val(4, 2)), -1, 0, "r");

    complexMode(true);
    // 2 + (-2) cancels the imaginary part, so the "c" of the first operand gives way to "r".
    expectValue(cAdd(val(1, 2, "c"), val(3, -2)), 4, 0, "r");
    expectValue(cAdd(val(1, 2, "c"), val(1)), 2, 2, "c");
    expectValue(cAdd(val(1, 2, ""), val(1)), 2, 2, "");
    expectValue(cDif(val(1, 2, "c"), val(3, -2)), -2, 4, "c");
    expectValue(cDif(val(1, 2, ""), val(3, 2)), -2, 0, "r");
    expectNoError();
}

TEST_F(ComplexArithmeticTest, Product) {
    complexMode(true);
    // Real part 1·3 - 2·4 = -5, imaginary part 1·4 + 2·3 = 10.
    expectValue(cMult(val(1, 2), val(3, 4)), -5, 10, "");
    expectValue(cMult(val(0, 1), val(0, 1)), -1, 0, "r");
    // One object serves as both operands. If its real part were overwritten with 1 - 1 = 0 before
    // the imaginary part was formed, that part would come out 0 instead of 2.
    RegStruct x = val(1, 1);
    expectValue(cMult(x, x), 0, 2, "");
    // A copy would keep "c"; the product is a new value.
    expectValue(cMult(val(2, 1, "c"), val(3, 0, "c")), 6, 3, "");

    complexMode(false);
    // The full product would be -29 + 29i; real mode multiplies 2 by 3 alone.
    expectValue(cMult(val(2, 5), val(3, 7)), 6, 0, "r");
}

TEST_F(ComplexArithmeticTest, Quotient) {
    complexMode(true);
    expectValue(cDiv(val(1, 1), val(1, -1)), 0, 1, "");
    // Undoes the first product of the test above: (25 + 50i) / 25 = 1 + 2i.
    expectValue(cDiv(val(-5, 10), val(3, 4)), 1, 2, "");
    complexMode(false);
    expectValue(cDiv(val(0), val(5)), 0, 0, "r");
    expectValue(cDiv(val(7, 3), val(2, 9)), 3.5, 0, "r");
    // A divisor with only an imaginary part passes the zero test; the real
    // parts are then divided as floating-point numbers.
    RegStruct q = cDiv(val(5), val(0, 2));
    // 5 / 0.0 is infinity by the floating-point rules. The divisor 2i has magnitude 2, so no
    // refusal is expected here.
    EXPECT_EQ(q.re, std::numeric_limits<double>::infinity());
    expectNoError();
}

TEST_F(ComplexArithmeticTest, QuotientRefusesAZeroDivisor) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        RegStruct a = val(6, 1, "c");
        // A refused quotient hands back the dividend, with its imaginary part even in real mode.
        EXPECT_EQ(cDiv(a, val(0, 0)), a);
        expectRefusal("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
    }
}

// Magnitudes whose squares leave the double range: the results are the
// true ones, and only a divisor that is exactly 0 is refused.
TEST_F(ComplexArithmeticTest, TinyAndHugeMagnitudes) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        bool complex;
        // The call is wrapped so that it runs inside the loop, after the row's mode is set.
        // Calling it while the table is built would use whatever mode was set before.
        std::function<RegStruct()> run;
        double re, im;
    } cases[] = {
        {"5 / 1e-300", false, [] { return cDiv(val(5), val(1e-300)); }, 5e300, 0},
        {"complex 5 / 1e-300", true, [] { return cDiv(val(5), val(1e-300)); }, 5e300, 0},
        {"complex 5 / 1e200", true, [] { return cDiv(val(5), val(1e200)); }, 5e-200, 0},
        {"complex 1 / (1e-200 + 1e-200 i)", true, [] { return cDiv(val(1), val(1e-200, 1e-200)); }, 5e199,
         -5e199},
        {"complex (3e200 + 4e200 i) / (4e200 - 3e200 i)", true,
         [] { return cDiv(val(3e200, 4e200), val(4e200, -3e200)); }, 0, 1},
        {"complex (1 + i) / (1 - i)", true, [] { return cDiv(val(1, 1), val(1, -1)); }, 0, 1},
        // A divisor of subnormal parts keeps its digits. Reference: mpmath at
        // 50 digits.
        {"complex quotient by -6.9807e-320 + 5.5953e-320 i", true,
         [] { return cDiv(val(-6.584559807547036e-20, 9.410772026130902e-300), val(-6.9807e-320, 5.5953e-320)); },
         5.7429222681605201e+299, 4.603198718020942e+299},
        {"1/x of 1e-300", false, [] { return cRecip(val(1e-300)); }, 1e300, 0},
        {"complex 1/x of 1e-300", true, [] { return cRecip(val(1e-300)); }, 1e300, 0},
        {"complex 1/x of 1e200 i", true, [] { return cRecip(val(0, 1e200)); }, 0, -1e-200},
        {"ABS of 1e200", false, [] { return cModu(val(1e200)); }, 1e200, 0},
        {"ABS of 3e-170", false, [] { return cModu(val(3e-170)); }, 3e-170, 0},
        {"ABS of 3e200 + 4e200 i", true, [] { return cModu(val(3e200, 4e200)); }, 5e200, 0},
        {"ABS of 1e308 + 1e308 i", true, [] { return cModu(val(1e308, 1e308)); }, 1.4142135623730951e308, 0},
        {"ABS of 1e308 + 1.7e308 i", true, [] { return cModu(val(1e308, 1.7e308)); }, inf, 0},
        {"polar of 3e-200 + 4e-200 i", true, [] { return cToPolar(val(3e-200, 4e-200)); }, 5e-200,
         std::atan2(4.0, 3.0)},
    };
    // The polar row expects its angle in radians, atan2(4, 3), so the unit must be fixed before
    // the loop.
    Global_Variables::angMode = "RAD";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        complexMode(c.complex);
        const RegStruct got = c.run();
        EXPECT_DOUBLE_EQ(got.re, c.re);
        // A tolerance in units of the last place means little around 0, so a zero part is compared
        // exactly; -0.0 passes as well.
        if (c.im == 0)
            EXPECT_EQ(got.im, 0);
        else
            EXPECT_DOUBLE_EQ(got.im, c.im);
    }
    expectNoError();
}

// Quotients whose operands lie anywhere from the subnormals to the top of
// the range: each part keeps its digits wherever it is a normal Double,
// also where the squares of the divisor or the sums of the products pass
// the range. Reference: mpmath 1.3.0, complex division at 60 digits.
TEST_F(ComplexArithmeticTest, QuotientsOverTheWholeRange) {
    const struct {
        // Dividend a and divisor b, followed by the reference quotient.
        double aRe, aIm, bRe, bIm;
        double refRe, refIm;
    } cases[] = {
        {1.7e+308, 1.7e+308, 1, 1, 1.6999999999999999e+308, 0.0},
        {1.7e+308, 1.7e+308, 1.7e+308, 1.7e+308, 1.0, 0.0},
        {0, 1e+300, 1.7e+308, 1.7e+308, 2.9411764705882356e-9, 2.9411764705882356e-9},
        {0, 5e-324, 5e-324, 5e-324, 0.5, 0.5},
        {5e-324, 0, 1e-320, -1e-320, 0.00024703557312252964, 0.00024703557312252964},
        {1e-300, -3e-310, 7e-310, 2e-320, 1428571428.571433, -0.46938730070133425},
        {1.7e+308, -1e-300, 1e+300, 1e10, 169999999.99999998, -1.6999999999999998e-282},
        {-3.3e-320, 1e-200, 1e-100, -7.0, -1.4285714285714285e-201, 2.0408163265306122e-302},
        {1e+300, 0, 3.0, 1e-320, 3.3333333333333335e+299, -1.1110987413140923e-21},
        // Parts formed by cancellation keep their digits as well.
        {1e-10, 1, 1e10, -1, 3.6432197315497742e-37, 1.0e-10},
        {1, 1e10, 1, -1e-10, -3.6432197315497742e-17, 1e10},
        // 1/x by the same quotient; a subnormal result keeps what a
        // subnormal can hold.
        {1, 0, 1.7e+308, 1.7e+308, 2.9411764705882354e-309, -2.9411764705882354e-309},
    };
    complexMode(true);
    for (const auto& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") / (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        expectPartsWithinUlps(cDiv(val(c.aRe, c.aIm, ""), val(c.bRe, c.bIm, "")), c.refRe, c.refIm);
        // A dividend of exactly 1 + 0i makes the row a test of the reciprocal too; in this table
        // that is the last row.
        if (c.aRe == 1 && c.aIm == 0) expectPartsWithinUlps(cRecip(val(c.bRe, c.bIm, "")), c.refRe, c.refIm);
    }
    expectNoError();
}

// Over a grid of values from the smallest subnormal to the largest
// Double: z ÷ z is exactly 1 (tag "r"), and 1/(1/z) comes back to z
// wherever z and 1/z are normal.
TEST_F(ComplexArithmeticTest, QuotientsOfAGridComeBack) {
    // Includes 0, two subnormals and the smallest normal double, so that pairs of parts differ by
    // up to hundreds of powers of ten.
    const double mags[] = {0, 5e-324, 1e-310, 2.2250738585072014e-308, 1e-200, 0.3, 1, 7, 1e200, 1e308, 1.7e308};
    complexMode(true);
    for (double x : mags) {
        for (double y : mags) {
            for (const double sx : {1.0, -1.0}) {
                // The real part takes both signs while the imaginary part is -y, so the grid
                // covers the lower half plane and the real axis.
                const RegStruct z = val(sx * x, -y, "");
                // 0 / 0 is refused and would leave an error for the final check to find.
                if (x == 0 && y == 0) continue;
                SCOPED_TRACE(std::to_string(z.re) + " + " + std::to_string(z.im) + "i");
                expectValue(cDiv(z, z), 1, 0, "r");
                // hypot avoids squaring the parts directly, which would overflow for 1e200 and
                // underflow for 1e-200.
                const double m = std::hypot(z.re, z.im);
                // The window is symmetric, so the modulus of 1/z lies in it as well. For example,
                // 1e308 is left out because its reciprocal 1e-308 is subnormal and has already
                // lost digits.
                if (m > 0x1p-1020 && m < 0x1p1020)
                    expectWithinUlps(cRecip(cRecip(z)), z.re, z.im, 4);
            }
        }
    }
    expectNoError();
}

// A quotient past the range is infinite, as the floating-point rules give
// it; an operand with an infinite part keeps the plain quotient.
TEST_F(ComplexArithmeticTest, QuotientsPastTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    complexMode(true);
    // Both parts are about 1e318, above the largest double of about 1.8e308.
    expectValue(cDiv(val(1e308, 1e308, ""), val(1e-10, 1e-300, "")), inf, inf, "");
    // 3.4e308 overflows, yet the imaginary part must stay 0 and not turn into the NaN of infinity
    // times 0.
    expectValue(cDiv(val(1.7e308, 0), val(0.5, 0)), inf, 0, "r");
    expectValue(cRecip(val(5e-324, 0)), inf, 0, "r");
    expectValue(cDiv(val(inf, 0), val(1, 1, "")), inf, -inf, "");
    // Dividing by the squared magnitude of the divisor would give infinity / infinity, a NaN,
    // where the quotient is 0.
    expectValue(cDiv(val(3, 4, ""), val(inf, 0)), 0, 0, "r");
    expectNoError();
}

TEST_F(ComplexArithmeticTest, Reciprocal) {
    complexMode(true);
    expectValue(cRecip(val(0, 2)), 0, -0.5, "");
    // The conjugate of 4 + 0i has the imaginary part -0.0, which still counts as zero for the tag.
    expectValue(cRecip(val(4, 0, "c")), 0.25, -0.0, "r");
    complexMode(false);
    // With the imaginary part the real part would be 4 / 25 = 0.16; real mode takes 1 / 4.
    expectValue(cRecip(val(4, 3)), 0.25, 0, "r");
    expectNoError();

    for (bool mode : {false, true}) {
        complexMode(mode);
        // Unlike the quotient, a refused reciprocal gives 0 with an empty tag, not its argument.
        expectValue(cRecip(val(0, 0, "c")), 0, 0, "");
        expectRefusal("ERROR: [ 1/x ] function.", "Argument Magnitude = 0.0");
    }
}

TEST_F(ComplexArithmeticTest, IntegerFractionAndRoundChangeOnlyTheRealPart) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        expectValue(cInt(val(2.7, -3.5, "c")), 2, -3.5, "c");
        // Cut towards zero: rounding down would give -3.
        expectValue(cInt(val(-2.7, 1, "")), -2, 1, "");
        // A value within 1e-11 of 3 counts as 3, where a plain cut would give 2.
        expectValue(cInt(val(2.99999999999)), 3, 0, "r");
        // The fraction keeps the sign of the number: -2.75 leaves -0.75, not 0.25.
        expectValue(cFrac(val(-2.75, 0.5, "c")), -0.75, 0.5, "c");
    }
    Settings_Vars::nDecs = 2;
    // With one digit before the point, two decimals mean the same in each of these formats, so
    // they share one expected value.
    for (const char* format : {"FIX", "SCI", "ENG", "ALL"}) {
        Settings_Vars::fixMode = format;
        expectValue(cRnd(val(2.71828, 1.23456, "c")), 2.72, 1.23456, "c");
    }
    Settings_Vars::nDecs = 0;
    // The format is still "ALL" from the last pass of the loop; with no decimals -2.6 goes to the
    // nearest integer.
    expectValue(cRnd(val(-2.6)), -3, 0, "r");
}

// Real mode does not drop the imaginary part here, as it does for sums and products: 3 + 4i gives
// 5 in both modes.
TEST_F(ComplexArithmeticTest, ModulusUsesBothPartsInEitherMode) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        expectValue(cModu(val(3, 4, "")), 5, 0, "r");
        expectValue(cModu(val(-3, 0, "c")), 3, 0, "r");
    }
}

// A negative real number has the angle +π whichever sign its zero imaginary part has, where
// atan2(-0.0, -2) would give -π. The angle of 0 is 0.
TEST_F(ComplexArithmeticTest, Argument) {
    const struct {
        double re, im, angle;
    } cases[] = {
        {-2, 0, 3.141592653589793},
        {-2, -0.0, 3.141592653589793},
        {0, -3, -1.5707963267948966},
        {0, 3, 1.5707963267948966},
        {0, 0, 0},
        {5, 0, 0},
        {-1, -1, -3 * 3.141592653589793 / 4},
        {1, 1, 3.141592653589793 / 4},
        {-1, 1, 3 * 3.141592653589793 / 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Argument(val(c.re, c.im)), c.angle) << c.re << "," << c.im;
}

// The result holds the modulus in its real part and the angle, in the current unit, in its
// imaginary part. The tag follows the angle: -2 is real, but its angle of 180 leaves the tag
// empty.
TEST_F(ComplexArithmeticTest, ToPolarInTheAngleMode) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        Global_Variables::angMode = "DEG";
        expectValue(cToPolar(val(1, 1)), 1.4142135623730951, 45, "");
        expectValue(cToPolar(val(-2, 0)), 2, 180, "");
        expectValue(cToPolar(val(3, 0, "c")), 3, 0, "r");
        Global_Variables::angMode = "GRAD";
        expectValue(cToPolar(val(0, -4)), 4, -100, "");
        Global_Variables::angMode = "RAD";
        expectValue(cToPolar(val(0, 2)), 2, 1.5707963267948966, "");
    }
}

TEST_F(ComplexArithmeticTest, ToRectTakesTheExactQuarterTurns) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        Global_Variables::angMode = "DEG";
        // The cosine of the double nearest π/2 is about 6e-17, so plain trigonometry would leave a
        // real part near 1.2e-16 instead of 0.
        expectValue(cToRect(val(2, 90)), 0, 2, "");
        expectValue(cToRect(val(2, 180)), -2, 0, "r");
        // Other angles keep the rounding of the sine: the factor is 0.4999999999999999, not 0.5.
        expectValue(cToRect(val(2, 30)), 2 * 0.8660254037844387, 2 * 0.4999999999999999, "");
        Global_Variables::angMode = "GRAD";
        expectValue(cToRect(val(3, -100)), 0, -3, "");
        Global_Variables::angMode = "RAD";
        // The double nearest π counts as an exact half turn; otherwise a leftover near 1.2e-16
        // would cost the result its "r".
        expectValue(cToRect(val(1, 3.141592653589793)), -1, 0, "r");
    }
}
}  // namespace
