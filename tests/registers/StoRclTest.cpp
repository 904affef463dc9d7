/*
 * Checks Key44 (store) and Key45 (recall), which move values between X, held in Stk[1], and a
 * register or matrix element. The parameter picks the place: a register number, "24" for whatever
 * IdxReg points to, "25" for IdxReg itself, or a matrix key such as "11" for A. Matrix access
 * takes its row and column from Regs[0] and Regs[1], so tests call Position before Run. The tests
 * set these shared globals, run a key and then check the state it leaves and, in many cases, the
 * tape rows.
 */
#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
class StoRclTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Set after the base SetUp so that nothing there can undo it; the row checks need the tape
        // on.
        Global_Variables::bPrint = true;
    }
};

TEST_F(StoRclTest, StoreIntoEachKindOfRegister) {
    struct Case {
        const char* param;
        double i;
        RegStruct* target;
        const char* key;
    };
    // The index in IdxReg loses its sign and fraction, so -7.5 reaches Regs[7]. A value within
    // rounding error of a whole number counts as that number: 19.999999999999 gives 20, not 19.
    const Case cases[] = {
        {"3", 0, &Regs[3], "[STO] 3 "},
        {".3", 0, &Regs[13], "[STO] .3 "},
        {"24", -7.5, &Regs[7], "[STO] [( i )] "},
        {"24", 19.999999999999, &Regs[20], "[STO] [( i )] "},
    };
    for (const Case& c : cases) {
        tape.rows.clear();
        IdxReg = RegStruct::Real(c.i);
        SetStack(5, 6, 7, 8);
        // A non-zero imaginary part makes the comparison below fail if just the real part is
        // stored.
        Stk[1].im = 2;
        Stk[0] = RegStruct::Real(9);
        Run(Key44, c.param);
        ExpectNoError();
        EXPECT_EQ(*c.target, Stk[1]) << c.param;  // the whole value, tag and im included
        EXPECT_EQ(Stk[1].re, 5);
        EXPECT_EQ(Stk[2].re, 6);
        EXPECT_EQ(Stk[0].re, 9);
        EXPECT_TRUE(bLift);
        ExpectRows({{c.key, XText()}});
    }
    Run(Key44, "25");
    EXPECT_EQ(IdxReg, Stk[1]);
    EXPECT_EQ(tape.rows.back().first, "[STO] [ I ] ");
}

TEST_F(StoRclTest, StoreAndRecallAMatrixDescriptor) {
    Put("B", 2, 2, {1, 2, 3, 4});
    Stk[1] = RegStruct::Descriptor('B', 2, 2);
    Run(Key44, "3");
    EXPECT_TRUE(Regs[3].isMatrix());
    // X is overwritten first, so the descriptor found after the recall must have come from
    // Regs[3].
    SetStack(0);
    Run(Key45, "3");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('B', 2, 2));
}

TEST_F(StoRclTest, IndirectThroughADescriptorAddressesTheElementAtR0R1) {
    Put("B", 2, 3, {1, 2, 3, 4, 5, 6});
    IdxReg = RegStruct::Descriptor('B', 2, 3);
    Position(2, 3);
    SetStack(42);
    Run(Key44, "24");
    ExpectNoError();
    EXPECT_EQ(At("B", 2, 3), 42);
    EXPECT_EQ(tape.rows.back().first, "[STO] [( i )] ");
    Position(1, 2);
    Run(Key45, "24");
    EXPECT_EQ(Stk[1].re, 2);
    EXPECT_EQ(tape.rows.back().first, "[RCL] [( i )] ");
}

TEST_F(StoRclTest, MatrixFormsNameTheElementByKeyCodeOnTheTape) {
    Put("A", 2, 3, {0, 0, 0, 0, 0, 0});
    Position(2.7, 3);  // row 2
    SetStack(7);
    Run(Key44, "11");
    EXPECT_EQ(At("A", 2, 3), 7);
    ExpectRows({{"[STO] 11(2,3) ", XText()}});

    // A descriptor in X gives the element its row count.
    Stk[1] = RegStruct::Descriptor('C', 4, 5);
    Position(1, 1);
    Run(Key44, "11");
    // C has no elements here; the 4 is the row count carried by the descriptor itself.
    EXPECT_EQ(At("A", 1, 1), 4);
}

