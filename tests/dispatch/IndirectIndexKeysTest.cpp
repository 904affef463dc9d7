// COS with (i) and TAN with I: the indirect register or matrix element,
// the imaginary part under f, and the index register itself.
#include <cmath>

#include "tests/dispatch/DispatchFixture.h"

#include "engine/ProgramMemory.h"

using Calculator::IdxReg;
using Calculator::LastFn;
using Calculator::Regs;

// Adds a matrix A whose descriptor sits in the index register, for the cases where (i) means a
// matrix element instead of a register.
class IndirectKeysTest : public DispatchTest {
protected:
    // The dimensions are keyed in as a user would and stay behind on the stack, so a test must set
    // X after this call, not before it.
    void DescriptorOfA(int rows, int cols) {
        Keys(std::to_string(rows) + " ENTER " + std::to_string(cols) + " f SIN A");
        IdxReg = RegStruct::Descriptor('A', rows, cols);
    }
    // Rows and columns count from 1 here, as on the display, but from 0 in the matrix: ElementA(1,
    // 2) reads (0, 1).
    double ElementA(int r, int k) {
        return Calculator::Matrix["A"](static_cast<std::size_t>(r - 1), static_cast<std::size_t>(k - 1));
    }
};

TEST_F(IndirectKeysTest, CosineAlone) {
    Settings_Vars::bSpeak = true;
    SetX(60.0);
    Keys("COS");
    EXPECT_NEAR(X(), 0.5, 1e-12);
    EXPECT_EQ(platform.spoken, std::vector<std::string>{"Cosine"});
}

// Flag 8 is complex mode, and X holds 1 + 2i. The press shows the imaginary part, so the text must
// differ from the normal line for X, and the release restores the display. Nothing is recorded,
// even in program mode.
TEST_F(IndirectKeysTest, ImaginaryPartShowsWhileHeldInBothModes) {
    for (bool program : {false, true}) {
        Fresh();
        Calculator::bFlag[8] = true;
        Calculator::Stk[1] = RegStruct::Real(1.0, 2.0);
        Global_Variables::bPrint = true;
        Calculator::bPrgMode = program;
        Keys("f");
        Down("(i)");
        ASSERT_EQ(face.numbers.size(), 1u);
        EXPECT_EQ(face.numbers[0], Calculator::dspLine);
        EXPECT_NE(face.numbers[0], XLine());
        EXPECT_TRUE(Global_Variables::buUpEvent);
        // Drops the rows of the press, so that those counted below come from the release alone.
        tape.rows.clear();
        Up("(i)");
        EXPECT_FALSE(Global_Variables::buUpEvent);
        EXPECT_EQ(Line(1), "");
        if (program) {
            // The release restores the program line and tapes it.
            ASSERT_EQ(tape.rows.size(), 1u);
            EXPECT_EQ(tape.rows[0].second, Calculator::dspLine);
        } else {
            EXPECT_EQ(Calculator::dspLine, XLine());
            EXPECT_TRUE(tape.rows.empty());
        }
    }
}

TEST_F(IndirectKeysTest, ImaginaryPartWithoutComplexModeIsRefused) {
    Keys("f (i)");
    EXPECT_EQ(platform.stopMessages,
              std::vector<std::string>{
                  "ERROR: [( i )] operation\nInmaginary Stack not exist. Set Complex mode to create it."});
}

TEST_F(IndirectKeysTest, StoIndirectWithANumberInI) {
    const std::vector<std::pair<double, int>> cases = {{12.7, 12}, {-3.0, 3}, {0.0, 0}};
    for (auto [i, reg] : cases) {
        Fresh();
        IdxReg = RegStruct::Real(i);
        SetX(5.0);
        Keys("STO");
        Down("(i)");
        EXPECT_TRUE(face.numbers.empty()) << i;
        EXPECT_FALSE(Global_Variables::buUpEvent) << i;
        Up("(i)");
        EXPECT_EQ(Regs[static_cast<std::size_t>(reg)].re, 5.0) << i;
    }
}

// Registers 0 and 1 hold the row and the column, here 1 and 2, so the 6 goes to the second element
// of the first row. The press names that element on the display and in speech.
TEST_F(IndirectKeysTest, StoIndirectWithADescriptorShowsTheElement) {
    DescriptorOfA(2, 2);
    Regs[0] = RegStruct::Real(1.0);
    Regs[1] = RegStruct::Real(2.0);
    Settings_Vars::bSpeak = true;
    SetX(6.0);
    Keys("STO");
    platform.spoken.clear();
    Down("(i)");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 1,2"});
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{"Indirect", "Matrix A 1,2"}));
    EXPECT_TRUE(Global_Variables::buUpEvent);
    Up("(i)");
    EXPECT_EQ(ElementA(1, 2), 6.0);
    EXPECT_EQ(Regs[1].re, 2.0);  // no advance outside user mode
}

// In user mode a store through a descriptor moves on to the next element: the column in register 1
// goes from 1 to 2 after element 1,1.
TEST_F(IndirectKeysTest, UserModeStepsOnlyThroughMatrixElements) {
    DescriptorOfA(2, 2);
    Regs[0] = RegStruct::Real(1.0);
    Regs[1] = RegStruct::Real(1.0);
    Calculator::bUser = true;
    SetX(3.0);
    Keys("STO (i)");
    EXPECT_EQ(ElementA(1, 1), 3.0);
    EXPECT_EQ(Regs[1].re, 2.0);
    // With a number in I user mode changes nothing.
    IdxReg = RegStruct::Real(7.0);
    Keys("STO (i)");
    EXPECT_EQ(Regs[7].re, 3.0);
    EXPECT_EQ(Regs[1].re, 2.0);
}

