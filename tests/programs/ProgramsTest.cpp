// Whole programs, entered step by step in program mode and run the way the
// face runs them, checked by their final stack and what the tape shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/EvalFn.h"
#include "engine/ProgramMemory.h"
#include "engine/RunControl.h"
#include "engine/StepDispatcher.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;
using Global_Variables::bError;
using Global_Variables::errMsg;
using Global_Variables::errTitle;

namespace {
using Rows = std::vector<std::pair<std::string, std::string>>;

class ProgramsTest : public CoreTest {
protected:
    // Keys the steps in program mode, as the keyboard stores them.
    void key(const std::vector<std::string>& steps) {
        Key4331();  // P/R on
        for (const auto& s : steps) PrgCodeEntry(s);
        Key4331();  // P/R off: pointer to the top
        ASSERT_FALSE(bError) << errMsg;
    }
    void run(const std::string& label) {
        tape.rows.clear();
        Global_Variables::bPrint = true;
        RunFromLabel(label);
    }
    // The rows whose key text is one of the given texts, in order.
    Rows rowsOf(std::initializer_list<const char*> keys) const {
        Rows out;
        for (const auto& row : tape.rows)
            for (const char* k : keys)
                if (row.first == k) out.push_back(row);
        return out;
    }
};
}  // namespace

TEST_F(ProgramsTest, IsgLoopAddsOneToFive) {
    // LBL A, 0 STO 1, 1.005 STO 0; LBL 1: RCL 0, INT, STO+ 1, ISG 0, GTO 1;
    // RCL 1, RTN.
    key({"42|21|11", "0", "44|1", "1", "48", "0", "0", "5", "44|0",
         "42|21|1", "45|0", "43|44", "44|40|1", "42|6|0", "22|1",
         "45|1", "43|32"});
    run("11");
    EXPECT_FALSE(bError) << errTitle << " / " << errMsg;
    EXPECT_EQ(Stk[1].re, 15.0);
    EXPECT_NEAR(Regs[0].re, 6.005, 1e-12);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(rowsOf({"[ISG] 0 →"}), (Rows{{"[ISG] 0 →", "+2.00500"},
                                           {"[ISG] 0 →", "+3.00500"},
                                           {"[ISG] 0 →", "+4.00500"},
                                           {"[ISG] 0 →", "+5.00500"},
                                           {"[ISG] 0 →", "+6.00500"}}));
    ASSERT_FALSE(tape.rows.empty());
    EXPECT_EQ(tape.rows.back(), (std::pair<std::string, std::string>{"[ RTN ]->", "Line: -001"}));
}

