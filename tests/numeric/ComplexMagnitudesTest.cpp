// Complex functions of arguments far from 1: no NaN part, no refusal where
// the value exists, and an infinity only where the value itself passes the
// Double range.
#include <cmath>
#include <limits>

#include "tests/numeric/ComplexTestSupport.h"

namespace {
using namespace Complex_Fns;

constexpr double kInf = std::numeric_limits<double>::infinity();

class ComplexMagnitudesTest : public ComplexTest {};

RegStruct square(RegStruct z) { return cMult(z, z); }

// The inverse functions against their own formulas (−i·ln(iz + √(1 − z²)),
// −i·ln(z + i√(1 − z²)), ln(z + √(z² + 1)), ln(z + √(z² − 1)), principal
// roots and logarithms), so that each keeps its branch. Reference: mpmath
// at 1200 digits, enough to keep the 1 beside a square of 1e442.
const ReferenceCase kInverses[] = {
    {"cASin", &cASin, 7.17e+185, 1.5e+221, 4.78e-36, 509.9699178403522},
    {"cASin", &cASin, 1e8, 1, 1.5707963167948966, 19.11382792451231},
    {"cASin", &cASin, -3e+200, -2e+200, -0.982793723247329, -462.49264045809986},
    {"cACos", &cACos, -3e+200, 2e+200, 2.5535900500422257, -462.49264045809986},
    {"cACos", &cACos, 2e+160, -1e-05, 5.0000000000000007e-166, 369.7999092401672},
    {"cHASin", &cHASin, -1e8, 0, -19.11382792451231, 0.0},
    {"cHASin", &cHASin, -84095550.72, -1.49e-09, -18.940611399466285, -1.7717940928421094e-17},
    {"cHASin", &cHASin, 2e+300, 3e+300, 692.7511497575044, 0.982793723247329},
    {"cHASin", &cHASin, -5e+170, 1e+170, -393.76166125855843, 0.19739555984988078},
    {"cHACos", &cHACos, 1e+200, -5e+199, 461.3217375550262, -0.4636476090008061},
    {"cHACos", &cHACos, -1e8, 1, -19.11382792451231, -3.141592643589793},
    {"cHACos", &cHACos, -4e+250, 0, -577.7257147901912, 3.141592653589793},
};

TEST_F(ComplexMagnitudesTest, InverseFunctionsOfLargeArguments) {
    complexMode(true);
    for (const auto& c : kInverses) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.re) + ", " + std::to_string(c.im) + ")");
        expectNearReference(c.fn(val(c.re, c.im, "")), c.refRe, c.refIm);
        expectNoError();
    }
}

// Where e^z or e^-z overflows but the function does not, or only one part
// of the value passes the Double range. Reference: mpmath at 40 digits.
const ReferenceCase kOverflowingTerms[] = {
    {"cSin", &cSin, 0, 710, 0.0, 1.1169973830808555e+308},
    {"cTan", &cTan, 0, 710, 0.0, 1.0},
    {"cTan", &cTan, 3, -800, -0.0, -1.0},
    {"cHTan", &cHTan, 710, 0, 1.0, 0.0},
    {"cHSin", &cHSin, 710, 1, 6.035162617272641e+307, 9.399208879688907e+307},
    {"cExp", &cExp, 709.9, 0.5, 1.7739471950198739e+308, 9.691117694907653e+307},
};

TEST_F(ComplexMagnitudesTest, FunctionsWhoseTermsOverflow) {
    complexMode(true);
    for (const auto& c : kOverflowingTerms) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.re) + ", " + std::to_string(c.im) + ")");
        const RegStruct r = c.fn(val(c.re, c.im, ""));
        EXPECT_NEAR(r.re, c.refRe, 1e-14 * std::fabs(c.refRe) + 1e-300);
        EXPECT_NEAR(r.im, c.refIm, 1e-14 * std::fabs(c.refIm) + 1e-300);
    }
    expectNoError();
}

// A part whose value passes the Double range is that infinity; the other
// part keeps its value. Reference: mpmath at 40 digits (cos 800i is
// 1.36e347, e^(710 − 1e-300 i) is 2.2e308 − 2.2e8 i, the square is
// −4.1e583 + 7.4e496 i, (1.5e154 + 1e154 i)² is 1.25e308 + 3e308 i, with a
// real part finite although 1.5e154² is not; cosh(−712 + 0.5 i) is
// 4.3e308 − 2.3e308 i).
TEST_F(ComplexMagnitudesTest, PartsBeyondTheRangeAreInfinite) {
    complexMode(true);
    const struct {
        UnaryFn fn;
        double re, im;
        double refRe, refIm;
    } cases[] = {
        {&cCos, 0, 800, kInf, 0.0},
        {&cExp, 710, -1e-300, kInf, -223399476.61617112},
        {&square, -5.8e+204, -6.4e+291, -kInf, kInf},
        {&square, 1.5e+154, 1e+154, 1.25e+308, kInf},
        {&cHCos, -712, 0.5, kInf, -kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.re) + ", " + std::to_string(c.im));
        const RegStruct r = c.fn(val(c.re, c.im, ""));
        if (std::isinf(c.refRe)) EXPECT_EQ(r.re, c.refRe); else EXPECT_NEAR(r.re, c.refRe, 1e-14 * std::fabs(c.refRe));
        if (std::isinf(c.refIm)) EXPECT_EQ(r.im, c.refIm); else EXPECT_NEAR(r.im, c.refIm, 1e-14 * std::fabs(c.refIm));
    }
    expectNoError();
}
}  // namespace
