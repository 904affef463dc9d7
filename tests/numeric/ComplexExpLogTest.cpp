/*
 * Checks the exponential, natural and common logarithms, square root and power, first against
 * hand-picked values and then against tables of reference values. The mode is shared state and
 * decides the outcome: real mode drops imaginary parts and refuses negative logarithms and roots,
 * while complex mode returns the principal value. In complex mode the power runs through the
 * logarithm and the exponential, so their rounding and their refusals show up in its results.
 * Refusals leave a title and a reason, and some functions set the reason alone, so those tests
 * plant a title first.
 */
#include <cmath>
#include <limits>

#include "tests/numeric/ComplexTestSupport.h"

namespace {
using namespace Complex_Fns;

class ComplexExpLogTest : public ComplexTest {};

TEST_F(ComplexExpLogTest, RealMode) {
    complexMode(false);
    expectValue(cExp(val(1, 5, "c")), std::exp(1.0), 0, "r");
    expectValue(cLn(val(100)), 4.605170185988092, 0, "r");
    // Natural logarithms divided by ln 10, not a base-10 routine.
    expectValue(cLog(val(1000)), 2.9999999999999996, 0, "r");
    expectValue(cSqrt(val(9, 4, "c")), 3, 0, "r");
    // A negative base is accepted with an integer exponent, although real mode has no logarithm of
    // -2 to build the power from.
    expectValue(cPow(val(-2), val(3)), -8, 0, "r");
    expectValue(cPow(val(2, 1), val(0.5, 1)), std::sqrt(2.0), 0, "r");
    expectNoError();
}

// In real mode a negative number has no logarithm: refused with the
// function's title, like zero.
TEST_F(ComplexExpLogTest, RealModeRefusesLogarithmsOfZeroAndNegatives) {
    complexMode(false);
    // A refused logarithm gives 0 with an empty tag.
    expectValue(cLn(val(-100)), 0, 0, "");
    expectRefusal("ERROR: [ LN ] function.", "Logarithm of a Negative Number");
    expectValue(cLog(val(-0.5)), 0, 0, "");
    // The title names LOG although the value rests on natural logarithms, so the refusal must not
    // surface as one of LN.
    expectRefusal("ERROR: [ LOG ] function.", "Logarithm of a Negative Number");
    expectValue(cLn(val(0)), 0, 0, "");
    expectRefusal("ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");
    // -0.0 counts as zero and gets the reason for zero, not the one for negative numbers.
    expectValue(cLog(val(-0.0)), 0, 0, "");
    expectRefusal("ERROR: [ LOG ] function.", "Divisor Magnitude ≤ 0.0");
}

// Logarithms and roots of magnitudes whose squares leave the double
// range, and exponentials that overflow on the real axis.
TEST_F(ComplexExpLogTest, TinyAndHugeMagnitudes) {
    const double inf = std::numeric_limits<double>::infinity();
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "complex" : "real");
        complexMode(mode);
        // Taking the logarithm of the squared modulus would fail here: 1e-600 underflows to 0,
        // which is refused.
        EXPECT_DOUBLE_EQ(cLn(val(1e-300)).re, -690.7755278982137);
        EXPECT_DOUBLE_EQ(cLn(val(1e200)).re, 460.51701859880916);
        EXPECT_DOUBLE_EQ(cLog(val(1e-300)).re, -300);
        expectNoError();
    }
    complexMode(true);
    EXPECT_DOUBLE_EQ(cLn(val(1e308, 1e308)).re, 709.54278223244604);  // the modulus is 1.41e308
    EXPECT_DOUBLE_EQ(cLn(val(1.5e308, 1.5e308)).re, 709.94824734055421);  // its modulus overflows
    // e^(ln z / 2) carries the rounding of a logarithm near -690 into the
    // last digits.
    EXPECT_NEAR(cSqrt(val(1e-300)).re, 1e-150, 1e-163);
    // (1 + i)² is 2i, so the root of 2e-300 i is 1e-150 (1 + i). The tolerance is 1e-13 of the
    // value.
    EXPECT_NEAR(cSqrt(val(0, 2e-300)).im, 1e-150, 1e-163);
    expectNoError();

    // e^1000: infinite real part, an exact 0 imaginary part (not inf x 0).
    const struct {
        const char* what;
        // These values are computed while the table is being built, so complex mode has to be set
        // before it.
        RegStruct got;
    } overflows[] = {
        {"e^1000", cExp(val(1000))},
        {"10^1000", cPow(val(10), val(1000))},
        {"1e10^100", cPow(val(1e10), val(100))},
    };
    for (const auto& c : overflows) {
        SCOPED_TRACE(c.what);
        expectValue(c.got, inf, 0, "r");
    }
    // cos π = -1 turns the infinity negative. The sine must be an exact 0, since its rounding
    // leftover near 1.2e-16 times infinity would make the imaginary part infinite.
    expectValue(cExp(val(1000, 3.141592653589793)), -inf, 0, "r");
    expectNoError();
}

