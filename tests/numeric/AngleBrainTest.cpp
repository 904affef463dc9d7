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
    {270, "DEG", -1, 0, 9.999999999E99},  // tan of the rounded radians is positive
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
// Reference: mpmath 1.3.0 at 40 significant digits, of the radian angle as
// the calculator forms it in double precision (x*pi/180, x*pi/200, x).
const QuarterCase kNearQuarterTurns[] = {
    {89.9999, "DEG", 0.99999999999847691, 1.7453292520723308e-6, 572957.79510434426},
    {90.0001, "DEG", 0.99999999999847691, -1.7453292519498661e-6, -572957.79514454705},
    {179.9999, "DEG", 1.7453292519115185e-6, -0.99999999999847691, -1.7453292519141768e-6},
    {-0.0001, "DEG", -1.7453292519934433e-6, 0.99999999999847691, -1.7453292519961016e-6},
    {270.00001, "DEG", -0.99999999999998477, 1.745329248176604e-7, -5729577.9638409986},
    {359.9999, "DEG", -1.7453292520339832e-6, 0.99999999999847691, -1.7453292520366415e-6},
    {99.9999, "GRAD", 0.9999999999987663, 1.570796326849168e-6, 636619.77234480059},
    {200.0001, "GRAD", -1.570796326665471e-6, -0.9999999999987663, 1.5707963266674089e-6},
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