// RCL + adds the element to X, 10 + 4 = 14, and names the element as a plain store does.
TEST_F(IndirectKeysTest, RclArithmeticIndirectElement) {
    DescriptorOfA(2, 2);
    Calculator::Matrix["A"](0, 0) = 4.0;
    Regs[0] = RegStruct::Real(1.0);
    Regs[1] = RegStruct::Real(1.0);
    SetX(10.0);
    Keys("RCL +");
    face.numbers.clear();
    Keys("(i)");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 1,1"});
    EXPECT_EQ(X(), 14.0);
}

// After STO g the indices come from the stack, not from registers 0 and 1: column 1 in X, row 2 in
// Y, and the value 9 above them. The display starts with 24, the key code of (i).
TEST_F(IndirectKeysTest, StoGIndirectShowsKeyTextAndIndices) {
    DescriptorOfA(2, 2);
    Keys("9 ENTER 2 ENTER 1 STO g");
    Down("(i)");
    EXPECT_EQ(face.numbers.back(), "24 2,1");
    EXPECT_TRUE(Global_Variables::buUpEvent);
    Up("(i)");
    EXPECT_EQ(ElementA(2, 1), 9.0);
}

TEST_F(IndirectKeysTest, ArithmeticIndirectInProgramModeLeavesTheKeyboardToTheRelease) {
    Calculator::bPrgMode = true;
    Keys("STO ÷");
    host.calls.clear();
    Down("(i)");
    EXPECT_EQ(Count(host.calls, "keyboard"), 0);
    Up("(i)");
    EXPECT_EQ(Count(host.calls, "keyboard"), 1);
    EXPECT_EQ(Line(1), "44|10|24");
}

// These prefixes have no form with (i), so they are dropped and the key acts as plain COS. X
// starts at 0 because cos 0 = 1: a key that did anything else would not leave 1.
TEST_F(IndirectKeysTest, PrefixesWithoutIndirectFallToCosine) {
    for (const std::string prefix : {"GTO", "f 7", "g 4", "g −", "STO CHS"}) {
        Fresh();
        SetX(0.0);
        Keys(prefix + " (i)");
        EXPECT_NEAR(X(), 1.0, 1e-12) << prefix;
        EXPECT_EQ(LastFn, "") << prefix;
    }
}

TEST_F(IndirectKeysTest, HyperbolicCosine) {
    SetX(1.0);
    Keys("f GTO (i)");
    EXPECT_NEAR(X(), std::cosh(1.0), 1e-12);
    // The inverse works on the cosh just computed and so must lead back to 1.
    Keys("g GTO (i)");
    EXPECT_NEAR(X(), 1.0, 1e-12);
}

TEST_F(IndirectKeysTest, TangentAndIndexRegister) {
    SetX(45.0);
    Keys("TAN");
    EXPECT_NEAR(X(), 1.0, 1e-12);
    SetX(8.0);
    Keys("STO I");
    EXPECT_EQ(IdxReg.re, 8.0);
    SetX(2.0);
    Keys("RCL × I");
    EXPECT_EQ(X(), 16.0);
    Keys("STO . I");  // the point's parameter is replaced by I
    EXPECT_EQ(IdxReg.re, 16.0);
}

// The number keyed first becomes the real part and X the imaginary part, so 3 and 4 make 3 + 4i.
// Complex mode is switched on by the same key.
TEST_F(IndirectKeysTest, ComplexEntryUnderF) {
    Settings_Vars::bSpeak = true;
    Keys("3 ENTER 4 f I");
    EXPECT_TRUE(Calculator::bFlag[8]);
    EXPECT_EQ(X(), 3.0);
    EXPECT_EQ(Calculator::Stk[1].im, 4.0);
    EXPECT_EQ(platform.spoken.back(), "Enter Complex mode");
}

// The number of decimals is the whole part of I: 3.7 gives 3, not 4.
TEST_F(IndirectKeysTest, FormatFromI) {
    IdxReg = RegStruct::Real(3.7);
    Keys("f 7 I");
    EXPECT_EQ(Settings_Vars::nDecs, 3);
}

TEST_F(IndirectKeysTest, GsbIStartsTheRunGtoIDoesNot) {
    Calculator::SetPrgLine(3, "42|21|2");
    IdxReg = RegStruct::Real(2.0);
    Keys("GTO I");
    EXPECT_EQ(Calculator::prgLine, 3);
    EXPECT_EQ(face.prgStarts, 0);
    // Back to the top, so that GSB must find label 2 by itself and does not pass on the line GTO
    // left.
    Calculator::prgLine = 0;
    Keys("GSB I");
    EXPECT_EQ(Calculator::prgLine, 3);
    EXPECT_EQ(face.prgStarts, 1);
    // No label 5 exists, so the count of starts stays at 1 and a message appears instead.
    IdxReg = RegStruct::Real(5.0);
    Keys("GSB I");
    EXPECT_EQ(face.prgStarts, 1);
    EXPECT_EQ(platform.stopMessages.size(), 1u);
}

// STO g is completed by (i) but not by I, so both prefixes are dropped, the g as well: the result
// is tan 45° = 1, not the inverse tangent.
TEST_F(IndirectKeysTest, StoGThenIIsTangent) {
    SetX(45.0);
    Keys("STO g I");
    EXPECT_NEAR(X(), 1.0, 1e-12);
    EXPECT_EQ(LastFn, "");
}

TEST_F(IndirectKeysTest, InverseHyperbolicTangent) {
    SetX(0.5);
    Keys("g GTO I");
    EXPECT_NEAR(X(), std::atanh(0.5), 1e-12);
}
