#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
class RegisterArithmeticTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
    }
};

TEST_F(RegisterArithmeticTest, RealResultsAndTheUntouchedStack) {
    struct Case {
        void (*key)();
        double r3;  // R3 afterwards
        double x;   // X afterwards
        const char* keyText;
    };
    const Case cases[] = {
        {Key4410, 2.5, 4, "[STO][ ÷ ] 3 "},  {Key4420, 40, 4, "[STO][ x ] 3 "},
        {Key4430, 6, 4, "[STO][ - ] 3 "},    {Key4440, 14, 4, "[STO][ + ] 3 "},
        {Key4510, 10, 0.4, "[RCL][ ÷ ] 3 "}, {Key4520, 10, 40, "[RCL][ x ] 3 "},
        {Key4530, 10, -6, "[RCL][ - ] 3 "},  {Key4540, 10, 14, "[RCL][ + ] 3 "},
    };
    for (const Case& c : cases) {
        Reset();
        Global_Variables::bPrint = true;
        Regs[3] = RegStruct::Real(10);
        SetStack(4, 5, 6, 7);
        Stk[0] = RegStruct::Real(8);
        bLift = true;  // RCL arithmetic never lifts
        Run(c.key, "3");
        ExpectNoError();
        EXPECT_DOUBLE_EQ(Regs[3].re, c.r3) << c.keyText;
        EXPECT_DOUBLE_EQ(Stk[1].re, c.x) << c.keyText;
        EXPECT_EQ(Stk[2].re, 5);
        EXPECT_EQ(Stk[3].re, 6);
        EXPECT_EQ(Stk[4].re, 7);
        EXPECT_EQ(Stk[0].re, 8);
        ExpectRows({{c.keyText, XText()}});
    }
}

TEST_F(RegisterArithmeticTest, KeyTextsNameTheOperand) {
    Put("B", 2, 3, {1, 2, 3, 4, 5, 6});
    Position(2, 3);
    SetStack(2);
    Run(Key4440, "25");
    EXPECT_EQ(tape.rows.back().first, "[STO][ + ] [ I ] ");
    IdxReg = RegStruct::Real(5);
    Run(Key4420, "24");
    EXPECT_EQ(tape.rows.back().first, "[STO][ x ] [( i )] ");
    Run(Key4430, "12");
    EXPECT_EQ(At("B", 2, 3), 4);
    EXPECT_EQ(tape.rows.back().first, "[STO][ - ] B(2,3) ");
    Run(Key4520, "12");
    EXPECT_EQ(Stk[1].re, 8);
    EXPECT_EQ(tape.rows.back().first, "[RCL][ x ] B(2,3) ");

    // Through a descriptor in I: the STO family names the element, the
    // RCL family the (i) form.
    IdxReg = RegStruct::Descriptor('B', 2, 3);
    SetStack(3);
    Run(Key4420, "24");
    EXPECT_EQ(At("B", 2, 3), 12);
    EXPECT_EQ(Stk[1].re, 3);
    EXPECT_EQ(tape.rows.back().first, "[STO][ x ] B(2,3) ");
    Run(Key4520, "24");
    EXPECT_EQ(Stk[1].re, 36);
    EXPECT_EQ(tape.rows.back().first, "[RCL][ x ] [( i )] ");
}

TEST_F(RegisterArithmeticTest, ComplexModeUsesBothPartsExceptOnElements) {
    bFlag[8] = true;
    Put("A", 1, 1, {10});
    Position(1, 1);
    Stk[1] = RegStruct::Real(1, 2);
    Stk[1].setTag("c");
    Regs[3] = RegStruct::Real(3);
    Run(Key4440, "3");
    EXPECT_EQ(Regs[3].re, 4);
    EXPECT_EQ(Regs[3].im, 2);
    Run(Key4440, "11");
    EXPECT_EQ(At("A", 1, 1), 11);

    // (1 + 2i) × (3 − i) = 5 + 5i
    Regs[5] = RegStruct::Real(3, -1);
    Run(Key4520, "5");
    EXPECT_DOUBLE_EQ(Stk[1].re, 5);
    EXPECT_DOUBLE_EQ(Stk[1].im, 5);
    EXPECT_EQ(Regs[5].im, -1);
}