TEST_F(ProgramsTest, NestedSubroutinesReturnToTheirCallers) {
    // LBL A: 1, GSB 1, 2, +, RTN.  LBL 1: 10, GSB 2, +, RTN.  LBL 2: 100, RTN.
    key({"42|21|11", "1", "32|1", "2", "40", "43|32",
         "42|21|1", "1", "0", "32|2", "40", "43|32",
         "42|21|2", "1", "0", "0", "43|32"});
    run("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 112.0);
    EXPECT_EQ(Stk[2].re, 1.0);
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_EQ(tape.rows, (Rows{{"[ LBL ] [ A ]", ""},
                               {"", "+1.0000"},
                               {"[ GSB ] [ 1 ]→", "Line: 007"},
                               {"[ LBL ] 1", ""},
                               {"", "+10.0000"},
                               {"[ GSB ] [ 2 ]→", "Line: 013"},
                               {"[ LBL ] 2", ""},
                               {"", "+100.0000"},
                               {"[ RTN ]->", "Line: 010"},
                               {"[ + ] =", "+110.0000"},
                               {"[ RTN ]->", "Line: 003"},
                               {"", "+2.0000"},
                               {"[ + ] =", "+112.0000"},
                               {"[ RTN ]->", "Line: -001"}}));
}

TEST_F(ProgramsTest, ConditionalSkipOnTheLastLines) {
    // LBL A on line 996, 5, then x=0 on line 998 and 7 on line 999: X ≠ 0
    // skips the last line and the run ends past the end of memory.
    SetPrgLine(996, "42|21|11");
    SetPrgLine(997, "5");
    SetPrgLine(998, "43|20");
    SetPrgLine(999, "7");
    ProgramRun r = RunFromLabel("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 5.0);
    EXPECT_EQ(r.steps, 3);
    EXPECT_FALSE(bPrgRun);
    ExecuteCommand();  // the next step sees the end of memory
    EXPECT_EQ(prgLine, 0);

    // A false test on line 999 itself moves the pointer past memory too.
    SetPrgLine(998, "43|35");  // CLx: X = 0, so the x=0 test below holds
    SetPrgLine(999, "43|20");
    RunFromLabel("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 0.0);
    SetPrgLine(998, "5");
    RunFromLabel("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_GT(prgLine, 999);
    ExecuteCommand();
    EXPECT_EQ(prgLine, 0);
}

TEST_F(ProgramsTest, PauseAndRunStop) {
    // LBL A: 1, PSE, 2, PSE, R/S, 3, RTN.
    key({"42|21|11", "1", "42|31", "2", "42|31", "31", "3", "43|32"});
    tape.rows.clear();
    Global_Variables::bPrint = true;
    ProgramRun r = RunFromLabel("11");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(r.pauses.size(), 2u);
    EXPECT_EQ(Stk[1].re, 2.0);
    EXPECT_EQ(prgLine, 7);  // after the R/S
    EXPECT_EQ(rowsOf({"[PSE] →", "[R/S]"}),
              (Rows{{"[PSE] →", "+1.0000"}, {"[PSE] →", "+2.0000"}, {"[R/S]", ""}}));

    // R/S from the keyboard resumes after the stop.
    RunFromLine(prgLine);
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 3.0);
    EXPECT_EQ(Stk[2].re, 2.0);
    EXPECT_EQ(prgLine, 0);
}

TEST_F(ProgramsTest, UserModeFillsAMatrixInALoop) {
    // LBL A: 2 ENTER DIM A, MATRIX 1, 0 STO 2; LBL 1: 1 STO+ 2, RCL 2,
    // USER STO A, GTO 1; RCL 2, RTN. The wrap after the last element skips
    // the GTO.
    key({"42|21|11", "2", "36", "42|23|11", "42|16|1", "0", "44|2",
         "42|21|1", "1", "44|40|2", "45|2", "U|44|11", "22|1",
         "45|2", "43|32"});
    run("11");
    EXPECT_FALSE(bError) << errTitle << " / " << errMsg;
    ASSERT_EQ(Matrix.count("A"), 1u);
    const DblMatrix& a = Matrix["A"];
    ASSERT_EQ(a.rows, 2u);
    ASSERT_EQ(a.cols, 2u);
    EXPECT_EQ(a.v, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(Regs[0].re, 1.0);
    EXPECT_EQ(Regs[1].re, 1.0);
    EXPECT_EQ(Stk[1].re, 4.0);
}

TEST_F(ProgramsTest, SolveStepsInAProgram) {
    // LBL B: 0 ENTER SOLVE A, R/S.  LBL A: x − 3.
    key({"42|21|12", "0", "36", "42|10|11", "31", "42|21|11", "3", "30", "43|32"});
    run("12");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_EQ(Stk[1].re, 3.0);
    EXPECT_EQ(Stk[3].re, 0.0);
    EXPECT_EQ(prgLine, 6);  // after the R/S
    // The function's steps print nothing; SOLVE prints its result.
    EXPECT_EQ(tape.rows, (Rows{{"[ LBL ] [ B ]", ""},
                               {"", "+0.0000"},
                               {"[ENTER]", "+0.0000"},
                               {"[SOLVE] A  →", "+3.0000"},
                               {"[R/S]", ""}}));
}

TEST_F(ProgramsTest, SolveErrorsStopTheRun) {
    struct Case {
        std::vector<std::string> function;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"43|11", "1", "40"}, "Unable to find a root using given estimates."},
        {{"43|35", "5"}, "Function value doesn't change with  new estimation."},
    };
    for (const Case& c : cases) {
        // LBL B: 1 ENTER 2 SOLVE A, 9 (never reached).  LBL A: f.
        std::vector<std::string> steps = {"42|21|12", "1", "36", "2", "42|10|11", "9", "43|32",
                                          "42|21|11"};
        steps.insert(steps.end(), c.function.begin(), c.function.end());
        steps.push_back("43|32");
        ResetCore();
        key(steps);
        run("12");
        EXPECT_TRUE(bError);
        EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
        EXPECT_EQ(errMsg, c.message);
        EXPECT_EQ(prgLine, 6);  // stopped after the SOLVE step
        EXPECT_NE(Stk[1].re, 9.0);
    }
}

TEST_F(ProgramsTest, RootBetweenAdjacentDoublesContinuesTheRun) {
    // LBL B: 1 ENTER 2 SOLVE A, STO 5, R/S.  LBL A: x² − 2, which has no
    // exact zero in Doubles.
    key({"42|21|12", "1", "36", "2", "42|10|11", "44|5", "31",
         "42|21|11", "43|11", "2", "30", "43|32"});
    run("12");
    EXPECT_FALSE(bError) << errMsg;
    EXPECT_NEAR(Regs[5].re, std::sqrt(2.0), 3e-16);
    EXPECT_EQ(prgLine, 8);  // after the R/S
    EXPECT_EQ(rowsOf({"[SOLVE] A  →"}).size(), 1u);
}

TEST_F(ProgramsTest, FunctionHoldingSolveIsRefusedBySolveAndIntegratedByIntegral) {
    // LBL A: SOLVE B, RTN on lines 1 and 2; LBL B: x − 3.
    // LBL C: 0 ENTER SOLVE A;  LBL D: 0 ENTER 1 ∫ A.
    key({"42|21|11", "42|10|12", "43|32",
         "42|21|12", "3", "30", "43|32",
         "42|21|13", "0", "36", "42|10|11", "43|32",
         "42|21|14", "0", "36", "1", "42|20|11", "43|32"});
    run("13");
    EXPECT_TRUE(bError);
    EXPECT_EQ(errTitle, "ERROR: [SOLVE] A function.");
    EXPECT_EQ(errMsg, "Recursive at line →002");

    bError = false;
    run("14");
    // Each evaluation solves x − 3 = 0: the integrand is 3 everywhere.
    EXPECT_FALSE(bError) << errTitle << " / " << errMsg;
    EXPECT_NEAR(Stk[1].re, 3.0, 1e-12);
    EXPECT_EQ(rowsOf({"[∫y,x] A →"}).size(), 1u);
}

TEST_F(ProgramsTest, IntegralsAgainstTheTruth) {
    struct Case {
        std::vector<std::string> body;
        double lo, hi, truth;
    };
    const std::vector<Case> cases = {
        {{}, 0.0, 1.0, 0.5},
        {{"43|11"}, 0.0, 3.0, 9.0},
        {{"12"}, 0.0, 1.0, std::expm1(1.0)},
        {{"12"}, -2.0, 3.0, std::exp(3.0) - std::exp(-2.0)},
        {{"23"}, 0.0, 90.0, 180.0 / M_PI},  // DEG: ∫ sin = (180/π)(1 − cos 90°)
    };
    for (const Case& c : cases) {
        ResetCore();
        std::vector<std::string> steps = {"42|21|11"};
        steps.insert(steps.end(), c.body.begin(), c.body.end());
        steps.push_back("43|32");
        key(steps);
        Stk[2] = RegStruct::Real(c.lo);
        Stk[1] = RegStruct::Real(c.hi);
        parVal = "11";
        Key4220();
        EXPECT_FALSE(bError) << errMsg;
        EXPECT_LE(std::fabs(Stk[1].re - c.truth), Stk[2].re + 4e-16 * std::fabs(c.truth))
            << Stk[1].re << " ± " << Stk[2].re << " vs " << c.truth;
        EXPECT_EQ(Stk[3].re, c.hi);
        EXPECT_EQ(Stk[4].re, c.lo);
    }
}
