// ∫y,x: results against the true integrals, the error estimate, equal
// limits, the display-dependent target and the caller's state.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/EvalFn.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StopRequest.h"
#include "tests/programs/SearchFixture.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;
using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

namespace {
class IntegratorTest : public SearchTest {
protected:
    static void limits(double y, double x) { StartFrom(y, x); }
    static void integrate(const std::string& label) { Keyed(Key4220, label); }
};

const std::vector<std::string> kX = {"42|21|11", "43|32"};
const std::vector<std::string> kXSquared = {"42|21|11", "43|11", "43|32"};
const std::vector<std::string> kExp = {"42|21|11", "12", "43|32"};
}  // namespace

TEST_F(IntegratorTest, LinearIsExactInThreePasses) {
    EnterProgram(kX);
    for (auto [y, x] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        limits(y, x);
        integrate("11");
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_EQ(Stk[1].re, 0.5);
        EXPECT_EQ(Stk[2].re, 0.0);
        EXPECT_EQ(Stk[3].re, x);  // the limits, as X and Y held them
        EXPECT_EQ(Stk[4].re, y);
    }
}

TEST_F(IntegratorTest, SquareFromZeroToThree) {
    EnterProgram(kXSquared);
    limits(0.0, 3.0);
    integrate("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_NEAR(Stk[1].re, 9.0, 1e-14);
    EXPECT_LT(Stk[2].re, 1e-13);
}

// The error estimate in Y covers the true error, for each display target.
struct ExpCase {
    const char* mode;
    std::int64_t decs;
};

class IntegratorExpTest : public IntegratorTest, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(IntegratorExpTest, EstimateCoversTheTrueError) {
    Settings_Vars::fixMode = GetParam().mode;
    Settings_Vars::nDecs = GetParam().decs;
    EnterProgram(kExp);
    limits(0.0, 1.0);
    integrate("11");
    EXPECT_FALSE(bError) << errMsg;
    const double truth = std::expm1(1.0);  // e − 1
    EXPECT_LE(std::fabs(Stk[1].re - truth), Stk[2].re + 1e-15) << Stk[1].re << " ± " << Stk[2].re;
    // The result meets the display's target.
    const double d = std::min<double>(static_cast<double>(GetParam().decs) + 1.0, 10.0);
    EXPECT_LT(std::fabs(Stk[1].re - truth), 0.5 * std::pow(10.0, -d) * 2.0);
    EXPECT_EQ(Settings_Vars::nDecs, GetParam().decs);
}

INSTANTIATE_TEST_SUITE_P(Targets, IntegratorExpTest,
                         ::testing::Values(ExpCase{"FIX", 0}, ExpCase{"FIX", 4}, ExpCase{"FIX", 9},
                                           ExpCase{"SCI", 4}, ExpCase{"ENG", 6}, ExpCase{"ALL", 4}));

TEST_F(IntegratorTest, SumsDoNotOverflowWhereTheIntegralDoesNot) {
    // Reference: mpmath at 40 digits; x over limits symmetric about 0 is
    // exactly 0. An integral past the range of Doubles ends with the
    // overflow value, shown as the display's overflow text, and flag 9;
    // the function's infinities (x² at 1e200, eˣ at 710) mean the same.
    constexpr double kOverflow = 1e100;
    const struct {
        const char* f;
        std::vector<std::string> program;
        double y, x, integral, rel;
        bool overflow;
    } cases[] = {
        {"x", kX, -1e300, 1e300, 0.0, 0.0, false},
        {"x", kX, 1e300, -1e300, 0.0, 0.0, false},
        {"x", kX, -1.7e308, 1.7e308, 0.0, 0.0, false},
        // e^709.70000000000005 − 1 = 1.65498402768026440…e308
        {"eˣ", kExp, 0, 709.7, 1.6549840276802644e308, 1e-12, false},
        {"x²", kXSquared, 0, 1e200, kOverflow, 0.0, true},  // 3.3e599
        {"eˣ", kExp, 0, 710, kOverflow, 0.0, true},         // 2.2e308
        {"x²", kXSquared, 0, 1e154, kOverflow, 0.0, true},  // 3.3e461, with finite values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " from " + std::to_string(c.y) + " to " + std::to_string(c.x));
        bError = false;
        bFlag[9] = false;
        EnterProgram(c.program);
        limits(c.y, c.x);
        integrate("11");
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_NEAR(Stk[1].re, c.integral, c.rel * c.integral);
        EXPECT_FALSE(std::isnan(Stk[2].re));
        if (c.overflow) {
            EXPECT_EQ(Stk[2].re, kOverflow);
            EXPECT_TRUE(bFlag[9]);
            EXPECT_EQ(Global_Methods::Display(Stk[1].re), "+9.999999E+99");
        }
        EXPECT_EQ(Stk[3].re, c.x);
        EXPECT_EQ(Stk[4].re, c.y);
    }
}

TEST_F(IntegratorTest, IntegralThatFitsADoubleIsNoOverflowInAnyFormat) {
    // The first trapezoid sums of eˣ over 0..709 pass the range of Doubles,
    // the integral does not. Reference: mpmath at 60 digits,
    // e^709 − 1 = 8.21840746155497218…e307; e^710 − 1 = 2.2e308 and
    // (1e154)³/3 = 3.3e461 pass the range.
    constexpr double kOverflow = 1e100;
    const struct {
        const char* f;
        std::vector<std::string> program;
        double hi, integral;
    } cases[] = {
        {"eˣ", kExp, 709, 8.2184074615549722e307},
        {"eˣ", kExp, 710, kOverflow},
        {"x²", kXSquared, 1e154, kOverflow},
    };
    for (const char* mode : {"FIX", "SCI", "ENG", "ALL"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.f + " to " + std::to_string(c.hi));
            Settings_Vars::fixMode = mode;
            Settings_Vars::nDecs = 4;
            bError = false;
            bFlag[9] = false;  // set again by the display of any X past 1e100
            EnterProgram(c.program);
            limits(0.0, c.hi);
            integrate("11");
            EXPECT_FALSE(bError) << errMsg;
            if (c.integral == kOverflow) {
                EXPECT_EQ(Stk[1].re, kOverflow);
                EXPECT_EQ(Stk[2].re, kOverflow);
                EXPECT_TRUE(bFlag[9]);
                continue;
            }
            // Within the display's target, and the estimate in Y covers the
            // true error.
            const double error = std::fabs(Stk[1].re - c.integral);
            EXPECT_LE(error, 5e-6 * c.integral) << Stk[1].re;
            EXPECT_LE(error, Stk[2].re + 1e-15 * c.integral) << Stk[2].re;
        }
    }
}

