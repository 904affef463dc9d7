// SIN … TAN⁻¹ and the HYP forms: exact values at the quarter turns, ground
// truth in each angle unit, complex mode, and the texts of every refusal
// and failure.
#include <cmath>
#include <string>

#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Run loads T = 4, Z = 3, Y = 2 and LastX = 9 around the argument, so a caller can tell afterwards
// whether the key moved the stack or saved x. It returns only the real part of X; the error flag,
// the tag and LastX are left for the caller to check. The angle unit is a global and stays set
// after the call.
class TrigonometryTest : public FunctionTest {
protected:
    // Runs a key on a real X in the given angle unit.
    static double Run(void (*key)(), const char* unit, double x) {
        Global_Variables::angMode = unit;
        SetStack(4, 3, 2, x, 9);
        key();
        return X().re;
    }
};

// Values the calculator gives exactly (the quarter turns, and the 16-digit
// rounding of the rest).
struct ExactCase {
    void (*key)();
    const char* unit;
    double x, result;
};

TEST_F(TrigonometryTest, ExactValues) {
    const ExactCase cases[] = {
        {Key23, "DEG", 30, 0.4999999999999999},  {Key23, "DEG", 180, 0},
        {Key23, "DEG", 90, 1},                   {Key23, "DEG", -90, -1},
        {Key24, "DEG", 90, 0},                   {Key24, "DEG", 180, -1},
        {Key24, "DEG", 0, 1},                    {Key24, "DEG", 30, 0.8660254037844387},
        {Key25, "DEG", 45, 0.9999999999999999},  {Key25, "DEG", 90, 9.999999999E99},
        {Key25, "DEG", -90, -9.999999999E99},    {Key25, "DEG", 180, 0},
        {Key23, "RAD", 3.141592653589793, 0},    {Key24, "RAD", 3.141592653589793 / 2, 0},
        {Key24, "GRAD", 100, 0},                 {Key23, "GRAD", 100, 1},
        {Key23, "GRAD", 200, 0},                 {Key25, "GRAD", 100, 9.999999999E99},
        {Key4323, "DEG", 1, 90},                 {Key4324, "DEG", -1, 180},
        {Key4325, "RAD", 1, 0.7853981633974483}, {Key4323, "GRAD", 1, 100},
        {Key4324, "DEG", 1, 0},                  {Key4323, "RAD", 1, 1.5707963267948966},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
        EXPECT_EQ(Run(c.key, c.unit, c.x), c.result);
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().tag(), "r");
        // The argument moves to LastX, and Y keeps its 2 because these keys take one number and
        // put the result in its place.
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(Y().re, 2);
    }
}

// Ground truth: mpmath 1.3.0 at 40 significant digits, the argument taken
// as the exact decimal value in its unit; the tolerance allows for the
// rounding of the argument to a double and of the result to 16 digits.
struct TruthCase {
    void (*key)();
    const char* unit;
    // relTol is a fraction of the true value, not an absolute distance.
    double x, truth, relTol;
};

