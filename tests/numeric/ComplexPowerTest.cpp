// Complex powers a^b = e^(b ln a) where b ln a is large: huge and tiny
// bases, large exponents, results near the ends of the Double range. The
// rounding of b ln a to a Double would cost as many ulps as b ln a is
// large; the results must stay within a couple of ulps.
#include <cmath>
#include <limits>

#include "tests/numeric/ComplexTestSupport.h"

namespace {
using namespace Complex_Fns;

constexpr double kInf = std::numeric_limits<double>::infinity();

class ComplexPowerTest : public ComplexTest {
protected:
    void SetUp() override {
        ComplexTest::SetUp();
        complexMode(true);
    }
};

struct PowerCase {
    double aRe, aIm, bRe, bIm;
    double refRe, refIm;
};

// Reference: mpmath 1.3.0, exp(b*log(a)) at 400 significant digits
// (principal logarithm).
const PowerCase kLargeExponents[] = {
    {-1.6e-200, 3.6e+300, -0.64, -1.76, 6.965976970999783e-192, -6.056977287581751e-193},
    {10, 0, 308, 0, 1e+308, 0.0},
    {10, 0, 308.25, 0, 1.7782794100389228e+308, 0.0},
    {10, 0, -200.5, 0, 3.1622776601683792e-201, 0.0},
    {2, 0, 1023.5, 0, 1.2711610061536464e+308, 0.0},
    {7, 0, 364.7, 0, 1.6115923352028808e+308, 0.0},
    {1e+300, 1e+300, 1.02, 0.3, 7.898093601918409e+305, 8.013025959388146e+305},
    {1e-05, -3e-06, -61.2, 8.1, 7.177717128141906e+305, 2.456164253183844e+305},
    {3e-320, 1e-321, 0.5, 2, 6.2623375851476455e-161, -1.495190845493082e-160},
    {1e-300, 0, 1.02, 5, -2.9884596933334992e-307, 9.543013604795846e-307},
    {1e-300, 0, 1.0305, 0.5, 6.95547346997555e-310, 1.31913311352397e-310},
    {1e-300, 0, 1.0305, 0, 7.07945784384153e-310, 0.0},
    {0.9, -0.2, 6700, 31, -2.7920218539244567e-234, 1.4436755865336873e-234},
    {2, 3, 40, -70, 1.406059981104549e+52, -2.791661688543912e+51},
    {2, 0, 0, 1e6, 0.3094730561633389, -0.9509082119263261},
    {1.0000001, 0, 0, 1e9, 0.8623163700141433, -0.5063699023496867},
};

TEST_F(ComplexPowerTest, LargeExponentsKeepTheirDigits) {
    for (const auto& c : kLargeExponents) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") ^ (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        expectWithinUlps(cPow(val(c.aRe, c.aIm, ""), val(c.bRe, c.bIm, "")), c.refRe, c.refIm, 2);
    }
    expectNoError();
}

