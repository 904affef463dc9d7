/*
 * Checks the circular and hyperbolic functions and their inverses in both calculator modes: in
 * real mode against exact or near-exact values in the current angle mode, in complex mode against
 * closed forms and a table of high-precision references. Mode, angle mode, flags and the error
 * report are globals, so a test sets the mode, calls a function on a value built by val, and then
 * inspects the returned register and the global error state. A refusal has to be consumed by
 * expectRefusal, which clears the error flag, before the next refusal or a no-error check can mean
 * anything.
 */
#include <cmath>

#include "tests/numeric/ComplexTestSupport.h"

namespace {
using namespace Complex_Fns;

// Adds nothing to the shared fixture but a suite name of its own. No mode is preset here, so each
// test calls complexMode before its first function call; a new test must do the same.
class ComplexTrigTest : public ComplexTest {};

// The comparisons are exact, so the table pins the rounding as well as the value: the sine of 30
// degrees is expected as 0.4999999999999999, not 0.5. Quarter and half turns must give exact
// zeros, and the tangent at a quarter turn is the finite 9.999999999E99 with no error raised.
TEST_F(ComplexTrigTest, RealModeCircularFunctionsUseTheAngleMode) {
    complexMode(false);
    const struct {
        const char* mode;
        double x;
        double sin, cos, tan;
    } cases[] = {
        {"DEG", 30, 0.4999999999999999, 0.8660254037844387, 0.5773502691896257},
        {"DEG", 90, 1, 0, 9.999999999E99},
        {"GRAD", 200, 0, -1, 0},
        {"RAD", 3.141592653589793 / 2, 1, 0, 9.999999999E99},
    };
    for (const auto& c : cases) {
        // The angle mode is a global that the functions read when called, so it must be set before
        // the three calls of each row. The same quarter turn appears as 90 in DEG and as pi/2 in
        // RAD, and 200 in GRAD is half a turn.
        Global_Variables::angMode = c.mode;
        SCOPED_TRACE(c.mode);
        // The imaginary part of the argument never enters the result.
        expectValue(cSin(val(c.x, 7, "c")), c.sin, 0, "r");
        expectValue(cCos(val(c.x, 7, "c")), c.cos, 0, "r");
        expectValue(cTan(val(c.x, 7, "c")), c.tan, 0, "r");
    }
    expectNoError();
}

// The inverses convert their result from radians to the angle mode: atan(-1) is -45 degrees, which
// is -50 in GRAD, where a right angle counts 100. In RAD the result must equal std::asin to the
// bit, so no conversion factor may disturb it.
TEST_F(ComplexTrigTest, RealModeInversesAnswerInTheAngleMode) {
    complexMode(false);
    Global_Variables::angMode = "DEG";
    // The imaginary part 3 must be dropped, since real mode works on the real part alone. The last
    // digit of 30.000000000000004 belongs to the expected value.
    expectValue(cASin(val(0.5, 3)), 30.000000000000004, 0, "r");
    expectValue(cACos(val(-1)), 180, 0, "r");
    expectValue(cATan(val(1)), 45, 0, "r");
    Global_Variables::angMode = "GRAD";
    expectValue(cATan(val(-1)), -50, 0, "r");
    Global_Variables::angMode = "RAD";
    expectValue(cASin(val(0.5)), std::asin(0.5), 0, "r");
    expectNoError();

    // Outside [-1, 1] real mode refuses: the argument comes back unchanged and the error is
    // reported through the globals. Because expectRefusal clears the flag, the arc-cosine call
    // below has to raise it again by itself.
    expectValue(cASin(val(2)), 2, 0, "r");
    expectRefusal("ERROR: Illegal value", "Arc-Sine of |X| > 1.0");
    expectValue(cACos(val(-1.5)), -1.5, 0, "r");
    expectRefusal("ERROR: Illegal value", "Arc-Cosine of |X| > 1.0");
}

// Reference: mpmath 1.3.0 sinh, cosh, tanh, asinh, acosh, atanh at 40
// significant digits.
TEST_F(ComplexTrigTest, RealModeHyperbolicFunctions) {
    complexMode(false);
    Global_Variables::angMode = "DEG";  // takes no part
    const struct {
        UnaryFn fn;
        double x, ref;
    } cases[] = {
        {&cHSin, 0.5, 0.52109530549374736},   {&cHCos, -1.2, 1.8106555673243747},
        {&cHTan, 0.3, 0.2913126124515909},    {&cHASin, -2, -1.4436354751788103},
        {&cHACos, 3, 1.7627471740390861},     {&cHATan, -0.5, -0.54930614433405485},
    };
    for (const auto& c : cases) {
        // The imaginary part 9 and the tag "c" are there to be ignored; the result must still come
        // back with a zero imaginary part and the tag "r".
        RegStruct r = c.fn(val(c.x, 9, "c"));
        // The tolerance is relative to the reference, which leaves a few units in the last place:
        // for asinh(-2) it is about 1.4e-15, some six steps of a Double of that size.
        EXPECT_NEAR(r.re, c.ref, 1e-15 * std::fabs(c.ref)) << c.x;
        EXPECT_EQ(r.im, 0);
        EXPECT_EQ(r.tag(), "r");
    }
    expectNoError();

    expectValue(cHACos(val(0.5)), 0.5, 0, "r");
    expectRefusal("ERROR: Illegal argument", "Arc-Hyp-Cosine of |X| < 1.0");
    // The argument is 1.5 and not 1 because exactly ±1 is answered with ±1e100 and no error, as
    // HyperbolicArcTangentAtPlusMinusOne checks.
    expectValue(cHATan(val(1.5)), 1.5, 0, "r");
    expectRefusal("ERROR: Illegal argument", "Arc-Hyp-Tangent of |X| ≥ 1.0");
}

// DEG is set so that a wrongly applied conversion would show: the sine of 30 must be that of 30
// radians, -0.988, not about 0.5.
TEST_F(ComplexTrigTest, ComplexModeWorksInRadians) {
    complexMode(true);
    Global_Variables::angMode = "DEG";
    expectValue(cSin(val(30)), -0.9880316240928618, 0, "r");
    // sin(i) is i·sinh(1), so the real part is 0 and the imaginary part 1.1752. The tag is empty
    // when an imaginary part remains and "r" when the result is real, as for cos(0) below.
    expectValue(cSin(val(0, 1)), 0, 1.1752011936438014, "");
    expectValue(cCos(val(0, 0)), 1, 0, "r");
    RegStruct asin2 = cASin(val(2));
    EXPECT_EQ(asin2.re, 1.5707963267948966);
    // The formula's branch: the imaginary part is negative on this cut.
    EXPECT_NEAR(asin2.im, -1.3169578969248167, 1e-15);
    EXPECT_EQ(asin2.tag(), "");
    expectNoError();
}

// Complex mode has no domain check of its own for these points; the error names the inner
// operation that failed. For the arc-tangent, -i makes a divisor zero while i makes the argument
// of the logarithm zero, so the two poles report different titles. The returned values are not
// examined.
TEST_F(ComplexTrigTest, ComplexModeRefusalsComeFromTheChain) {
    complexMode(true);
    cATan(val(0, -1));
    expectRefusal("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
    cATan(val(0, 1));
    expectRefusal("ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");
    // cos(pi/2) comes out exactly 0.
    cTan(val(3.141592653589793 / 2));
    // Real mode differs here: at a quarter turn it answers 9.999999999E99 without an error.
    expectRefusal("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
    // e^z + e^-z is exactly 0 at i pi/2.
    cHTan(val(0, 3.141592653589793 / 2));
    expectRefusal("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
}

// At ±1 the true value is infinite; both modes answer ±1e100 and raise bFlag[9] instead of
// reporting an error.
TEST_F(ComplexTrigTest, HyperbolicArcTangentAtPlusMinusOne) {
    for (bool mode : {false, true}) {
        complexMode(mode);
        Calculator::bFlag[9] = false;
        expectValue(cHATan(val(1, 0, "c")), 1e100, 0, "r");
        EXPECT_TRUE(Calculator::bFlag[9]);
        // Cleared again before the second call, otherwise the flag left by the first would satisfy
        // the check for -1.
        Calculator::bFlag[9] = false;
        expectValue(cHATan(val(-1)), -1e100, 0, "r");
        EXPECT_TRUE(Calculator::bFlag[9]);
        expectNoError();
    }
    // Complex mode accepts 1.5, which real mode refuses: (1 + 1.5) / (1 - 1.5) is -5, and half of
    // ln(-5) = 1.609 + 3.142i gives 0.805 + 1.571i.
    complexMode(true);
    Calculator::bFlag[9] = false;
    // The quotient is -5 with a negative zero imaginary part: angle pi.
    expectValue(cHATan(val(1.5)), 0.8047189562170501, 1.5707963267948966, "");
    // 1 + 0.5i is no special case. Reference: mpmath 1.3.0, 40 digits.
    expectNearReference(cHATan(val(1, 0.5)), 0.70830333601405402, 0.90788749496088039);
    // The flag was cleared before these two calls, so this shows that ordinary arguments, even one
    // with real part 1, leave it alone.
    EXPECT_FALSE(Calculator::bFlag[9]);
    expectNoError();
}

// Real mode refuses 0.5, but in complex mode acosh(0.5) is i·acos(0.5), that is i·pi/3 or 1.0472i.
// The real part is compared with an absolute tolerance, since a relative one around 0 would allow
// no rounding at all.
TEST_F(ComplexTrigTest, ComplexHyperbolicArcCosineInsideTheUnitInterval) {
    complexMode(true);
    RegStruct r = cHACos(val(0.5));
    EXPECT_NEAR(r.re, 0, 1e-15);
    EXPECT_NEAR(r.im, 1.0471975511965977, 1e-15);
    EXPECT_EQ(r.tag(), "");
    expectNoError();
}

// Reference: mpmath 1.3.0 at 40 significant digits, evaluating the same
// formulas with principal log and sqrt (sin and cos through e^(iz), tan as
// sin/cos, the hyperbolic functions directly).
const ReferenceCase kReference[] = {
    {"cSin", &cSin, 0.5, 0.7, 0.60176007656391675, 0.66571982846862041},
    {"cSin", &cSin, -0.5, 0.7, -0.60176007656391675, 0.66571982846862041},
    {"cSin", &cSin, -0.5, -0.7, -0.60176007656391675, -0.66571982846862041},
    {"cSin", &cSin, 0.5, -0.7, 0.60176007656391675, -0.66571982846862041},
    {"cSin", &cSin, 2, 1.5, 2.1390400099806767, -0.88609290936253142},
    {"cSin", &cSin, -1.5, 2, -3.7527713404792983, 0.25655395609048179},
    {"cSin", &cSin, -2, -1.5, -2.1390400099806767, 0.88609290936253142},
    {"cSin", &cSin, 1.5, -2, 3.7527713404792983, -0.25655395609048179},
    {"cCos", &cCos, 0.5, 0.7, 1.1015144315669946, -0.36368439983078846},
    {"cCos", &cCos, -0.5, 0.7, 1.1015144315669946, 0.36368439983078846},
    {"cCos", &cCos, -0.5, -0.7, 1.1015144315669946, -0.36368439983078846},
    {"cCos", &cCos, 0.5, -0.7, 1.1015144315669946, 0.36368439983078846},
    {"cCos", &cCos, 2, 1.5, -0.97894781964655776, -1.9361483295105072},
    {"cCos", &cCos, -1.5, 2, 0.26612719531354576, 3.6177750739401374},
    {"cCos", &cCos, -2, -1.5, -0.97894781964655776, -1.9361483295105072},
    {"cCos", &cCos, 1.5, -2, 0.26612719531354576, 3.6177750739401374},
    {"cTan", &cTan, 0.5, 0.7, 0.31267491960977919, 0.70760291160255889},
    {"cTan", &cTan, -0.5, 0.7, -0.31267491960977919, 0.70760291160255889},
    {"cTan", &cTan, -0.5, -0.7, -0.31267491960977919, -0.70760291160255889},
    {"cTan", &cTan, 0.5, -0.7, 0.31267491960977919, -0.70760291160255889},
    {"cTan", &cTan, 2, 1.5, -0.080391015310168173, 1.064144399176537},
    {"cTan", &cTan, -1.5, 2, -0.0053620609220030569, 1.0369202821001851},
    {"cTan", &cTan, -2, -1.5, 0.080391015310168173, -1.064144399176537},
    {"cTan", &cTan, 1.5, -2, 0.0053620609220030569, -1.0369202821001851},
    {"cASin", &cASin, 0.5, 0.7, 0.40882452964719344, 0.70341059318814582},
    {"cASin", &cASin, -0.5, 0.7, -0.40882452964719344, 0.70341059318814582},
    {"cASin", &cASin, -0.5, -0.7, -0.40882452964719344, -0.70341059318814582},
    {"cASin", &cASin, 0.5, -0.7, 0.40882452964719344, -0.70341059318814582},
    {"cASin", &cASin, 2, 1.5, 0.88776514618390509, 1.6004100552346136},
    {"cASin", &cASin, -1.5, 2, -0.60651151819975475, 1.6224941488715938},
    {"cASin", &cASin, -2, -1.5, -0.88776514618390509, -1.6004100552346136},
    {"cASin", &cASin, 1.5, -2, 0.60651151819975475, -1.6224941488715938},
    {"cACos", &cACos, 0.5, 0.7, 1.1619717971477032, -0.70341059318814582},
    {"cACos", &cACos, -0.5, 0.7, 1.9796208564420901, -0.70341059318814582},
    {"cACos", &cACos, -0.5, -0.7, 1.9796208564420901, 0.70341059318814582},
    {"cACos", &cACos, 0.5, -0.7, 1.1619717971477032, 0.70341059318814582},
    {"cACos", &cACos, 2, 1.5, 0.68303118061099153, -1.6004100552346136},
    {"cACos", &cACos, -1.5, 2, 2.1773078449946514, -1.6224941488715938},
    {"cACos", &cACos, -2, -1.5, 2.4585614729788017, 1.6004100552346136},
    {"cACos", &cACos, 1.5, -2, 0.96428480859514187, 1.6224941488715938},
    {"cATan", &cATan, 0.5, 0.7, 0.65821413412081531, 0.55575811532302296},
    {"cATan", &cATan, -0.5, 0.7, -0.65821413412081531, 0.55575811532302296},
    {"cATan", &cATan, -0.5, -0.7, -0.65821413412081531, -0.55575811532302296},
    {"cATan", &cATan, 0.5, -0.7, 0.65821413412081531, -0.55575811532302296},
    {"cATan", &cATan, 2, 1.5, 1.2452579660726567, 0.22008968066202293},
    {"cATan", &cATan, -1.5, 2, -1.3112232696716351, 0.31042828307719576},
    {"cATan", &cATan, -2, -1.5, -1.2452579660726567, -0.22008968066202293},
    {"cATan", &cATan, 1.5, -2, 1.3112232696716351, -0.31042828307719576},
    {"cHSin", &cHSin, 0.5, 0.7, 0.39855567323751645, 0.72643659137442367},
    {"cHSin", &cHSin, -0.5, 0.7, -0.39855567323751645, 0.72643659137442367},
    {"cHSin", &cHSin, -0.5, -0.7, -0.39855567323751645, -0.72643659137442367},
    {"cHSin", &cHSin, 0.5, -0.7, 0.39855567323751645, -0.72643659137442367},
    {"cHSin", &cHSin, 2, 1.5, 0.25655395609048179, 3.7527713404792983},
    {"cHSin", &cHSin, -1.5, 2, 0.88609290936253142, 2.1390400099806767},
    {"cHSin", &cHSin, -2, -1.5, -0.25655395609048179, -3.7527713404792983},
    {"cHSin", &cHSin, 1.5, -2, -0.88609290936253142, -2.1390400099806767},
    {"cHCos", &cHCos, 0.5, 0.7, 0.86245590966723075, 0.33569881253559999},
    {"cHCos", &cHCos, -0.5, 0.7, 0.86245590966723075, -0.33569881253559999},
    {"cHCos", &cHCos, -0.5, -0.7, 0.86245590966723075, 0.33569881253559999},
    {"cHCos", &cHCos, 0.5, -0.7, 0.86245590966723075, -0.33569881253559999},
    {"cHCos", &cHCos, 2, 1.5, 0.26612719531354576, 3.6177750739401374},
    {"cHCos", &cHCos, -1.5, 2, -0.97894781964655776, -1.9361483295105072},
    {"cHCos", &cHCos, -2, -1.5, 0.26612719531354576, 3.6177750739401374},
    {"cHCos", &cHCos, 1.5, -2, -0.97894781964655776, -1.9361483295105072},
    {"cHTan", &cHTan, 0.5, 0.7, 0.68602943183000192, 0.5752610889245908},
    {"cHTan", &cHTan, -0.5, 0.7, -0.68602943183000192, 0.5752610889245908},
    {"cHTan", &cHTan, -0.5, -0.7, -0.68602943183000192, -0.5752610889245908},
    {"cHTan", &cHTan, 0.5, -0.7, 0.68602943183000192, -0.5752610889245908},
    {"cHTan", &cHTan, 2, 1.5, 1.0369202821001851, 0.0053620609220030569},
    {"cHTan", &cHTan, -1.5, 2, -1.064144399176537, -0.080391015310168173},
    {"cHTan", &cHTan, -2, -1.5, -1.0369202821001851, -0.0053620609220030569},
    {"cHTan", &cHTan, 1.5, -2, 1.064144399176537, 0.080391015310168173},
    {"cHASin", &cHASin, 0.5, 0.7, 0.5874202286641316, 0.63658730712537341},
    {"cHASin", &cHASin, -0.5, 0.7, -0.5874202286641316, 0.63658730712537341},
    {"cHASin", &cHASin, -0.5, -0.7, -0.5874202286641316, -0.63658730712537341},
    {"cHASin", &cHASin, 0.5, -0.7, 0.5874202286641316, -0.63658730712537341},
    {"cHASin", &cHASin, 2, 1.5, 1.6224941488715938, 0.60651151819975475},
    {"cHASin", &cHASin, -1.5, 2, -1.6004100552346136, 0.88776514618390509},
    {"cHASin", &cHASin, -2, -1.5, -1.6224941488715938, -0.60651151819975475},
    {"cHASin", &cHASin, 1.5, -2, 1.6004100552346136, -0.88776514618390509},
    {"cHACos", &cHACos, 0.5, 0.7, 0.70341059318814582, 1.1619717971477032},
    {"cHACos", &cHACos, -0.5, 0.7, -0.70341059318814582, -1.9796208564420901},
    {"cHACos", &cHACos, -0.5, -0.7, -0.70341059318814582, 1.9796208564420901},
    {"cHACos", &cHACos, 0.5, -0.7, 0.70341059318814582, -1.1619717971477032},
    {"cHACos", &cHACos, 2, 1.5, 1.6004100552346136, 0.68303118061099153},
    {"cHACos", &cHACos, -1.5, 2, -1.6224941488715938, -2.1773078449946514},
    {"cHACos", &cHACos, -2, -1.5, -1.6004100552346136, 2.4585614729788017},
    {"cHACos", &cHACos, 1.5, -2, 1.6224941488715938, -0.96428480859514187},
    {"cHATan", &cHATan, 0.5, 0.7, 0.32726575329597513, 0.69358700031280821},
    {"cHATan", &cHATan, -0.5, 0.7, -0.32726575329597513, 0.69358700031280821},
    {"cHATan", &cHATan, -0.5, -0.7, -0.32726575329597513, -0.69358700031280821},
    {"cHATan", &cHATan, 0.5, -0.7, 0.32726575329597513, -0.69358700031280821},
    {"cHATan", &cHATan, 2, 1.5, 0.31042828307719576, 1.3112232696716351},
    {"cHATan", &cHATan, -1.5, 2, -0.22008968066202293, 1.2452579660726567},
    {"cHATan", &cHATan, -2, -1.5, -0.31042828307719576, -1.3112232696716351},
    {"cHATan", &cHATan, 1.5, -2, 0.22008968066202293, -1.2452579660726567},
};

// Runs twelve functions at eight points each, two per quadrant, so a sign or branch slip in any
// quadrant shows. The cHACos rows fix the branch of the formula: for a negative real argument part
// the result has a negative real part, so replacing it with the principal acosh, whose real part
// is never negative, would fail them.
TEST_F(ComplexTrigTest, MatchesReferenceInEveryQuadrant) {
    complexMode(true);
    Global_Variables::angMode = "DEG";  // complex mode ignores it
    for (const auto& c : kReference) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.re) + ", " + std::to_string(c.im) + ")");
        RegStruct r = c.fn(val(c.re, c.im, ""));
        // The tolerance follows the modulus of the whole result, so a small part is checked less
        // sharply than a large one: for tanh(2 + 1.5i) the imaginary part 0.00536 may be off by
        // about 1e-14 in absolute terms.
        expectNearReference(r, c.refRe, c.refIm);
        // Every reference in the table has a nonzero imaginary part, so no result may be tagged as
        // real.
        EXPECT_EQ(r.tag(), "");
    }
    expectNoError();
}
}  // namespace
