#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Global_Variables.h"
#include "numeric/Gamma.h"
#include "tests/support/CoreFixture.h"

namespace {
using Gamma::GammaFn;
using Gamma::GammaLN;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    double x, result;
};

// These come out digit for digit from the Cephes coefficients.
TEST(GammaTest, ExactTable) {
    const Case gamma[] = {
        {1, 1},
        {2, 1},
        {3, 2},
        {5, 24},
        {0.5, 1.7724538509055159},
        {-0.5, -3.5449077018110318},
        {4.5, 11.63172839656745},
        {1E-10, 9999999999.422785},
        {34.5, 5.044620868349452E37},
        {-34.5, -1.8051040703002366E-39},
        {71, 1.197857166996989E100},
    };
    for (const auto& c : gamma) EXPECT_EQ(GammaFn(c.x), c.result) << c.x;

    const Case lnGamma[] = {
        {10, 12.801827480081469},
        {140, 550.2786517242855},
        {1000, 5905.220423209181},
        {1E9, 1.9723265827503716E10},
        {-3.5, -3.5},
    };
    for (const auto& c : lnGamma) EXPECT_EQ(GammaLN(c.x), c.result) << c.x;
}

TEST(GammaTest, PolesGiveSignedInfinities) {
    const Case poles[] = {
        {0, kInf}, {-0.0, kInf}, {-1, -kInf}, {-2, kInf}, {-33, -kInf},
        {-34, -kInf}, {-35, kInf},
        {-1e19, -kInf},  // even: the sign comes from the Double, past the 64-bit integers
    };
    for (const auto& c : poles) EXPECT_EQ(GammaFn(c.x), c.result) << c.x;
}

// Reference: mpmath 1.3.0 gamma and loggamma at 40 significant digits.
TEST(GammaTest, MatchesReference) {
    const Case gamma[] = {
        {0.1, 9.5135076986687313},        {2.5, 1.329340388179137},
        {7.3, 1271.4236336639088},        {-2.5, -0.94530872048294188},
        {-0.9, -10.570564109631926},      {10.7, 1799844.0789313724},
        {20.25, 2.5604013332847647e+17},  {33.0, 2.6313083693369353e+35},
        {33.5, 1.5058569756267019e+36},   {50.2, 1.3280138843201141e+63},
        {-33.5, 6.2276090425358178e-38},  {-40.3, -1.5661234977624191e-48},
        {69.5, 2.0563436378463983e+97},
    };
    for (const auto& c : gamma) EXPECT_NEAR(GammaFn(c.x), c.result, 1e-14 * std::fabs(c.result)) << c.x;

    const Case lnGamma[] = {
        {0.5, 0.57236494292470009},  {3.7, 1.4280723266653881},   {139.5, 547.81051547908399},
        {140.5, 552.74858008034541}, {500.25, 2606.6693148551129}, {999.5, 5901.766920694737},
        {2000.0, 13198.923448054265}, {1e7, 151180949.36947391},
    };
    for (const auto& c : lnGamma) EXPECT_NEAR(GammaLN(c.x), c.result, 1e-14 * std::fabs(c.result)) << c.x;
}

// Γ(x) is negative exactly for x between −2k − 1 and −2k. Just beside a
// pole past −33 the reflection's integer part rounds to the pole's side
// (34.9999999999 to 35), and the sign must still come from x: −35.9999999999
// x! is −9.6774e−31. Reference: mpmath 1.3.0 gamma at 40 significant
// digits of the Double; the digits next to a pole are those of the
// reflection's sine of a tiny angle.
TEST(GammaTest, ReflectionTakesTheSignFromTheArgument) {
    const Case nearPoles[] = {
        {-35.9999999999 + 1.0, -9.6774202558564984e-31},  // x! of -35.9999999999
        {-34.0000000001, -3.3870970871413157e-29},
        {-36.9999999999, -7.2653305224546068e-34},
        {-37.0000000001, 7.2653305171880628e-34},
        {-40.9999999999, -2.9892574810441724e-40},
        {-34.99999999999999, -1.3620001263230946e-26},
        {-60.00000000001, -1.2021006981072828e-71},
        {-39.5, 2.4428226329822955e-47},
    };
    for (const auto& c : nearPoles) EXPECT_NEAR(GammaFn(c.x), c.result, 1e-13 * std::fabs(c.result)) << c.x;
}

class GammaChannelTest : public CoreTest {};

TEST_F(GammaChannelTest, NeverReportsAnError) {
    GammaFn(0);
    GammaFn(-40);
    GammaLN(-1);
    GammaFn(std::nan(""));
    EXPECT_FALSE(Global_Variables::bError);
}
}  // namespace
