// The step dispatcher: pointer movement, the end of a program, refusals
// and the routing of parameters.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"
#include "tests/support/CoreFixture.h"
#include "tests/programs/StepKinds.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;
using Global_Variables::bError;

namespace {
class DispatcherTest : public CoreTest {
protected:
    void line(std::int64_t n, const std::string& step) { SetPrgLine(static_cast<std::size_t>(n), step); }
    void runAt(std::int64_t n) {
        prgLine = n;
        ExecuteCommand();
    }
};
}  // namespace

TEST_F(DispatcherTest, PointerBelowOneOnlyMovesToLineOneAndEmptiesReturnStack) {
    line(1, "5");
    for (std::int64_t start : {0, -1, -50}) {
        GsbRtn = {7, 8};
        Stk[1] = RegStruct::Real(2.0);
        runAt(start);
        EXPECT_EQ(prgLine, 1);
        EXPECT_TRUE(GsbRtn.empty());
        EXPECT_EQ(Stk[1].re, 2.0);  // nothing ran
    }
    ExecuteCommand();
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(Stk[1].re, 5.0);
}

TEST_F(DispatcherTest, EmptyLineOrEndOfMemoryWithEmptyReturnStackEndsTheRun) {
    for (std::int64_t at : {5, 1000, 5000}) {
        bPrgRun = true;
        runAt(at);
        EXPECT_FALSE(bPrgRun);
        EXPECT_EQ(prgLine, 0);
        EXPECT_FALSE(bError);
    }
}

TEST_F(DispatcherTest, EmptyLineWithReturnStackReturnsAndAdvances) {
    GsbRtn = {2};
    bPrgRun = true;
    runAt(5);
    EXPECT_EQ(prgLine, 3);
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_TRUE(bPrgRun);
}

TEST_F(DispatcherTest, GtoIsNotAdvancedAndTheLabelStepRunsNext) {
    line(4, "22|11");
    line(9, "42|21|11");
    runAt(4);
    EXPECT_EQ(prgLine, 9);
    ExecuteCommand();
    EXPECT_EQ(prgLine, 10);
    EXPECT_FALSE(bError);
}

TEST_F(DispatcherTest, GsbPushesItsOwnLineAndIsNotAdvanced) {
    line(4, "32|2");
    line(9, "42|21|2");
    runAt(4);
    EXPECT_EQ(prgLine, 9);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{4});
}

TEST_F(DispatcherTest, RefusedGtoStaysOnItsLine) {
    line(4, "22|7");
    runAt(4);
    EXPECT_TRUE(bError);
    EXPECT_EQ(prgLine, 4);
}

TEST_F(DispatcherTest, FalseTestSkipsTheNextLine) {
    line(3, "43|20");
    Stk[1] = RegStruct::Real(1.0);
    runAt(3);
    EXPECT_EQ(prgLine, 5);
    Stk[1] = RegStruct::Real(0.0);
    runAt(3);
    EXPECT_EQ(prgLine, 4);
}

TEST_F(DispatcherTest, ParametersReachTheOperation) {
    line(3, "42|7|4");
    Settings_Vars::nDecs = 2;
    runAt(3);
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    EXPECT_EQ(prgLine, 4);

    line(3, "44|.5");
    Stk[1] = RegStruct::Real(7.5);
    runAt(3);
    EXPECT_EQ(Regs[15].re, 7.5);
    EXPECT_EQ(prgLine, 4);
    EXPECT_FALSE(bError);
}

TEST_F(DispatcherTest, RegisterPrefixSpecialForms) {
    // RCL Σ+ recalls Σy and Σx; STO and RCL RAN# reach the generator.
    Regs[3] = RegStruct::Real(11.0);
    Regs[5] = RegStruct::Real(22.0);
    line(1, "45|49");
    runAt(1);
    EXPECT_EQ(Stk[1].re, 11.0);
    EXPECT_EQ(Stk[2].re, 22.0);

    Stk[1] = RegStruct::Real(0.25);
    line(1, "44|36");
    runAt(1);
    line(1, "45|36");
    runAt(1);
    EXPECT_EQ(Stk[1].re, 0.25);
    EXPECT_FALSE(bError);
}

// Steps the dispatcher refuses, with their own title, and whether the
// pointer moves on.
struct Refusal {
    const char* step;
    std::int64_t pointerAfter;
};

class DispatcherRefusalTest : public DispatcherTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(DispatcherRefusalTest, RefusesWithItsOwnTexts) {
    const Refusal& c = GetParam();
    line(3, c.step);
    Global_Variables::errTitle = "ERROR: an older title";
    Global_Variables::errMsg = "an older reason";
    const auto stack = Stk;
    runAt(3);
    EXPECT_TRUE(bError);
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Program step");
    EXPECT_NE(Global_Variables::errMsg.find(std::string("'") + c.step + "' on line 003"), std::string::npos)
        << Global_Variables::errMsg;
    EXPECT_EQ(prgLine, c.pointerAfter);
    EXPECT_EQ(Stk, stack);
}

