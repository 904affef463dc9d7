#include "engine/ProgramMemory.h"
#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
class ExchangeClearTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
    }
};

TEST_F(ExchangeClearTest, ExchangeWithRegisters) {
    struct Case {
        const char* param;
        double i;
        std::size_t reg;
        const char* key;
    };
    const Case cases[] = {
        {"3", 0, 3, "[ X⇄ ] 3 ="},
        {".5", 0, 15, "[ X⇄ ] .5 ="},
        {"24", -7.5, 7, "[ X⇄ ] [(i)] ="},
        {"24", 99, 99, "[ X⇄ ] [(i)] ="},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per loop pass, so each case resets the state and turns
        // printing on again.
        Reset();
        Global_Variables::bPrint = true;
        IdxReg = RegStruct::Real(c.i);
        // The nonzero second part shows that a register exchange moves both parts.
        Regs[c.reg] = RegStruct::Real(7, 1);
        SetStack(2, 5, 6, 8);
        Stk[0] = RegStruct::Real(9);
        Run(Key4204, c.param);
        ExpectNoError();
        EXPECT_EQ(Stk[1], RegStruct::Real(7, 1)) << c.param;
        EXPECT_EQ(Regs[c.reg], RegStruct::Real(2)) << c.param;
        EXPECT_EQ(Stk[2].re, 5);
        EXPECT_EQ(Stk[4].re, 8);
        EXPECT_EQ(Stk[0].re, 9);
        ExpectRows({{c.key, XText()}});
    }
}

TEST_F(ExchangeClearTest, ExchangeWithIMovesDescriptors) {
    Stk[1] = RegStruct::Descriptor('B', 2, 2);
    IdxReg = RegStruct::Real(4);
    Run(Key4204, "25");
    EXPECT_EQ(IdxReg, RegStruct::Descriptor('B', 2, 2));
    EXPECT_EQ(Stk[1], RegStruct::Real(4));
    EXPECT_EQ(tape.rows.back().first, "[ X⇄ ] [ I ] =");
}

// X starts as 3 with imaginary part 4 and A(1,1) as 5; afterwards A holds 3, and X holds 5 with
// its 4 and tag kept.
TEST_F(ExchangeClearTest, ExchangeWithAnElementMovesTheRealPartOnly) {
    bFlag[8] = true;
    Put("A", 1, 1, {5});
    Put("B", 2, 1, {1, 2});
    Position(1, 1);
    Stk[1] = RegStruct::Real(3, 4);
    Stk[1].setTag("c");
    Run(Key4204, "11");
    ExpectNoError();
    EXPECT_EQ(At("A", 1, 1), 3);
    EXPECT_EQ(Stk[1].re, 5);
    EXPECT_EQ(Stk[1].im, 4);
    EXPECT_EQ(Stk[1].tag(), "c");
    EXPECT_EQ(tape.rows.back(), Row("[ X⇄ ] A(1,1) =", "+5.0000+i•4.0000"));

    // The descriptor's 0 by 0 size differs from B's 2 by 1, yet B(2,1) is still reached.
    IdxReg = RegStruct::Descriptor('B', 0, 0);
    Position(2, 1);
    Run(Key4204, "24");
    EXPECT_EQ(At("B", 2, 1), 5);
    EXPECT_EQ(Stk[1].re, 2);
    EXPECT_EQ(tape.rows.back().first, "[ X⇄ ] B(2,1) =");

    // A descriptor in X gives the element its row count and keeps naming
    // its matrix.
    Stk[1] = RegStruct::Descriptor('C', 4, 2);
    Position(1, 1);
    Run(Key4204, "11");
    EXPECT_EQ(At("A", 1, 1), 4);
    EXPECT_TRUE(Stk[1].isMatrix());
    // This 3 is what the first exchange left in A(1,1).
    EXPECT_EQ(Stk[1].re, 3);
}

TEST_F(ExchangeClearTest, RefusalsAndTheirEndings) {
    struct Case {
        const char* param;
        RegStruct i;
        const char* title;
        const char* reason;
        bool entryEnded;
    };
    // Only the missing-register cases end number entry. The magnitude of -1e30 exceeds a signed
    // 64-bit integer, so the message shows the largest such value. Element failures carry the STO
    // title even though the key is an exchange.
    const Case cases[] = {
        {"24", RegStruct::Descriptor('F', 1, 1), "ERROR: [X⇄] operation", "Wrong Descriptor in Index Register",
         false},
        {"24", RegStruct::Real(120), "ERROR: [X⇄] operation", "Non-Existent Storage Register → R(120).", true},
        {"24", RegStruct::Real(-1e30), "ERROR: [X⇄] operation",
         "Non-Existent Storage Register → R(9223372036854775807).", true},
        {"11", RegStruct::Real(0), "ERROR: [STO] matrix element", "Index out of bounds.", false},
        {"24", RegStruct::Descriptor('A', 1, 1), "ERROR: [STO] matrix element", "Index out of bounds.", false},
        {"16", RegStruct::Real(0), "ERROR: [X⇄] operation", "Non-Existent Operation.", false},
        {"100", RegStruct::Real(0), "ERROR: [X⇄] operation", "Non-Existent Operation.", false},
    };
    for (const Case& c : cases) {
        Reset();
        Global_Variables::bPrint = true;
        IdxReg = c.i;
        Keying(2);
        // Copied after Keying so that the keyed 2 is part of the expected stack.
        auto regs = Regs;
        auto stk = Stk;
        Run(Key4204, c.param);
        ExpectError(c.title, c.reason);
        EXPECT_EQ(Regs, regs) << c.reason;
        EXPECT_EQ(Stk, stk) << c.reason;
        // A failed element access must not create the matrix.
        EXPECT_FALSE(Matrix.contains("A"));
        EXPECT_EQ(bEdit, !c.entryEnded) << c.reason;
        // Only the keyed-number row.
        ExpectRows({{"", Text(RegStruct::Real(2))}});
    }
}

TEST_F(ExchangeClearTest, ClearRegisters) {
    for (auto& r : Regs) r = RegStruct::Real(3, 1);
    Regs[9] = RegStruct::Descriptor('A', 1, 1);
    IdxReg = RegStruct::Descriptor('B', 1, 1);
    Put("A", 1, 1, {6});
    SetPrgLine(1, "36");
    bFlag[2] = true;
    Keying(4);
    SetStack(4, 5, 6, 7);
    Stk[0] = RegStruct::Real(8);
    // Set last, so the earlier setup calls cannot change the value checked after the run.
    bLift = false;
    Run(Key4234);
    for (const auto& r : Regs) EXPECT_EQ(r, RegStruct::Real(0));
    EXPECT_EQ(IdxReg, RegStruct::Real(0));
    EXPECT_FALSE(bLift) << "stack lift stays as it was";
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(Stk[1].re, 4);
    EXPECT_EQ(Stk[0].re, 8);
    // Register 9 held a descriptor of A; clearing it leaves the matrix contents alone.
    EXPECT_EQ(At("A", 1, 1), 6);
    EXPECT_EQ(PrgLst[1], "36");
    EXPECT_TRUE(bFlag[2]);
    ExpectRows({{"", XText()}, {"Clear [ REG ]", XText()}});

    // R0 and R1 are cleared too: element access fails until they are set.
    Run(Key45, "11");
    // A still holds its element, so the failure comes from the zeroed indices.
    ExpectError("ERROR: [RCL] matrix element", "Index out of bounds.");
}
}  // namespace
