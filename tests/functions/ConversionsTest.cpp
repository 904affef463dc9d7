// →R, →P, →H.MS, →H, →RAD, →DEG and Re⇄Im: the stack cells they read and
// write, exact values, ground truth, and their refusals.
#include <cmath>
#include <string>

#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Places arguments in the stack, presses a conversion key and compares the stack, LAST X, the
// error state and the tape with known results. In real mode the polar keys take a pair from X and
// Y, while in complex mode the pair is the two parts of X alone; neither way drops the stack. The
// unit conversions change one number. Global_Variables::angMode and flag 8 are shared settings, so
// they have to be right before a polar key runs.
class ConversionsTest : public FunctionTest {};

// Ground truth for the polar pair: mpmath 1.3.0 at 40 significant digits
// (sqrt, atan2, cos, sin of the exact decimal arguments).
struct PolarCase {
    const char* unit;
    double x, y;   // rectangular
    // theta is in the unit of the case and negative below the x axis: the point (1, 1) has 50 in
    // GRAD, where DEG would give 45.
    double r, theta;
};

const PolarCase kPolar[] = {
    {"DEG", 3, 4, 5, 53.130102354155978703},
    {"GRAD", 1, 1, 1.4142135623730950488, 50},
    {"RAD", -3, 4, 5, 2.214297435588181006},
    {"DEG", 2, -7, 7.2801098892805182711, -74.054604099077145202},
    {"DEG", -1, -1, 1.4142135623730950488, -135},
    {"GRAD", 0.5, -0.25, 0.5590169943749474241, -29.516723530086654835},
};

TEST_F(ConversionsTest, ToPolarGroundTruth) {
    for (const auto& c : kPolar) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        Global_Variables::angMode = c.unit;
        // Y holds y and X holds x before the key; afterwards X holds r and Y theta. Z = 7 and T =
        // 8 must not move, because two values go in and two come out.
        SetStack(8, 7, c.y, c.x, 9);
        Key4301();
        EXPECT_FALSE(Error());
        EXPECT_NEAR(X().re, c.r, c.r * 3e-16);
        // The tolerance grows with the expected value. Without fabs a negative angle would give a
        // negative tolerance, which no result can meet.
        EXPECT_NEAR(Y().re, c.theta, std::fabs(c.theta) * 3e-16);
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(Z().re, 7);
        EXPECT_EQ(T().re, 8);
    }
}

TEST_F(ConversionsTest, ToPolarExactCases) {
    // Points on the axes must come out without rounding errors, such as exactly 90 for (0, 5) and
    // 180 for (-2, 0). The origin has no direction and is given the angle 0.
    const PolarCase cases[] = {
        {"DEG", 3, 4, 5, 53.13010235415598}, {"DEG", 0, 5, 5, 90},
        {"DEG", -2, 0, 2, 180},              {"DEG", 0, -1, 1, -90},
        {"DEG", 0, 0, 0, 0},                 {"DEG", -1, -1, 1.4142135623730951, -135},
        {"RAD", -1, 0, 1, 3.141592653589793}, {"GRAD", 0, 1, 1, 100},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        tape.rows.clear();
        Global_Variables::angMode = c.unit;
        SetStack(8, 7, c.y, c.x, 9);
        Key4301();
        EXPECT_EQ(X().re, c.r);
        EXPECT_EQ(Y().re, c.theta);
        EXPECT_EQ(tape.rows, (Rows{{"[ →P ]→", Text(c.r)}}));  // Y is not printed
    }
}