TEST_F(TrigonometryTest, GroundTruthInEachUnit) {
    const TruthCase cases[] = {
        {Key23, "DEG", 1, 0.017452406437283512819, 4e-16},
        {Key24, "DEG", 1, 0.99984769515639123916, 4e-16},
        {Key25, "DEG", 1, 0.017455064928217585765, 4e-16},
        {Key23, "DEG", 123.456, 0.83430943331480658922, 4e-16},
        {Key24, "DEG", 123.456, -0.55129644428558243421, 1e-15},
        {Key25, "DEG", 123.456, -1.5133589958048375211, 1e-15},
        {Key23, "DEG", -200, 0.34202014332566873304, 1e-15},
        {Key24, "DEG", 1000, 0.17364817766693034885, 3e-14},  // 17 radians: the argument's rounding shows
        {Key25, "DEG", 89.9, 572.95721335428773114, 1e-13},  // tan is steep there
        {Key23, "DEG", 0.001, 0.000017453292519057199614, 4e-16},
        {Key23, "RAD", 0.5, 0.47942553860420300027, 4e-16},
        {Key24, "RAD", 1, 0.5403023058681397174, 4e-16},
        {Key25, "RAD", 2.5, -0.74702229723866027936, 4e-16},
        {Key23, "RAD", -3, -0.1411200080598672221, 4e-16},
        {Key24, "RAD", 10, -0.83907152907645245226, 4e-16},
        {Key23, "GRAD", 33.3, 0.49954648164074286719, 4e-16},
        {Key24, "GRAD", 150, -0.7071067811865475244, 4e-16},
        {Key25, "GRAD", -75, -2.4142135623730950488, 1e-15},
        {Key23, "GRAD", 399, -0.015707317311820675753, 1e-14},
        {Key4323, "DEG", 0.5, 30, 4e-16},
        {Key4324, "DEG", -0.25, 104.47751218592992388, 4e-16},
        {Key4325, "DEG", 0.9, 41.987212495816660055, 4e-16},
        {Key4325, "DEG", 7, 81.869897645844021297, 4e-16},
        {Key4323, "RAD", -0.25, -0.25268025514207865349, 4e-16},
        {Key4324, "RAD", 0.1, 1.4706289056333368229, 4e-16},
        {Key4325, "RAD", 0.5, 0.46364760900080611621, 4e-16},
        {Key4323, "GRAD", 0.9, 71.28674137425874585, 4e-16},
        {Key4324, "GRAD", 0.5, 66.666666666666666667, 4e-16},
        {Key4325, "GRAD", 0.1, 6.345103486110713903, 4e-16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
        const double v = Run(c.key, c.unit, c.x);
        EXPECT_FALSE(Error());
        // The magnitude of truth keeps the tolerance positive for negative results; a negative
        // tolerance would fail every such row. For the tangent of 123.456 degrees it comes to
        // about 1.5E-15.
        EXPECT_NEAR(v, c.truth, std::fabs(c.truth) * c.relTol);
    }
}

// Key4222 gives the hyperbolic functions and Key4322 their inverses; parVal picks which one, "23"
// for sine, "24" for cosine and "25" for tangent. No angle unit is set here, as the arguments are
// not angles.
TEST_F(TrigonometryTest, GroundTruthOfTheHyperbolicForms) {
    const struct {
        void (*key)();
        const char* param;
        double x, truth;
    } cases[] = {
        {Key4222, "23", 1, 1.1752011936438014569},   {Key4222, "24", 1, 1.5430806348152437785},
        {Key4222, "25", 1, 0.76159415595576488812},  {Key4222, "23", -2, -3.6268604078470187677},
        {Key4222, "24", 0.5, 1.1276259652063807852}, {Key4222, "25", 3, 0.99505475368673045133},
        {Key4322, "23", 1, 0.88137358701954302523},  {Key4322, "23", -2, -1.4436354751788103425},
        {Key4322, "24", 2, 1.3169578969248167086},   {Key4322, "24", 10, 2.9932228461263808979},
        {Key4322, "25", 0.5, 0.5493061443340548457}, {Key4322, "25", -0.9, -1.47221948958322023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SetStack(4, 3, 2, c.x, 9);
        // The function key has to be in parVal before the call, because the key functions take no
        // arguments.
        parVal = c.param;
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_NEAR(X().re, c.truth, std::fabs(c.truth) * 1e-15);
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(Y().re, 2);
    }
}

TEST_F(TrigonometryTest, ComplexModeWorksInRadians) {
    bFlag[8] = true;
    // Degrees are set on purpose, to show that complex mode ignores the unit.
    Global_Variables::angMode = "DEG";
    SetStack(0, 0, 0, 0);
    X() = Cx(0, 1);
    Key23();
    EXPECT_FALSE(Error());
    EXPECT_NEAR(X().re, 0, 1e-16);
    // The sine of i is i·sinh 1, so the real part vanishes and the imaginary part is 1.1752.
    EXPECT_NEAR(X().im, 1.1752011936438014, 1e-15);

    X() = Cx(30, 0);  // 30 radians, whatever the unit
    Key23();
    // The sine of 30 radians is about -0.988; had the unit been used, the answer would be near
    // 0.5.
    EXPECT_NEAR(X().re, -0.9880316240928618, 1e-15);
    // A result without an imaginary part is tagged as real even in complex mode.
    EXPECT_EQ(X().tag(), "r");

    X() = Cx(2, 0);  // no failure beyond |x| = 1 in complex mode
    Key4323();
    EXPECT_FALSE(Error());
    EXPECT_NEAR(X().re, 1.5707963267948966, 1e-15);
    // The arc sine of 2 is π/2 ∓ i·ln(2 + √3), and both signs solve the equation. This fixes the
    // choice of the negative one.
    EXPECT_NEAR(X().im, -1.31695789692482, 1e-13);
}

// param goes into parVal and is empty for the keys that don't use it. x must lie in the function's
// range, since each case expects success: the inverse hyperbolic cosine needs at least 1, so it
// can't use the 0 of most other rows.
struct KeyTextCase {
    void (*key)();
    const char* param;
    double x;
    const char* keyText;
};

// The labels are compared literally, inner spaces included: the HYP⁻¹ rows have "[ SIN ]" where
// the HYP rows have "[SIN]".
TEST_F(TrigonometryTest, KeyTexts) {
    const KeyTextCase cases[] = {
        {Key23, "", 0, "[SIN] ="},          {Key24, "", 0, "[COS] ="},
        {Key25, "", 0, "[TAN] ="},          {Key4323, "", 0, "[SIN⁻¹] ="},
        {Key4324, "", 0, "[COS⁻¹] ="},      {Key4325, "", 0, "[TAN⁻¹] ="},
        {Key4222, "23", 1, "[HYP][SIN] ="}, {Key4222, "24", 1, "[HYP][COS] ="},
        {Key4222, "25", 1, "[HYP][TAN] ="}, {Key4322, "23", 1, "[HYP⁻¹][ SIN ] ="},
        {Key4322, "24", 1, "[HYP⁻¹][ COS ] ="}, {Key4322, "25", 0, "[HYP⁻¹][ TAN ] ="},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyText);
        tape.rows.clear();
        SetStack(0, 0, 0, 0);
        // Keying leaves a number entry open, so the key must first write that number as a row
        // without a label and then its own row with the result.
        Keying(c.x);
        parVal = c.param;
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(tape.rows, (Rows{{"", Text(c.x)}, {c.keyText, Text(X())}}));
        // The key closes the entry and enables lift, so the next number keyed pushes the result up
        // instead of replacing it.
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(bLift);
    }
}

TEST_F(TrigonometryTest, HyperbolicExamples) {
    SetStack(0, 0, 0, 1);
    parVal = "24";
    Key4322();  // HYP⁻¹ COS of 1
    // 1 is the lowest real argument the inverse hyperbolic cosine takes, and it gives an exact
    // zero.
    EXPECT_EQ(X().re, 0);
}

// At exactly 1 and -1 the function is infinite, yet the key succeeds in both modes with ±1E100 and
// sets flag 9. Beyond 1, real mode fails instead, as the "atanh" case further down shows.
TEST_F(TrigonometryTest, InverseHyperbolicTangentOfOne) {
    for (bool complex : {false, true}) {
        for (double x : {1.0, -1.0}) {
            SCOPED_TRACE(x);
            bFlag[8] = complex;
            // Reset on each pass, since the key sets the flag and a leftover from the previous
            // pass would satisfy the last check.
            bFlag[9] = false;
            SetStack(0, 0, 0, x, 9);
            parVal = "25";
            Key4322();
            EXPECT_FALSE(Error());
            // The sign follows the argument, so -1 gives -1E100.
            EXPECT_EQ(X().re, x * 1e100);
            EXPECT_EQ(LastX().re, x);
            EXPECT_TRUE(bFlag[9]);  // the display blinks
        }
    }
}

struct TrigRefusalCase {
    void (*key)();
    const char* param;
    const char* title;
    const char* reason;
};

// Each key refuses a matrix descriptor before computing anything. SIN, COS and TAN give a
// different reason from the inverse and hyperbolic keys, and the titles are matched character by
// character, double spaces included. The "26" row shows the order of the checks: the descriptor is
// reported first, although "26" names no function.
TEST_F(TrigonometryTest, DescriptorsAreRefused) {
    const TrigRefusalCase cases[] = {
        {Key23, "", "ERROR: [SIN] function.", "Wrong Argument Type."},
        {Key24, "", "ERROR: [COS] function.", "Wrong Argument Type."},
        {Key25, "", "ERROR: [TAN] function.", "Wrong Argument Type."},
        {Key4323, "", "ERROR: [SIN⁻¹]  function.", "Matrix arguments"},
        {Key4324, "", "ERROR: [COS⁻¹]  function.", "Matrix arguments"},
        {Key4325, "", "ERROR: [TAN⁻¹]  function.", "Matrix arguments"},
        {Key4222, "23", "ERROR: [HYP][SIN  function.", "Matrix arguments"},
        {Key4222, "24", "ERROR: [HYP][COS  function.", "Matrix arguments"},
        {Key4222, "25", "ERROR: [HYP][TAN  function.", "Matrix arguments"},
        {Key4322, "23", "ERROR: [HYP⁻¹][SIN  function.", "Matrix arguments"},
        {Key4322, "24", "ERROR: [HYP⁻¹][COS  function.", "Matrix arguments"},
        {Key4322, "25", "ERROR: [HYP⁻¹][TAN  function.", "Matrix arguments"},
        {Key4222, "26", "ERROR: [HYP][  function.", "Matrix arguments"},  // from a file
    };
    // Desc('B') stands for this matrix, so the refusals are tested with a descriptor whose matrix
    // exists.
    PutMatrix("B", {{1}});
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ClearError();
        tape.rows.clear();
        SetStack(4, 3, 2, 0, 9);
        Keying(0);
        // Replaces the keyed 0 while the entry is still open, so the case covers both the refusal
        // and the closing of the entry.
        X() = Desc('B');
        parVal = c.param;
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(X(), Desc('B'));
        EXPECT_EQ(LastX().re, 9);
        EXPECT_FALSE(bEdit);  // refusals end entry
        // Only the pending entry is written. A refusal adds no row for the key itself, unlike the
        // failures tested below, which write their key text with "Error".
        EXPECT_EQ(tape.rows, (Rows{{"", Text(Desc('B'))}}));
    }
}