TEST_F(ComplexExpLogTest, ComplexModeLogarithms) {
    complexMode(true);
    // Complex mode accepts the negative numbers that real mode refuses: the modulus gives ln 1 = 0
    // and the angle gives π.
    expectValue(cLn(val(-1)), 0, 3.141592653589793, "");
    expectValue(cLn(val(1, 0, "c")), 0, 0, "r");
    expectValue(cLn(val(-100)), 4.605170185988092, 3.141592653589793, "");
    // Both parts are divided by ln 10: 4.605 / 2.303 = 2 and 3.142 / 2.303 = 1.364.
    expectValue(cLog(val(-100)), 2, 3.141592653589793 / std::log(10.0), "");
    expectNoError();

    expectValue(cLn(val(0, 0, "c")), 0, 0, "");
    expectRefusal("ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");
    // The returned value is ignored; this call is made for the title, which must be LOG and not
    // LN.
    cLog(val(0, 0));
    expectRefusal("ERROR: [ LOG ] function.", "Divisor Magnitude ≤ 0.0");
}

// Covers the half turn and the quarter turn. The sine of the double nearest π is about 1.2e-16,
// which would leave the tag empty instead of "r".
TEST_F(ComplexExpLogTest, ExponentialIsExactAtWholeMultiplesOfPi) {
    complexMode(true);
    expectValue(cExp(val(0, 3.141592653589793)), -1, 0, "r");
    expectValue(cExp(val(1, 3.141592653589793 / 2)), 0, std::exp(1.0), "");
    expectValue(cExp(val(0, 0, "c")), 1, 0, "r");
}

TEST_F(ComplexExpLogTest, SquareRoot) {
    complexMode(false);
    Global_Variables::errTitle = "earlier title";
    // A refused root hands back its argument, where a refused logarithm gives 0.
    expectValue(cSqrt(val(-4)), -4, 0, "r");
    // The root sets only the reason; the title belongs to the caller.
    expectRefusal("earlier title", "√ of a Negative Number");

    complexMode(true);
    expectValue(cSqrt(val(-4)), 0, 2, "");
    // The library's root is exact where e^(½ ln 9) gave 3.0000000000000004.
    expectValue(cSqrt(val(9)), 3, 0, "r");
    RegStruct zero = val(0, 0, "c");
    // Zero is its own root, tag included. It must not go through the logarithm, which would refuse
    // it.
    EXPECT_EQ(cSqrt(zero), zero);
    expectNoError();
}

TEST_F(ComplexExpLogTest, Power) {
    complexMode(true);
    // Computed as e^(2 ln 10), so the rounding of the logarithm shows in the last digits and the
    // expected value is not 100.
    expectValue(cPow(val(10), val(2)), 100.00000000000004, 0, "r");
    // A zero base fails in the logarithm; the chain still ends in 1.
    expectValue(cPow(val(0, 0), val(2, 1)), 1, 0, "r");
    // The refusal carries the title of LN, the step that failed. That step gives 0, the exponent
    // times 0 is 0, and e^0 is 1.
    expectRefusal("ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");

    complexMode(false);
    // In real mode the power sets the reason alone, so the planted title must still be there after
    // each of the three refusals.
    Global_Variables::errTitle = "earlier title";
    expectValue(cPow(val(0), val(0)), 0, 0, "r");
    expectRefusal("earlier title", "0.0 Raised to 0.0");
    expectValue(cPow(val(0), val(-1)), 0, 0, "r");
    expectRefusal("earlier title", "0.0 Raised to a Negative Exponent");
    // The base comes back unchanged; the real cube root -2 is not tried, because 1.0 / 3 is not an
    // integer.
    expectValue(cPow(val(-8), val(1.0 / 3)), -8, 0, "r");
    expectRefusal("earlier title", "Negative Number Raised to a Non-integer Exponent");
}

