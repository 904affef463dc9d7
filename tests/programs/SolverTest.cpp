// SOLVE: estimates, the search and its endings, the front's checks, the
// caller's state and the blink.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"
#include "tests/programs/SearchFixture.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;
using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

namespace {
class SolverTest : public SearchTest {
protected:
    static void estimates(double y, double x) { StartFrom(y, x); }
    static void solve(const std::string& label) { Keyed(Key4210, label); }
    // SOLVE A of the program from the estimates, with the tape on and
    // empty, so that a case sees only the row its search prints.
    void solveTaped(const std::vector<std::string>& program, double y, double x) {
        EnterProgram(program);
        estimates(y, x);
        Global_Variables::bPrint = true;
        tape.rows.clear();
        solve("11");
    }
};

// f(x) = x − 3
const std::vector<std::string> kMinus3 = {"42|21|11", "3", "30", "43|32"};
// f(x) = x² − 2
const std::vector<std::string> kSquareMinus2 = {"42|21|11", "43|11", "2", "30", "43|32"};
// f(x) = x² + 1
const std::vector<std::string> kSquarePlus1 = {"42|21|11", "43|11", "1", "40", "43|32"};
}  // namespace

TEST_F(SolverTest, LinearRootFromZeroEstimates) {
    EnterProgram(kMinus3);
    estimates(0.0, 0.0);
    solve("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 3.0);
    EXPECT_EQ(Stk[3].re, 0.0);
    EXPECT_EQ(prgLine, 0);  // the caller's line is back
}

TEST_F(SolverTest, BracketShrunkToAdjacentDoublesIsTheRoot) {
    // x² − 2 has no exact zero in Doubles: the bisection ends with the
    // bracket's ends adjacent around √2, which is a success.
    EnterProgram(kSquareMinus2);
    estimates(1.0, 2.0);
    Global_Variables::bPrint = true;
    solve("11");
    EXPECT_FALSE(bError) << errMsg;
    const double r = std::sqrt(2.0);
    const double x = Stk[1].re;
    ASSERT_TRUE(x == r || x == std::nextafter(r, 0.0) || x == std::nextafter(r, 2.0)) << x;
    auto f = [](double t) { return t * t - 2.0; };
    EXPECT_EQ(Stk[3].re, f(x));
    // X is the end of the bracket with the smaller value.
    EXPECT_LE(std::fabs(f(x)), std::fabs(f(std::nextafter(x, 0.0))));
    EXPECT_LE(std::fabs(f(x)), std::fabs(f(std::nextafter(x, 2.0))));
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[SOLVE] A  →");
}

TEST_F(SolverTest, RootReachedFromOneSideIsFound) {
    // The secant steps close in from one side and never bracket the root;
    // the Doubles beside the last estimate show the sign change. Reference:
    // mpmath at 40 digits, correctly rounded (√2 = 1.4142135623730951,
    // ln 2 = 0.6931471805599453).
    const struct {
        std::vector<std::string> program;
        double y, x, root;
    } cases[] = {
        {kSquareMinus2, 3, 3, 1.4142135623730951},
        {kSquareMinus2, 1e10, 1e10, 1.4142135623730951},
        {kSquareMinus2, 1e11, 1e11, 1.4142135623730951},
        {{"42|21|11", "12", "2", "30", "43|32"}, 1.4, 1.5, 0.6931471805599453},  // eˣ − 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        bError = false;
        solveTaped(c.program, c.y, c.x);
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_NEAR(Stk[1].re, c.root, 2.3e-16 * c.root);  // within one unit of the last place
        EXPECT_LT(std::fabs(Stk[3].re), 1e-15);
        EXPECT_EQ(tape.rows.size(), 1u);
    }
}

TEST_F(SolverTest, RootApproachedFromOneSideIsFoundToTheLastPlace) {
    // The secant steps stop a few units of the last place short of the
    // root, or circle it, without bracketing it. Reference: mpmath at 40
    // digits (∛c and ln c), correctly rounded.
    const struct {
        const char* f;
        double c, start, root;
    } cases[] = {
        {"x³", 15, 100, 2.4662120743304703},   // ∛15 = 2.46621207433047010…
        {"x³", 21, 100, 2.7589241763811208},   // ∛21 = 2.75892417638112066…
        {"x³", 1963, 100, 12.521031261703992}, // circles the root
        {"eˣ", 5, 10, 1.6094379124341003},     // ln 5 = 1.60943791243410037…
        {"eˣ", 28, 10, 3.332204510175204},     // ln 28 = 3.33220451017520392…
        {"eˣ", 271, 10, 5.602118820879701},    // circles the root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " − " + std::to_string(c.c));
        bError = false;
        std::vector<std::string> program = {"42|21|11"};
        if (std::string(c.f) == "x³") {
            program.insert(program.end(), {"43|11", "20"});
        } else {
            program.push_back("12");
        }
        for (char digit : std::to_string(static_cast<int>(c.c))) program.emplace_back(1, digit);
        program.insert(program.end(), {"30", "43|32"});
        EnterProgram(program);
        estimates(c.start, c.start);
        solve("11");
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_NEAR(Stk[1].re, c.root, 2.3e-16 * c.root);
        EXPECT_LT(std::fabs(Stk[3].re), 1e-13 * c.c);
    }
}

TEST_F(SolverTest, BracketedRootsEndWithoutAnError) {
    // The bisection closes on each root from a bracket; |f| falls with the
    // bracket's width. Reference: mpmath at 60 digits, correctly rounded
    // (∛15 = 2.46621207433047010…, e² = 7.38905609893065022…; (x − 1)³
    // has its root at 1 exactly).
    const struct {
        const char* f;
        std::vector<std::string> program;
        double y, x, root;
    } cases[] = {
        {"x² − 2", kSquareMinus2, 1, 2, 1.4142135623730951},
        {"x³ − 15", {"42|21|11", "36", "36", "20", "20", "1", "5", "30", "43|32"}, 2, 3, 2.4662120743304703},
        {"ln x − 2", {"42|21|11", "43|12", "2", "30", "43|32"}, 7, 8, 7.38905609893065},
        {"(x − 1)³", {"42|21|11", "1", "30", "36", "36", "20", "20", "43|32"}, 0, 3, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        bError = false;
        EnterProgram(c.program);
        estimates(c.y, c.x);
        solve("11");
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_NEAR(Stk[1].re, c.root, 4.5e-16 * c.root);  // within two units of the last place
    }
}

TEST_F(SolverTest, ZeroAtAnEstimateIsTheRoot) {
    // Reference: exact (x³ − 2x and x² − 4 vanish at 0 and 2).
    const std::vector<std::string> cubeMinus2x = {"42|21|11", "36", "36", "20", "20", "34", "2", "20", "30", "43|32"};
    const std::vector<std::string> squareMinus4 = {"42|21|11", "43|11", "4", "30", "43|32"};
    const struct {
        const char* f;
        std::vector<std::string> program;
        double y, x, root;
    } cases[] = {
        {"x³ − 2x", cubeMinus2x, 0, 2, 0.0},
        {"x² − 4", squareMinus4, 2, 3, 2.0},
        {"x² − 4, the larger estimate", squareMinus4, 1, 2, 2.0},
        {"x² − 4, exchanged", squareMinus4, 3, 2, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        bError = false;
        solveTaped(c.program, c.y, c.x);
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_EQ(Stk[1].re, c.root);
        EXPECT_EQ(Stk[3].re, 0.0);
        EXPECT_EQ(tape.rows.size(), 1u);
    }
}

TEST_F(SolverTest, SignChangeAtAJumpIsNoRoot) {
    // |f| stays at the jump's levels while the bracket shrinks onto it.
    // Reference: exact (INT x jumps at the integers).
    const struct {
        const char* f;
        std::vector<std::string> program;
        double y, x, jump, level;
    } cases[] = {
        {"INT x − .5", {"42|21|11", "43|44", "48", "5", "30", "43|32"}, 0, 3, 1, 0.5},
        {"INT x − 2.5", {"42|21|11", "43|44", "2", "48", "5", "30", "43|32"}, 0, 5, 3, 0.5},
        // Levels −.999 and .001: the smaller one is still no root.
        {"INT x − .999", {"42|21|11", "43|44", "48", "9", "9", "9", "30", "43|32"}, 0, 3, 1, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        bError = false;
        solveTaped(c.program, c.y, c.x);
        EXPECT_TRUE(bError);
        EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
        EXPECT_EQ(errMsg, "Search Interval Underflow.");
        // INT first rounds to 11 significant digits: its jumps lie a
        // little below the integers, where the display cannot tell.
        EXPECT_NEAR(Stk[1].re, c.jump, 2e-11 * c.jump);
        EXPECT_GE(std::fabs(Stk[3].re), c.level * (1 - 1e-12));
        EXPECT_EQ(tape.rows.size(), 1u);
    }
}

namespace {
// A platform that stops a search only after far more passes than any
// search needs, so that a search that never ends fails instead of hanging.
struct PatientPlatform : RecordingPlatform {
    void YieldEvents(int ms) override {
        RecordingPlatform::YieldEvents(ms);
        if (yields.size() >= 3000) RequestStop();
    }
};
}  // namespace

TEST_F(SolverTest, SignChangeAtAPoleIsNoRoot) {
    // The bracket closes on the pole and |f| grows there. Some midpoints
    // land where the function fails, whose retries left the bracket and
    // came back for ever. Reference: mpmath at 40 digits.
    const struct {
        const char* f;
        std::vector<std::string> program;
        double y, x, pole;
    } cases[] = {
        {"1/(x³ − 2)", {"42|21|11", "43|11", "20", "2", "30", "15", "43|32"}, 1, 2, 1.2599210498948732},
        {"1/(x³ − 3)", {"42|21|11", "43|11", "20", "3", "30", "15", "43|32"}, 1, 2, 1.4422495703074083},
        {"1/(1 − ln x)", {"42|21|11", "43|12", "1", "34", "30", "15", "43|32"}, 2, 3, 2.718281828459045},
        {"1/(x² − 2)", {"42|21|11", "43|11", "2", "30", "15", "43|32"}, 1, 2, 1.4142135623730951},
        {"1/(x² − 3)", {"42|21|11", "43|11", "3", "30", "15", "43|32"}, 1, 2, 1.7320508075688772},
        {"1/(x² − 5)", {"42|21|11", "43|11", "5", "30", "15", "43|32"}, 2, 3, 2.23606797749979},
        {"1/(eˣ − 3)", {"42|21|11", "12", "3", "30", "15", "43|32"}, 1, 2, 1.0986122886681098},
        {"1/(x − .3)", {"42|21|11", "48", "3", "30", "15", "43|32"}, 0, 1, 0.3},
        // Estimates closer than the display can tell: the function fails
        // between them and the bracket never shrinks.
        {"1/(x − .3) close", {"42|21|11", "48", "3", "30", "15", "43|32"}, 0.3 - 1e-13, 0.3 + 1e-13, 0.3},
        {"1/(x − .3)³ close", {"42|21|11", "48", "3", "30", "36", "36", "20", "20", "15", "43|32"},
         0.3 - 1e-13, 0.3 + 1e-13, 0.3},
    };
    PatientPlatform patient;
    Global_Variables::objPlatform = &patient;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        bError = false;
        patient.yields.clear();
        solveTaped(c.program, c.y, c.x);
        EXPECT_TRUE(bError);
        EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
        EXPECT_EQ(errMsg, "Search Interval Underflow.");
        EXPECT_NEAR(Stk[1].re, c.pole, 1e-12 * c.pole);  // finite, and shows as the pole
        EXPECT_GT(std::fabs(Stk[3].re), 1e12);
        EXPECT_EQ(tape.rows.size(), 1u);
    }
}

TEST_F(SolverTest, SearchEndsWhereTheFunctionFailsAcrossTheSignChange) {
    // x / √(x² − .01) fails on (−.1, .1), where its sign changes: every
    // midpoint there fails, and every retry throws an end far out again.
    PatientPlatform patient;
    Global_Variables::objPlatform = &patient;
    EnterProgram({"42|21|11", "43|11", "48", "0", "1", "30", "11", "10", "43|32"});
    estimates(-1.0, 2.0);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Search Interval Underflow.");
    EXPECT_GE(Stk[1].re, -1.0);
    EXPECT_LE(Stk[1].re, 2.0);
    EXPECT_LT(patient.yields.size(), 3000u);
}

TEST_F(SolverTest, NoSearchLeavesNaN) {
    // The secant's products a·fb and b·fa pass the range of Doubles though
    // the step does not. Reference: exact (f(x) = x has its root at 0).
    const struct {
        const char* f;
        std::vector<std::string> program;
        double start;
        const char* message;  // nullptr: no error
        double x;
    } cases[] = {
        {"x", {"42|21|11", "43|32"}, 1e155, nullptr, 0.0},
        // The first secant step lies beyond 1e99.
        {"x^.3 − 1", {"42|21|11", "48", "3", "14", "1", "30", "43|32"}, 1e300, "Estimation Overflow.", 9.999999999e99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        bError = false;
        EnterProgram(c.program);
        estimates(c.start, c.start);
        solve("11");
        EXPECT_EQ(bError, c.message != nullptr) << errMsg;
        if (c.message) {
            EXPECT_EQ(errMsg, c.message);
        }
        EXPECT_EQ(Stk[1].re, c.x);
        EXPECT_FALSE(std::isnan(Stk[3].re));
    }
}

TEST_F(SolverTest, DoubleRootKeepsItsText) {
    // (x − 1)² touches 0 without a sign change: the search circles it.
    EnterProgram({"42|21|11", "1", "30", "43|11", "43|32"});
    estimates(3.0, 4.0);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Unable to find a root using given estimates.");
    EXPECT_NEAR(Stk[1].re, 1.0, 1e-3);
}

TEST_F(SolverTest, NoRootEndsAfterAThousandPassesWithoutBisection) {
    EnterProgram(kSquarePlus1);
    estimates(1.0, 2.0);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Unable to find a root using given estimates.");
}

TEST_F(SolverTest, ConstantFunctionDoesNotChange) {
    EnterProgram({"42|21|2", "43|35", "5", "43|32"});
    estimates(1.0, 2.0);
    solve("2");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] 2 function.");
    EXPECT_EQ(errMsg, "Function value doesn't change with  new estimation.");
    EXPECT_EQ(Stk[1].re, 1.0 + 100.0);  // u = a + 100·|b − a|
}

TEST_F(SolverTest, EqualEstimatesSpreadByAnEighth) {
    // From 8 and 8 the estimates are 7 and 9, whose midpoint is the root.
    EnterProgram({"42|21|11", "8", "30", "43|32"});
    estimates(8.0, 8.0);
    solve("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 8.0);
    EXPECT_EQ(Stk[3].re, 0.0);
}

TEST_F(SolverTest, ExchangedEstimatesGiveTheSameSearch) {
    EnterProgram(kSquareMinus2);
    estimates(1.0, 2.0);
    solve("11");
    const auto first = Stk;
    bError = false;
    estimates(2.0, 1.0);
    solve("11");
    EXPECT_EQ(Stk[1].re, first[1].re);
    EXPECT_EQ(Stk[3].re, first[3].re);
}

TEST_F(SolverTest, FrontRefusals) {
    EnterProgram(kMinus3);
    Matrix["A"] = DblMatrix(2, 2);
    Stk[1] = RegStruct::Descriptor('A', 2, 2);
    const auto stack = Stk;
    prgLine = 0;
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Wrong Estimates Arguments.");
    EXPECT_EQ(Stk, stack);
    EXPECT_EQ(prgLine, 0);

    bError = false;
    estimates(1, 2);
    solve(".3");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] .3 function.");
    EXPECT_EQ(errMsg, "Label Non-Exist in the program.");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(SolverTest, OwnStepInTheFunctionIsRefusedAsRecursive) {
    // LBL A on line 5, SOLVE B on line 7; ∫ accepts the same function.
    SetPrgLine(5, "42|21|11");
    SetPrgLine(6, "3");
    SetPrgLine(7, "42|10|12");
    SetPrgLine(8, "43|32");
    SetPrgLine(9, "42|21|12");
    SetPrgLine(10, "43|32");
    estimates(1, 2);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →007");
    EXPECT_EQ(prgLine, 5);
}

TEST_F(SolverTest, WalkFollowsSubroutinesBackToTheCaller) {
    EnterProgram({"42|21|11", "32|1", "42|10|1", "43|32", "42|21|1", "1", "43|32"});
    estimates(1, 2);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Recursive at line →003");
}

TEST_F(SolverTest, WalkToleratesMissingLabelsAndEndlessLoops) {
    // A GTO to a label no step carries ends that path; a loop is walked
    // only up to the bound, then the search runs.
    EnterProgram({"42|21|11", "43|20", "22|9", "42|21|1", "3", "30", "43|32"});
    estimates(0, 0);
    solve("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 3.0);

    // LBL A, LBL 1, GTO 1: the walk stops at its bound, the evaluation
    // loops until a key press stops it.
    PressAKeyAtEveryYield();
    EnterProgram({"42|21|11", "42|21|1", "22|1"});
    estimates(0, 0);
    solve("11");
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
}

TEST_F(SolverTest, SameKindReachedBehindALoopIsRefused) {
    // The walk follows GTO 1 round the loop until its bound and never sees
    // the SOLVE on line 5; at run time x ≠ 0 skips the GTO and reaches it.
    EnterProgram({"42|21|11", "42|21|1", "43|20", "22|1", "42|10|11", "43|32"});
    estimates(1, 2);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →005");
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_FALSE(SearchActive());
    EXPECT_FALSE(StopRequested());
}

TEST_F(SolverTest, FailureAtTheInitialEstimatesRestoresTheCaller) {
    // 1/x fails everywhere near 0 only when x = 0; a function dividing by
    // zero everywhere: 0, ÷.
    EnterProgram({"42|21|11", "0", "10", "43|32"});
    estimates(1, 2);
    prgLine = 42;
    GsbRtn = {17, 23};
    Global_Variables::bPrint = true;
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Function error for initial estimations.");
    EXPECT_EQ(prgLine, 42);
    EXPECT_EQ(GsbRtn, (std::vector<std::int64_t>{17, 23}));
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(SolverTest, KeyboardSearchShowsRunningAndBlinksEverySixthPass) {
    EnterProgram(kSquarePlus1);
    estimates(1.0, 2.0);
    solve("11");
    ASSERT_EQ(face.numbers.size(), 1u);
    EXPECT_EQ(face.numbers[0], "  RUNNIN9  ");
    // 1000 passes: inversions at passes 7, 13, ... 997.
    const std::size_t blinks = face.visibility.size();
    EXPECT_EQ(blinks, 166u);
    EXPECT_EQ(platform.yields.size(), blinks);
    for (int ms : platform.yields) EXPECT_EQ(ms, 10);
}

TEST_F(SolverTest, SearchInsideARunningProgramNeitherYieldsNorBlinks) {
    EnterProgram({"42|21|12", "1", "36", "2", "42|10|11", "43|32", "42|21|11", "43|11", "1", "40", "43|32"});
    Global_Variables::bPrint = false;
    RunFromLabel("12");
    EXPECT_EQ(errMsg, "Unable to find a root using given estimates.");
    EXPECT_TRUE(face.numbers.empty());
    EXPECT_TRUE(face.visibility.empty());
    EXPECT_TRUE(platform.yields.empty());
}

TEST_F(SolverTest, TapeGetsOneLineAndTheFunctionPrintsNothing) {
    EnterProgram(kMinus3);
    estimates(0.0, 0.0);
    Global_Variables::bPrint = true;
    solve("11");
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[SOLVE] A  →");
    EXPECT_TRUE(Global_Variables::bPrint);
}

TEST_F(SolverTest, KeyPressStopsTheSearch) {
    // The stop comes in the main loop, after 7 passes: the whole stack is
    // put back, not the estimates and what the function left.
    PressAKeyAtEveryYield();
    EnterProgram(kSquarePlus1);
    MarkTheStack();
    estimates(1.0, 2.0);
    prgLine = 0;
    GsbRtn = {17};
    Settings_Vars::nDecs = 3;
    Global_Variables::bPrint = true;
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
    EXPECT_EQ(stopper.yields.size(), 1u);
    ExpectTheMarkedStackWith(1, 2);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{17});
    EXPECT_EQ(Settings_Vars::nDecs, 3);
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tape.rows.empty());
    EXPECT_FALSE(SearchActive());
    EXPECT_FALSE(StopRequested());
}

TEST_F(SolverTest, StopBeforeTheMainLoopPutsTheStackBack) {
    // LBL A: STO 5, LBL 1, GTO 1: the first evaluation never returns; the
    // key press comes at its first yield.
    struct StoppingPlatform : RecordingPlatform {
        RecordingFace* face = nullptr;
        std::size_t numbersAtYield = 0;
        void YieldEvents(int ms) override {
            RecordingPlatform::YieldEvents(ms);
            numbersAtYield = face->numbers.size();
            RequestStop();
        }
    } stopper;
    stopper.face = &face;
    Global_Variables::objPlatform = &stopper;
    EnterProgram({"42|21|11", "44|5", "42|21|1", "22|1"});
    MarkTheStack();
    estimates(1, 2);
    prgLine = 0;
    solve("11");
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Interrupted by a key press.");
    ExpectTheMarkedStackWith(1, 2);
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(GsbRtn.empty());
    // The running indicator was up before the first evaluation ended.
    ASSERT_EQ(stopper.numbersAtYield, 1u);
    EXPECT_EQ(face.numbers[0], "  RUNNIN9  ");
    EXPECT_FALSE(SearchActive());
}

TEST_F(SolverTest, SolveInsideASubroutineContinuesTheProgram) {
    // LBL B: 0 ENTER GSB 1, 7 +, R/S; LBL 1: SOLVE A, RTN; LBL A: x − 3.
    EnterProgram({"42|21|12", "0", "36", "32|1", "7", "40", "31",
                  "42|21|1", "42|10|11", "43|32",
                  "42|21|11", "3", "30", "43|32"});
    RunFromLabel("12");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 10.0);
    EXPECT_EQ(prgLine, 8);
}

TEST_F(SolverTest, FailureLeftAtTheFirstEstimateIsNotClearedByTheSecond) {
    // arcsin(x − 2) fails outside 1..3. From a = −5 the retries step over
    // that interval and fail up to their bound; b = 2 is fine, but the
    // search must not go on from a point where the function failed.
    EnterProgram({"42|21|11", "2", "30", "43|23", "43|32"});
    estimates(-5.0, 2.0);
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errMsg, "Function error for initial estimations.");
}

TEST_F(SolverTest, SearchesNestThroughTheOtherKind) {
    // LBL A: 0 x⇄y ∫ B, 1 −, that is 2x − 1; LBL B: SOLVE C, which is 2
    // everywhere; LBL C: x − 2. Run inside a subroutine with the tape on.
    // LBL D: 0 ENTER 1 GSB 1, STO 5, R/S; LBL 1: SOLVE A, RTN.
    EnterProgram({"42|21|14", "0", "36", "1", "32|1", "44|5", "31",
                  "42|21|1", "42|10|11", "43|32",
                  "42|21|11", "0", "34", "42|20|12", "1", "30", "43|32",
                  "42|21|12", "42|10|13", "43|32",
                  "42|21|13", "2", "30", "43|32"});
    Global_Variables::bPrint = true;
    RunFromLabel("14");
    EXPECT_FALSE(bError) << errTitle << " / " << errMsg;
    EXPECT_EQ(Regs[5].re, 0.5);
    EXPECT_EQ(prgLine, 8);  // the subroutine returned after the GSB
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_TRUE(Global_Variables::bPrint);
    // Only the outer search prints; the inner ones ran with the tape off.
    int solveRows = 0;
    for (const auto& row : tape.rows) {
        EXPECT_NE(row.first, "[∫y,x] B →");
        EXPECT_NE(row.first, "[SOLVE] C  →");
        solveRows += row.first == "[SOLVE] A  →";
    }
    EXPECT_EQ(solveRows, 1);
    EXPECT_FALSE(SearchActive());
}

TEST_F(SolverTest, FunctionReachedAgainThroughTheOtherKindIsRefused) {
    // LBL A: 0 x⇄y ∫ B; LBL B: SOLVE A on line 7. Neither walk sees it:
    // each meets only the other kind's step.
    EnterProgram({"42|21|11", "0", "34", "42|20|12", "43|32", "42|21|12", "42|10|11", "43|32"});
    estimates(1.0, 2.0);
    prgLine = 0;
    GsbRtn = {30};
    solve("11");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →007");
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{30});
    EXPECT_FALSE(SearchActive());
}

TEST_F(SolverTest, NinthNestedSearchIsRefused) {
    // Nine functions on labels 1 to 9, each searching the next, ∫ and
    // SOLVE in turn (the integrands integrate from 0 to x, so that their
    // limits differ); the ninth search would be active beside eight others.
    std::vector<std::string> program;
    std::int64_t lastStepLine = 0;
    for (int k = 1; k <= 9; ++k) {
        const std::string next = std::to_string(k + 1);
        program.push_back("42|21|" + std::to_string(k));
        if (k % 2) {
            program.insert(program.end(), {"0", "34"});
            if (k < 9) program.push_back("42|20|" + next);
        } else {
            program.push_back("42|10|" + next);
        }
        if (k == 8) lastStepLine = static_cast<std::int64_t>(program.size());
        program.push_back("43|32");
    }
    EnterProgram(program);
    estimates(1.0, 2.0);
    prgLine = 0;
    Global_Variables::bPrint = true;
    solve("1");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] 1 function.");
    EXPECT_EQ(errMsg, "Recursive at line →0" + std::to_string(lastStepLine));
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_FALSE(SearchActive());
}

TEST_F(SolverTest, MatrixDescriptorsInZAndTStayValid) {
    Matrix["A"] = DblMatrix(2, 3);
    Matrix["B"] = DblMatrix(4, 1);
    for (const auto& fn : {kMinus3, kSquareMinus2}) {
        EnterProgram(fn);
        Stk[4] = RegStruct::Descriptor('B', 4, 1);
        Stk[3] = RegStruct::Descriptor('A', 2, 3);
        estimates(1.0, 2.0);
        solve("11");
        EXPECT_FALSE(bError) << errMsg;
        for (const RegStruct& cell : Stk) {
            if (!cell.isMatrix()) continue;
            const DblMatrix& m = Matrix.at(cell.matrixLetter());
            EXPECT_EQ(cell.re, static_cast<double>(m.rows)) << cell.tag();
            EXPECT_EQ(cell.im, static_cast<double>(m.cols)) << cell.tag();
        }
        EXPECT_TRUE(Stk[3].isMatrix() || Stk[4].isMatrix());
    }
}