TEST_F(IntegratorTest, EqualLimitsNeverEvaluate) {
    // A function that fails everywhere: 0 ÷.
    EnterProgram({"42|21|11", "0", "10", "43|32"});
    limits(2.0, 2.0);
    Stk[1].setTag("c");
    Stk[1].im = 0.5;
    prgLine = 0;
    Global_Variables::bPrint = true;
    integrate("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 0.0);
    EXPECT_EQ(Stk[2].re, 0.0);
    EXPECT_EQ(Stk[3].re, 2.0);
    EXPECT_EQ(Stk[3].tag(), "c");  // whole cells
    EXPECT_EQ(Stk[3].im, 0.5);
    EXPECT_EQ(Stk[4].re, 2.0);
    EXPECT_EQ(prgLine, 0);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[∫y,x] A →");
}

TEST_F(IntegratorTest, FailureAtTheLimitsRestoresCallerAndDecimals) {
    EnterProgram({"42|21|11", "0", "10", "43|32"});
    limits(0.0, 1.0);
    prgLine = 42;
    GsbRtn = {17};
    Settings_Vars::nDecs = 3;
    Global_Variables::bPrint = true;
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Function error for Integral limits.");
    EXPECT_EQ(Settings_Vars::nDecs, 3);
    EXPECT_EQ(prgLine, 42);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{17});
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(IntegratorTest, InteriorFailureStoresResultsAndReportsTheStep) {
    // 1/x from −1 to 1: the first interior point is 0.
    EnterProgram({"42|21|11", "15", "43|32"});
    limits(-1.0, 1.0);
    Global_Variables::bPrint = true;
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_NE(errMsg, "Function error for Integral limits.");
    EXPECT_EQ(Stk[3].re, 1.0);
    EXPECT_EQ(Stk[4].re, -1.0);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[∫y,x] A →");
}

TEST_F(IntegratorTest, StepsOfTheFunctionSeeTheWorkingDecimals) {
    // RND rounds to the display decimals: with FIX 4 the function sees 5.
    EnterProgram({"42|21|11", "43|34", "43|32"});
    Settings_Vars::nDecs = 4;
    limits(0.0, 1.0);
    integrate("11");
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    EXPECT_FALSE(bError) << errMsg;
}

TEST_F(IntegratorTest, LastXHoldsTheFunctionsXAtTheLastInteriorPoint) {
    EnterProgram(kX);
    limits(0.0, 1.0);
    integrate("11");
    // Three passes: the last interior point of the last pass is 7/8.
    EXPECT_EQ(Stk[0].re, 0.875);
}

TEST_F(IntegratorTest, AcceptsSolveInItsFunctionWhichSolveRefuses) {
    SetPrgLine(5, "42|21|11");
    SetPrgLine(6, "3");
    SetPrgLine(7, "42|10|12");
    SetPrgLine(8, "43|32");
    SetPrgLine(9, "42|21|12");
    SetPrgLine(10, "43|32");
    limits(0.0, 1.0);
    integrate("11");
    EXPECT_NE(errMsg, "Recursive at line →007");

    bError = false;
    limits(0.0, 1.0);
    parVal = "11";
    Key4210();
    EXPECT_EQ(errMsg, "Recursive at line →007");
}

TEST_F(IntegratorTest, FunctionHoldingSolveIsIntegrated) {
    // ∫ of g(x) = the root of t − x = 0 near x, that is ∫ x dx = 0.5.
    // LBL A: STO 9, SOLVE B, RTN; LBL B: RCL 9, −, RTN (t − x with t in X).
    EnterProgram({"42|21|11", "44|9", "42|10|12", "43|32", "42|21|12", "45|9", "30", "43|32"});
    limits(0.0, 1.0);
    integrate("11");
    EXPECT_FALSE(bError) << errTitle << " / " << errMsg;
    EXPECT_NEAR(Stk[1].re, 0.5, 1e-9);
    EXPECT_FALSE(SearchActive());
}

TEST_F(IntegratorTest, IntegralInsideASubroutineContinuesTheProgram) {
    // LBL B: 0 ENTER 1 GSB 1, R/S; LBL 1: ∫ A, RTN; LBL A: x².
    EnterProgram({"42|21|12", "0", "36", "1", "32|1", "31",
                  "42|21|1", "42|20|11", "43|32",
                  "42|21|11", "43|11", "43|32"});
    RunFromLabel("12");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_NEAR(Stk[1].re, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(prgLine, 7);
}

TEST_F(IntegratorTest, KeyPressStopsTheIntegration) {
    PressAKeyAtEveryYield();
    // An integrand slow to converge (√x at 0) runs more than six passes.
    // The stop comes in the main loop: the whole stack is put back, not
    // the limits with what the integrand left in Z, T and LAST X.
    EnterProgram({"42|21|11", "11", "43|32"});
    MarkTheStack();
    limits(0.0, 1.0);
    prgLine = 0;
    GsbRtn = {17};
    Settings_Vars::nDecs = 9;
    Global_Variables::bPrint = true;
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [∫y,x] A function.");
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
    ExpectTheMarkedStackWith(0, 1);
    EXPECT_EQ(Settings_Vars::nDecs, 9);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{17});
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tape.rows.empty());
    EXPECT_FALSE(SearchActive());
}

