/*
 * Checks the calculator's number helpers: integer and fraction parts, decimal rounding, guarded
 * division, root and power, hyperbolic functions and the conversion to a 64-bit integer. A guarded
 * helper reports a refusal through the shared bError and errMsg and hands back its first argument,
 * so the tests look at both the result and those variables. bError stays set until it is cleared,
 * and raiseTo computes nothing while it is set, so tests with several refusals reset it before
 * each further call. The integer part is checked twice, against a table and against a digit-based
 * reference over many generated values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/DecimalPattern.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

using namespace Global_Methods;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class NumericUtilsTest : public CoreTest {
protected:
    // A title left by an earlier producer; the guarded operations keep it.
    void SetUp() override {
        CoreTest::SetUp();
        Global_Variables::errTitle = "ERROR: [ ÷ ]  function.";
    }
    // The flag is only read here, not cleared, so a caller that expects another refusal must reset
    // it first.
    static void expectRefused(const char* msg) {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errMsg, msg);
    }
    static void expectTitleKept() { EXPECT_EQ(Global_Variables::errTitle, "ERROR: [ ÷ ]  function."); }
};

TEST_F(NumericUtilsTest, IntegerPart) {
    // The cut goes towards zero, so -2.7 gives -2 and not -3.
    const std::vector<std::pair<double, double>> rows = {
        {2.7, 2.0},
        {-2.7, -2.0},
        {2.99999999999, 3.0},  // 12 significant digits snap to the whole number
        {-2.99999999999, -3.0},
        {2.9999999999, 2.0},   // 11 significant digits are kept
        {0.0, 0.0},
        {9999999999.5, 9999999999.0},
        // From 10^10 on the snap would change whole digits; no snap there.
        {123456789012.0, 123456789012.0},
        {1.234567890125e11, 123456789012.0},
        {-98765432109876.5, -98765432109876.0},
        {1e300, 1e300},
    };
    for (const auto& [x, want] : rows) EXPECT_EQ(intPart(x), want) << x;
    EXPECT_EQ(intPart(kInf), kInf);
    EXPECT_TRUE(std::isnan(intPart(kNaN)));
    EXPECT_FALSE(Global_Variables::bError);
}

// The integer part through the decimal digits alone: the snap to 11
// significant digits, then the floor. intPart skips the digits where they
// cannot change the answer and must agree with this to the last bit.
double intPartByDigits(double x) {
    if (!std::isfinite(x)) return x;
    const double a = std::fabs(x);
    // Ten decimals after the leading digit make 11 significant digits, so 2.99999999999 becomes
    // 3.0000000000 before the floor and gives 3, while from 1e10 on the value is floored directly.
    const double t =
        std::floor(a < 1e10 ? DecimalPattern::Value(DecimalPattern::Scientific(a, 10)) : a);
    // The sign of a zero result matters to the bitwise comparison: -0.5 gives -0.0, but an
    // argument of 0.0 or -0.0 gives plain 0.0.
    return x < 0.0 ? -t : (x > 0.0 ? t : 0.0);
}

TEST_F(NumericUtilsTest, IntegerPartAgreesWithTheDecimalDigitsEverywhere) {
    // These fixed values sit on both sides of the point where the 11th digit rounds up, around the
    // 1e10 limit, and at the smallest positive double.
    std::vector<double> values = {
        2.99999999999,  2.999999999995, 2.9999999999949, 0.999999999995, 0.99999999999499,
        0.9999999999949, 9999999999.95, 9999999999.949,  9999999999.99, 9999999999.999998,
        1e10,           99999.99999,    99999.999995,    99999.9999949, 5e-324,
        1e-300,         0.5,            1.0,             7.0,           123.45,
        4503599627370495.5,              std::nextafter(3.0, 0.0),       std::nextafter(1e10, 0.0),
    };
    // The fixed seed keeps the generated values the same from run to run, so a mismatch can be
    // reproduced.
    std::mt19937_64 rng(20261226);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 40000; ++i) {
        // Any bit pattern that is a number.
        const double bits = std::bit_cast<double>(rng());
        // Patterns with all exponent bits set are infinities or NaN, about one in 2048, and are
        // skipped.
        if (std::isfinite(bits)) values.push_back(bits);
        // Values of every size up to beyond the snap's range.
        values.push_back(unit(rng) * std::pow(10.0, static_cast<int>(rng() % 16) - 4));
        // Just below and above a whole number, where the snap decides.
        const double n = std::floor(unit(rng) * std::pow(10.0, static_cast<int>(rng() % 11)));
        // The distance is relative to the number, from 10^-3 down to 10^-16 of it, to fall on both
        // sides of the snap. With n = 2, 10^-12 gives 2.999999999997, which snaps to 3, while
        // 10^-3 gives 2.997, which is cut to 2.
        const double near = (n + 1.0) * std::pow(10.0, -static_cast<double>(rng() % 14 + 3));
        values.push_back(n + 1.0 - near);
        values.push_back(n + near);
        double below = n + 1.0;
        for (int k = 0; k < 3; ++k) values.push_back(below = std::nextafter(below, 0.0));
        // Numbers as keyed: a whole number of hundred-thousandths.
        values.push_back(static_cast<double>(rng() % 10000000000ULL) / 100000.0);
    }
    std::size_t mismatches = 0;
    for (double v : values) {
        for (double x : {v, -v}) {
            // Comparing bits instead of values also catches 0.0 against -0.0, which == would treat
            // as equal.
            if (std::bit_cast<std::uint64_t>(intPart(x)) != std::bit_cast<std::uint64_t>(intPartByDigits(x))) {
                // At most ten mismatches are printed, in hexadecimal form so that the exact double
                // can be read off; the count still covers them all.
                if (++mismatches <= 10) ADD_FAILURE() << std::hexfloat << x;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(NumericUtilsTest, FractionPartUsesTheValueItself) {
    // The fraction keeps the sign of the argument: -2.75 less its integer part -2 leaves -0.75.
    EXPECT_DOUBLE_EQ(fracPart(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(fracPart(2.25), 0.25);
    // intPart has already rounded up, so the fraction is slightly negative.
    EXPECT_NEAR(fracPart(2.99999999999), -1e-11, 1e-15);
    EXPECT_EQ(fracPart(123456789012.5), 0.5);
}

TEST_F(NumericUtilsTest, RoundToDecimals) {
    struct Row {
        double x;
        std::int64_t n;
        double want;
    };
    // The double nearest to 2.675 lies just below it, so rounding its binary value would give
    // 2.67. Halves move away from zero, as -0.125 shows. 1e300 must come back unchanged although
    // scaling it by 1e12 would overflow.
    const std::vector<Row> rows = {
        {2.567, 2, 2.57},
        {-2.567, 2, -2.57},
        {1.0 / 3.0, 15, 0.333333333333},  // at most 12 decimals
        {2.5, -1, 3.0},                   // below 0 counts as 0
        {2.675, 2, 2.68},                 // a half goes up by its decimal digits
        {-0.125, 2, -0.13},
        {1e300, 12, 1e300},
        {0.0, 4, 0.0},
    };
    for (const Row& r : rows) EXPECT_EQ(roundTo(r.x, r.n), r.want) << r.x << " " << r.n;
    EXPECT_EQ(roundTo(-kInf, 2), -kInf);
    EXPECT_TRUE(std::isnan(roundTo(kNaN, 2)));
}

TEST_F(NumericUtilsTest, GuardedDivisionAndRoot) {
    EXPECT_EQ(divideBy(6, 3), 2.0);
    EXPECT_EQ(sqRoot(9), 3.0);
    EXPECT_FALSE(Global_Variables::bError);

    EXPECT_EQ(divideBy(5, 0), 5.0);
    expectRefused("Division by 0.0");
    expectTitleKept();

    // Without this reset the check after the root would pass on the flag left by the division.
    Global_Variables::bError = false;
    EXPECT_EQ(sqRoot(-4), -4.0);
    expectRefused("√ of a Negative Number");
    expectTitleKept();
}

TEST_F(NumericUtilsTest, RaiseToRefusals) {
    struct Row {
        double a, b;
        const char* msg;
    };
    // The first case is refused although -8 has a real cube root, because 1/3 is not an integer
    // exponent.
    const std::vector<Row> rows = {
        {-8, 1.0 / 3.0, "Negative Number Raised to a Non-integer Exponent"},
        {0, 0, "0.0 Raised to 0.0"},
        {0, -1, "0.0 Raised to a Negative Exponent"},
    };
    for (const Row& r : rows) {
        Global_Variables::bError = false;
        EXPECT_EQ(raiseTo(r.a, r.b), r.a);
        expectRefused(r.msg);
        expectTitleKept();
    }
}

TEST_F(NumericUtilsTest, RaiseToPowers) {
    EXPECT_EQ(raiseTo(-2, 3), -8.0);
    EXPECT_EQ(raiseTo(2, 10), 1024.0);
    EXPECT_EQ(raiseTo(0, 2), 0.0);
    EXPECT_FALSE(Global_Variables::bError);
    // A pending error from an earlier step: nothing is computed.
    Global_Variables::bError = true;
    EXPECT_EQ(raiseTo(2, 3), 2.0);
}

TEST_F(NumericUtilsTest, HyperbolicFunctions) {
    struct Row {
        const char* name;
        double x;
        double want;  // reference to 17 digits
    };
    // Textbook formulas fail on some of these arguments. For -1e8, x*x + 1 rounds to 1e16, so x
    // plus the root is 0 and its logarithm is minus infinity; near zero, subtracting two almost
    // equal exponentials loses most digits.
    const std::vector<Row> rows = {
        {"SIN", 1e-10, 1e-10},
        {"SIN", 1.0, 1.1752011936438014},
        {"COS", 0.0, 1.0},
        {"COS", -2.0, 3.7621956910836314},
        {"TAN", 0.5, 0.46211715726000974},
        {"TAN", 1000.0, 1.0},  // no inf/inf here
        {"ASIN", -1e8, -19.113827924512311},
        {"ASIN", 1e-10, 1e-10},
        {"ACOS", 1.0, 0.0},
        {"ACOS", 2.0, 1.3169578969248167},
        {"ATAN", 0.5, 0.5493061443340549},
        {"ATAN", -1e-12, -1e-12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.x));
        Global_Variables::errTitle.clear();
        // The tolerance scales with the expected value, so where that is 0, as for ACOS of 1, the
        // result must be exact.
        EXPECT_NEAR(hypFn(r.x, r.name), r.want, 4e-16 * std::fabs(r.want));
        // The title is written on every call, also without an error.
        EXPECT_EQ(Global_Variables::errTitle, "ERROR: Illegal argument");
        EXPECT_FALSE(Global_Variables::bError);
    }
}

TEST_F(NumericUtilsTest, HyperbolicRefusalsReturnTheArgument) {
    struct Row {
        const char* name;
        double x;
        const char* title;
        const char* msg;
    };
    // ACOS has two messages that meet at -1.0, which belongs to the second one. Function names
    // must match exactly, including case, and an unknown name gets its own title.
    const std::vector<Row> rows = {
        {"ACOS", 0.5, "ERROR: Illegal argument", "Arc-Hyp-Cosine of |X| < 1.0"},
        {"ACOS", -0.999, "ERROR: Illegal argument", "Arc-Hyp-Cosine of |X| < 1.0"},
        {"ACOS", -1.0, "ERROR: Illegal argument", "Arc-Hyp-Cosine of X ≤ -1.0"},
        {"ACOS", -5.0, "ERROR: Illegal argument", "Arc-Hyp-Cosine of X ≤ -1.0"},
        {"ATAN", 1.0, "ERROR: Illegal argument", "Arc-Hyp-Tangent of |X| ≥ 1.0"},
        {"ATAN", -3.0, "ERROR: Illegal argument", "Arc-Hyp-Tangent of |X| ≥ 1.0"},
        {"SINH", 1.0, "ERROR: Illegal function", "'SINH' doesn't exist"},
        {"sin", 1.0, "ERROR: Illegal function", "'sin' doesn't exist"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.x));
        Global_Variables::bError = false;
        EXPECT_EQ(hypFn(r.x, r.name), r.x);
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, r.title);
        EXPECT_EQ(Global_Variables::errMsg, r.msg);
    }
}

TEST(SafeConvertTest, SaturatesAndMapsNaNToZero) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // 9007199254740993 is 2^53 + 1, which the literal already rounds to the even neighbour
    // 9007199254740992. 2^63 is one above the largest 64-bit integer, and casting such a value
    // directly is undefined in C++, so it has to saturate; -2^63 is exactly the minimum and fits.
    const std::vector<std::pair<double, std::int64_t>> rows = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {9007199254740993.0, 9007199254740992},
        {9223372036854775808.0, kMax},
        {1e19, kMax},
        {-9223372036854775808.0, kMin},
        {-1e300, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const auto& [x, want] : rows) EXPECT_EQ(toInt64(x), want) << x;
}
}  // namespace