TEST_F(ConversionsTest, ToRectangular) {
    // For r = 2 and 90 degrees x must be exactly 0, not the tiny remainder that cos(π/2) leaves in
    // a double. At 30 degrees, by contrast, y is pinned to 0.9999999999999998 and not 1, so a
    // rearranged formula can fail here even when it is closer to the truth.
    const struct {
        const char* unit;
        double r, theta, x, y;
    } cases[] = {
        {"DEG", 2, 90, 0, 2},
        {"DEG", 1, 180, -1, 0},
        {"DEG", 2, 30, 1.7320508075688774, 0.9999999999999998},
        {"GRAD", 3, 100, 0, 3},
        {"RAD", 4, 0, 4, 0},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.theta));
        tape.rows.clear();
        Global_Variables::angMode = c.unit;
        SetStack(8, 7, c.theta, c.r, 9);
        Key4201();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().re, c.x);
        EXPECT_EQ(Y().re, c.y);
        EXPECT_EQ(LastX().re, c.r);
        EXPECT_EQ(Z().re, 7);
        EXPECT_EQ(tape.rows, (Rows{{"[→R]→", Text(c.x)}}));
    }
}

TEST_F(ConversionsTest, ToRectangularGroundTruth) {
    const struct {
        const char* unit;
        double r, theta, x, y;
    } cases[] = {
        {"RAD", 3, 1, 1.6209069176044191522, 2.52441295442368952},
        {"GRAD", 10, 150, -7.071067811865475244, 7.071067811865475244},
        {"DEG", 1.5, -120, -0.75, -1.2990381056766579701},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.theta));
        Global_Variables::angMode = c.unit;
        SetStack(0, 0, c.theta, c.r);
        Key4201();
        EXPECT_NEAR(X().re, c.x, std::fabs(c.x) * 1e-15);
        EXPECT_NEAR(Y().re, c.y, std::fabs(c.y) * 1e-15);
    }
}

TEST_F(ConversionsTest, PolarRoundTrip) {
    for (const auto& c : kPolar) {
        Global_Variables::angMode = c.unit;
        SetStack(0, 0, c.y, c.x);
        Key4301();
        // Saved because the second key overwrites X; it must find r there as its argument and so
        // leave it in LAST X.
        const double r = X().re;
        Key4201();
        EXPECT_NEAR(X().re, c.x, 1e-14);
        EXPECT_NEAR(Y().re, c.y, 1e-14);
        EXPECT_EQ(LastX().re, r);
    }
}

TEST_F(ConversionsTest, RealModeKeepsTagsAndImaginaryParts) {
    SetStack(0, 0, 0, 0);
    Y() = RegStruct::Real(4, 0.5);
    Y().setTag("c");
    X() = RegStruct::Real(3, 0.25);
    Key4301();
    EXPECT_EQ(X().re, 5);
    EXPECT_EQ(X().im, 0.25);
    EXPECT_EQ(Y().im, 0.5);
    EXPECT_EQ(Y().tag(), "c");
}

TEST_F(ConversionsTest, ComplexModeWorksOnXAlone) {
    bFlag[8] = true;
    PutMatrix("B", {{1}});
    SetStack(0, 0, 0, 0);
    Y() = Desc('B');  // not looked at in complex mode
    X() = Cx(1, 1);
    Key4301();
    EXPECT_FALSE(Error());
    EXPECT_EQ(X().re, 1.4142135623730951);
    EXPECT_EQ(X().im, 45);
    EXPECT_EQ(Y(), Desc('B'));
    EXPECT_EQ(LastX(), Cx(1, 1));

    // In this mode the real part is the radius and the imaginary part the angle, so 2 at 90
    // degrees becomes 0 + 2i.
    X() = Cx(2, 90);
    Key4201();
    EXPECT_EQ(X().re, 0);
    EXPECT_EQ(X().im, 2);
    EXPECT_EQ(Y(), Desc('B'));
}

// The unit conversions change the real part of X only; ground truth is
// exact rational arithmetic (Python fractions) on the decimal arguments.
struct UnitCase {
    const char* name;
    void (*key)();
    // tol is an absolute error, and 0 asks for the exact value.
    double x, truth, tol;
};

