/*
 * Checks KeyU44 and KeyU45, the store and recall used while bUser is on, which also step through a
 * matrix. After an element is stored or recalled, Regs[0] and Regs[1] move to the next one in row
 * order; after the last they return to (1,1) and prgLine goes up by one, so that a program loop
 * can end there. Access through a plain number in IdxReg does not step. Refused operations leave
 * the stack, registers and matrices as they were.
 */
#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
class UserModeTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
        bUser = true;
        // A known starting line, so that a skip shows as 6 and no skip as 5.
        prgLine = 5;
    }
    static std::pair<double, double> Pos() { return {Regs[0].re, Regs[1].re}; }
};

TEST_F(UserModeTest, FillA2x3MatrixInRowOrderAndSkipAtTheWrap) {
    Put("A", 2, 3, {0, 0, 0, 0, 0, 0});
    Position(1, 1);
    const char* names[] = {"A(1,1)", "A(1,2)", "A(1,3)", "A(2,1)", "A(2,2)", "A(2,3)"};
    // The position expected after each store: the column runs first, (1,3) is followed by (2,1),
    // and (2,3) wraps to (1,1).
    const std::pair<double, double> next[] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 1}};
    for (int k = 0; k < 6; ++k) {
        SetStack(10 + k, 99);
        Run(KeyU44, "11");
        ExpectNoError();
        // The row names the element that was written, although the position has already moved on
        // when the test reads it.
        EXPECT_EQ(tape.rows.back(), Row(std::string("[STO ] ") + names[k] + " = ", XText()));
        EXPECT_EQ(Pos(), next[k]) << names[k];
        EXPECT_EQ(prgLine, k < 5 ? 5 : 6) << "only the last element skips a line";
        EXPECT_EQ(Stk[1].re, 10 + k);
        EXPECT_EQ(Stk[2].re, 99);
    }
    EXPECT_EQ(Matrix["A"].v, (std::vector<double>{10, 11, 12, 13, 14, 15}));
}

TEST_F(UserModeTest, RecallStepsThroughTheElements) {
    Put("B", 2, 3, {1, 2, 3, 4, 5, 6});
    Position(1, 1);
    bFlag[8] = true;
    for (int k = 0; k < 6; ++k) {
        SetStack(0);
        // With bFlag[8] on, an imaginary part left in X could survive the recall; the comparison
        // with a pure real number below would catch it.
        Stk[1].im = 3;
        bLift = true;
        Run(KeyU45, "12");
        ExpectNoError();
        EXPECT_EQ(Stk[1], RegStruct::Real(k + 1)) << "always a real number";
        EXPECT_EQ(Stk[2].re, 0) << "lifted";
        EXPECT_EQ(prgLine, k < 5 ? 5 : 6);
    }
    EXPECT_EQ(tape.rows[1].first, "[RCL] B(1,2) = ");
    EXPECT_EQ(Pos(), (std::pair<double, double>{1, 1}));
}

TEST_F(UserModeTest, RecallNamesTheElementBeforeTheAdvance) {
    Put("A", 2, 2, {1, 2, 3, 4});
    Position(1, 2);
    SetStack(9, 8);
    // With lift off the recalled 2 replaces the 9, and the 8 above it stays.
    bLift = false;  // after ENTER
    Run(KeyU45, "11");
    EXPECT_EQ(Stk[1].re, 2);
    EXPECT_EQ(Stk[2].re, 8) << "no lift";
    EXPECT_EQ(Pos(), (std::pair<double, double>{2, 1}));
    ExpectRows({{"[RCL] A(1,2) = ", XText()}});
}

TEST_F(UserModeTest, OneByOneWrapsEveryTime) {
    Put("E", 1, 1, {0});
    Position(1, 1);
    // The single element is also the last one, so each store wraps: prgLine goes 6, 7, 8 while the
    // position stays at (1,1).
    for (int k = 1; k <= 3; ++k) {
        Run(KeyU44, "15");
        EXPECT_EQ(prgLine, 5 + k);
        EXPECT_EQ(Pos(), (std::pair<double, double>{1, 1}));
    }
}

