// One evaluation of a program function, and the integrator's blink.
#include <gtest/gtest.h>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;
using Global_Variables::bError;

namespace {
class EvalFnTest : public CoreTest {};
}  // namespace

TEST_F(EvalFnTest, SetsTheRealPartsOnlyAndEndsAfterTheEntryLine) {
    // LBL A on line 5, then RTN: f(x) = x.
    SetPrgLine(5, "42|21|11");
    SetPrgLine(6, "43|32");
    bFlag[8] = true;
    Stk[0] = RegStruct::Real(9.0, 9.5);
    for (int i = 1; i <= 4; ++i) Stk[static_cast<std::size_t>(i)] = RegStruct::Real(i, 0.25 * i);
    Stk[3].setTag("c");
    GsbRtn = {40, 41};
    EXPECT_EQ(EvalFnLabel(5, 2.5), 2.5);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Stk[static_cast<std::size_t>(i)].re, 2.5);
        EXPECT_EQ(Stk[static_cast<std::size_t>(i)].im, 0.25 * i);
    }
    EXPECT_EQ(Stk[3].tag(), "c");
    EXPECT_EQ(Stk[0], RegStruct::Real(9.0, 9.5));
    EXPECT_EQ(prgLine, 6);  // the line after the entry line
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_FALSE(bError);
}

TEST_F(EvalFnTest, FunctionWithoutReturnEndsAtTheNextEmptyLine) {
    // LBL A, 2, ×: f(x) = 2x, ended by the empty line 4. R/S inside does
    // not end the evaluation.
    EnterProgram({"42|21|11", "31", "2", "20"});
    EXPECT_EQ(EvalFnLabel(1, 3.0), 6.0);
    EXPECT_EQ(prgLine, 2);
}

TEST_F(EvalFnTest, FailingStepDoesNotEndTheEvaluation) {
    // 0 ÷ fails, the evaluation goes on and 5 + runs.
    EnterProgram({"42|21|11", "0", "10", "5", "40", "43|32"});
    EvalFnLabel(1, 1.0);
    EXPECT_TRUE(bError);
    EXPECT_EQ(prgLine, 2);
}

TEST_F(EvalFnTest, KeyboardIntegralBlinksAtPassesSevenAndThirteen) {
    // √x converges slowly at 0: the passes run to their bound of 14.
    EnterProgram({"42|21|11", "11", "43|32"});
    Settings_Vars::nDecs = 9;
    Stk[2] = RegStruct::Real(0.0);
    Stk[1] = RegStruct::Real(1.0);
    parVal = "11";
    Key4220();
    EXPECT_EQ(face.numbers, std::vector<std::string>{"  RUNNIN9  "});
    EXPECT_EQ(face.visibility, (std::vector<bool>{false, true}));
    // Besides the two blinks, the 49,155 steps of the 16,385 evaluations
    // yield every 10,000 steps.
    EXPECT_EQ(platform.yields, (std::vector<int>(6, 10)));
}

TEST_F(EvalFnTest, MatrixDescriptorsKeepTheirCounts) {
    SetPrgLine(1, "42|21|11");
    SetPrgLine(2, "43|32");
    Matrix["A"] = DblMatrix(2, 3);
    Stk[4] = RegStruct::Descriptor('A', 2, 3);
    Stk[3] = RegStruct::Descriptor('A', 2, 3);
    Stk[2] = RegStruct::Real(1.0);
    Stk[1] = RegStruct::Real(1.0);
    EXPECT_EQ(EvalFnLabel(1, -4.5), -4.5);
    EXPECT_EQ(Stk[2].re, -4.5);
    EXPECT_EQ(Stk[3], RegStruct::Descriptor('A', 2, 3));
    EXPECT_EQ(Stk[4], RegStruct::Descriptor('A', 2, 3));
}

TEST_F(EvalFnTest, IntegralBlinkCountsTheRetriesAtTheUpperLimit) {
    // 1 / (1 − x) fails at the upper limit 1; the retries move it down
    // once the step reaches 1e-16, after 84 of them, so the first pass
    // already blinks. The integral diverges: all 14 passes run.
    EnterProgram({"42|21|11", "1", "34", "30", "15", "43|32"});
    Stk[2] = RegStruct::Real(0.0);
    Stk[1] = RegStruct::Real(1.0);
    parVal = "11";
    Key4220();
    EXPECT_FALSE(bError) << Global_Variables::errMsg;
    // Passes 1, 7 and 13.
    EXPECT_EQ(face.visibility, (std::vector<bool>{false, true, false}));
}