TEST_F(ConversionsTest, UnitConversions) {
    // →H.MS writes minutes and seconds as pairs of decimals: 12.345 hours is 12 hours and 20.7
    // minutes, that is 20 minutes 42 seconds, so 12.2042. →H reads them back, 1.3 being 1 hour 30
    // minutes or 1.5 hours. The carry case, 1.999999, is 59 minutes 59.9964 seconds past 1 hour,
    // and must round up to 2 rather than show 60 seconds.
    const UnitCase cases[] = {
        {"hms 12.345", Key4202, 12.345, 12.2042, 0},
        {"hms 1.5", Key4202, 1.5, 1.3, 0},
        {"hms -1.5", Key4202, -1.5, -1.3, 1e-10},
        {"hms 2.5", Key4202, 2.5, 2.3, 1e-10},
        {"hms 0.1", Key4202, 0.1, 0.06, 1e-10},
        {"hms 10.758333333", Key4202, 10.758333333, 10.45299999988, 1.1e-10},
        {"hms 100.0125", Key4202, 100.0125, 100.0045, 1e-10},
        {"hms 0.999", Key4202, 0.999, 0.59564, 1e-10},
        {"hms carry", Key4202, 1.999999, 2, 0},
        {"h 1.3", Key4302, 1.3, 1.5, 5e-11},
        {"h 12.2042", Key4302, 12.2042, 12.345, 5e-11},
        {"h 1.7", Key4302, 1.7, 2.1666666666666665, 5e-11},  // 70 minutes as they are
        {"h -1.3", Key4302, -1.3, -1.5, 5e-11},
        {"h 45.303", Key4302, 45.303, 45.50833333333333, 5e-11},
        {"h 0.59564", Key4302, 0.59564, 0.999, 5e-11},
        {"rad 180", Key4203, 180, 3.141592653589793, 0},
        {"rad 1", Key4203, 1, 0.017453292519943295769, 4e-18},
        {"rad -45", Key4203, -45, -0.78539816339744830962, 2e-16},
        {"rad 720", Key4203, 720, 12.566370614359172954, 4e-15},
        {"deg pi", Key4303, 3.141592653589793, 180, 0},
        {"deg 1", Key4303, 1, 57.295779513082320877, 1e-14},
        {"deg -0.5", Key4303, -0.5, -28.647889756541160438, 8e-15},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* unit : {"DEG", "RAD", "GRAD"}) {  // the angle unit plays no part
            Global_Variables::angMode = unit;
            tape.rows.clear();
            SetStack(4, 3, 2, c.x, 9);
            c.key();
            EXPECT_FALSE(Error());
            EXPECT_NEAR(X().re, c.truth, c.tol);
            EXPECT_EQ(LastX().re, c.x);
            EXPECT_EQ(Y().re, 2);
            ASSERT_EQ(tape.rows.size(), 1u);
            EXPECT_EQ(tape.rows[0].second, Text(X()));
        }
    }
}

TEST_F(ConversionsTest, UnitConversionsKeyTextsAndImaginaryPart) {
    const struct {
        void (*key)();
        const char* keyText;
    } cases[] = {
        {Key4202, "[→HMS] ="}, {Key4302, "[ →H ] ="}, {Key4203, "[→RAD] ="}, {Key4303, "[ →DEG ] ="}};
    bFlag[8] = true;
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyText);
        tape.rows.clear();
        SetStack(0, 0, 0, 0);
        Keying(1.5);
        // Set while entry is open, so the row for the keyed number already shows 1.5 with the
        // imaginary part 7, which the conversion then has to leave alone.
        X().im = 7;
        X().setTag("c");
        c.key();
        EXPECT_EQ(X().im, 7);
        EXPECT_EQ(X().tag(), "c");
        EXPECT_EQ(tape.rows, (Rows{{"", Text(Cx(1.5, 7))}, {c.keyText, Text(X())}}));
    }
}

struct ConversionRefusalCase {
    void (*key)();
    // inY puts the descriptor in Y instead of X; the expected reason speaks of Stack-X all the
    // same.
    bool inY;
    bool complex;
    const char* title;
    const char* reason;
    // entryEnded tells whether the key has closed number entry by the time it refuses; the keys
    // differ, and the cases record which do.
    bool entryEnded;
};