// A base on an axis with a real exponent (or a base of modulus 1) turns by
// whole quarter turns of its angle: a power that is real or imaginary has
// an exact 0 part, and a real one is tagged so. References as above.
TEST_F(ComplexPowerTest, PowersOnTheAxesKeepExactZeroParts) {
    const struct {
        double aRe, aIm, bRe, bIm;
        double refRe, refIm;
        const char* tag;
    } cases[] = {
        {-2, 0, 1000, 0, 0x1p1000, 0, "r"},
        {-2, 0, 1001, 0, -0x1p1001, 0, "r"},
        {-1e10, 0, 20, 0, 1e200, 0, "r"},
        {0, 2, 1000, 0, 0x1p1000, 0, "r"},
        {0, 2, 1001, 0, 0, 0x1p1001, ""},
        {0, -2, -1001, 0, 0, 0x1p-1001, ""},
        {-2, 0, 1001.5, 0, 0, -3.030684008964649e+301, ""},
        {0, 1, 100, 3, 0.008983291021129427, 0, "r"},
        {-1, 0, 101, 2.5, -0.00038820320392676626, 0, "r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") ^ (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        const RegStruct r = cPow(val(c.aRe, c.aIm, ""), val(c.bRe, c.bIm, ""));
        expectWithinUlps(r, c.refRe, c.refIm, 2);
        if (c.refRe == 0) {
            EXPECT_EQ(r.re, 0);
        }
        if (c.refIm == 0) {
            EXPECT_EQ(r.im, 0);
        }
        EXPECT_EQ(r.tag(), c.tag);
    }
    expectNoError();
}

// Past the Double range a part is infinite as before; a part within it
// keeps its value although the modulus overflows: (-2)^(1024 + 2^-20) is
// inf + 5.385993270081161e302 i (mpmath, 400 digits).
TEST_F(ComplexPowerTest, PartsPastTheRange) {
    RegStruct r = cPow(val(-2), val(1024 + 0x1p-20));
    EXPECT_EQ(r.re, kInf);
    EXPECT_NEAR(r.im, 5.385993270081161e+302, 2 * 0x1p-52 * 5.385993270081161e+302);

    r = cPow(val(10), val(400, 0.001, ""));
    EXPECT_EQ(r.re, kInf);
    EXPECT_EQ(r.im, kInf);
    expectValue(cPow(val(10), val(-400)), 0, 0, "r");
    expectValue(cPow(val(1e10), val(100)), kInf, 0, "r");
    expectNoError();

    // A zero base is still refused, whatever the exponent.
    expectValue(cPow(val(0, 0), val(1e300, 5, "")), 1, 0, "r");
    expectRefusal("ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");
}

// Huge imaginary exponents (10^x with |Im x| up to the top of the range):
// b ln a carries about 106 bits, so the angle keeps the display's digits
// while |Im b ln a| stays below about 1e21 and has none left from about
// 2^105 (4e31) on; past that the value keeps at least its modulus, never
// a part that is not a number. References: mpmath 1.3.0, exp(b*log(a)) at
// 400 digits.
TEST_F(ComplexPowerTest, HugeImaginaryExponents) {
    const PowerCase angles[] = {
        {10, 0, 0, 1e15, 0.68654332024046169, -0.72708890063953174},
        {10, 0, 0, 1e20, -0.64046230005834779, -0.76798961073960556},
        {10, 0, 0, -1e20, -0.64046230005834779, 0.76798961073960556},
        {10, 0, 1, 1e21, -7.8517636775969984, 6.1927221115732667},
        {2, 0, 0, 3e18, 0.82819266982750066, 0.56044348657469155},
    };
    for (const auto& c : angles) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") ^ (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        const RegStruct r = cPow(val(c.aRe, c.aIm, ""), val(c.bRe, c.bIm, ""));
        const double tol = 1e-10 * std::hypot(c.refRe, c.refIm);
        EXPECT_NEAR(r.re, c.refRe, tol);
        EXPECT_NEAR(r.im, c.refIm, tol);
    }

    // Past the angle's digits only the modulus |a|^Re b · e^(-Im b · arg a)
    // is known.
    const struct {
        double aRe, aIm, bRe, bIm;
        double modulus;
    } moduli[] = {
        {10, 0, 0, 1.7e308, 1},
        {10, 0, 0, -1.7e308, 1},
        {10, 0, -1, 1.7e308, 0.1},
        {10, 0, 308, -1e308, 1e308},
        {10, 0, 5e-324, 1e300, 1},
        {2, 0, 0, 1e200, 1},
        {-10, 0, 0, 1e100, 0},
        {-10, 0, 0, -1e100, kInf},
        {0, 3, 2, 1.7e308, 0},
        {1, 1, 1.7e308, 1.7e308, 0},
        {1, 1, -1.7e308, -1.7e308, kInf},
        {10, 0, 1e308, 1e100, kInf},
    };
    for (const auto& c : moduli) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") ^ (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        const RegStruct r = cPow(val(c.aRe, c.aIm, ""), val(c.bRe, c.bIm, ""));
        ASSERT_FALSE(std::isnan(r.re) || std::isnan(r.im)) << r.re << " + " << r.im << "i";
        if (c.modulus == kInf) {
            EXPECT_TRUE(std::isinf(r.re) || std::isinf(r.im)) << r.re << " + " << r.im << "i";
        } else {
            EXPECT_NEAR(std::hypot(r.re, r.im), c.modulus, 4 * 0x1p-52 * c.modulus);
        }
    }

    // A real exponent of a base on an axis still turns by whole quarter
    // turns: (-1)^1.7e308 is 1, i^(-1e308) is 1, (-2)^-1e300 is 0.
    expectValue(cPow(val(-1), val(1.7e308)), 1, 0, "r");
    expectValue(cPow(val(0, 1, ""), val(-1e308)), 1, 0, "r");
    expectValue(cPow(val(-2), val(-1e300)), 0, 0, "r");
    // The angle past the range is taken whole, not lost to ∞ - ∞ in its
    // terms: Im w = 1e308 · 1e-290 - 1e-10 · 690.8 is about 1e18.
    const RegStruct r = cPow(val(1e300, 1e10, ""), val(1e308, -1e-10, ""));
    EXPECT_EQ(r.re, kInf);
    EXPECT_EQ(r.im, kInf);
    expectNoError();
}

// Where b ln a is small, the power is e^(b ln a) from Doubles, to the bit:
// 10^2 stays 100.00000000000004.
TEST_F(ComplexPowerTest, SmallExponentsKeepTheChainOfDoubles) {
    const struct {
        double aRe, aIm, bRe, bIm;
    } cases[] = {
        {10, 0, 2, 0}, {10, 0, 3, 0}, {2, 0, 10, 0}, {1, 2, 0.5, -1}, {-2, 1, 2, 0},
        {0, 1, 0, 1}, {3, -1, -1.5, 0.5}, {-1, -1, 0.3, 0.4}, {1e-3, 0, 1, 0}, {-8, 0, 1.0 / 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.aRe) + ", " + std::to_string(c.aIm) + ") ^ (" +
                     std::to_string(c.bRe) + ", " + std::to_string(c.bIm) + ")");
        const RegStruct a = val(c.aRe, c.aIm, "");
        const RegStruct b = val(c.bRe, c.bIm, "");
        const RegStruct chain = cExp(cMult(b, cLn(a)));
        const RegStruct r = cPow(a, b);
        EXPECT_EQ(r.re, chain.re);
        EXPECT_EQ(r.im, chain.im);
        EXPECT_EQ(r.tag(), chain.tag());
    }
    expectValue(cPow(val(10), val(2)), 100.00000000000004, 0, "r");
    expectNoError();
}
}  // namespace