TEST_F(UserModeTest, TheWrapNeverLeavesProgramMemory) {
    Put("E", 1, 1, {0});
    Position(1, 1);
    // The skip adds one but stops at 999: 998 becomes 999 and then stays there. The lower end has
    // no such stop, so -1 becomes 0 further down.
    prgLine = 998;
    Run(KeyU44, "15");
    EXPECT_EQ(prgLine, 999);
    Run(KeyU44, "15");
    EXPECT_EQ(prgLine, 999);
    bPrgMode = true;  // the display then shows the current line
    Run(KeyU45, "15");
    EXPECT_EQ(prgLine, 999);
    prgLine = -1;  // after a top-level RTN
    Run(KeyU44, "15");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(UserModeTest, PositionIsTakenAsIntegerPartsAndWrittenBackWhole) {
    Put("C", 3, 2, {0, 0, 0, 0, 0, 0});
    // Row 2.7 is used as 2, and that whole number is what remains in Regs[0], even though just the
    // column advances. The imaginary part and the tag are kept, so the write-back touches the real
    // part alone.
    Regs[0] = RegStruct::Real(2.7, 5);
    Regs[0].setTag("c");
    Regs[1] = RegStruct::Real(1);
    Stk[1] = RegStruct::Descriptor('A', 4, 4);
    Run(KeyU44, "13");
    ExpectNoError();
    EXPECT_EQ(At("C", 2, 1), 4) << "a descriptor stores its row count";
    EXPECT_EQ(Regs[0].re, 2);
    EXPECT_EQ(Regs[0].im, 5);
    EXPECT_EQ(Regs[0].tag(), "c");
    EXPECT_EQ(Regs[1].re, 2);
}

TEST_F(UserModeTest, ThroughADescriptorInI) {
    Put("C", 1, 2, {0, 0});
    IdxReg = RegStruct::Descriptor('C', 1, 2);
    Position(1, 1);
    SetStack(4);
    Run(KeyU44, "24");
    // The second store lands on (1,2), the last element of a 1 by 2 matrix, which is why prgLine
    // ends at 6.
    Run(KeyU44, "24");
    EXPECT_EQ(Matrix["C"].v, (std::vector<double>{4, 4}));
    EXPECT_EQ(tape.rows[0].first, "[STO ] C(1,1) = ");
    EXPECT_EQ(tape.rows[1].first, "[STO ] C(1,2) = ");
    EXPECT_EQ(prgLine, 6);
}

TEST_F(UserModeTest, ThroughANumberInIAPlainRegister) {
    // The fraction is dropped, not rounded, so 7.9 means Regs[7]. Position and prgLine must stay
    // put, since there is no matrix to step through.
    IdxReg = RegStruct::Real(7.9);
    Position(3, 4);
    Stk[1] = RegStruct::Real(1, 2);
    Run(KeyU44, "24");
    ExpectNoError();
    EXPECT_EQ(Regs[7], RegStruct::Real(1, 2));
    EXPECT_EQ(Pos(), (std::pair<double, double>{3, 4}));
    EXPECT_EQ(prgLine, 5);
    ExpectRows({{"[STO] [( i )] ", XText()}});

    // A descriptor held in the register is recalled as a value; the matrix it names is not
    // entered.
    Regs[7] = RegStruct::Descriptor('B', 1, 1);
    SetStack(6, 5);
    bLift = true;
    Run(KeyU45, "24");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('B', 1, 1));
    EXPECT_EQ(Stk[2].re, 6);
    EXPECT_EQ(tape.rows.back().first, "[RCL] [( i )] ");
}

