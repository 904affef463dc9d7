#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Global_Variables.h"
#include "numeric/AngleBrain.h"
#include "tests/support/CoreFixture.h"

namespace {
constexpr double kPi = 3.141592653589793;

struct QuarterCase {
    double x;
    const char* unit;
    double sin, cos, tan;
};

// Exact results at and between the quarter turns, in every unit.
const QuarterCase kQuarterTurns[] = {
    {0, "DEG", 0, 1, 0},
    {30, "DEG", 0.4999999999999999, 0.8660254037844387, 0.5773502691896257},
    {45, "DEG", 0.7071067811865475, 0.7071067811865476, 0.9999999999999999},
    {90, "DEG", 1, 0, 9.999999999E99},
    {-90, "DEG", -1, 0, -9.999999999E99},
    {180, "DEG", 0, -1, 0},
    {270, "DEG", -1, 0, 9.999999999E99},  // the pole takes the sign of the angle
    {-270, "DEG", 1, 0, -9.999999999E99},
    {360, "DEG", 0, 1, 0},
    {100, "GRAD", 1, 0, 9.999999999E99},
    {200, "GRAD", 0, -1, 0},
    {-100, "GRAD", -1, 0, -9.999999999E99},
    {kPi / 2, "RAD", 1, 0, 9.999999999E99},
    {kPi, "RAD", 0, -1, 0},
};

TEST(AngleBrainTest, ExactValuesAtQuarterTurns) {
    for (const auto& c : kQuarterTurns) {
        AngleBrain a(c.x, c.unit);
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
        EXPECT_EQ(a.angleSIN(), c.sin);
        EXPECT_EQ(a.angleCOS(), c.cos);
        EXPECT_EQ(a.angleTAN(), c.tan);
    }
}

TEST(AngleBrainTest, ExactZerosArePositive) {
    EXPECT_FALSE(std::signbit(AngleBrain(-180, "DEG").angleSIN()));
    EXPECT_FALSE(std::signbit(AngleBrain(-90, "DEG").angleCOS()));
    EXPECT_FALSE(std::signbit(AngleBrain(-180, "DEG").angleTAN()));
}

// Just off the quarter turns the library value is rounded to 16 digits.
// Reference: mpmath at 40 significant digits, of the keyed Double in its
// own unit (degrees and grads lose no digits to the conversion), and of x
// itself in radians.
const QuarterCase kNearQuarterTurns[] = {
    {89.9999, "DEG", 0.9999999999984769, 1.7453292520513824e-06, 572957.7951112213},
    {90.0001, "DEG", 0.9999999999984769, -1.7453292520513824e-06, -572957.7951112213},
    {179.9999, "DEG", 1.7453292520513824e-06, -0.9999999999984769, -1.7453292520540408e-06},
    {-0.0001, "DEG", -1.7453292519934436e-06, 0.9999999999984769, -1.7453292519961018e-06},
    {270.00001, "DEG", -0.9999999999999848, 1.745329247587788e-07, -5729577.965773968},
    {359.9999, "DEG", -1.74532925155533e-06, 0.9999999999984769, -1.7453292515579882e-06},
    {99.9999, "GRAD", 0.9999999999987663, 1.5707963268463956e-06, 636619.7723459242},
    {200.0001, "GRAD", -1.5707963268463956e-06, -0.9999999999987663, 1.5707963268483336e-06},
    {1.5707963, "RAD", 0.99999999999999964, 2.6794896585028633e-8, 37320539.634354817},
    {3.1415926, "RAD", 5.3589793170057247e-8, -0.99999999999999856, -5.3589793170057324e-8},
    {1e-08, "RAD", 1.0e-8, 0.99999999999999995, 1.0000000000000001e-8},
    {-4.7123889, "RAD", 0.99999999999999677, -8.0384690199175033e-8, -12440179.809391857},
};

void expectClose(double got, double ref) {
    // 16-digit rounding plus the library's last-bit error.
    EXPECT_NEAR(got, ref, 1e-15 * std::fabs(ref));
}

TEST(AngleBrainTest, NearQuarterTurnsMatchReference) {
    for (const auto& c : kNearQuarterTurns) {
        AngleBrain a(c.x, c.unit);
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
        expectClose(a.angleSIN(), c.sin);
        expectClose(a.angleCOS(), c.cos);
        expectClose(a.angleTAN(), c.tan);
    }
}

// Past the first turn degrees and grads are reduced in their own unit, so
// the quarter turns stay exact and no digits are lost near them. Reference:
// mpmath at 40 digits of the keyed Double in its unit; exact where marked.
struct TurnCase {
    double x;
    const char* unit;
    double (AngleBrain::*fn)() const;
    double ref;
    bool exact;
};

const TurnCase kBeyondTheFirstTurn[] = {
    {1620, "DEG", &AngleBrain::angleSIN, 0, true},
    {1890, "DEG", &AngleBrain::angleCOS, 0, true},
    {1890, "DEG", &AngleBrain::angleTAN, 9.999999999E99, true},
    {-1890, "DEG", &AngleBrain::angleTAN, -9.999999999E99, true},
    {540, "DEG", &AngleBrain::angleCOS, -1, true},
    {500, "GRAD", &AngleBrain::angleCOS, 0, true},
    {-700, "GRAD", &AngleBrain::angleSIN, 1, true},
    {390, "DEG", &AngleBrain::angleSIN, 0.5, false},
    {450.00200791241355, "DEG", &AngleBrain::angleCOS, -3.504468270087681e-05, false},
    {-399.99, "GRAD", &AngleBrain::angleCOS, 0.9999999876629945, false},
    {-399.99, "GRAD", &AngleBrain::angleSIN, 0.0001570796320333827, false},
    {-720.5, "DEG", &AngleBrain::angleSIN, -0.008726535498373935, false},
    {1e20, "DEG", &AngleBrain::angleSIN, -0.984807753012208, false},
    {12345.678, "GRAD", &AngleBrain::angleTAN, -1.1459096500608033, false},
    // Huge radians: beyond 2^50·π the Doubles beside a multiple of π/2
    // are whole radians apart, and the library's value of the Double
    // itself is the answer.
    {-9.754976363166571e16, "RAD", &AngleBrain::angleCOS, -0.4733539559529174, false},
    {-9.754976363166571e16, "RAD", &AngleBrain::angleSIN, 0.8808723133256735, false},
    {-1.0153587648354332e16, "RAD", &AngleBrain::angleTAN, -0.7214419157134235, false},
    {1e22, "RAD", &AngleBrain::angleSIN, -0.8522008497671888, false},
    {3.5e15, "RAD", &AngleBrain::angleTAN, 1.9684497454283172, false},
    {kPi, "RAD", &AngleBrain::angleSIN, 0, true},
};

TEST(AngleBrainTest, AnglesBeyondTheFirstTurn) {
    for (const auto& c : kBeyondTheFirstTurn) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
        const double got = (AngleBrain(c.x, c.unit).*c.fn)();
        if (c.exact) {
            EXPECT_EQ(got, c.ref);
        } else {
            expectClose(got, c.ref);
        }
    }
}