// x is a whole register cell, not a double, so that the complex cases can give an imaginary part.
struct TrigFailureCase {
    const char* name;
    void (*key)();
    const char* param;
    bool complex;
    RegStruct x;
    const char* title;
    const char* reason;
    const char* keyText;
};

// These arguments have the right type but no result. In complex mode the arc tangent has its two
// poles at -i and i: the first fails in the division and the second in the logarithm, and the
// message names that inner operation, while the tape row still names the key pressed.
TEST_F(TrigonometryTest, FailuresOfTheRoutines) {
    const TrigFailureCase cases[] = {
        {"asin", Key4323, "", false, Cx(2, 0), "ERROR: Illegal value", "Arc-Sine of |X| > 1.0", "[SIN⁻¹] ="},
        {"acos", Key4324, "", false, Cx(-1.5, 0), "ERROR: Illegal value", "Arc-Cosine of |X| > 1.0",
         "[COS⁻¹] ="},
        {"acosh", Key4322, "24", false, Cx(0.5, 0), "ERROR: Illegal argument", "Arc-Hyp-Cosine of |X| < 1.0",
         "[HYP⁻¹][ COS ] ="},
        {"atanh", Key4322, "25", false, Cx(2, 0), "ERROR: Illegal argument", "Arc-Hyp-Tangent of |X| ≥ 1.0",
         "[HYP⁻¹][ TAN ] ="},
        {"atanMinusI", Key4325, "", true, Cx(0, -1), "ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0",
         "[TAN⁻¹] ="},
        {"atanI", Key4325, "", true, Cx(0, 1), "ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0",
         "[TAN⁻¹] ="},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        tape.rows.clear();
        // Set for each case, because the mode decides the outcome: the arc sine of 2 fails only in
        // real mode.
        bFlag[8] = c.complex;
        SetStack(4, 3, 2, 0, 9);
        X() = c.x;
        parVal = c.param;
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Reason(), c.reason);
        // A failed key leaves its argument in X and the earlier 9 in LastX, so nothing is lost.
        EXPECT_EQ(X(), c.x);
        EXPECT_EQ(LastX().re, 9);
        // No number was being keyed here, so the key's own row is the only one.
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, "Error"}}));
    }
}

// The same argument as the "asin" case above, now with flag 8 set. X starts as a plain real
// number, so the flag alone, and not the tag of the argument, lifts the limit.
TEST_F(TrigonometryTest, ARealModeFailureBecomesAResultInComplexMode) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 2);
    Key4323();
    EXPECT_FALSE(Error());
}

// Only the texts "23", "24" and "25" name a function. "22" and "26" lie just outside them, and
// "23.0" is refused although it equals 23 as a number, so the match is on the text. X holds a
// valid real number, which leaves the function key as the sole cause of the refusal.
TEST_F(TrigonometryTest, HyperbolicStepWithoutAFunctionKeyIsRefused) {
    for (const char* param : {"", "22", "26", "23.0", "x"}) {
        SCOPED_TRACE(param);
        ClearError();
        SetStack(4, 3, 2, 1.5, 9);
        parVal = param;
        Key4222();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), "ERROR: Illegal function");
        // The text is quoted as given, so an empty one reads '' doesn't exist.
        EXPECT_EQ(Reason(), "'" + std::string(param) + "' doesn't exist");
        EXPECT_EQ(X().re, 1.5);
        EXPECT_EQ(LastX().re, 9);
    }
}
}  // namespace