TEST_F(ConversionsTest, DescriptorsAreRefused) {
    const ConversionRefusalCase cases[] = {
        {Key4201, false, false, "ERROR: [→R] function.", "Stack-X is a Matrix Descriptor.", false},
        {Key4201, true, false, "ERROR: [→R] function.", "Stack-X is a Matrix Descriptor.", false},
        {Key4201, false, true, "ERROR: [→R] function.", "Stack-X is a Matrix Descriptor.", false},
        {Key4301, false, false, "ERROR: [→P] function.", "Stack-X is a Matrix Descriptor.", true},
        {Key4301, true, false, "ERROR: [→P] function.", "Stack-X is a Matrix Descriptor.", true},
        {Key4202, false, false, "ERROR: [→H.MS]  function.", "Stack-X is a Matrix Descriptor.", false},
        {Key4302, false, false, "ERROR: [→H ]  function.", "Matrix arguments", true},
        {Key4203, false, false, "ERROR: [→RAD]  function.", "Stack-X is a Matrix Descriptor.", false},
        {Key4303, false, false, "ERROR: [→DEG ]  function.", "Matrix arguments", true},
        {Key4230, false, false, "ERROR: [Re⇄Im] function.", "Incompatible Argument.", true},
        {Key4230, false, true, "ERROR: [Re⇄Im] function.", "Incompatible Argument.", true},
    };
    PutMatrix("B", {{1, 2}});
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.inY ? " Y" : " X") + (c.complex ? " complex" : ""));
        ClearError();
        tape.rows.clear();
        bFlag[8] = c.complex;
        SetStack(4, 3, 2, 0, 9);
        // Keying comes before the descriptor is placed, because it writes to X. Entry is open
        // then, so the refused key leaves one tape row, the keyed one showing the descriptor, and
        // none for a result.
        Keying(6);
        if (c.inY) Y() = Desc('B');
        else X() = Desc('B');
        const RegStruct x = X();
        ExpectRefused(c.key, c.title, c.reason);
        EXPECT_EQ(bFlag[8], c.complex);
        EXPECT_EQ(bEdit, !c.entryEnded);
        EXPECT_EQ(tape.rows, (Rows{{"", Text(x)}}));
    }
}

TEST_F(ConversionsTest, ReImTurnsComplexModeOn) {
    PutMatrix("B", {{1, 2}});
    SetStack(0, 7, 2, 3, 9);
    // Stk[0] is LAST X and Stk[2] is Y. Turning complex mode on must set these leftovers to 0, or
    // they would suddenly count as parts of complex numbers. The descriptor in T ends with
    // imaginary part 0 as well but keeps its tag and real part.
    Stk[0].im = 4;  // stray imaginary parts from before complex mode
    Stk[2].im = 5;
    T() = Desc('B');
    PrintOn();
    Key4230();
    EXPECT_FALSE(Error());
    EXPECT_TRUE(bFlag[8]);
    EXPECT_EQ(X().re, 0);
    EXPECT_EQ(X().im, 3);
    EXPECT_EQ(X().tag(), "r");  // the tag of X stays
    EXPECT_EQ(Y(), RegStruct::Real(2, 0));
    EXPECT_EQ(Z(), RegStruct::Real(7, 0));
    EXPECT_EQ(LastX(), RegStruct::Real(9, 0));  // not written by the key
    EXPECT_EQ(T().tag(), "mB");
    EXPECT_EQ(T().re, 1);
    EXPECT_EQ(T().im, 0);
    EXPECT_EQ(tape.rows, (Rows{{"Im→", "+0.0000+i•3.0000"}}));

    Key4230();
    EXPECT_EQ(X().re, 3);
    EXPECT_EQ(X().im, 0);
    EXPECT_TRUE(bFlag[8]);
    EXPECT_EQ(LastX(), RegStruct::Real(9, 0));
}

TEST_F(ConversionsTest, ReImInComplexModeKeepsTheOtherCells) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 0);
    Y() = Cx(1, 2);
    X() = Cx(3, 4);
    Key4230();
    EXPECT_EQ(X().re, 4);
    EXPECT_EQ(X().im, 3);
    // With the mode already on nothing is cleared, so Y keeps its 2i.
    EXPECT_EQ(Y(), Cx(1, 2));
}
}  // namespace