// A radian angle gets the exact value of a quarter turn only when it is
// the Double nearest to that multiple of π/2 (the nearest to 2e6·π/2, to
// (4e9 + 3)·π/2, to 2e13·π/2); its neighbour one ulp on, and every other
// Double, gets the library's value of the Double itself, also just below
// 2^50 and beyond it, where a quarter turn is under seven Doubles wide and
// the library's value is kept. Reference: mpmath at 60 digits of the
// Double; the exact values are those of the multiple.
const TurnCase kRadianQuarterTurns[] = {
    {3141592.653589793, "RAD", &AngleBrain::angleSIN, 0, true},
    {3141592.653589793, "RAD", &AngleBrain::angleCOS, 1, true},
    {3141592.653589793, "RAD", &AngleBrain::angleTAN, 0, true},
    {3141592.6535897935, "RAD", &AngleBrain::angleSIN, 2.4247006917165214e-10, false},
    {6283185311.891975, "RAD", &AngleBrain::angleSIN, -1, true},
    {6283185311.891975, "RAD", &AngleBrain::angleCOS, 0, true},
    {6283185311.891975, "RAD", &AngleBrain::angleTAN, 9.999999999E99, true},  // sign of tan of the Double
    {6283185311.891976, "RAD", &AngleBrain::angleSIN, -0.99999999999959572, false},
    {6283185311.891976, "RAD", &AngleBrain::angleCOS, 8.9919637103187585e-7, false},
    {6283185311.891976, "RAD", &AngleBrain::angleTAN, -1112104.1323287841, false},
    {31415926535897.934, "RAD", &AngleBrain::angleSIN, 0, true},
    {842300339537539.6, "RAD", &AngleBrain::angleSIN, 0.99711002032898731, false},
    {842300339537539.6, "RAD", &AngleBrain::angleCOS, 0.07597109555302273, false},
    {842300339537539.6, "RAD", &AngleBrain::angleTAN, 13.124860357358825, false},
    {3426124088753226, "RAD", &AngleBrain::angleSIN, 0.31726386720053696, false},
    {3426124088753226, "RAD", &AngleBrain::angleCOS, -0.94833730210772583, false},
    {1768559614863054.2, "RAD", &AngleBrain::angleTAN, 8.6110528071395316, false},
    {1768559614863054.2, "RAD", &AngleBrain::angleCOS, -0.11535457983382249, false},
    {2 * kPi, "RAD", &AngleBrain::angleSIN, 0, true},
    {-kPi, "RAD", &AngleBrain::angleSIN, 0, true},
    {3 * kPi / 2, "RAD", &AngleBrain::angleCOS, 0, true},
    {1e-300, "RAD", &AngleBrain::angleSIN, 1e-300, false},
};