TEST_F(UserModeTest, RegisterBeyondR99IsRefusedWithARow) {
    for (bool store : {true, false}) {
        Reset();
        Global_Variables::bPrint = true;
        IdxReg = RegStruct::Real(100);
        Keying(3);
        auto stk = Stk;
        auto regs = Regs;
        Run(store ? KeyU44 : KeyU45, "24");
        ExpectError(store ? "ERROR: [STO] operation." : "ERROR: [RCL] operation.", "Non-Existent Register R(100).");
        EXPECT_EQ(Stk, stk);
        EXPECT_EQ(Regs, regs);
        EXPECT_FALSE(bEdit);
        // Unlike the Key44 and Key45 refusals, this one still writes a row, and its text has no
        // space between the two brackets.
        ExpectRows({{store ? "[STO][( i )] " : "[RCL][( i )] ", XText()}});
    }
}

TEST_F(UserModeTest, ElementRefusalsChangeNothing) {
    struct Case {
        const char* param;
        RegStruct r0, r1;
        const char* reason;
    };
    const RegStruct one = RegStruct::Real(1);
    // Descriptors in either index register are refused first. Then come positions below 1, past
    // the 2 by 2 size, and 1e300, which fits no integer type and must still end as an ordinary
    // bounds error.
    const Case cases[] = {
        {"11", RegStruct::Descriptor('A', 2, 2), one, "Argument can't be a Matrix"},
        {"11", one, RegStruct::Descriptor('A', 2, 2), "Argument can't be a Matrix"},
        {"11", RegStruct::Real(0), one, "Index Out of Bounds."},
        {"11", one, RegStruct::Real(-2), "Index Out of Bounds."},
        {"11", RegStruct::Real(3), one, "Index Out of Bounds."},
        {"11", one, RegStruct::Real(1e300), "Index Out of Bounds."},
        {"12", one, one, "Index Out of Bounds."},  // undimensioned
    };
    for (bool store : {true, false}) {
        for (const Case& c : cases) {
            Reset();
            Global_Variables::bPrint = true;
            prgLine = 5;
            Put("A", 2, 2, {1, 2, 3, 4});
            Regs[0] = c.r0;
            Regs[1] = c.r1;
            Keying(9);
            auto stk = Stk;
            auto regs = Regs;
            // Comparing the whole collection also shows that the failed access to B added no
            // entry.
            auto matrices = Matrix;
            Run(store ? KeyU44 : KeyU45, c.param);
            ExpectError(store ? "ERROR: [ STO ] Matrix element operation." : "ERROR: [RCL] Matrix element operation.",
                        c.reason);
            EXPECT_EQ(Stk, stk);
            EXPECT_EQ(Regs, regs);
            EXPECT_EQ(Matrix, matrices);
            EXPECT_EQ(prgLine, 5);
            EXPECT_FALSE(bEdit);
            EXPECT_TRUE(tape.rows.empty());
        }
    }
}

TEST_F(UserModeTest, ParametersAndDescriptorsThatNameNoMatrixAreRefused) {
    struct Case {
        const char* param;
        RegStruct i;
    };
    // "25" and "3" are valid for the plain Key44 but not here, where a matrix key or "24" is
    // needed. The last case has a descriptor whose name belongs to no matrix.
    for (const Case& c : {Case{"16", RegStruct::Real(0)}, Case{"25", RegStruct::Real(0)}, Case{"3", RegStruct::Real(0)},
                          Case{"24", RegStruct::Descriptor('X', 1, 1)}}) {
        Reset();
        IdxReg = c.i;
        Position(1, 1);
        auto regs = Regs;
        Run(KeyU44, c.param);
        ExpectError("ERROR: [STO] operation.", "Non-Existent Operation.");
        EXPECT_EQ(Regs, regs);
        EXPECT_TRUE(Matrix.empty());
        Run(KeyU45, c.param);
        ExpectError("ERROR: [RCL] operation.", "Non-Existent Operation.");
    }
}
}  // namespace
