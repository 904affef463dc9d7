/*
 * Checks the calculator's shared state at its three starting points, and the moves of the stack.
 * ResetToLoad gives the values before anything has run, InitMemory clears the memories but keeps
 * modes, display and pending key, and InitSettings applies the factory settings. The values differ
 * between them, so which one ran last matters.
 */
#include <gtest/gtest.h>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;

namespace {
// Sets X to T and leaves cell 0, LAST X, alone, so a test can watch that cell separately.
void setStack(double x, double y, double z, double t) {
    Stk[1] = RegStruct::Real(x);
    Stk[2] = RegStruct::Real(y);
    Stk[3] = RegStruct::Real(z);
    Stk[4] = RegStruct::Real(t);
}
double re(int i) { return Stk[static_cast<std::size_t>(i)].re; }
}  // namespace

TEST(RegStructTest, TagRules) {
    RegStruct r;
    EXPECT_EQ(r.tag(), "");
    r.setTag("mB");
    EXPECT_TRUE(r.isMatrix());
    EXPECT_EQ(r.matrixLetter(), "B");
    r.setTag("r");
    // The shorter tag must also wipe the second character; otherwise the "B" of the earlier matrix
    // tag would linger behind "r".
    EXPECT_EQ(r.Ty[1], '\0');
    EXPECT_EQ(r.tag(), "r");
    EXPECT_FALSE(r.isMatrix());
}

TEST(StateTest, ValuesAtLoad) {
    Calculator::ResetToLoad();
    // At load the pointer is -1, whereas InitMemory sets it to 0.
    EXPECT_EQ(prgLine, -1);
    EXPECT_FALSE(bLift);
    EXPECT_EQ(dspLine, "0.00");
    EXPECT_EQ(Stk[1].tag(), "");
    Settings_Vars::ResetToLoad();
    EXPECT_EQ(Settings_Vars::iEffVol, 9);
    EXPECT_TRUE(Settings_Vars::keyAsciiEquiv.empty());
}

class StackTest : public CoreTest {};

TEST_F(StackTest, InitMemoryResetsButKeepsModes) {
    // Every value set here differs from what InitMemory gives, so each check tells a reset from a
    // value that was kept.
    bPrgMode = true;
    dspLine = "kept";
    LastFn = "36";
    Regs[42] = RegStruct::Real(5);
    bFlag[8] = true;
    SetPrgLine(3, "36");
    GsbRtn.push_back(7);
    Matrix["A"] = DblMatrix(2, 2);
    resultMtx = "C";
    InitMemory();
    EXPECT_TRUE(bPrgMode);
    EXPECT_EQ(dspLine, "kept");
    EXPECT_EQ(LastFn, "36");
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(Regs[42], RegStruct::Real(0));
    EXPECT_EQ(IdxReg.tag(), "r");
    EXPECT_FALSE(bFlag[8]);
    EXPECT_TRUE(PrgLst[3].empty());
    EXPECT_TRUE(GsbRtn.empty());
    EXPECT_TRUE(Matrix.empty());
    EXPECT_EQ(resultMtx, "A");
    EXPECT_EQ(randNum.seed(), 0.0);
}

TEST_F(StackTest, TwoLiftsAndADrop) {
    setStack(1, 2, 3, 4);
    Stk[0] = RegStruct::Real(9);
    LiftStack();
    LiftStack();
    // The first lift turns 1, 2, 3, 4 into 1, 1, 2, 3 and the second into 1, 1, 1, 2: X is copied
    // upward and T falls off. The drop then works on a fresh 1, 2, 3, 4 and keeps a copy of T.
    EXPECT_EQ(re(1), 1);
    EXPECT_EQ(re(2), 1);
    EXPECT_EQ(re(3), 1);
    EXPECT_EQ(re(4), 2);
    EXPECT_FALSE(bLift);
    setStack(1, 2, 3, 4);
    bLift = true;
    DropStack();
    EXPECT_EQ(re(1), 2);
    EXPECT_EQ(re(2), 3);
    EXPECT_EQ(re(3), 4);
    EXPECT_EQ(re(4), 4);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(re(0), 9);  // LAST X never moves
}

TEST_F(StackTest, DescriptorSurvivesMoves) {
    Stk[1] = RegStruct::Descriptor('C', 2, 3);
    LiftStack();
    EXPECT_EQ(Stk[2], RegStruct::Descriptor('C', 2, 3));
    DropStack();
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('C', 2, 3));
}

TEST_F(StackTest, FactorySettings) {
    Settings_Vars::bTrace = true;
    Global_Variables::angMode = "RAD";
    Global_Variables::bWinTape = true;
    Settings_Vars::InitSettings();
    // InitSettings leaves the trace setting as the user had it, while angle mode, tape window and
    // volumes go back.
    EXPECT_TRUE(Settings_Vars::bTrace);
    EXPECT_EQ(Global_Variables::angMode, "DEG");
    EXPECT_FALSE(Global_Variables::bWinTape);
    EXPECT_EQ(Settings_Vars::iEffVol, 50);
    const auto& map = Settings_Vars::keyAsciiEquiv;
    // With 39 entries, indexes between 0 and 38 and no index used twice, each key of the face has
    // exactly one character. Upper and lower case are separate entries, as "R" gives 25 and "r"
    // gives 36.
    ASSERT_EQ(map.size(), 39u);
    EXPECT_EQ(map.at('R'), 25);
    EXPECT_EQ(map.at('r'), 36);
    EXPECT_EQ(map.count('x'), 0u);
    std::vector<bool> seen(39, false);
    for (auto [ch, idx] : map) {
        ASSERT_GE(idx, 0);
        ASSERT_LT(idx, 39);
        EXPECT_FALSE(seen[static_cast<std::size_t>(idx)]) << "index twice: " << idx;
        seen[static_cast<std::size_t>(idx)] = true;
    }
}