TEST(AngleBrainTest, RadiansAreExactOnlyAtTheNearestDouble) {
    for (const auto& c : kRadianQuarterTurns) {
        SCOPED_TRACE(std::to_string(c.x));
        const double got = (AngleBrain(c.x, c.unit).*c.fn)();
        if (c.exact) {
            EXPECT_EQ(got, c.ref);
        } else {
            expectClose(got, c.ref);
        }
    }
}

TEST(AngleBrainTest, EveryTurnGivesTheValuesOfTheFirst) {
    // Angles whose sum with the turns is exact (few binary digits), so that
    // only the turns differ. The first turn on each side of 0 is the one
    // the angle is reduced to, and keeps the values it always had.
    struct TurnsCase {
        double x;
        const char* unit;
        double turn;
    };
    const TurnsCase cases[] = {
        {30.0, "DEG", 360},        {89.9990234375, "DEG", 360}, {123.375, "DEG", 360},
        {-45.5, "DEG", -360},      {179.25, "DEG", 360},        {-270.125, "DEG", -360},
        {99.9990234375, "GRAD", 400}, {-350.5, "GRAD", -400},
    };
    for (const auto& c : cases) {
        for (double turns : {1.0, 3.0, 1e6}) {
            SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x) + " + " +
                         std::to_string(turns) + " turns");
            AngleBrain first(c.x, c.unit);
            AngleBrain later(c.x + turns * c.turn, c.unit);
            EXPECT_EQ(later.angleSIN(), first.angleSIN());
            EXPECT_EQ(later.angleCOS(), first.angleCOS());
            EXPECT_EQ(later.angleTAN(), first.angleTAN());
        }
    }
    // 1e20 is exactly 280 degrees past a whole number of turns.
    EXPECT_EQ(AngleBrain(1e20, "DEG").angleCOS(), AngleBrain(280, "DEG").angleCOS());
    EXPECT_EQ(AngleBrain(1e20, "DEG").angleTAN(), AngleBrain(280, "DEG").angleTAN());
}

TEST(AngleBrainTest, ResultsAreRoundedTo16Digits) {
    // sin 30 degrees is 0.49999999999999994 in double precision.
    EXPECT_EQ(AngleBrain(30, "DEG").angleSIN(), 0.4999999999999999);
    // tan 60 degrees: 1.7320508075688767 in double, 17 digits.
    EXPECT_EQ(AngleBrain(60, "DEG").angleTAN(), 1.732050807568877);
}

struct ConversionCase {
    double x;
    const char* from;
    const char* to;
    double result;
};

const ConversionCase kConversions[] = {
    {12.5125, "DEG", "DMS", 12.3045},
    {-12.5125, "DEG", "DMS", -12.3045},
    {0.9999999, "DEG", "DMS", 1},  // 59.99964 s is the next minute, 60 min the next degree
    {12.3045, "DMS", "DEG", 12.512500000027778},
    {1.3, "DMS", "DEG", 1.5000000000277782},
    {180, "DEG", "RAD", 3.141592653589793},
    {100, "%", "%", 99.99999999999999},
    {12.9999, "DEG", "DMd", 13},  // 59.994 min is the next degree
    {90, "DEG", "GRAD", 100},
    {kPi, "RAD", "DEG", 180},
    {1, "XYZ", "RAD", 1},  // an unknown unit is radians
};

TEST(AngleBrainTest, Conversions) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(std::string(c.from) + "->" + c.to + " " + std::to_string(c.x));
        EXPECT_EQ(AngleBrain(c.x, c.from).ValueInUnit(c.to), c.result);
    }
}