TEST_F(RegisterArithmeticTest, RefusalsAndFailuresChangeNothing) {
    struct Case {
        void (*key)();
        const char* param;
        RegStruct x;
        RegStruct r3;
        RegStruct i;
        double a11;
        const char* title;
        const char* reason;
    };
    const RegStruct num = RegStruct::Real(2);
    const RegStruct zero = RegStruct::Real(0);
    const RegStruct descB = RegStruct::Descriptor('B', 1, 1);
    const RegStruct descA = RegStruct::Descriptor('A', 1, 1);
    const char* improper = "Improper Matrix Operation.";
    const Case cases[] = {
        {Key4440, "3", descB, num, num, 1, "ERROR: [STO][ + ] operation.", improper},
        {Key4440, "3", num, descB, num, 1, "ERROR: [STO][ + ] operation.", improper},
        {Key4440, "24", num, descB, RegStruct::Real(3), 1, "ERROR: [STO][ + ] operation.", improper},
        {Key4430, "25", num, num, descB, 1, "ERROR: [STO][ - ] operation.", improper},
        {Key4540, "25", num, num, descB, 1, "ERROR: [RCL][ + ] operation.", improper},
        {Key4520, "3", descB, num, num, 1, "ERROR: [RCL][ x ] operation.", improper},
        {Key4520, "3", num, descB, num, 1, "ERROR: [RCL][ x ] operation.", improper},
        // X is tested before the parameter.
        {Key4410, "16", descB, num, num, 1, "ERROR: [STO][ ÷ ] operation.", improper},
        {Key4510, "16", descB, num, num, 1, "ERROR: [RCL][ ÷ ] operation.", improper},
        {Key4410, "16", num, num, num, 1, "ERROR: [STO][ ÷ ] operation.", "Non-Existent Operation."},
        {Key4510, "x7", num, num, num, 1, "ERROR: [RCL][ ÷ ] operation.", "Non-Existent Operation."},
        {Key4420, "24", num, num, RegStruct::Real(100), 1, "ERROR: [STO][ x ] operation.",
         "Non-Existent Register R(100)."},
        {Key4530, "24", num, num, RegStruct::Real(250), 1, "ERROR: [RCL][ - ] operation.",
         "Non-Existent Register R(250)."},
        {Key4410, "3", zero, num, num, 1, "ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0"},
        {Key4510, "3", num, zero, num, 1, "ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0"},
        {Key4410, "11", zero, num, num, 1, "ERROR: [STO][ ÷ ] [A ]matrix element", "Division by 0."},
        {Key4510, "11", num, num, num, 0, "ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0"},
        {Key4440, "13", num, num, num, 1, "ERROR: [STO][ + ] [C ]matrix element", "Index out of bounds."},
        {Key4540, "13", num, num, num, 1, "ERROR: [RCL] matrix element", "Index out of bounds."},
        {Key4440, "24", num, num, descB, 1, "ERROR: [STO][ + ] [B ]matrix element", "Index out of bounds."},
        {Key4540, "24", num, num, descA, 1, "ERROR: [RCL] matrix element", "Index out of bounds."},
    };
    for (const Case& c : cases) {
        Reset();
        Global_Variables::bPrint = true;
        Put("A", 1, 1, {c.a11});
        Position(1, 1);
        Regs[3] = c.r3;
        IdxReg = c.i;
        SetStack(0, 5, 6, 7);
        Stk[1] = c.x;
        bEdit = true;
        if (c.i.isMatrix() && c.i.matrixLetter() == "A") Position(1, 2);  // outside A
        auto regs = Regs;
        auto stk = Stk;
        auto idx = IdxReg;
        auto matrices = Matrix;
        Run(c.key, c.param);
        ExpectError(c.title, c.reason);
        EXPECT_EQ(Regs, regs) << c.title;
        EXPECT_EQ(Stk, stk) << c.title;
        EXPECT_EQ(IdxReg, idx) << c.title;
        EXPECT_EQ(Matrix, matrices) << c.title;
        EXPECT_TRUE(bEdit) << "silent ending";
        EXPECT_TRUE(tape.rows.empty()) << c.title;
    }
}

TEST_F(RegisterArithmeticTest, RecallArithmeticOnAnElementThroughADescriptorInI) {
    Put("C", 1, 2, {3, 4});
    IdxReg = RegStruct::Descriptor('C', 1, 2);
    Position(1, 2);
    SetStack(10);
    Run(Key4540, "24");
    ExpectNoError();
    EXPECT_EQ(Stk[1].re, 14);
    EXPECT_EQ(Stk[1].tag(), "r");
    EXPECT_EQ(At("C", 1, 2), 4);
}
}  // namespace
