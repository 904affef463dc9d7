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

// Every complex function keeps its digits, to a few units in the last
// place, for tiny, huge and subnormal arguments, on the branch of its
// formula (on a cut, the side the formula takes with an unsigned zero
// part): sin 1e-10i is 1e-10i, not 1.000000083e-10i, TAN⁻¹(−1e16 + 1e16i)
// is −π/2, LN(5e-324 + 5e-324i) is −744.093. Reference: mpmath at 1400
// digits, of the formulas themselves for the inverse functions and of
// mpmath's own functions for the others; parts below the Double range are
// 0.
const ReferenceCase kFullRange[] = {
    // tiny
    {"cSin", &cSin, 0, 1e-10, 0.0, 1.0e-10},
    {"cTan", &cTan, 0, 1e-15, 0.0, 1.0000000000000001e-15},
    {"cHSin", &cHSin, 1e-20, 0, 9.9999999999999995e-21, 0.0},
    {"cHTan", &cHTan, 1e-12, 0, 9.9999999999999998e-13, 0.0},
    {"cASin", &cASin, 0, 1e-15, 0.0, 1.0000000000000001e-15},
    {"cHASin", &cHASin, 1e-12, 0, 9.9999999999999998e-13, 0.0},
    {"cHATan", &cHATan, 1e-12, 0, 9.9999999999999998e-13, 0.0},
    {"cATan", &cATan, 0, 1e-12, 0.0, 9.9999999999999998e-13},
    {"cCos", &cCos, 1e-08, 3e-09, 9.9999999999999995e-1, -3.0e-17},
    {"cHCos", &cHCos, 2e-09, -1e-09, 1.0, -2.0000000000000003e-18},
    {"cACos", &cACos, 1e-300, -1e-300, 1.5707963267948966, 1.0e-300},
    {"cSqrt", &cSqrt, 1e-300, 1e-310, 1.0e-150, 4.9999999999999847e-161},
    {"cLn", &cLn, 1, 1e-08, 5.0e-17, 9.9999999999999999e-9},
    {"cTan", &cTan, 1e-200, -1e-200, 9.9999999999999998e-201, -9.9999999999999998e-201},
    {"cHTan", &cHTan, -3e-170, 2e-170, -3.0000000000000001e-170, 2.0e-170},
    // huge
    {"cATan", &cATan, -1e+16, 1e+16, -1.5707963267948966, 5.0e-17},
    {"cHATan", &cHATan, 1e+16, -1e+16, 5.0e-17, -1.5707963267948966},
    {"cHATan", &cHATan, 1e+300, 3, 9.9999999999999995e-301, 1.5707963267948966},
    {"cASin", &cASin, 1e+308, 0, 1.5707963267948966, -7.0988935582272602e+2},
    {"cACos", &cACos, 1.797e+308, 0, 0.0, 7.1047547443052744e+2},
    {"cASin", &cASin, -1e+308, 0, -1.5707963267948966, 7.0988935582272602e+2},
    {"cACos", &cACos, -1e+308, 0, 3.1415926535897932, -7.0988935582272602e+2},
    {"cATan", &cATan, 0, 1e+300, 1.5707963267948966, 9.9999999999999995e-301},
    {"cATan", &cATan, 0, -1e+300, 1.5707963267948966, -9.9999999999999995e-301},
    {"cHASin", &cHASin, 0, -1e+300, -6.9146867507877365e+2, -1.5707963267948966},
    {"cHATan", &cHATan, -1e+300, 0, -9.9999999999999995e-301, 1.5707963267948966},
    {"cHACos", &cHACos, -1e+300, 1e+300, -6.9181524866905362e+2, -2.3561944901923449},
    {"cHACos", &cHACos, 1e+300, -1e-300, 6.9146867507877365e+2, 0.0},
    {"cSin", &cSin, 1e+22, 1, -1.3150146282488439, 6.1488264032845271e-1},
    {"cCos", &cCos, -1e+300, 0.5, -6.4882031986247792e-1, -4.2619442485184962e-1},
    {"cHTan", &cHTan, 100000.0, -1e+22, 1.0, 0.0},
    {"cLn", &cLn, 1.7e+308, 1.7e+308, 7.1007341048350821e+2, 7.8539816339744831e-1},
    {"cSqrt", &cSqrt, 1.7e+308, -1.7e+308, 1.4325088230154573e+154, -5.9336458271212209e+153},
    {"cASin", &cASin, 3e+307, -1e+307, 1.2490457723982544, -7.0873806327622899e+2},
    // subnormal
    {"cLn", &cLn, 5e-324, 5e-324, -7.4409349833110129e+2, 7.8539816339744831e-1},
    {"cSqrt", &cSqrt, 5e-324, 5e-324, 2.4421097261308303e-162, 1.0115549693666347e-162},
    {"cLog", &cLog, 1e-320, -3e-321, -3.1998130339567691e+2, -1.2653870540674844e-1},
    {"cSin", &cSin, 5e-324, 5e-324, 4.9406564584124654e-324, 4.9406564584124654e-324},
    {"cHATan", &cHATan, -1e-315, 4e-318, -9.9999999848168381e-316, 3.9999999346388577e-318},
    {"cATan", &cATan, 2e-310, -7e-312, 1.9999999999999939e-310, -6.9999999999991387e-312},
    {"cASin", &cASin, -4e-320, 0, -3.999955468730732e-320, 0.0},
    {"cHASin", &cHASin, 0, 1e-322, 0.0, 9.8813129168249309e-323},
};

TEST_F(ComplexMagnitudesTest, EveryFunctionKeepsItsDigitsOverTheWholeRange) {
    complexMode(true);
    for (const auto& c : kFullRange) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.re) + ", " + std::to_string(c.im) + ")");
        expectWithinUlps(c.fn(val(c.re, c.im, "")), c.refRe, c.refIm);
        expectNoError();
    }
}
}  // namespace