TEST(AngleBrainTest, SlopeInPercent) {
    EXPECT_EQ(AngleBrain(100, "%").value, kPi / 4);
    EXPECT_NEAR(AngleBrain(45, "DEG").ValueInUnit("%"), 100, 1e-13);
}

TEST(AngleBrainTest, DecimalMinutes) {
    // 12.305 is 12 degrees 30.5 minutes.
    EXPECT_NEAR(AngleBrain(12.305, "DMd").ValueInUnit("DEG"), 12 + 30.5 / 60, 1e-12);
    EXPECT_NEAR(AngleBrain(-12.5083333333333, "DEG").ValueInUnit("DMd"), -12.305, 1e-12);
}

// Degrees to D.MMSS and back: the seconds are kept to the microsecond, so a
// round trip lands within a microsecond of arc (about 3E-10 degrees).
TEST(AngleBrainTest, DmsRoundTrips) {
    const double degrees[] = {0.5, 1.0 / 3, 12.5125, 45.999, 123.456789, 359.99, -72.25, 1e-4};
    for (double d : degrees) {
        double dms = AngleBrain(d, "DEG").ValueInUnit("DMS");
        double back = AngleBrain(dms, "DMS").ValueInUnit("DEG");
        EXPECT_NEAR(back, d, 5e-10) << d;
    }
    // And from D.MMSS: exactly representable seconds come back as typed.
    const double dmsValues[] = {12.3045, 0.0001, 45.5959, 100.0030, -1.1};
    for (double x : dmsValues) {
        double deg = AngleBrain(x, "DMS").ValueInUnit("DEG");
        EXPECT_NEAR(AngleBrain(deg, "DEG").ValueInUnit("DMS"), x, 1e-12) << x;
    }
}

class AngleBrainModeTest : public CoreTest {};

TEST_F(AngleBrainModeTest, InversesAnswerInTheAngleMode) {
    struct {
        const char* mode;
        double asinHalf, acosZero, atanOne;
    } cases[] = {
        {"DEG", 30.000000000000004, 90, 45},
        {"GRAD", 33.333333333333336, 100, 50},
        {"RAD", std::asin(0.5), kPi / 2, kPi / 4},
    };
    for (const auto& c : cases) {
        Global_Variables::angMode = c.mode;
        AngleBrain a(0, c.mode);
        EXPECT_EQ(a.angleASIN(0.5), c.asinHalf) << c.mode;
        EXPECT_EQ(a.value, std::asin(0.5));
        EXPECT_EQ(a.angleACOS(0), c.acosZero) << c.mode;
        EXPECT_EQ(a.angleATAN(1), c.atanOne) << c.mode;
    }
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(AngleBrainModeTest, ArcSineAndArcCosineRefuseBeyondOne) {
    AngleBrain a(0.25, "RAD");
    EXPECT_EQ(a.angleASIN(1.0000001), 1.0000001);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Illegal value");
    EXPECT_EQ(Global_Variables::errMsg, "Arc-Sine of |X| > 1.0");
    EXPECT_EQ(a.value, 0.25);

    Global_Variables::bError = false;
    EXPECT_EQ(a.angleACOS(-2), -2);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Illegal value");
    EXPECT_EQ(Global_Variables::errMsg, "Arc-Cosine of |X| > 1.0");
    EXPECT_EQ(a.value, 0.25);

    // The ends of the range are accepted.
    Global_Variables::bError = false;
    Global_Variables::angMode = "DEG";
    EXPECT_EQ(a.angleASIN(-1), -90);
    EXPECT_EQ(a.angleACOS(-1), 180);
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(AngleBrainModeTest, PolarAngle) {
    struct {
        double x, y, deg;
    } cases[] = {
        {0, 0, 0},   {0, -2, -90}, {0, 3, 90},  {-1, 0, 180}, {-1, -0.0, 180},
        {5, 0, 0},   {1, 1, 45},   {-1, 1, 135}, {-1, -1, -135},
    };
    Global_Variables::angMode = "DEG";
    for (const auto& c : cases) {
        AngleBrain a(0, "RAD");
        EXPECT_EQ(a.PolarAngle(c.x, c.y), c.deg) << c.x << "," << c.y;
    }
    Global_Variables::angMode = "RAD";
    AngleBrain a(0, "RAD");
    EXPECT_EQ(a.PolarAngle(0, -1), -1.5707963267948966);
    EXPECT_EQ(a.value, -1.5707963267948966);
    Global_Variables::angMode = "GRAD";
    EXPECT_EQ(a.PolarAngle(-3, 0), 200);
}
}  // namespace