INSTANTIATE_TEST_SUITE_P(Steps, DispatcherRefusalTest,
                         ::testing::Values(Refusal{"42|33", 4},      // CLEAR PRGM has no step
                                           Refusal{"21", 4},         // SST
                                           Refusal{"35", 4},         // back-arrow
                                           Refusal{"41", 4},         // ON
                                           Refusal{"50", 4},         // no key
                                           Refusal{"-3", 4},         // no key
                                           Refusal{"1e300", 4},      // no key
                                           Refusal{"abc", 4},        // not a code
                                           Refusal{"43|31", 4},      // P/R
                                           Refusal{"42|21", 4},      // LBL without label
                                           Refusal{"7|1", 4},        // no such prefix
                                           Refusal{"|", 4},          // empty fields
                                           Refusal{"42|50|1", 4},    // f with no such key
                                           Refusal{"44|26|1", 4},    // STO RESULT takes none
                                           Refusal{"U|40|11", 4},    // user mode has STO, RCL only
                                           Refusal{"1|2|3|4", 3},    // four fields: pointer stays
                                           Refusal{"42|21|11|", 3}));

TEST_F(DispatcherTest, ThreeFieldsWithOtherPrefixRunNothing) {
    line(3, "7|1|2");
    const auto stack = Stk;
    runAt(3);
    EXPECT_FALSE(bError);
    EXPECT_EQ(prgLine, 4);
    EXPECT_EQ(Stk, stack);
}

TEST_F(DispatcherTest, LongMalformedStepIsShownShortenedOnACharacterBoundary) {
    // 23 ASCII bytes, then a three-byte character across the cut.
    line(3, std::string(23, 'x') + "→→→→");
    runAt(3);
    ASSERT_TRUE(bError);
    EXPECT_NE(Global_Variables::errMsg.find("'" + std::string(23, 'x') + "…'"), std::string::npos)
        << Global_Variables::errMsg;
}

TEST_F(DispatcherTest, DispatcherNeitherReadsNorClearsTheErrorFlag) {
    line(3, "5");
    bError = true;
    runAt(3);
    EXPECT_TRUE(bError);
    EXPECT_EQ(Stk[1].re, 5.0);
    EXPECT_EQ(prgLine, 4);
}

TEST_F(DispatcherTest, RunStopAdvancesSoTheRunResumesAfterIt) {
    // LBL A, 1, R/S, 2, RTN: the R/S stops with the pointer on line 4.
    EnterProgram({"42|21|11", "1", "31", "2", "43|32"});
    ProgramRun run = RunFromLine(1);
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(Stk[1].re, 1.0);
    EXPECT_EQ(prgLine, 4);
    EXPECT_EQ(run.steps, 3);
    ExecuteCommand();
    ExecuteCommand();
    EXPECT_EQ(Stk[1].re, 2.0);
    EXPECT_EQ(prgLine, 0);
}

TEST_F(DispatcherTest, EveryStepOfTheGrammarReachesAnOperation) {
    // Whatever the operation makes of its arguments, the dispatcher itself
    // refuses none of these.
    std::vector<std::string> steps = StepKinds::kOneField;
    steps.insert(steps.end(), StepKinds::kShifted.begin(), StepKinds::kShifted.end());
    for (const char* p : {"22|", "32|", "44|", "45|"})
        for (const auto& r : StepKinds::kRegisters) steps.push_back(p + r);
    for (const auto& h : StepKinds::kHeads)
        for (const auto& param : *h.params) steps.push_back(std::string(h.head) + "|" + param);
    for (const auto& s : steps) {
        ResetCore();
        SetPrgLine(1, "42|21|1");  // a function for SOLVE and ∫
        SetPrgLine(2, "43|32");
        line(10, s);
        runAt(10);
        EXPECT_NE(Global_Variables::errTitle, "ERROR: Program step") << s << ": " << Global_Variables::errMsg;
        EXPECT_FALSE(SearchActive());
    }
}

// A line is decoded once and kept; every change of program memory must
// reach the next run of that line, whichever store function made it.
TEST_F(DispatcherTest, KeptStepsFollowEveryChangeOfTheProgram) {
    struct Case {
        const char* name;
        void (*change)();
        double x;  // X after running line 1 once more from 5
    };
    const Case cases[] = {
        {"set", [] { SetPrgLine(1, "43|11"); }, 25.0},  // x²
        {"insert", [] { InsertPrgLine(1, "2"); }, 2.0},
        {"delete", [] { DeletePrgLine(1); }, 5.0},     // line 1 empties: the run ends
        {"clear", [] { ClearPrgLst(); }, 5.0},
        {"load", [] { std::array<std::string, kProgramLines> p{}; p[1] = "43|11"; LoadPrgLst(p); }, 25.0},
    };
    for (const Case& c : cases) {
        InitMemory();
        line(1, "11");  // √x
        Stk[1] = RegStruct::Real(16.0);
        runAt(1);
        ASSERT_EQ(Stk[1].re, 4.0) << c.name;
        c.change();
        Stk[1] = RegStruct::Real(5.0);
        bLift = false;
        runAt(1);
        EXPECT_EQ(Stk[1].re, c.x) << c.name;
    }
}