TEST_F(StoRclTest, RefusalsChangeNothingAndWriteNoRow) {
    struct Case {
        void (*key)();
        const char* param;
        RegStruct i;
        double r0;
        const char* title;
        const char* reason;
    };
    // The limit applies after sign and fraction are dropped, so -100.5 is reported as R(100). Only
    // A is dimensioned, so key 12 finds no element even at (1,1), and rows 0 and -1 lie below the
    // first row.
    const Case cases[] = {
        {Key44, "24", RegStruct::Real(100), 1, "ERROR: [STO] operation.", "Non-Existent Register R(100)."},
        {Key45, "24", RegStruct::Real(-100.5), 1, "ERROR: [RCL] operation.", "Non-Existent Register R(100)."},
        {Key44, "16", RegStruct::Real(0), 1, "ERROR: [STO] operation.", "Non-Existent Operation."},
        {Key45, "23", RegStruct::Real(0), 1, "ERROR: [RCL] operation.", "Non-Existent Operation."},
        {Key44, "24", RegStruct::Descriptor('Q', 1, 1), 1, "ERROR: [STO] operation.", "Non-Existent Operation."},
        {Key44, "12", RegStruct::Real(0), 1, "ERROR: [STO] matrix element", "Index out of bounds."},
        {Key45, "12", RegStruct::Real(0), 1, "ERROR: [RCL] matrix element", "Index out of bounds."},
        {Key44, "11", RegStruct::Real(0), 0, "ERROR: [STO] matrix element", "Index out of bounds."},
        {Key45, "11", RegStruct::Real(0), -1, "ERROR: [RCL] matrix element", "Index out of bounds."},
    };
    for (const Case& c : cases) {
        Reset();
        Global_Variables::bPrint = true;
        Put("A", 1, 1, {3});
        IdxReg = c.i;
        Position(c.r0, 1);
        Keying(5);
        SetStack(5, 6, 7, 8);
        // Copied after the setup, because Position writes Regs[0] and Regs[1].
        auto regs = Regs;
        auto stk = Stk;
        Run(c.key, c.param);
        ExpectError(c.title, c.reason);
        EXPECT_EQ(Regs, regs);
        EXPECT_EQ(Stk, stk);
        EXPECT_EQ(At("A", 1, 1), 3);
        // Looking up B must not leave an empty entry behind.
        EXPECT_FALSE(Matrix.contains("B"));
        EXPECT_TRUE(bEdit) << "the error display ends number entry";
        EXPECT_TRUE(tape.rows.empty());
    }
}

TEST_F(StoRclTest, RecallObeysStackLift) {
    Regs[4] = RegStruct::Real(9);
    SetStack(1, 2, 3, 4);
    // With lift on, the old 1, 2, 3 move up one level and 4 drops off the top. With lift off,
    // further down, 9 replaces 1 and the other levels stay.
    bLift = true;
    Run(Key45, "4");
    EXPECT_EQ(Stk[1].re, 9);
    EXPECT_EQ(Stk[2].re, 1);
    EXPECT_EQ(Stk[3].re, 2);
    EXPECT_EQ(Stk[4].re, 3);

    SetStack(1, 2, 3, 4);
    Stk[0] = RegStruct::Real(5);
    bLift = false;  // after ENTER or CLx
    Run(Key45, "4");
    EXPECT_EQ(Stk[1].re, 9);
    EXPECT_EQ(Stk[2].re, 2);
    EXPECT_EQ(Stk[4].re, 4);
    EXPECT_EQ(Stk[0].re, 5);
    EXPECT_TRUE(bLift);
    ExpectRows({{"[RCL] 4 ", XText()}, {"[RCL] 4 ", XText()}});
}

TEST_F(StoRclTest, RecallAfterEnterOrSigmaDropsTheImaginaryPart) {
    bFlag[8] = true;
    RegStruct z = RegStruct::Real(3, 4);
    z.setTag("c");
    Regs[2] = z;
    for (const char* last : {"36", "49", "43|49"}) {
        LastFn = last;
        Run(Key45, "2");
        EXPECT_EQ(Stk[1].re, 3) << last;
        EXPECT_EQ(Stk[1].im, 0) << last;
        EXPECT_EQ(Stk[1].tag(), "c") << last;  // the tag stays
    }
    LastFn = "42";
    Run(Key45, "2");
    // The full value comes back, so the recalls in the loop cut the copy in X and not Regs[2]
    // itself.
    EXPECT_EQ(Stk[1], z);
}

TEST_F(StoRclTest, RecalledElementIsAnUntaggedNumber) {
    Put("A", 1, 2, {5, 6});
    Position(1, 2);
    Stk[1] = RegStruct::Real(1, 7);
    Run(Key45, "11");
    EXPECT_EQ(Stk[1].re, 6);
    EXPECT_EQ(Stk[1].im, 0);
    EXPECT_EQ(Stk[1].Ty[0], '\0');
    EXPECT_EQ(Stk[1].Ty[1], '\0');
    EXPECT_FALSE(Stk[1].isMatrix());
    ExpectRows({{"[RCL] 11(1,2) ", XText()}});
}

TEST_F(StoRclTest, StoreWhileKeyingWritesOnlyItsOwnRow) {
    Keying(12);
    Run(Key44, "1");
    EXPECT_FALSE(bEdit);
    ExpectRows({{"[STO] 1 ", "+12.0000"}});
}
}  // namespace