TEST_F(IntegratorTest, FunctionThatNeverReturnsCanBeStopped) {
    PressAKeyAtEveryYield();
    // LBL A, LBL 1, GTO 1: loops for ever, also inside a running program.
    EnterProgram({"42|21|11", "42|21|1", "22|1"});
    limits(0.0, 1.0);
    bPrgRun = true;
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
    EXPECT_EQ(stopper.yields.size(), 1u);
}

TEST_F(IntegratorTest, StopAtTheLimitsPutsTheStackAndDecimalsBack) {
    PressAKeyAtEveryYield();
    // LBL A: STO 5, 7, LBL 1, GTO 1: changes the stack, then never returns.
    EnterProgram({"42|21|11", "44|5", "7", "42|21|1", "22|1"});
    MarkTheStack();
    limits(0.0, 1.0);
    const std::int64_t decs = Settings_Vars::nDecs;
    integrate("11");
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
    ExpectTheMarkedStackWith(0, 1);
    EXPECT_EQ(Settings_Vars::nDecs, decs);
    ASSERT_FALSE(face.numbers.empty());
    EXPECT_EQ(face.numbers[0], "  RUNNIN9  ");
}

TEST_F(IntegratorTest, RefusedStepThatKeepsThePointerEndsTheEvaluation) {
    // A four-field step and a GTO to a missing label would run for ever.
    for (const char* bad : {"1|2|3|4", "22|7"}) {
        EnterProgram({"42|21|11", bad, "43|32"});
        limits(0.0, 1.0);
        integrate("11");
        EXPECT_TRUE(bError) << bad;
        EXPECT_EQ(errMsg, "Function error for Integral limits.") << bad;
        bError = false;
    }
}