// Reference: mpmath 1.3.0 at 40 significant digits, principal branches
// (log(z)/log(10) for the common logarithm).
const ReferenceCase kReference[] = {
    {"cExp", &cExp, 0.5, 0.7, 1.2610115829047472, 1.0621354039100237},
    {"cExp", &cExp, -0.5, 0.7, 0.46390023642971431, 0.39073777883882368},
    {"cExp", &cExp, -0.5, -0.7, 0.46390023642971431, -0.39073777883882368},
    {"cExp", &cExp, 0.5, -0.7, 1.2610115829047472, -1.0621354039100237},
    {"cExp", &cExp, 2, 1.5, 0.52268115140402755, 7.3705464144194356},
    {"cExp", &cExp, -1.5, 2, -0.092854910284026332, 0.20289168047016951},
    {"cExp", &cExp, -2, -1.5, 0.009573239223063965, -0.13499626653916089},
    {"cExp", &cExp, 1.5, -2, -1.8650407290090892, -4.0751883394911839},
    {"cLn", &cLn, 0.5, 0.7, -0.15055254639196085, 0.95054684081207512},
    {"cLn", &cLn, -0.5, 0.7, -0.15055254639196085, 2.1910458127777181},
    {"cLn", &cLn, -0.5, -0.7, -0.15055254639196085, -2.1910458127777181},
    {"cLn", &cLn, 0.5, -0.7, -0.15055254639196085, -0.95054684081207512},
    {"cLn", &cLn, 2, 1.5, 0.91629073187415507, 0.64350110879328439},
    {"cLn", &cLn, -1.5, 2, 0.91629073187415507, 2.214297435588181},
    {"cLn", &cLn, -2, -1.5, 0.91629073187415507, -2.4980915447965089},
    {"cLn", &cLn, 1.5, -2, 0.91629073187415507, -0.92729521800161223},
    {"cLog", &cLog, 0.5, 0.7, -0.065384140134511922, 0.41281724775525295},
    {"cLog", &cLog, -0.5, 0.7, -0.065384140134511922, 0.95155910608658839},
    {"cLog", &cLog, -0.5, -0.7, -0.065384140134511922, -0.95155910608658839},
    {"cLog", &cLog, 0.5, -0.7, -0.065384140134511922, -0.41281724775525295},
    {"cLog", &cLog, 2, 1.5, 0.39794000867203761, 0.27946898064754753},
    {"cLog", &cLog, -1.5, 2, 0.39794000867203761, 0.96165715756846821},
    {"cLog", &cLog, -2, -1.5, 0.39794000867203761, -1.0849073731942938},
    {"cLog", &cLog, 1.5, -2, 0.39794000867203761, -0.40271919627337314},
    {"cSqrt", &cSqrt, 0.5, 0.7, 0.82469161712250436, 0.4244010642683773},
    {"cSqrt", &cSqrt, -0.5, 0.7, 0.4244010642683773, 0.82469161712250436},
    {"cSqrt", &cSqrt, -0.5, -0.7, 0.4244010642683773, -0.82469161712250436},
    {"cSqrt", &cSqrt, 0.5, -0.7, 0.82469161712250436, -0.4244010642683773},
    {"cSqrt", &cSqrt, 2, 1.5, 1.5, 0.5},
    {"cSqrt", &cSqrt, -1.5, 2, 0.70710678118654752, 1.414213562373095},
    {"cSqrt", &cSqrt, -2, -1.5, 0.5, -1.5},
    {"cSqrt", &cSqrt, 1.5, -2, 1.414213562373095, -0.70710678118654752},
};

// Each function is taken at two moduli in all four quadrants, so a wrong sign or branch shows in
// at least one row.
TEST_F(ComplexExpLogTest, MatchesReferenceInEveryQuadrant) {
    complexMode(true);
    for (const auto& c : kReference) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.re) + ", " + std::to_string(c.im) + ")");
        RegStruct r = c.fn(val(c.re, c.im, ""));
        expectNearReference(r, c.refRe, c.refIm);
        // No reference value here lies on the real axis, so the tag stays empty throughout.
        EXPECT_EQ(r.tag(), "");
    }
    expectNoError();
}

// a raised to b as e^(b ln a). Reference: mpmath 1.3.0, exp(b*log(a)) at
// 40 significant digits.
TEST_F(ComplexExpLogTest, PowerMatchesReference) {
    const struct {
        // Base a, exponent b and the reference power. The second row can be checked by hand: (-2 +
        // i)² = 3 - 4i. With the fractional exponents, another branch of ln a would give a
        // different value.
        double aRe, aIm, bRe, bIm, refRe, refIm;
    } cases[] = {
        {1, 2, 0.5, -1, 4.382565059863359, -1.1243974773611549},
        {-2, 1, 2, 0, 3.0, -4.0},
        {3, -1, -1.5, 0.5, 0.10242331651960338, 0.18202848359881146},
        {-1, -1, 0.3, 0.4, 2.4000510216183555, -1.532366955054746},
    };
    complexMode(true);
    for (const auto& c : cases) {
        expectNearReference(cPow(val(c.aRe, c.aIm), val(c.bRe, c.bIm)), c.refRe, c.refIm);
    }
    expectNoError();
}
}  // namespace