TEST_F(IntegratorTest, FailureLeftAtTheLowerLimitIsNotClearedByTheUpper) {
    // arcsin(x − 2) fails outside 1..3; from −5 the retries at the lower
    // limit never land inside, the upper limit 2 is fine.
    EnterProgram({"42|21|11", "2", "30", "43|23", "43|32"});
    limits(-5.0, 2.0);
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Function error for Integral limits.");
}

TEST_F(IntegratorTest, IntegralReachedAgainThroughSolveIsRefused) {
    // LBL A: SOLVE B, RTN; LBL B: ∫ A behind a GTO the walk cannot follow
    // (GTO I), so neither walk sees the recursion ∫ A → SOLVE B → ∫ A.
    IdxReg = RegStruct::Real(-7.0);  // GTO I goes to line 7
    EnterProgram({"42|21|11", "42|10|12", "43|32", "42|21|12", "22|25", "43|32",
                  "42|20|11", "43|32"});
    limits(0.0, 1.0);
    prgLine = 0;
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [∫y,x] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →007");
    EXPECT_EQ(prgLine, 0);
    EXPECT_FALSE(SearchActive());
    EXPECT_EQ(Stk[1].re, 1.0);
    EXPECT_EQ(Stk[2].re, 0.0);
}

TEST_F(IntegratorTest, WalkRefusalInsideTheFunctionEndsTheIntegration) {
    // LBL A: SOLVE B, RTN; LBL B: SOLVE C on line 5, which the walk of
    // SOLVE B refuses. The refused function's steps must not run as part
    // of A, and the integration ends with the refusal.
    EnterProgram({"42|21|11", "42|10|12", "43|32", "42|21|12", "42|10|13", "43|32",
                  "42|21|13", "43|32"});
    limits(0.0, 1.0);
    prgLine = 0;
    GsbRtn = {30};
    integrate("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [∫y,x] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →005");
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{30});
    EXPECT_FALSE(SearchActive());
    EXPECT_EQ(Stk[1].re, 1.0);  // the limits are back
    EXPECT_EQ(Stk[2].re, 0.0);
}
